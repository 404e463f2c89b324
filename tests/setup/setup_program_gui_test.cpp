// The settings program on the test display: each shipped form drawn in its
// window and checked by pixel, and the Parameters exchange running the real
// program, driven by pointer and keys as a user would.
#include "tests/setup/setup_program_env.h"

#include "settings/settings_defaults.h"
#include "platform/proc/spawn.h"
#include "settings/settings_exchange.h"
#include "settings/upd_prm.h"
#include "state/display_globals.h"
#include "setup/form_records.h"
#include "setup/form_draw.h"
#include "setup/form_window.h"
#include "tests/fixtures/world_fixture.h"
#include "tests/platform/wkit_gui_support.h"
#include "tests/setup/setup_window_driver.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>
#include <thread>

namespace {

namespace wkit = platform::wkit;
namespace fs = std::filesystem;
using rgb = std::array<int, 3>;

class SetupProgramGui : public setup_test::SetupProgram {
protected:
  void SetUp() override {
    SetupProgram::SetUp();
    START_WINDOW_KIT_OR_SKIP();
  }
  void TearDown() override {
    wkit::shutdown();
    SetupProgram::TearDown();
  }
  static rgb pixel(const wkit::Image& img, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * img.width + x) * img.depth;
    return {img.pixels[at], img.pixels[at + 1], img.pixels[at + 2]};
  }
  // The real program on the settings file `file`, its form in its window on
  // the display: `edit` acts as the user, then the window is drawn into shot
  // and the form cancelled. The program's exit status.
  int run_and_shoot(const std::string& language, const std::string& file, const std::function<void()>& edit,
                    wkit::Image& shot) {
    const setup_form_runner runner{frm_create_form, [&] {
                                     const int id = frm999.window_id;
                                     int frames = 0;
                                     wkit::Callbacks cb;
                                     cb.window = frm_window;
                                     cb.display = [&](int w) {
                                       frm_draw(w);
                                       ++frames;
                                     };
                                     wkit::set_callbacks(id, cb);
                                     edit();
                                     wkit::show_window(id);
                                     wkit::post_redisplay(id);
                                     EXPECT_TRUE(wkit_test::run_until([&] { return frames > 0; }));
                                     std::string error;
                                     EXPECT_TRUE(wkit::screen_shot(id, shot, false, &error)) << error;
                                     return -1;
                                   }};
    fs::current_path(work_);
    return setup_main({"Brelvin_Setup", language, "-F:" + file}, prog_, runner);
  }
};

TEST_F(SetupProgramGui, ShippedFormsDrawnByPixel) {
  for (const char* language : {"-EN", "-FR"}) {
    const std::string file = root_.write("s.ini", "");
    wkit::Image shot;
    ASSERT_EQ(run_and_shoot(language, file,
                            [] {
                              type_text(brl.nb__sfty_g, "5");
                              EXPECT_EQ(press(1), 0) << "refused";
                            },
                            shot),
              0)
        << language;
    ASSERT_EQ(shot.width, setup_form::windowInfo.width) << language;
    ASSERT_EQ(shot.height, setup_form::windowInfo.height) << language;
    EXPECT_EQ(pixel(shot, 2, shot.height - 2), (rgb{240, 240, 240})) << language;
    for (const int n : {brl.nb__keyzoompre, brl.nb__nunit, brl.nb__txtfontsize, brl.nb__cvradkm}) {
      const auto& p = frmwin.inpt_pos[n - 1];
      EXPECT_EQ(pixel(shot, p[0] + 2, p[1] + 2), (rgb{255, 255, 255})) << language << " input " << n;
    }
    // The refused box veiled red, and its reason on the status line right
    // of the buttons, in the window, without a right click.
    const auto& refused = frmwin.inpt_pos[brl.nb__sfty_g - 1];
    const rgb veiled = pixel(shot, refused[0] + 2, refused[1] + 2);
    EXPECT_EQ(veiled[0], 255) << language;
    EXPECT_NEAR(veiled[1], 128, 2) << language;
    const status_line line = refusal_status_line();
    const std::string reason = std::string(language) == "-FR" ? ": La valeur doit \xEAtre dans [30,1000]"
                                                              : ": Value must be in [30,1000]";
    ASSERT_THAT(line.text, testing::EndsWith(reason)) << language;
    wkit::set_font_size(frmwin.font_size);
    const wkit::TextBox box = wkit::text_box(frmwin.Txt_Font, line.text);
    ASSERT_LE(line.x + box.width, shot.width) << language;
    int red = 0;
    for (int x = line.x; x < line.x + box.width; ++x)
      for (int y = line.y; y < line.y + box.height; ++y) {
        const rgb c = pixel(shot, x, y);
        red += c[0] > c[1] + 60 ? 1 : 0;
      }
    EXPECT_GT(red, 5 * int(line.text.size())) << language << ": the status line's text";
    wkit::shutdown();
  }
}

// Every reason of a refused OK drawn on its own row of the status, none cut;
// an input mended after the refusal is drawn without its red veil at once.
TEST_F(SetupProgramGui, StatusRowsAndMarksDrawn) {
  const std::string file = root_.write("s.ini", "");
  wkit::Image shot;
  status_line line;
  ASSERT_EQ(run_and_shoot("-EN", file,
                          [&] {
                            for (const int n : {brl.nb__degopa, brl.nb__presetview, brl.nb__cnbmaxpts,
                                                brl.nb__txtfontsize, brl.nb__ndisreach, brl.nb__sfty_g})
                              type_text(n, "999");
                            EXPECT_EQ(press(1), 0) << "refused";
                            type_text(brl.nb__sfty_g, "200"); // mended
                            line = refusal_status_line();
                          },
                          shot),
            0);
  ASSERT_EQ(shot.height, setup_form::windowInfo.height);
  ASSERT_GE(line.rows.size(), 2u);
  EXPECT_THAT(line.text, testing::Not(testing::HasSubstr("Ground clearance")));
  EXPECT_EQ(line.rows.back().find("..."), std::string::npos) << "nothing cut";
  wkit::set_font_size(frmwin.font_size);
  const int rows = int(line.rows.size());
  for (int k = 0; k < rows; ++k) {
    const wkit::TextBox box = wkit::text_box(frmwin.Txt_Font, line.rows[k]);
    const int y = line.y + (rows - 1 - k) * line.row_height;
    ASSERT_LE(line.x + box.width, shot.width) << line.rows[k];
    int red = 0;
    for (int x = line.x; x < line.x + box.width; ++x)
      for (int dy = 0; dy < box.height; ++dy) {
        const rgb c = pixel(shot, x, y + dy);
        red += c[0] > c[1] + 60 ? 1 : 0;
      }
    EXPECT_GT(red, 5 * int(line.rows[k].size())) << "row " << k << ": " << line.rows[k];
  }
  const auto& mended = frmwin.inpt_pos[brl.nb__sfty_g - 1];
  EXPECT_EQ(pixel(shot, mended[0] + 2, mended[1] + 2), (rgb{255, 255, 255})) << "no red veil once mended";
  const auto& refused = frmwin.inpt_pos[brl.nb__degopa - 1];
  const rgb veiled = pixel(shot, refused[0] + 2, refused[1] + 2);
  EXPECT_EQ(veiled[0], 255) << "still veiled";
  EXPECT_NEAR(veiled[1], 128, 2) << "still veiled";
}

// A dead key, the circumflex of a French keyboard, is named by its accent in
// the form's box and in the map's key help, as soon as a window knows the
// layout; a box of the form is named once the form's window is up. Struck
// quickly in a key box, it binds without LONG (its press reaches the form
// without the server's time).
TEST_F(SetupProgramGui, DeadKeyNamedByItsAccent) {
  wkit::shutdown(); // the layout is read when the kit starts
  struct french_layout {
    bool set = platform::run_program({"setxkbmap", "-display", std::getenv("DISPLAY"), "fr"}).succeeded();
    ~french_layout() {
      if (set) platform::run_program({"setxkbmap", "-display", std::getenv("DISPLAY"), "us"});
    }
  } layout;
  ASSERT_TRUE(layout.set) << "setxkbmap sets the display's layout";
  const std::string file = root_.write("s.ini", "Key Zoom In=SCN26\n");
  std::string box, help;
  int struck = 0;
  const setup_form_runner runner{frm_create_form, [&] {
                                   box = frmwin.inpt_cval[brl.nb__keyzoomin - 1];
                                   KeyZoomIn = -26;
                                   init_key_names();
                                   help = KeyZoomIn_Name;
                                   const int i = brl.nb__keyhelp - 1;
                                   const auto& p = frmwin.inpt_pos[i];
                                   wkit::show_window(frm999.window_id);
                                   wkit_test::run_for(300);
                                   const std::string at = std::to_string(p[0] + 10) + " " +
                                                          std::to_string(setup_form::windowInfo.height - (p[1] + p[3]) / 2);
                                   std::system(("xdotool mousemove --window " + std::to_string(frmwin.hwnd) + " " + at +
                                                " click 1 && sleep 0.3 && xdotool key dead_circumflex")
                                                   .c_str());
                                   wkit_test::run_until([&] { return frmwin.inpt_ival[i] != 0; });
                                   struck = frmwin.inpt_ival[i];
                                   return -1;
                                 }};
  fs::current_path(work_);
  ASSERT_EQ(setup_main({"Brelvin_Setup", "-F:" + file}, prog_, runner), 0);
  EXPECT_EQ(box, "^");
  EXPECT_EQ(help, "^");
  EXPECT_EQ(struck, -26) << key_text(struck);
}

using setup_driver::output_of;

TEST_F(SetupProgramGui, ParametersExchangeRunsTheSettingsProgram) {
  ASSERT_FALSE(output_of("command -v xdotool").empty()) << "xdotool drives the settings program";
  temp_world world(small_world());
  ASSERT_TRUE(world.ok()) << world.error();
  world.use_prefix();
  fs::copy_file(std::string(BRELVIN_BIN_DIR) + "/Brelvin_Setup", prog_ + "Brelvin_Setup");
  cmndta000.app_path = prog_;
  cmndta000.app_name = "Brelvin";
  store_settings_defaults(program_kind::main_program);
  loca00.sfty_g = 150.0f;

  std::string driven;
  std::thread user([&] { driven = setup_driver::ground_clearance_200_then_ok(); });
  const int result = set_prm();
  user.join();
  EXPECT_EQ(driven, "done");
  EXPECT_EQ(result, setup_saved | setup_bit_changed | setup_bit_reach);
  EXPECT_FLOAT_EQ(loca00.sfty_g, 200.0f);
  for (const auto& e : fs::directory_iterator(prog_))
    EXPECT_EQ(e.path().filename().string().rfind("Brelvin_TMP_", 0), std::string::npos) << e.path();
}

} // namespace
