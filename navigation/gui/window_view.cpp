/*
 * Measures the layout's texts with the faces set at start-up and hands the result to the layout,
 * and handles the kit's reshape by storing the new size, laying the window out and refitting the
 * map, barogram and profile windows. Measuring restores the kit's font size when it is done, so
 * callers keep the size they had set.
 */
#include "navigation/gui/window_view.h"

#include "display/projection.h"
#include "navigation/map_view.h"
#include "navigation/window_layout.h"
#include "platform/wkit/text.h"
#include "platform/wkit/window.h"
#include "settings/display_setters.h"
#include "state/display_globals.h"
#include "state/map_layout.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>

namespace wkit = platform::wkit;

namespace {

wkit::Font* label_face = nullptr;
wkit::Font* bold_face = nullptr;

constexpr int sidebar_size_step = 4; // the side bar's values are this much larger than its text

} // namespace

void set_layout_fonts(wkit::Font* label_font, wkit::Font* bold_font) {
  label_face = label_font;
  bold_face = bold_font;
}

layout_metrics measure_layout_texts() {
  layout_metrics m;
  // The size in force is saved because measuring switches it up to three times; it is restored
  // just before returning.
  const int size_before = wkit::font_size();
  if (label_face) {
    wkit::set_font_size(layout_label_size);
    const wkit::TextBox label = wkit::text_box(label_face, layout_label_text);
    m.has_label_font = true;
    m.label_width = label.width;
    m.label_height = label.height;
  }
  // The kit holds sizes to 1..1000, whatever the settings say.
  wkit::set_font_size(std::clamp(TxtFontSize, 1, 1000) + sidebar_size_step);
  // The side bar's width is taken with the bold face at the clamped size plus sidebar_size_step;
  // the two panel widths below use the regular face at TxtFontSize.
  m.sidebar_text_width = wkit::text_box(bold_face, sidebar_width_text).width;
  wkit::set_font_size(TxtFontSize);
  m.weather_text_width = wkit::text_box(label_face, weather_width_text).width;
  m.pilots_text_width = wkit::text_box(label_face, pilots_width_text).width;
  wkit::set_font_size(size_before);
  return m;
}

void wnd_dim() { wnd_dim(measure_layout_texts()); }

void reshape_callback(int window, int width, int height) {
  // A zero or negative size from the kit becomes 1, so the window globals and the settings never
  // see an empty window.
  width = std::max(width, 1);
  height = std::max(height, 1);
  windowInfo.id = window;
  windowInfo.width = width;
  windowInfo.height = height;
  set_window_size(width, height);
  wnd_dim();
  set2DMatrix(world_barogram);
  // The viewport covers the whole window before set_ortho recomputes the world windows, which
  // depend on the layout wnd_dim has just set.
  glViewport(0, 0, width, height);
  set_ortho();
}

void get_window_pos(int& x, int& y) {
  std::printf("handle %d\n\n", windowInfo.id);
  wkit::WindowInfo info;
  // When the kit cannot describe the window, x and y stay as the caller passed them.
  if (!wkit::window_info(windowInfo.id, info)) {
    std::printf("GetWindowRect: %ld\n", 0L);
    return;
  }
  x = info.x;
  y = info.y;
  std::printf("get_window_pos %d %d\n", x, y);
}
