// Text drawn at the raster position, probed in the window's pixels.

#include "platform/wkit/text.h"
#include "wkit_gui_support.h"

#include <GL/gl.h>

namespace {

using namespace wkit_test;

struct Pixel {
  int r, g, b;
};
Pixel at(const wkit::Image& img, int x, int y) {
  const unsigned char* p = &img.pixels[(static_cast<size_t>(y) * img.width + x) * 3];
  return {p[0], p[1], p[2]};
}

TEST_F(WindowTest, AccentedWindowsTextIsDrawnInTheCurrentColour) {
  std::string error;
  wkit::Font* font = wkit::load_font("arial.ttf", &error);
  ASSERT_NE(font, nullptr) << error;
  const int id = open(400, 200);
  const int x0 = 20, y0 = 100;
  bool state_kept = true;
  wkit::Callbacks cb;
  cb.display = [&](int w) {
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 400, 0, 200, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glViewport(0, 0, 400, 200);
    glEnable(GL_POLYGON_SMOOTH); // as the map sets it for the whole run
    glColor3f(1, 0, 0);
    glRasterPos2i(x0, y0);
    wkit::set_font_size(40);
    wkit::draw_text(font, "\xC9t\xE9 \x80"); // "Été €"
    GLint mode = 0, viewport[4];
    GLfloat colour[4];
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetFloatv(GL_CURRENT_COLOR, colour);
    state_kept = mode == GL_MODELVIEW && !glIsEnabled(GL_BLEND) && !glIsEnabled(GL_TEXTURE_2D) &&
                 glIsEnabled(GL_POLYGON_SMOOTH) && viewport[2] == 400 && colour[0] == 1 && colour[1] == 0;
    glDisable(GL_POLYGON_SMOOTH);
    wkit::swap_buffers(w);
  };
  wkit::set_callbacks(id, cb);
  wkit::Image shot;
  ASSERT_TRUE(wkit::screen_shot(id, shot, false, &error)) << error;
  EXPECT_TRUE(state_kept);

  const wkit::TextBox whole = wkit::text_box(font, "\xC9t\xE9 \x80");
  const wkit::TextBox capital = wkit::text_box(font, "E");
  const int cap_top = y0 + capital.y_offset + capital.height;
  int ink = 0, not_red = 0, accent = 0, outside = 0;
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) {
      const Pixel p = at(shot, x, y);
      if (p.g > 128) continue; // background or faint edge
      ++ink;
      not_red += p.r < 200;
      if (x < x0 || x > x0 + whole.width || y < y0 + whole.y_offset - 1) ++outside;
      if (x < x0 + capital.width && y > cap_top + 1) ++accent;
    }
  EXPECT_GT(ink, 300);
  EXPECT_EQ(not_red, 0);
  EXPECT_EQ(outside, 0) << "drawn where it was measured, from the raster position";
  EXPECT_GT(accent, 10) << "the acute accent above the capital";
}

TEST_F(WindowTest, NothingIsDrawnWhereTheRasterPositionIsClipped) {
  std::string error;
  wkit::Font* font = wkit::load_font("arial.ttf", &error);
  ASSERT_NE(font, nullptr) << error;
  const int id = open(200, 100);
  wkit::Callbacks cb;
  cb.display = [&](int w) {
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 200, 0, 100, -1, 1);
    glColor3f(0, 0, 0);
    glRasterPos2i(-50, 50); // outside the view
    wkit::draw_text(font, "clipped");
    wkit::swap_buffers(w);
  };
  wkit::set_callbacks(id, cb);
  wkit::Image shot;
  ASSERT_TRUE(wkit::screen_shot(id, shot, false, &error)) << error;
  size_t not_white = 0;
  for (unsigned char v : shot.pixels) not_white += v != 255;
  EXPECT_EQ(not_white, 0u);
}

} // namespace
