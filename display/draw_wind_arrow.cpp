/*
 * Draws the wind arrow and its speed label on the map. plan_wind_arrow builds the filled body, the
 * outline and the text anchor in map metres within a frame rotated to the wind direction. It needs
 * the text's pixel width, which draw_wind_arrow measures first in the 16-point face. Drawing then
 * lays down the shapes and rasters the text centred on the anchor.
 */
#include "display/draw_wind_arrow.h"

#include "state/display_fonts.h"
#include "platform/wkit/text.h"
#include "state/display_globals.h"
#include "state/flight_display.h"
#include "state/map_view.h"
#include "state/startup_state.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>

namespace wkit = platform::wkit;

namespace {

constexpr float scales = 3.0f; // arrow scale in glider symbol sizes
constexpr float outline_width = 1.75f;
constexpr int text_points = 16;
constexpr float degrees = 3.14159265f / 180.0f;

// Origin (ox, oy) plus the cosine and sine of the frame's rotation.
struct frame {
  float ox, oy, c, s;
  // A point of the arrow's frame (+y downwind) in map metres.
  void put(map_shape& shape, float x, float y, const rgba& colour) const {
    shape.add(ox + x * c - y * s, oy + x * s + y * c, colour);
  }
};

frame arrow_frame(float direction) {
  const bool at_reach = ShoRch != 0 && XRch > 0.0f;
  // For a wind from 0 degrees, a is 180 degrees, so c is -1 and s is 0. Local (0, 1) then lands 1
  // m south of the origin, which is downwind.
  const float a = (180.0f - direction) * degrees;
  return {at_reach ? XRch : XPla, at_reach ? YRch : YPla, std::cos(a), std::sin(a)};
}

} // namespace

std::string wind_speed_text(float speed) {
  char text[24];
  // Converts to the display unit only when NUnitV is set, then rounds half up. For example, 18.6
  // shows as 19.
  std::snprintf(text, sizeof text, "%d", static_cast<int>((NUnitV != 0 ? speed * FCvV : speed) + 0.5f));
  return text;
}

wind_arrow_plan plan_wind_arrow(float S, float direction, int text_w) {
  wind_arrow_plan p;
  const frame f = arrow_frame(direction);
  const float L = WindScale * PlaneSize * scales;
  // Along +y, A is the tip, C the notch and B the barbs, with W the half-width. For S 60: A is 0,
  // C is -0.8L, B is -L and W is 0.2L, so the arrow runs S/60 scales from barbs to tip.
  const float A = L * (S / 120.0f - 0.5f);
  const float C = L * (-0.5f - S / 200.0f);
  const float B = L * (-0.5f - S / 120.0f);
  const float W = L * (0.1f + S / 600.0f);
  const rgba fill{ColWnd2[0], ColWnd2[1], ColWnd2[2], 1.0f};
  const rgba edge{ColWnd1[0], ColWnd1[1], ColWnd1[2], 1.0f};

  map_shape body;
  body.kind = shape_kind::triangles;
  body.smooth = false;
  // Two triangles, each from the tip and the notch to one barb.
  f.put(body, 0.0f, A, fill), f.put(body, 0.0f, C, fill), f.put(body, -W, B, fill);
  f.put(body, 0.0f, A, fill), f.put(body, 0.0f, C, fill), f.put(body, W, B, fill);
  p.shapes.push_back(std::move(body));

  map_shape outline;
  outline.kind = shape_kind::line_loop;
  outline.width = outline_width;
  outline.smooth = false;
  f.put(outline, 0.0f, A, edge), f.put(outline, -W, B, edge), f.put(outline, 0.0f, C, edge),
      f.put(outline, W, B, edge);
  p.shapes.push_back(std::move(outline));

  // Half the text width, converted from pixels with resol, is added beyond the barbs. The text
  // centre therefore lies on the arrow's axis just clear of its tail.
  const float along = B - 0.5f * resol * static_cast<float>(text_w);
  p.text_centre_x = f.ox - along * f.s;
  p.text_centre_y = f.oy + along * f.c;
  p.text = wind_speed_text(S);
  return p;
}

void draw_wind_arrow(float speed, float direction) {
  const std::string text = wind_speed_text(speed);
  wkit::set_font_size(text_points);
  const wkit::TextBox box = wkit::text_box(Font_C, text);
  const wind_arrow_plan p = plan_wind_arrow(speed, direction, box.width);
  draw_shapes(p.shapes);
  glEnable(GL_BLEND);
  glColor4f(ColWnd1[0], ColWnd1[1], ColWnd1[2], 1.0f);
  // Rastering starts half the text's size before the centre, so the label is centred on it.
  glRasterPos2f(p.text_centre_x - 0.5f * resol * static_cast<float>(box.width),
                p.text_centre_y - 0.5f * resol * static_cast<float>(box.height));
  wkit::draw_text(Font_C, p.text);
  glDisable(GL_BLEND);
}
