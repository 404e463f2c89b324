#include "display/draw_airspace.h"

#include "state/airspace_store.h"
#include "state/startup_state.h"
#include "state/shared_mod.h"
#include "tests/platform/wkit_gui_support.h"

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <array>

// Named: the display test files compile in batches, each with its own window size.
namespace draw_airspace_gui_file {
namespace {

constexpr int width = 200, height = 150;

// One horizontal outline per zone across the window at height y (map m = px).
void add_line_zone(int cls, float y, int state, int active) {
  const int k = AS_Nbzon++, first = 2 * k;
  AS_Pt[first][0] = 20.0f, AS_Pt[first][1] = y;
  AS_Pt[first + 1][0] = 180.0f, AS_Pt[first + 1][1] = y;
  AS_Zon[k][0] = cls, AS_Zon[k][1] = first, AS_Zon[k][2] = first + 1;
  AS_Trig[k] = state;
  AS_Act[k] = active;
}

std::array<int, 3> pixel(int x, int y) {
  unsigned char p[3] = {};
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, p);
  return {p[0], p[1], p[2]};
}

void expect_near(std::array<int, 3> got, std::array<int, 3> want, const char* what) {
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[c], want[c], 12) << what << " component " << c;
}

class draw_airspace_gui_test : public wkit_test::WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped()) return;
    window = open(width, height);
    init_airspace();
    for (int c = 0; c < as_store_classes; ++c) AS_Sel[c] = 1;
    AS_Sel[4] = 0; // class E not shown
    AS_ShoAct = 0;
    cur_zon = 0;
    AS_Nbzon = 0;
    add_line_zone(3, 20.5f, as_trig_inside, 1);  // 0 inside: red, 4.5 px
    add_line_zone(3, 50.5f, as_trig_inside, 0);  // 1 inactive: grey
    add_line_zone(4, 80.5f, as_trig_inside, 1);  // 2 unshown class
    add_line_zone(3, 110.5f, as_trig_near, 1);   // 3 near: blinks
    add_line_zone(3, 130.5f, as_trig_none, 1);   // 4 plain, class pen 2 px
  }
  int window = 0;

  void TearDown() override {
    init_airspace();
    AS_Nbzon = 0;
    WindowTest::TearDown();
  }

  // The view's bottom edge at map y `bottom`.
  void draw_frame(long long second, float bottom = 0.0f) {
    CurrentTime = static_cast<decltype(CurrentTime)>(second);
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, bottom, bottom + height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    draw_airspace();
    glFinish();
  }
};

TEST_F(draw_airspace_gui_test, ZonesDrawnByStateActivityAndClass) {
  draw_frame(1001);
  expect_near(pixel(100, 20), {255, 25, 25}, "inside");
  EXPECT_GT(pixel(100, 22)[0], 150) << "the inside zone's line is wide";
  EXPECT_EQ(pixel(100, 132), (std::array<int, 3>{0, 0, 0})) << "a plain zone keeps its 2 px pen";
  EXPECT_EQ(pixel(100, 130)[2], 255) << "class D is blue";
  expect_near(pixel(100, 50), {68, 68, 68}, "inactive grey at alpha 0.666");
  EXPECT_EQ(pixel(100, 80), (std::array<int, 3>{0, 0, 0})) << "an unshown class";
  const std::array<int, 3> orange{static_cast<int>(OrangeCol[0] * 255 + 0.5f), static_cast<int>(OrangeCol[1] * 255 + 0.5f),
                                  static_cast<int>(OrangeCol[2] * 255 + 0.5f)};
  expect_near(pixel(100, 110), orange, "near in an odd second");

  draw_frame(1002);
  expect_near(pixel(100, 110), {255, 255, 0}, "near in an even second");

  // The drawer leaves the state it found.
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_LINE_SMOOTH));
  EXPECT_FALSE(glIsEnabled(GL_LINE_STIPPLE));
  GLfloat line_width = 0;
  glGetFloatv(GL_LINE_WIDTH, &line_width);
  EXPECT_EQ(line_width, 1.0f);
}

// The outlines stay on the graphics side: a pan only moves the projection;
// a state, a moved point or a new GL context records them again.
TEST_F(draw_airspace_gui_test, OutlinesAreRecordedAgainOnlyWhenTheyChange) {
  const std::array<int, 3> red{255, 25, 25};
  draw_frame(1002);
  const unsigned first = airspace_recordings();
  draw_frame(1002);
  draw_frame(1002, -10.0f);
  EXPECT_EQ(airspace_recordings(), first);
  expect_near(pixel(100, 30), red, "the inside zone panned 10 px up");

  AS_Trig[4] = as_trig_inside;
  draw_frame(1002);
  EXPECT_EQ(airspace_recordings(), first + 1);
  expect_near(pixel(100, 130), red, "a plain zone now inside");

  AS_Pt[0][1] = AS_Pt[1][1] = 60.5f;
  draw_frame(1002);
  EXPECT_EQ(airspace_recordings(), first + 2);
  expect_near(pixel(100, 60), red, "the moved zone");
  EXPECT_EQ(pixel(100, 20), (std::array<int, 3>{0, 0, 0})) << "nothing left where it was";

  draw_frame(1003); // near zones blink
  EXPECT_EQ(airspace_recordings(), first + 3);

  platform::wkit::destroy_window(window);
  window = open(width, height);
  draw_frame(1003);
  EXPECT_EQ(airspace_recordings(), first + 4) << "a new context holds no recording";
  expect_near(pixel(100, 60), red, "drawn in the new context");
}

} // namespace
} // namespace draw_airspace_gui_file

