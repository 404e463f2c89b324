/*
 * Drives make_screenshot against a real window. The fixture opens the window, draw_with installs a
 * display callback that draws and swaps, and shoot scripts the next save-dialog answer in the
 * capture folder before calling make_screenshot. The tests check the format chosen from the
 * extension, the image's orientation, and what cancel and a failed write leave behind. They also
 * cover map generation writing its shading as a BMP, and screenshots of the three shadings kept
 * for viewing.
 */
#include "display/screenshot.h"

#include "display/map_background.h"
#include "simulator/flight_plan_reader.h"
#include "simulator/flight_plan_records.h"
#include "simulator/weather_zones.h"
#include "state/map_layout.h"
#include "tests/display/background_test_support.h"
#include "tests/platform/wkit_gui_support.h"
#include "tools/mkworld/flight_plan.h"

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

namespace wkit = platform::wkit;
namespace fs = std::filesystem;
using namespace background_test;

// The first bytes of each kind of file.
std::string kind_of(const std::string& file) {
  // The first four bytes are compared with the PNG, JPEG and BMP signatures. An empty or
  // unreadable file reads as "none".
  const std::string bytes = testkit::ScratchFolder::read(file).substr(0, 4);
  if (bytes.starts_with("\x89PNG")) return "png";
  if (bytes.starts_with("\xFF\xD8")) return "jpeg";
  if (bytes.starts_with("BM")) return "bmp";
  return bytes.empty() ? "none" : "other";
}

class screenshot_gui_test : public wkit_test::WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    // Without a usable display the test is skipped before any window is opened.
    if (IsSkipped()) return;
    reset_background();
    windowInfo.id = open(width_, height_);
  }
  void TearDown() override {
    // The hook and windowInfo are cleared so the next test starts from no window.
    set_check_menu_entry_hook(nullptr);
    windowInfo = {};
    WindowTest::TearDown();
  }
  void draw_with(std::function<void()> draw) {
    wkit::Callbacks cb;
    cb.display = [draw](int window) {
      draw();
      wkit::swap_buffers(window);
    };
    wkit::set_callbacks(windowInfo.id, cb);
  }
  // The next save dialog answers `name`; returns make_screenshot's result.
  int shoot(const std::string& name) {
    // The scripted dialog answers with the text that follows "text" on the line.
    messages_.folder().write("dialogs.txt", "text " + name + "\n");
    return make_screenshot();
  }

  static constexpr int width_ = 320, height_ = 240, band_ = 40;
  message_capture messages_;
};

// Blue below, a red band along the top.
void banded_frame() {
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
  // GL rows count from the bottom, so y = 200 with height 40 clears the top 40 rows.
  glScissor(0, 240 - 40, 320, 40);
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
}

TEST_F(screenshot_gui_test, FormatFollowsTheExtensionAndTheNameIsKeptAsGiven) {
  draw_with(banded_frame);
  const struct {
    const char* name;
    const char* kind;
  } cases[] = {{"a.png", "png"},   {"b.PNG", "png"},  {"c.Png", "png"},   {"d.jpg", "jpeg"},
               {"e.JPEG", "jpeg"}, {"f.pngx", "jpeg"}, {"g.bmp", "jpeg"}, {"noext", "jpeg"},
               {"with blanks &\"% .png", "png"}};
  for (const auto& c : cases) {
    const std::string file = messages_.folder().at(c.name);
    // Only ".png", in any letter case, gives PNG. Every other name, including ".bmp" and no
    // extension, gives JPEG.
    EXPECT_EQ(shoot(file), 1) << c.name;
    EXPECT_EQ(kind_of(file), c.kind) << c.name;
  }
  // A successful save adds exactly one box, the save dialog itself.
  EXPECT_EQ(messages_.boxes().size(), std::size(cases)) << "only the save dialogs";

  // A Windows-1252 name from the dialog lands under its UTF-8 spelling.
  EXPECT_EQ(shoot(messages_.folder().at("carte \xE9t\xE9.png")), 1);
  EXPECT_EQ(kind_of(messages_.folder().at("carte \xC3\xA9t\xC3\xA9.png")), "png");
}

TEST_F(screenshot_gui_test, SavedUprightCancelledSilentlyFailureReported) {
  draw_with(banded_frame);
  const std::string file = messages_.folder().at("shot.png");
  ASSERT_EQ(shoot(file), 1);
  wkit::Image back;
  ASSERT_TRUE(wkit::load_image(file, back, false, nullptr));
  ASSERT_EQ(back.width, width_);
  ASSERT_EQ(back.height, height_);
  // This reads the red channel of each row's first pixel. Loaded rows run from the bottom up, so
  // row height_ - 1 is the top of the frame.
  auto red_at_row = [&](int j) { return back.pixels[static_cast<std::size_t>(j) * width_ * back.depth] > 200; };
  EXPECT_TRUE(red_at_row(height_ - 1)) << "the top band is the northern row";
  EXPECT_FALSE(red_at_row(0));
  // Row 240 - 40 - 2 = 198 lies just below the red band, which covers rows 200 to 239.
  EXPECT_FALSE(red_at_row(height_ - band_ - 2));

  // Cancel: nothing written, no box beyond the dialog.
  const auto before = std::distance(fs::directory_iterator(messages_.folder().path()), fs::directory_iterator());
  const std::size_t boxes = messages_.boxes().size();
  messages_.folder().write("dialogs.txt", "cancel\n");
  EXPECT_EQ(make_screenshot(), 0);
  EXPECT_EQ(std::distance(fs::directory_iterator(messages_.folder().path()), fs::directory_iterator()), before);
  EXPECT_EQ(messages_.boxes().size(), boxes + 1);

  // A folder that does not exist: logged, a warning, 0.
  EXPECT_EQ(shoot(messages_.folder().at("no/such/folder/shot.jpg")), 0);
  // A failed write adds two boxes: the dialog and the warning.
  ASSERT_EQ(messages_.boxes().size(), boxes + 3);
  EXPECT_EQ(messages_.boxes().back().icon, "warning");
  EXPECT_NE(messages_.boxes().back().text.find("Screenshot not saved"), std::string::npos);
  EXPECT_EQ(messages_.logged("Screenshot not saved"), 1);
}

TEST_F(screenshot_gui_test, MapGenerationWritesTheShadingAsABmpFile) {
  copy_colour_table(messages_);
  landscape_options o;
  o.columns = 128;
  o.rows = 64;
  set_landscape_window(o);
  // The file is found as Demo.bmp, so the trailing blanks in the name do not reach the file name.
  quenth01.new_mapfile = messages_.folder().at("Demo.bmp") + "   ";
  GenMap = 1;
  ReliefShading = 1;
  change_map();
  // Generation runs once and clears its own request flag.
  EXPECT_EQ(GenMap, 0);
  wkit::Image back;
  ASSERT_TRUE(wkit::load_image(messages_.folder().at("Demo.bmp"), back, false, nullptr));
  EXPECT_EQ(back.width, 128);
  EXPECT_EQ(back.height, 64);
  EXPECT_EQ(back.pixels, image2.pixels) << "rows south to north, as the map image";
  quenth01.new_mapfile.clear();
}

// The three shadings of the fixture landscape, kept in the build's test
// folder for a person to look at: shading_relief.png, _sun.png, _wind.png.
TEST_F(screenshot_gui_test, ShadingsOfTheFixtureLandscape) {
  copy_colour_table(messages_);
  // Default options mean the full-size landscape, where the plan's zones lie.
  const landscape_options o; // the full-size landscape, where the plan's zones lie
  set_landscape_window(o);
  std::istringstream plan(flight_plan_text(3));
  int lines = 0, status = 0;
  read_fpl(plan, "FlightPlan.fpl", true, false, false, lines, status);
  prepare_wx_zones();
  relsh001.heure = 15.0f;
  // The map texture is stretched over the whole window through a unit orthographic projection.
  draw_with([] {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 1, 0, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, map_texture);
    glColor3f(1, 1, 1);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0), glVertex2f(0, 0);
    glTexCoord2f(1, 0), glVertex2f(1, 0);
    glTexCoord2f(1, 1), glVertex2f(1, 1);
    glTexCoord2f(0, 1), glVertex2f(0, 1);
    glEnd();
    glDisable(GL_TEXTURE_2D);
  });
  const struct {
    int kind;
    const char* file;
  } shots[] = {{1, "shading_relief.png"}, {3, "shading_sun.png"}, {2, "shading_wind.png"}};
  for (const auto& s : shots) {
    ReliefShading = s.kind;
    change_map();
    ASSERT_EQ(ShadingDone, 1);
    const std::string file = std::string(BRELVIN_TESTS_DIR) + "/" + s.file;
    EXPECT_EQ(shoot(file), 1) << file;
    wkit::Image back;
    ASSERT_TRUE(wkit::load_image(file, back, false, nullptr));
    // The middle of the picture is terrain, neither black nor white.
    const std::size_t mid = (static_cast<std::size_t>(height_ / 2) * width_ + width_ / 2) * back.depth;
    const int sum = back.pixels[mid] + back.pixels[mid + 1] + back.pixels[mid + 2];
    // The sum of three channels runs from 0 to 765. Between 60 and 740 rules out a black or white
    // centre.
    EXPECT_GT(sum, 60) << s.file;
    EXPECT_LT(sum, 740) << s.file;
  }
}

} // namespace
