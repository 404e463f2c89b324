// Symbols drawn in symbol units on a plain window and probed by pixel: the
// pen of a landing area's outline and the glider read from its file.

#include "display/draw_apt.h"
#include "display/draw_sil.h"

#include "state/map_pointer.h"
#include "tests/display/gui_window_fixture.h"
#include "tests/fixtures/message_capture.h"
#include "tests/fixtures/scratch_folder.h"

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// Named: the display test files compile in batches, each with its own window size.
namespace glider_symbols_gui_file {
namespace {

constexpr int width = 200, height = 200;
constexpr float half_span = 25.0f; // symbol units across half the window: 4 px a unit

class glider_symbols_gui_test : public display_gui_test::shot_window_test {
protected:
  glider_symbols_gui_test() : shot_window_test(width, height, 4) {}

  // One frame on dark blue, the window spanning -25..25 units both ways.
  void draw(std::function<void()> drawer) {
    shoot([drawer = std::move(drawer)] {
      glClearColor(0, 0, 0.5f, 1);
      glClear(GL_COLOR_BUFFER_BIT);
      glMatrixMode(GL_PROJECTION);
      glLoadIdentity();
      glOrtho(-half_span, half_span, -half_span, half_span, -1, 1);
      glMatrixMode(GL_MODELVIEW);
      glLoadIdentity();
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glLineWidth(1.0f);
      drawer();
    });
  }
  static int px(float units) { return static_cast<int>((units + half_span) * width / (2 * half_span)); }
  // Rows of column x, between rows y0 and y1, whose colour is near `want`.
  int rows_of(pixel want, int x, int y0, int y1) const {
    int n = 0;
    for (int y = y0; y <= y1; ++y) {
      const pixel p = at(x, y);
      n += std::abs(p.r - want.r) < 40 && std::abs(p.g - want.g) < 40 && std::abs(p.b - want.b) < 40;
    }
    return n;
  }
};

// The picked landing area's pen is magenta and broad, the others' black and thin.
TEST_F(glider_symbols_gui_test, PickedLandingAreaOutlinedInABroadMagentaPen) {
  SelApt = 3;
  const struct {
    int area;
    pixel ink;
    int least_rows, most_rows;
  } cases[] = {{3, {255, 0, 255}, 3, 5}, {4, {0, 0, 0}, 1, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.area);
    draw([area = c.area] {
      HltApt(area);
      glBegin(GL_LINES);
      glVertex2f(-20.0f, 0.0f);
      glVertex2f(20.0f, 0.0f);
      glEnd();
    });
    const int rows = rows_of(c.ink, width / 2, height / 2 - 8, height / 2 + 8);
    EXPECT_GE(rows, c.least_rows);
    EXPECT_LE(rows, c.most_rows);
    EXPECT_EQ(rows_of({0, 0, 128}, width / 2, height / 2 - 8, height / 2 + 8), 17 - rows) << "the rest untouched";
  }
  SelApt = no_apt_selected;
}

// A half glider whose wing reaches `span` units out, nose up.
std::string silhouette(int span) {
  return "1.0\n[fuselage]\n0 10\n1 9\n1 2\n1 -2\n1 -8\n0 -10\n"
         "[wing]\n1 2\n" +
         std::to_string(span) + " 2\n" + std::to_string(span) + " -2\n1 -2\n[tailplane]\n1 -8\n4 -8\n4 -10\n0 -10\n";
}

// The start-up read takes the current folder's file, read afresh each time,
// and the drawing shows that file's wing on both sides.
TEST_F(glider_symbols_gui_test, GliderReadFromItsFileAndDrawnMirrored) {
  message_capture messages;
  testkit::ScratchFolder here;
  const std::filesystem::path before = std::filesystem::current_path();
  for (const int span : {20, 10}) {
    SCOPED_TRACE(span);
    here.write("silhouette.txt", silhouette(span));
    std::filesystem::current_path(here.path());
    read_glider_silhouette();
    std::filesystem::current_path(before);
    ASSERT_EQ(NFU, 6);
    ASSERT_EQ(NWI, 4);
    ASSERT_EQ(NTA, 4);
    draw([] {
      glLineWidth(2.0f); // the outline takes the pen's width
      draw_sil();
    });
    // White at 3/4 over dark blue, both wings; dark blue past the tips.
    const pixel fill{191, 191, 223};
    const int y = height / 2;
    for (const float x : {6.0f, span - 1.0f}) {
      expect_pixel(px(x), y, fill, "right wing");
      expect_pixel(px(-x), y, fill, "left wing");
    }
    expect_pixel(px(span + 1.0f), y, {0, 0, 128}, "past the right tip");
    expect_pixel(px(-span - 1.0f), y, {0, 0, 128}, "past the left tip");
    EXPECT_GE(rows_of({0, 0, 0}, px(span / 2.0f), y - 12, y + 12), 2) << "outlined above and below";
    expect_pixel(px(0), px(7), fill, "fuselage");
  }
  NFU = NWI = NTA = 0;
}

} // namespace
} // namespace glider_symbols_gui_file
