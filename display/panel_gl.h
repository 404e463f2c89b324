#pragma once
// The few GL steps the panels share: a viewport with an orthographic
// projection that is undone when the scope ends, filled and outlined
// rectangles, and text at a raster position. Needs a current GL context.

#include <string_view>

namespace platform::wkit {
struct Font;
}

namespace panel_gl {

// Sets the viewport and projects (left..right, bottom..top) on it; the
// projection and model-view matrices are restored when the scope ends.
class projected_panel {
public:
  projected_panel(int x, int y, int width, int height, double left, double right, double bottom, double top);
  // Keeps the viewport the caller set.
  projected_panel(double left, double right, double bottom, double top);
  ~projected_panel();
  projected_panel(const projected_panel&) = delete;
  projected_panel& operator=(const projected_panel&) = delete;
  // Projects another window on the same viewport.
  void project(double left, double right, double bottom, double top);
};

// Pixels (0, 0) to (width, height) of the viewport.
class pixel_panel : public projected_panel {
public:
  pixel_panel(int x, int y, int width, int height) : projected_panel(x, y, width, height, 0, width, 0, height) {}
};

void filled_rect(float x0, float y0, float x1, float y1);
void rect_outline(float x0, float y0, float x1, float y1);
void line(float x0, float y0, float x1, float y1); // inside no glBegin
void text_at(platform::wkit::Font* face, float x, float y, std::string_view text);

} // namespace panel_gl
