// Timed work of the live map on a display, with the clocks driven by the
// test: the tick refreshes the shaded relief behind the map with the first
// data and then at the map kind's period, and the frame draws the terrain
// profile straight ahead of the glider.

#include "display/draw_deg.h"
#include "display/draw_map.h"
#include "display/map_background.h"
#include "navigation/gui/frame.h"
#include "navigation/gui/timer_tick.h"
#include "navigation/tick_hooks.h"
#include "platform/clock/clock.h"
#include "settings/display_setters.h"
#include "simulator/condor_state.h"
#include "simulator/weather_zones.h"
#include "state/display_hooks.h"
#include "state/reach_worker_state.h"
#include "support/elapsed.h"
#include "terrain/ground_height.h"
#include "tests/fixtures/gl_read_back.h"
#include "tests/display/background_test_support.h"
#include "tests/display/map_test_state.h"
#include "tests/fixtures/world_fixture.h"
#include "tests/platform/wkit_gui_support.h"

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

// Named: the test files compile in batches.
namespace timed_work_gui_file {
namespace {

namespace wkit = platform::wkit;

using rgb = std::array<int, 3>;
constexpr int width = 640, height = 480;

int relief_loads = 0;
std::vector<long long> load_times; // CurrentTime of each shading built

// The outside steps of the tick: the simulator flies and sends position data.
constexpr tick_steps_t flying_simulator{
    [] { return 1; },
    [] { PDA = 1; },
    [] { return condor_flying; },
    [] {},
    [] {},
    [] { return 100; },
    [](int& airspeed) { airspeed = 0; return 0; },
};

class timed_work_gui_test : public wkit_test::WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped()) return;
    const int window = open(width, height);
    windowInfo = {window, 0, 0, width, height};
    std::string error;
    Font = wkit::load_font("arial.ttf", &error);
    ASSERT_NE(Font, nullptr) << error;
    fresh_run();
  }
  // The state, the tick and the clocks as at the program's start.
  void fresh_run() {
    map_test::reset_map_state();
    background_test::reset_background();
    background_test::copy_colour_table(messages_);
    background_test::set_landscape_window(landscape_);
    mapx = landscape_.cell * landscape_.columns, mapy = landscape_.cell * landscape_.rows;
    reset_timer_tick();
    reset_tick_hooks();
    tick_steps = flying_simulator;
    relief_loads = 0;
    load_times.clear();
    set_load_relief_hook([] {
      ++relief_loads;
      load_times.push_back(CurrentTime);
      load_relief();
    });
    set_start_reach_worker_hook([](int, float) { return false; });
    NavAid = 1, WaitForFPL = 0, GotFPL = 1, nb_tp = 2;
    wall_ = platform::WallTime{2026, 6, 21, 10, 0, 0, 0};
    mono_ = 0;
    platform::set_fake_monotonic_ns(&mono_);
    platform::set_fake_wall_time(&wall_);
    restart_elapsed_clocks();
    start_epoch_ = platform::epoch_seconds();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  void TearDown() override {
    platform::set_fake_monotonic_ns(nullptr);
    platform::set_fake_wall_time(nullptr);
    restart_elapsed_clocks();
    reset_tick_steps();
    reset_tick_hooks();
    reset_frame_drawers();
    Font = nullptr;
    WindowTest::TearDown();
  }

  // One tick, then both clocks move on by `seconds`.
  void tick(int seconds = 1) {
    std::fflush(stdout);
    testing::internal::CaptureStdout();
    timer_callback();
    testing::internal::GetCapturedStdout();
    mono_ += static_cast<int64_t>(seconds) * 1000000000;
    wall_.second = static_cast<int>(mono_ / 1000000000); // normalised by the conversion
  }
  // Ticks once a second until the wall clock reads `seconds` after the start.
  void ticks_until(long long seconds) {
    while (mono_ / 1000000000 < seconds) tick();
  }

  // The map over the whole landscape, read back.
  static std::vector<rgb> map_frame() {
    MapWid = width, MapHeight = height;
    xwMmin = 0.0f, xwMmax = mapx, resol = mapx / width;
    ywMmin = 0.0f, ywMmax = resol * height;
    glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(0, 0, width, height);
    ntrj = 0; // the background alone
    draw_map();
    return read_back();
  }
  static std::vector<rgb> read_back() { return read_back_buffer<rgb>(width, height); }
  static int differing(const std::vector<rgb>& a, const std::vector<rgb>& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
  }

  landscape_options landscape_ = small_world().landscape;
  message_capture messages_;
  platform::WallTime wall_{};
  int64_t mono_ = 0;
  long long start_epoch_ = 0; // the wall clock's second at the start
};

// The light of the wind map's base zone, from the west or the east, 30
// degrees high.
void wind_from(float east) {
  relsha00.wxz_sol3[0] = {-east * 0.866f, 0.0f, 0.5f};
  relsha00.wxz_sol2[0] = {-east, 0.0f};
}

TEST_F(timed_work_gui_test, ShadingIsRefreshedWithTheFirstDataAndThenAtItsPeriod) {
  struct {
    const char* name;
    int kind;
    int period;        // s between refreshes
    void (*early)();   // the light when the first picture is made
    void (*later)();   // the light a refresh should show
  } cases[] = {
      {"sun", 3, 720, [] { relsh001.heure = 9.0f; }, [] { relsh001.heure = 16.0f; }},
      {"wind", 2, 90, [] { wind_from(1.0f); }, [] { wind_from(-1.0f); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fresh_run();
    ReliefShading = c.kind;
    set_relsha(c.kind);
    AutoUpdateWindShading = c.kind == 2 ? c.period : 0;
    c.early();

    // The set-up shades once; the first data refresh at once.
    tick();
    ASSERT_EQ(Initialized, 1);
    for (int k = 0; k < 5 && GotNMEA == 0; ++k) tick();
    ASSERT_EQ(GotNMEA, 1);
    const int at_setup = relief_loads;
    ASSERT_GE(at_setup, 1) << "the set-up shades";
    tick();
    ASSERT_EQ(relief_loads, at_setup + 1) << "the first flying tick";
    const long long first = load_times.back();
    EXPECT_EQ(ShadingDone, 1);
    EXPECT_EQ(Computing, 0);
    const std::vector<rgb> early = map_frame();

    // The light changes; the picture stays until the period has passed.
    c.later();
    ticks_until(first - start_epoch_ + c.period + 1); // the last tick c.period s after
    EXPECT_EQ(relief_loads, at_setup + 1) << "not at " << c.period << " s";
    EXPECT_EQ(differing(map_frame(), early), 0) << "the picture waits";
    tick();
    ASSERT_EQ(relief_loads, at_setup + 2) << "just past " << c.period << " s";
    EXPECT_EQ(load_times.back(), first + c.period + 1);
    const std::vector<rgb> refreshed = map_frame();
    EXPECT_GT(differing(refreshed, early), width * height / 10) << "the new light shows";

    // What shows is the shading of the light now.
    RecomputeShading = 1;
    load_relief();
    EXPECT_EQ(differing(map_frame(), refreshed), 0);
  }
}

TEST_F(timed_work_gui_test, TheReliefMapAndAWindMapWithoutPeriodAreShadedOnlyAtTheSetUp) {
  struct {
    const char* name;
    int kind, period;
  } cases[] = {{"relief", 1, 0}, {"wind without period", 2, 0}, {"relief with a wind period", 1, 60}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fresh_run();
    ReliefShading = c.kind;
    set_relsha(c.kind);
    AutoUpdateWindShading = c.period;
    tick();
    ASSERT_EQ(Initialized, 1);
    const int at_setup = relief_loads;
    EXPECT_EQ(at_setup, 1) << "the set-up shades";
    ticks_until(2000);
    EXPECT_EQ(GotNMEA, 1);
    EXPECT_EQ(relief_loads, at_setup) << "no refresh in flight";
  }
}

TEST_F(timed_work_gui_test, TheFrameDrawsTheGroundStraightAhead) {
  // The glider high over the middle of the landscape; the profile panel
  // at the map's bottom left.
  Initialized = Computed = 1, GotNMEA = 0;
  DisplayMap = 2, MapLeft = MapBot = 0, MapRight = MapWid = width, MapTop = MapHeight = height;
  frame_drawers.draw_map = draw_map;
  frame_drawers.draw_deg = draw_deg;
  ShoPRF = 1, PrfPos = 1, DegOpa = 1.0f;
  std::strcpy(CUnitAlt, "m");
  std::strcpy(CUnitDis, "km");
  XRch = 0.5f * mapx, YRch = 0.5f * mapy, ZRch = 2600.0f;
  WGR = 40.0f, WindSpeed = 0.0f;
  AheadProfLength = 1800.0f;
  baroheight = 190; // as the layout of a 950 px high window has it
  const rgb terrain{128, 51, 0};
  const deg_viewport panel = deg_placement(PrfPos);

  auto panel_terrain = [&](const std::vector<rgb>& f) {
    int n = 0;
    for (int y = panel.y; y < panel.y + panel.height; ++y)
      for (int x = panel.x; x < panel.x + panel.width; ++x) n += f[static_cast<std::size_t>(y * width + x)] == terrain;
    return n;
  };
  AheadProfile = 0;
  auto frame = [] {
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    std::fflush(stdout);
    testing::internal::CaptureStdout();
    drawWindowOne();
    testing::internal::GetCapturedStdout();
    glViewport(0, 0, width, height);
    return read_back();
  };
  EXPECT_EQ(panel_terrain(frame()), 0) << "no profile without the option";

  AheadProfile = 1;
  struct {
    const char* name;
    float dx, dy;
  } headings[] = {{"east", 1.0f, 0.0f}, {"north", 0.0f, 1.0f}, {"south-west", -0.7071f, -0.7071f}};
  for (const auto& h : headings) {
    SCOPED_TRACE(h.name);
    DXPla = h.dx, DYPla = h.dy;
    const std::vector<rgb> f = frame();
    ASSERT_EQ(nman, 2);
    EXPECT_NEAR(ppman[1][0], XRch + AheadProfLength * h.dx, 1.0f);
    EXPECT_NEAR(ppman[1][1], YRch + AheadProfLength * h.dy, 1.0f);
    EXPECT_NEAR(ppman[1][2], ZRch - AheadProfLength / WGR, 1.0f);
    ASSERT_GT(panel_terrain(f), 1000);
    // The panel's labels are offset in its pixels.
    EXPECT_FLOAT_EQ(resDy, (ywDmax - ywDmin) / static_cast<float>(panel.height));
    // The ground under points along the line, read from the terrain: the
    // panel is terrain-coloured below it and not above it.
    for (const float d : {300.0f, 900.0f, 1500.0f}) {
      int ii = 0, jj = 0;
      const float ground = get_alt(XRch + d * h.dx, YRch + d * h.dy, ii, jj);
      const int x = panel.x + static_cast<int>((d - xwDmin) / resDx);
      const int below = panel.y + static_cast<int>((ground - 150.0f - ywDmin) / resDy);
      const int above = panel.y + static_cast<int>((ground + 150.0f - ywDmin) / resDy);
      ASSERT_GT(below, panel.y) << d;
      ASSERT_LT(above, panel.y + panel.height) << d;
      EXPECT_EQ(f[static_cast<std::size_t>(below * width + x)], terrain) << "under the ground " << d << " m ahead";
      EXPECT_NE(f[static_cast<std::size_t>(above * width + x)], terrain) << "over the ground " << d << " m ahead";
    }
  }
}

} // namespace
} // namespace timed_work_gui_file
