// The live map on a display: the status screen and the map frame as drawn,
// the progress routine's drain, and the whole program over the fixture world
// with the telemetry player and scripted dialogs.
#include "display/draw_map.h"
#include "display/write_computing.h"
#include "navigation/gui/display_start.h"
#include "navigation/gui/frame.h"
#include "navigation/gui/window_view.h"
#include "navigation/map_view.h"
#include "platform/proc/spawn.h"
#include "platform/wkit/image.h"
#include "platform/wkit/text.h"
#include "platform/wkit/window.h"
#include "state/display_globals.h"
#include "state/map_layout.h"
#include "state/map_view.h"
#include "state/startup_state.h"
#include "support/elapsed.h"
#include "tests/fixtures/message_capture.h"
#include "tests/fixtures/wait_until.h"
#include "tests/fixtures/window_kit_start.h"
#include "tests/fixtures/world_fixture.h"
#include "tests/navigation/telemetry_test_support.h"

#include <GL/gl.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;
namespace wkit = platform::wkit;

namespace {

std::vector<std::string> drawn;

class live_map_gui_test : public ::testing::Test {
protected:
  void SetUp() override {
    START_WINDOW_KIT_OR_SKIP();
    std::string error;
    reset_startup_state();
    reset_display_globals();
    reset_frame_drawers();
    drawn.clear();
    ThisWin = wkit::create_window("Brelvin", 0, 0, 1000, 300, wkit::WindowStyle{}, &error);
    ASSERT_NE(ThisWin, 0) << error;
    wkit::WindowInfo info;
    wkit::window_info(ThisWin, info);
    windowInfo = {ThisWin, info.x, info.y, info.width, info.height};
    Font = wkit::load_font("arial.ttf", &error);
    Font_C = wkit::load_font("arialbd.ttf", &error);
    set_layout_fonts(Font, Font_C);
    window_callback(ThisWin, 1);
  }
  void TearDown() override {
    reset_frame_drawers();
    wkit::shutdown();
    ThisWin = 0;
  }

  // Pixels of the frame matching a test.
  template <typename Pred>
  int pixels(Pred pred) {
    wkit::Callbacks cb;
    cb.display = draw_everything;
    wkit::set_callbacks(ThisWin, cb);
    int ticks = 0;
    std::string timer_error;
    wkit::start_timer(20, [&] {
      if (ticks++ == 0) wkit::post_redisplay(ThisWin);
      else if (ticks > 8) wkit::break_main_loop();
    }, &timer_error);
    wkit::main_loop();
    wkit::stop_timer();
    wkit::Image shot;
    std::string error;
    EXPECT_TRUE(wkit::screen_shot(ThisWin, shot, false, &error)) << error;
    int n = 0;
    for (std::size_t i = 0; i + 2 < shot.pixels.size(); i += 3) n += pred(shot.pixels[i], shot.pixels[i + 1], shot.pixels[i + 2]);
    return n;
  }

  message_capture messages_;
};

TEST_F(live_map_gui_test, StatusScreenThenTheMapFrame) {
  ErrorStatus = 101;
  const int dark_red = pixels([](int r, int g, int b) { return r > 150 && g < 40 && b < 40; });
  EXPECT_GT(dark_red, 500) << "the error line in dark red";

  ErrorStatus = 0;
  NbWarn = 2;
  const int black = pixels([](int r, int g, int b) { return r < 40 && g < 40 && b < 40; });
  EXPECT_GT(black, 200) << "the counts line in black";

  Initialized = Computed = 1;
  DisplayMap = 3;
  GotNMEA = 1;
  wnd_dim();
  set_ortho(); // the view laid out, as the window's reshape does
  frame_drawers.draw_baro = [] { drawn.push_back("baro"); };
  frame_drawers.draw_map = [] {
    drawn.push_back("map");
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glEnable(GL_SCISSOR_TEST);
    glScissor(MapLeft, MapBot, MapWid, MapHeight);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
  };
  frame_drawers.draw_sidebar = [] { drawn.push_back("sidebar"); };
  frame_drawers.print_FPL = [](int flag) { drawn.push_back("fpl " + std::to_string(flag)); };
  // The flight plan box opened now, as the set-up opens it: the process's
  // clock may have run past its first 30 s in the tests before.
  FPLViewTime = elapsed_ms();
  const int blue = pixels([](int r, int g, int b) { return r < 20 && g < 20 && b > 230; });
  EXPECT_GT(blue, 1000) << "the map panel";
  ASSERT_GE(drawn.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(drawn.begin(), drawn.begin() + 4),
            (std::vector<std::string>{"baro", "map", "sidebar", "fpl 0"}));
}

TEST_F(live_map_gui_test, ProgressDrainsInputAsksOnACloseAndLeavesARepaintQueued) {
  const Uint32 window_id = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  messages_.folder().write("dialogs.txt", "cancel\n");
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = window_id;
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_PushEvent(&e);
  e.window.event = SDL_WINDOWEVENT_EXPOSED;
  SDL_PushEvent(&e);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.windowID = window_id;
  SDL_PushEvent(&key);
  display_prg_bar(40);
  EXPECT_EQ(Progress, 40);
  ASSERT_EQ(messages_.boxes().size(), 1u) << "a close asks the stop question";
  EXPECT_EQ(messages_.boxes()[0].text, "Do you really want to stop ?");
  EXPECT_EQ(WeAreClosing, 0);
  EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN), 1) << "behind the repaint";
  EXPECT_GE(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT), 1);
}

// The flight set-up's airspace load draws progress frames; one may come
// before the window's first reshape laid the view out (resol still 0). The
// map then stays blank under the computing overlay, and nothing divides by
// the missing resolution.
TEST_F(live_map_gui_test, ProgressFrameBeforeTheViewIsLaidOutLeavesTheMapBlank) {
  reset_map_view();
  Initialized = Computed = Computing = 1;
  DisplayMap = 2;
  wnd_dim();
  frame_drawers.draw_map = draw_map;
  frame_drawers.write_computing = [] { write_computing(); };
  ASSERT_EQ(resol, 0.0f);
  wkit::Callbacks cb; // the shot takes the frame the progress routine swaps in
  cb.display = [](int) { display_prg_bar(-6); };
  wkit::set_callbacks(ThisWin, cb);
  wkit::Image shot;
  std::string error;
  ASSERT_TRUE(wkit::screen_shot(ThisWin, shot, false, &error)) << error;
  EXPECT_EQ(Progress, -6);
  int overlay = 0, map_ink = 0;
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < MapWid; ++x) {
      const unsigned char* p = &shot.pixels[(static_cast<std::size_t>(y) * shot.width + x) * shot.depth];
      const bool white = p[0] > 250 && p[1] > 250 && p[2] > 250;
      (y < shot.height / 3 ? overlay : map_ink) += white ? 0 : 1; // the overlay keeps to the bottom
    }
  EXPECT_GT(overlay, 100) << "the computing overlay";
  EXPECT_EQ(map_ink, 0) << "no map layer without a map resolution";
}

// The player as a child of the test's own, stopped by the test (as the
// simulator's pilot stops a flight) once the map has seen enough of it.
class player_process {
public:
  explicit player_process(const std::vector<std::string>& args, const fs::path& output) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    if (posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&files);
  }
  ~player_process() { stop(); }
  bool started() const { return pid_ > 0; }
  // Asks the player to end its flight; true when it then ended well.
  bool stop() {
    if (pid_ <= 0) return false;
    kill(pid_, SIGINT);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

private:
  pid_t pid_ = -1;
};

// The UTC seconds of day of every $GPRMC the map's flight computer was handed,
// in order, from the chunks its debug output echoes ("MY_NMEA <bytes> <chunk>").
std::vector<int> fixes_seen(const std::string& out) {
  std::string stream;
  const std::string tag = "MY_NMEA ";
  // The log is read while the map writes it: a line may end anywhere, even
  // before its byte count, and is then taken up at the next read.
  for (std::size_t at = out.find(tag); at != std::string::npos; at = out.find(tag, at)) {
    at += tag.size();
    unsigned long bytes = 0;
    const auto [end, error] = std::from_chars(out.data() + at, out.data() + out.size(), bytes);
    if (error != std::errc() || end == out.data() + out.size()) break;
    at = static_cast<std::size_t>(end - out.data()) + 1;
    stream += out.substr(at, bytes);
    at += bytes;
  }
  std::vector<int> seconds;
  for (std::size_t at = stream.find("$GPRMC,"); at != std::string::npos; at = stream.find("$GPRMC,", at + 1)) {
    const std::string hhmmss = stream.substr(at + 7, 6);
    if (hhmmss.size() == 6 && hhmmss.find_first_not_of("0123456789") == std::string::npos)
      seconds.push_back(std::stoi(hhmmss.substr(0, 2)) * 3600 + std::stoi(hhmmss.substr(2, 2)) * 60 +
                        std::stoi(hhmmss.substr(4, 2)));
  }
  return seconds;
}

// The program over the fixture world: started after the player, ended by
// the simulator's stop and the scripted answer OK. Its world, port, program
// folder and executable name are the test's own, so it runs beside a map a
// pilot has open (the single-instance guard compares executable names).
TEST(live_map_program_gui_test, RunsOnTheFixtureWorldAndStopsInOrder) {
  START_WINDOW_KIT_OR_SKIP();
  wkit::shutdown();
  world_options own_port;
  own_port.udp_port = telemetry_test::free_udp_port();
  ASSERT_GT(own_port.udp_port, 0);
  temp_world world(own_port);
  ASSERT_TRUE(world.ok()) << world.error();
  world.use_prefix();
  testkit::ScratchFolder prog;
  for (const auto& from : {fs::path(BRELVIN_SOURCE_DIR) / "data", data_dir(world.options())})
    for (const auto& f : fs::directory_iterator(from))
      fs::copy(f.path(), prog.at(f.path().filename().string()), fs::copy_options::overwrite_existing);
  const std::string program = prog.at("Brelvin_test_" + std::to_string(getpid()));
  fs::copy_file(fs::path(BRELVIN_BIN_DIR) / "Brelvin", program);
  const std::string script = prog.write("dialogs.txt", "ok\n");

  // Both programs start by argument vector; the map finds its program folder
  // itself and answers its boxes from the script, named in its environment
  // only (no thread here changes the test's own).
  player_process player({std::string(BRELVIN_TOOLS_DIR) + "/player", "--world", world.root().string(), "--speed", "2",
                         "--duration", "3000", "--udp-port", std::to_string(own_port.udp_port)},
                        world.root() / "player.log");
  ASSERT_TRUE(player.started());
  // The map starts once the simulator is seen flying: its serial port is
  // there and its log says so.
  const fs::path simulator_log = log_file(world.options(), 3);
  ASSERT_TRUE(testkit::wait_until([&] {
    return testkit::ScratchFolder::read(simulator_log).find(entered_simulation) != std::string::npos;
  })) << testkit::ScratchFolder::read(world.root() / "player.log");
  platform::RunResult ran;
  std::jthread map([&] { // joined however the test ends
    ran = platform::run_program({"env", "BRELVIN_DIALOG_SCRIPT=" + script, "timeout", "600", program, "-d"});
  });
  // The flight ends once the map has flown a while with it.
  constexpr std::size_t fixes_wanted = 12;
  const bool flown = testkit::wait_until(
      [&] { return fixes_seen(testkit::ScratchFolder::read(prog.at("Logs/StdOut.log"))).size() >= fixes_wanted; },
      std::chrono::milliseconds(200));
  EXPECT_TRUE(player.stop()) << testkit::ScratchFolder::read(world.root() / "player.log");
  map.join();
  EXPECT_TRUE(flown) << "the map saw " << fixes_wanted << " fixes";
  EXPECT_TRUE(ran.succeeded()) << "status " << ran.exit_code << " signal " << ran.signal << " " << ran.error;

  const std::string log = testkit::ScratchFolder::read(prog.at("Logs/Brelvin.log"));
  std::size_t at = 0;
  for (const char* line : {"Brelvin - Version 1.7.0.1", "start graphics", "ThisWin MapWid", "start main loop",
                           "INIT NMEA COM7", "Cleanup started", "Close UDP", "Exit main loop", "Exiting"}) {
    const std::size_t found = log.find(line, at);
    ASSERT_NE(found, std::string::npos) << line << " in order, in:\n" << log;
    at = found;
  }
  const std::string out = testkit::ScratchFolder::read(prog.at("Logs/StdOut.log"));
  at = 0;
  // The player flies from the start, so the simulator is seen flying at
  // once; the serial data comes before the UDP step ends.
  for (const char* line : {"Enter INIT_2", "init_nmea", "Waiting for datagrams", "before my_nmea_"}) {
    const std::size_t found = out.find(line, at);
    ASSERT_NE(found, std::string::npos) << line << " in order";
    at = found;
  }
  // Every fix from the first the map read to the last: one a second, none
  // lost, none twice.
  const std::vector<int> fixes = fixes_seen(out);
  ASSERT_GE(fixes.size(), fixes_wanted);
  for (std::size_t i = 1; i < fixes.size(); ++i)
    ASSERT_EQ(fixes[i] - fixes[i - 1], 1) << "fix " << i << " of " << fixes.size();
  const auto boxes = platform::dlg::read_dialog_record(script);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().text, "Condor has stopped\nDo you want to exit ?");

  // A normal start shows no box at all: the stop question is the only one.
  std::vector<std::string> shown;
  for (const auto& b : boxes) shown.push_back(b.text);
  EXPECT_EQ(shown, std::vector<std::string>{"Condor has stopped\nDo you want to exit ?"});
  // The background is the simulator's map image ("Map Condor" on the side
  // bar): the image of the terrain's size was uploaded and no shading replaced it.
  EXPECT_NE(out.find("Max texture size"), std::string::npos) << "the map image uploaded";
  EXPECT_EQ(out.find("load_relief"), std::string::npos) << "no shading in its place";
  EXPECT_EQ(log.find("Image not loaded"), std::string::npos);
}

} // namespace
