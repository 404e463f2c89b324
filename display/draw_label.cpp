/*
 * Plans and draws the boxed map label. plan_label works out the box corners, where the text
 * starts, the fill shapes and the colour bar from the style and the measured text size. draw_label
 * measures the text in the style's face and point size, plans it at LabX, LabY with LabCol, and
 * draws the box and the text. Outside a label batch it also pushes both matrices, switches to the
 * pixel projection, turns blending off afterwards and pops both matrices.
 */
#include "display/draw_label.h"

#include "state/display_fonts.h"
#include "display/label_batch.h"
#include "display/map_projection.h"
#include "display/number_labels.h"
#include "display/projection.h"
#include "platform/wkit/text.h"
#include "state/map_layout.h"

#include <GL/gl.h>

namespace wkit = platform::wkit;

float LabX = 0.0f, LabY = 0.0f;
float LabCol[3] = {0.0f, 0.0f, 0.0f};

namespace {

constexpr int colour_bar_style = 1;
constexpr int bar_room = 14;      // px of the colour bar
constexpr float bar_width = 5.0f; // px
constexpr int edge_room = 16;     // a shifted label ends this far inside the map, less its padding
constexpr float translucent = 0.6666f;

constexpr rgba light_green{0.5f, 1.0f, 0.5f, 1.0f};
constexpr rgba pink{0.8f, 0.5f, 0.5f, 1.0f};
constexpr rgba light_cyan{0.5f, 1.0f, 1.0f, 1.0f};
constexpr rgba orange{1.0f, 0.5f, 0.0f, 1.0f};
constexpr rgba red{1.0f, 0.0f, 0.0f, 1.0f};
constexpr rgba white{1.0f, 1.0f, 1.0f, 1.0f};
constexpr rgba black{0.0f, 0.0f, 0.0f, 1.0f};

bool centred_below(int style) { return style == -9 || style == -3 || style == 3; }
bool centred_above(int style) { return style == 4 || style == -4; }

map_shape quad(const label_plan& p, const rgba& c, bool blend) {
  map_shape s;
  s.kind = shape_kind::quads;
  s.blend = blend;
  s.smooth = false;
  const float x0 = static_cast<float>(p.x0), y0 = static_cast<float>(p.y0);
  const float x1 = static_cast<float>(p.x1), y1 = static_cast<float>(p.y1);
  s.add(x0, y0, c), s.add(x1, y0, c), s.add(x1, y1, c), s.add(x0, y1, c);
  return s;
}

// Lower-left half pink, upper-right half cyan, split from the upper-left to
// the lower-right corner.
map_shape split_box(const label_plan& p) {
  map_shape s;
  s.kind = shape_kind::triangles;
  s.blend = false;
  s.smooth = false;
  const float x0 = static_cast<float>(p.x0), y0 = static_cast<float>(p.y0);
  const float x1 = static_cast<float>(p.x1), y1 = static_cast<float>(p.y1);
  s.add(x0, y0, pink), s.add(x1, y0, pink), s.add(x0, y1, pink);
  s.add(x1, y1, light_cyan), s.add(x0, y1, light_cyan), s.add(x1, y0, light_cyan);
  return s;
}

void add_fill(label_plan& p, int style, const rgba& lab) {
  // Styles below -3, such as -4 and -9, get no fill.
  if (style < -3) return;
  switch (style) {
  case 10: p.box.push_back(quad(p, light_green, false)); return;
  case 11: p.box.push_back(quad(p, pink, false)); return;
  case 12: p.box.push_back(quad(p, light_cyan, false)); return;
  case 13: p.box.push_back(split_box(p)); return;
  case 101: p.box.push_back(quad(p, orange, false)); return;
  case 102: p.box.push_back(quad(p, red, false)); return;
  case -3: p.box.push_back(quad(p, {lab.r, lab.g, lab.b, translucent}, true)); return;
  // Styles 1 and below fall to white here; unlisted styles above 1, such as 3 and 4, take the
  // label colour.
  default: p.box.push_back(quad(p, style > 1 ? lab : white, false)); return;
  }
}

} // namespace

label_plan plan_label(int style, int w, int h, float anchor_x, float anchor_y, int map_width,
                      const float (&colour)[3]) {
  const int d = style == 4 ? 1 : 3;
  const int pad = style == 4 ? 2 : 6;
  const int b = style == colour_bar_style ? bar_room : 0;
  const int x = label_px(anchor_x), y = label_px(anchor_y);
  label_plan p;
  if (centred_below(style)) {
    // Worked: anchor (100, 50), text 40 by 12, style 3 gives x0 = 100 - 20 - 3 = 77 and y0 = 50 -
    // 12 - 6 = 32, so the box's top edge y1 = 32 + 12 + 6 = 50 lies on the anchor.
    p.x0 = x - w / 2 - d, p.y0 = y - h - pad;
  } else if (centred_above(style)) {
    p.x0 = x - w / 2 - d, p.y0 = y + d;
  } else {
    p.x0 = x, p.y0 = y;
    // Worked: in a map 800 px wide, with w 100 and x 750, 750 + 100 + 6 is more than 800, so x0 =
    // 800 - 116 = 684.
    if (style <= 1 && x + w + 6 + b > map_width) p.x0 = map_width - (w + edge_room);
  }
  p.x1 = p.x0 + w + pad + b;
  p.y1 = p.y0 + h + pad;
  p.text_x = p.x0 + d + b;
  p.text_y = p.y0 + d;
  const rgba lab{colour[0], colour[1], colour[2], 1.0f};
  add_fill(p, style, lab);
  if (style == colour_bar_style) {
    map_shape bar;
    bar.kind = shape_kind::lines;
    bar.width = bar_width;
    bar.blend = bar.smooth = false;
    // The bar runs at the text's mid-height, from d to bar_room px right of the box's left edge,
    // inside the room the box gained for it.
    const float by = static_cast<float>(p.y0 + h / 2 + d);
    bar.add(static_cast<float>(p.x0 + d), by, lab);
    bar.add(static_cast<float>(p.x0 + bar_room), by, lab);
    p.box.push_back(bar);
  }
  p.bold = style == label_style_bold;
  // Only the bold style -9 writes its text in the label colour; every other style writes black.
  p.text_colour = p.bold ? lab : black;
  return p;
}

void draw_label(int style, const char* text) {
  const std::string_view t = text ? text : "";
  wkit::Font* face = style == label_style_bold ? Font_C : Font;
  // The size is set before measuring so that the measured extent matches the drawn text.
  wkit::set_font_size(label_font_points(style));
  const wkit::TextBox extent = wkit::text_box(face, t);
  const label_plan p = plan_label(style, extent.width, extent.height, LabX, LabY, MapWid, LabCol);

  const label_text shown{face, t, extent, p.text_x, p.text_y, p.text_colour};
  // Inside a batch, which draw_map's pixel overlay opens after setting the pixel projection, the
  // matrices are left as they are.
  if (label_batch_open()) {
    draw_boxed_label(p.box, shown);
    return;
  }
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  set2DIdentity(pixels_map);
  draw_boxed_label(p.box, shown);
  glDisable(GL_BLEND);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}
