/*
 * Lays out and draws the reach-height legend in map pixels. plan_reach_alt_scale places a
 * background box, two colour patches, a line in the reach line colour and three texts relative to
 * the map width W and the selector top T, without touching OpenGL. draw_reach_alt_scale feeds it
 * the globals, draws the shapes, then writes each text centred on its y.
 */
#include "display/draw_reach_alt_scale.h"

#include "display/projection.h"
#include "platform/wkit/text.h"
#include "state/display_fonts.h"
#include "state/display_globals.h"
#include "state/map_layout.h"
#include "state/map_view.h"

#include <GL/gl.h>

#include <cstdio>

namespace wkit = platform::wkit;

namespace {

constexpr int legend_points = 12;
constexpr rgba background{0.965f, 0.885f, 0.797f, 1.0f};
constexpr rgba yellow{1.0f, 1.0f, 0.0f, 1.0f};
constexpr rgba orange{1.0f, 0.5f, 0.0f, 1.0f};
constexpr float clearance_width = 2.5f; // px

// Corners go in the order (x0,y0), (x1,y0), (x1,y1), (x0,y1), so the four vertices make one quad.
map_shape quad(float x0, float y0, float x1, float y1, const rgba& c, bool blend) {
  map_shape s;
  s.kind = shape_kind::quads;
  s.blend = blend;
  s.smooth = false;
  s.add(x0, y0, c), s.add(x1, y0, c), s.add(x1, y1, c), s.add(x0, y1, c);
  return s;
}

} // namespace

// Truncates toward zero: 100 m at 3.28 ft per m gives 328 ft.
std::string agl_text(float metres, bool feet, float feet_per_m) {
  char text[32];
  if (feet) std::snprintf(text, sizeof text, "%d ft AGL", static_cast<int>(metres * feet_per_m));
  else std::snprintf(text, sizeof text, "%d m AGL", static_cast<int>(metres));
  return text;
}

legend_plan plan_reach_alt_scale(int W, int T, int safety_height, int ground_clearance, bool feet,
                                 float feet_per_m, const float (&line_colour)[3]) {
  legend_plan p;
  const float w = static_cast<float>(W), t = static_cast<float>(T);
  p.shapes.push_back(quad(w - 120, t - 60, w, t, background, false));
  p.shapes.push_back(quad(w - 110, t - 30, w - 70, t - 10, yellow, true));
  p.shapes.push_back(quad(w - 110, t - 50, w - 70, t - 30, orange, true));
  map_shape line;
  line.kind = shape_kind::lines;
  line.width = clearance_width;
  line.smooth = false;
  const rgba lc{line_colour[0], line_colour[1], line_colour[2], 1.0f};
  line.add(w - 110, t - 50, lc), line.add(w - 70, t - 50, lc);
  p.shapes.push_back(line);
  const float heights[3] = {static_cast<float>(safety_height) + 100.0f, static_cast<float>(safety_height),
                            static_cast<float>(ground_clearance)};
  // Text k starts 3 px right of the patches at y T-10, T-30 and T-50, the patch edges. With
  // safety_height 300 and ground_clearance 150 the texts read 400, 300 and 150 m AGL.
  for (int k = 0; k < 3; ++k) p.texts[k] = {W - 67, T - 10 - 20 * k, agl_text(heights[k], feet, feet_per_m)};
  return p;
}

void draw_reach_alt_scale() {
  const legend_plan p = plan_reach_alt_scale(MapWid, selboxtop, SftyH, SftyG, NUnitAlt != 0, FCvAlt, ColRng);
  // Both matrices are saved before set2DIdentity switches to map pixels and are restored at the
  // end, so the caller's projection is kept.
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  set2DIdentity(pixels_map);
  draw_shapes(p.shapes);
  glEnable(GL_BLEND);
  wkit::set_font_size(legend_points);
  glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
  for (const legend_text& t : p.texts) {
    const wkit::TextBox box = wkit::text_box(Font, t.text);
    // Sets the baseline so that the text box's middle falls on y_centre: height 12 and y_offset -3
    // put the baseline at y_centre - 3.
    glRasterPos2i(t.x, t.y_centre - box.height / 2 - box.y_offset);
    wkit::draw_text(Font, t.text);
  }
  glDisable(GL_BLEND);
  // Leaves the line width at 1 for whatever is drawn next.
  glLineWidth(1.0f);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}
