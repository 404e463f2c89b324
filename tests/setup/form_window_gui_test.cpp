// The form window on the test display: a small form drawn by the window kit,
// checked by pixel, the open landscape list, and the close button's status.

#include "setup/form_draw.h"
#include "setup/form_window.h"
#include "simulator/condor_install.h"
#include "tests/fixtures/world_fixture.h"
#include "tests/platform/wkit_gui_support.h"
#include "tests/setup/form_window_fixture.h"
#include "tools/mkworld/world.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace wkit = platform::wkit;

// Form-window tests that need the window kit on a real display. They check what is drawn by its
// pixels and what a close request returns.
class form_window_gui_test : public form_test::window_fixture {
protected:
  void SetUp() override {
    window_fixture::SetUp();
    // The macro skips the test when no window kit can start, after the fixture's own setup has
    // run.
    START_WINDOW_KIT_OR_SKIP();
  }
  void TearDown() override {
    // The kit is shut down before the fixture's teardown, which removes the callback hook.
    wkit::shutdown();
    window_fixture::TearDown();
  }
  // The form window drawn once and read back; it keeps drawing itself,
  // counted in frames_, for the rest of the test.
  int frames_ = 0;
  // Installs frm_window and a display callback that draws the form and counts frames. It posts one
  // redisplay and runs the kit until a frame exists, then reads the window back.
  void shoot(int id, wkit::Image& shot) {
    frames_ = 0;
    auto cb = wkit::Callbacks{};
    cb.window = frm_window;
    cb.display = [this](int win) {
      frm_draw(win);
      ++frames_;
    };
    wkit::set_callbacks(id, cb);
    wkit::post_redisplay(id);
    ASSERT_TRUE(wkit_test::run_until([&] { return frames_ > 0; }));
    std::string error;
    ASSERT_TRUE(wkit::screen_shot(id, shot, false, &error)) << error;
  }
  // The pixel at (x, y upwards) as 0..255 components.
  static std::array<int, 3> pixel(const wkit::Image& img, int x, int y) {
    // Pixels are stored row by row with depth bytes each, and row y is counted from the bottom.
    const std::size_t at = (static_cast<std::size_t>(y) * img.width + x) * img.depth;
    return {img.pixels[at], img.pixels[at + 1], img.pixels[at + 2]};
  }
  static std::array<int, 3> inside(const wkit::Image& img, int i) {
    const auto& p = frmwin.inpt_pos[i];
    // Two pixels in from the box's lower-left corner, inside its border.
    return pixel(img, p[0] + 2, p[1] + 2);
  }
};

TEST_F(form_window_gui_test, DrawnByPixel) {
  ASSERT_TRUE(read_text("[General]\nTickSize = 12\nActive = Yes\n[Input-boxes]\n"
                        "{ Txt=A; Name=A; Type=CHR; Pos=10,200; Size=10 }\n{ Txt=B; Name=B; Type=CHR; Pos=10,170; Size=10 }\n"
                        "{ Txt=C; Name=C; Type=CHR; Pos=10,140; Size=10 }\n{ Txt=D; Name=D; Type=COL; Pos=10,110; Size=7 }\n"
                        "{ Txt=E; Name=E; Type=CHR; Pos=10,80; Size=10 }\n{ Txt=F; Name=F; Type=CHR; Pos=200,200; Size=4 }\n"
                        "{ Txt=List,a,b,c,d,e,f,g,h,i,j,k,l; Name=L; Type=DDL; Pos=200,40; Size=8 }\n"
                        "[Buttons]\n{ Pos=10,10; Size=60; Txt=OK; Type=OK }\n") == 0)
      << form_log();
  frm999.iact = 1;
  frm000.f_size = 12;
  const int id = frm_create_form();
  ASSERT_NE(id, 0);
  // State set after the window is created. Input 1 is the current input, input 2 is inactive,
  // input 3 holds green, input 4 failed its check, input 5 holds text too long for its box, and
  // input 6's list is open.
  frmwin.CurInpt = 1;
  frmwin.inpt_act[2] = 0;
  frmwin.inpt_ival[3] = 0x00FF00;
  frmwin.inpt_cval[3] = "#00FF00";
  frmwin.inpt_OK[4] = 0;
  frmwin.inpt_cval[5] = "much too long";
  frmwin.CurDDL = frmwin.inpt_ddl[6];
  wkit::Image shot;
  ASSERT_NO_FATAL_FAILURE(shoot(id, shot));
  ASSERT_EQ(shot.width, setup_form::windowInfo.width);
  using rgb = std::array<int, 3>;
  EXPECT_EQ(pixel(shot, 2, shot.height - 2), (rgb{240, 240, 240}));
  EXPECT_EQ(inside(shot, 0), (rgb{255, 255, 255}));
  // The current input takes a light blue fill, and the inactive input below it takes grey.
  EXPECT_EQ(inside(shot, 1), (rgb{224, 240, 255}));
  EXPECT_EQ(inside(shot, 2), (rgb{170, 170, 170}));
  EXPECT_EQ(inside(shot, 3), (rgb{0, 255, 0}));
  const rgb veiled = inside(shot, 4);
  // A failed input is veiled: its red stays full and its green falls to about half.
  EXPECT_EQ(veiled[0], 255);
  EXPECT_NEAR(veiled[1], 128, 2);
  const auto& o = frmwin.inpt_ovr[5];
  // The overflow marker has a width only when the text does not fit the box.
  ASSERT_GT(o[2], o[0]) << "the overflow marker";
  EXPECT_EQ(pixel(shot, o[0] + 1, o[1] + 2), (rgb{255, 255, 255}));
  EXPECT_EQ(frmwin.ddl_pos[3], 12) << "the list lifted above the bottom edge";
}

// The open Landscape list shows each installed landscape's name on its row.
TEST_F(form_window_gui_test, TheLandscapeListShowsTheInstalledNames) {
  // The small world's version 3 holds the landscape Demo. Alps and WWWWWWWW are added beside it,
  // each as a folder with a .trn file, so the list holds 3 entries.
  temp_world w(small_world()); // its version 3 holds the landscape Demo
  ASSERT_TRUE(w.ok()) << w.error();
  unsetenv("USERPROFILE");
  w.use_prefix();
  inst00 = {};
  const std::filesystem::path lands = install_dir(w.options(), 3) / "Landscapes";
  for (const char* name : {"Alps", "WWWWWWWW"}) {
    std::filesystem::create_directories(lands / name);
    std::ofstream(lands / name / (std::string(name) + ".trn")) << "";
  }
  ASSERT_TRUE(read_text("[General]\nTickSize = 12\nActive = Yes\n[Input-boxes]\n"
                        "{ Txt=Landscape; Name=Land; Type=DDL; Pos=10,200; Size=12 }\n"
                        "[Buttons]\n{ Pos=10,10; Size=60; Txt=OK; Type=OK }\n") == 0)
      << form_log();
  frm999.iact = 1;
  frm000.f_size = 12;
  const int id = frm_create_form();
  // inst00 is cleared again after creation, so the list's entries must already be stored in the
  // window.
  inst00 = {};
  ASSERT_NE(id, 0);
  ASSERT_EQ(frmwin.ddl_nbli[frmwin.inpt_ddl[0]], 3);
  frmwin.CurDDL = frmwin.inpt_ddl[0];
  // No entry is highlighted and none is chosen, so no row is drawn differently.
  frmwin.CurDDL_N = -1;
  frmwin.inpt_ival[0] = -1;
  wkit::Image shot;
  ASSERT_NO_FATAL_FAILURE(shoot(id, shot));
  // Dark text pixels on each row of the open list, and the widest name the
  // most of them.
  const auto& p = frmwin.ddl_pos;
  const int h = frmwin.inpt_pos[0][3] - frmwin.inpt_pos[0][1];
  std::vector<int> ink;
  for (int k = 0; k < 3; ++k) {
    int n = 0;
    // Row k lies h pixels below row k-1, starting from the list's top edge. One pixel is kept off
    // each side so that borders are not counted.
    for (int y = p[1] - (k + 1) * h + 1; y < p[1] - k * h - 1; ++y)
      for (int x = p[0] + 1; x < p[2] - 1; ++x) {
        const auto c = pixel(shot, x, y);
        // A pixel counts as ink when its three components sum to less than 300.
        if (c[0] + c[1] + c[2] < 3 * 100) ++n;
      }
    ink.push_back(n);
  }
  EXPECT_GT(ink[0], 10) << "Alps";
  EXPECT_GT(ink[1], 10) << "Demo";
  // The eight wide letters must give more than twice the ink of either shorter name.
  EXPECT_GT(ink[2], 2 * std::max(ink[0], ink[1])) << "WWWWWWWW";
}

TEST_F(form_window_gui_test, CloseButtonGivesItsStatus) {
  ASSERT_TRUE(read_text("[General]\nActive = Yes\n[Input-boxes]\n{ Txt=A; Name=A; Type=CHR; Pos=10,40; Size=10 }\n") ==
              0);
  frm000.f_size = 12;
  frm999.iact = 1;
  ASSERT_NE(frm_create_form(), 0);
  // The timer fires inside frm_do_form's loop and sends the window a close request after 50 ms.
  wkit::start_timer(50, [] { frm_window(setup_form::windowInfo.id, 0); }, nullptr);
  EXPECT_EQ(frm_do_form(), exit_closed);
  wkit::stop_timer();
}

// Light colours such as mid grey and pure green take black text, while dark grey and pure blue do
// not.
TEST(form_colour_text, ContrastOfColourBoxes) {
  EXPECT_FALSE(col_text_is_black(0x202020));
  EXPECT_TRUE(col_text_is_black(0x808080));
  EXPECT_FALSE(col_text_is_black(0x0000FF));
  EXPECT_TRUE(col_text_is_black(0x00FF00));
}

} // namespace
