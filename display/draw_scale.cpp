/*
 * Builds and draws the map's distance scale. plan_scale reads the view globals and works in world
 * metres, turning pixel sizes into metres with resol. It returns the box and bar shapes, the two
 * length texts and their x in pixels. draw_scale sets the text size first so that the measured
 * widths match, draws the shapes in the world projection, then writes the texts in map pixels.
 */
#include "display/draw_scale.h"

#include "state/display_fonts.h"
#include "display/map_projection.h"
#include "display/projection.h"
#include "platform/wkit/text.h"
#include "state/map_layout.h"
#include "state/map_view.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace wkit = platform::wkit;

namespace {

constexpr float margin = 20.0f;   // px around the bar
constexpr float tick = 10.0f;     // px
constexpr float bar_width = 1.5f; // px
constexpr int text_inset = 10;    // px from the bar's left end
constexpr int edge_gap = 4;       // px kept between a moved text and the map's right edge
// A nautical mile is 1852 m, so one thousandth of it is 1.852 m.
constexpr float metres_per_nm_thousandth = 1.852f;
constexpr float thousand = 1000.0f;
constexpr int text_points = 12;
constexpr rgba half_white{1.0f, 1.0f, 1.0f, 0.5f};
constexpr rgba black{0.0f, 0.0f, 0.0f, 1.0f};

// A length in pixels as an int, held to the map's width: a bar longer than
// the map ends beyond its left edge anyway.
int pixels_within_map(float px) {
  // A negative MapWid counts as 0.
  const float w = static_cast<float>(std::max(MapWid, 0));
  return static_cast<int>(std::clamp(px, 0.0f, w));
}

bool has_scale() {
  // NMSca may be 0; the nautical-mile tick then sits on the bar's left tick.
  return resol > 0.0f && std::isfinite(resol) && KmSca > 0.0f && std::isfinite(KmSca) && NMSca >= 0.0f &&
         std::isfinite(NMSca) && std::isfinite(xwMmax) && std::isfinite(ywMmin);
}

} // namespace

std::string scale_km_text(float km_sca) {
  char text[32];
  // Whole kilometres, truncated: 2500 gives "2 km". The cap keeps the cast within int.
  if (km_sca >= thousand)
    std::snprintf(text, sizeof text, "%d km", static_cast<int>(std::min(km_sca / thousand, 1.0e9f)));
  else
    std::snprintf(text, sizeof text, "%d m", static_cast<int>(std::max(km_sca, 0.0f) + 0.5f));
  return text;
}

std::string scale_nm_text(float nm_sca) {
  char text[32];
  if (nm_sca >= thousand) {
    std::snprintf(text, sizeof text, "%d NM", static_cast<int>(std::min(nm_sca / thousand, 1.0e9f)));
    return text;
  }
  // Thousandths, written as decimals without trailing zeros: 0.5, 0.05.
  const int n = std::clamp(static_cast<int>(std::lround(std::max(nm_sca, 0.0f))), 0, 999);
  std::snprintf(text, sizeof text, "0.%03d", n);
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s + " NM";
}

scale_plan plan_scale(const scale_text_width& width_of) {
  scale_plan p;
  if (!has_scale()) return p;
  const float r = resol, K = KmSca, N = NMSca;
  // ox, oy is the bar's left end: K metres left of the view's right edge less 20 px, and 20 px in
  // from its lowest y, at resol metres per pixel.
  const float ox = xwMmax - K - margin * r, oy = ywMmin + margin * r;
  map_shape box;
  box.kind = shape_kind::quads;
  box.smooth = false;
  box.add(ox - margin * r, oy - margin * r, half_white);
  box.add(ox + K + margin * r, oy - margin * r, half_white);
  box.add(ox + K + margin * r, oy + margin * r, half_white);
  box.add(ox - margin * r, oy + margin * r, half_white);
  p.shapes.push_back(std::move(box));

  map_shape bar;
  bar.kind = shape_kind::lines;
  bar.width = bar_width;
  bar.smooth = false;
  auto segment = [&](float x0, float y0, float x1, float y1) {
    bar.add(ox + x0, oy + y0, black);
    bar.add(ox + x1, oy + y1, black);
  };
  // The tick stands N thousandths of a nautical mile from the left end: N 200 gives 370.4 m.
  const float nm = metres_per_nm_thousandth * N;
  segment(0.0f, -tick * r, 0.0f, tick * r); // left tick
  segment(K, 0.0f, K, tick * r);            // kilometre tick, upwards
  segment(0.0f, 0.0f, K, 0.0f);             // the bar
  segment(nm, 0.0f, nm, -tick * r);         // nautical-mile tick, downwards
  p.shapes.push_back(std::move(bar));

  p.km_text = scale_km_text(K);
  p.nm_text = scale_nm_text(N);
  // Example: MapWid 800, K 2000 m and resol 10 m/px put the texts at 800 - 200 - 10 = 590.
  p.text_x = MapWid - pixels_within_map(K / r) - text_inset;
  const int widest = width_of ? std::max(width_of(p.km_text), width_of(p.nm_text)) : 0;
  // The widest text then ends at least edge_gap px before the right edge, and x never goes below
  // 0; without a width function only the edge gap applies.
  p.text_x = std::max(0, std::min(p.text_x, MapWid - widest - edge_gap));
  return p;
}

void draw_scale() {
  wkit::set_font_size(text_points);
  const scale_plan p = plan_scale([](const std::string& text) { return wkit::text_box(Font, text).width; });
  // No shapes means the map has no scale, so nothing is drawn.
  if (p.shapes.empty()) return;
  draw_shapes(p.shapes);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  set2DIdentity(pixels_map);
  glEnable(GL_BLEND);
  glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
  glRasterPos2i(p.text_x, p.km_y);
  wkit::draw_text(Font, p.km_text);
  const int h = wkit::text_box(Font, p.nm_text).height;
  // Places the baseline so that the NM text's top lands at nm_top.
  glRasterPos2i(p.text_x, p.nm_top - h);
  wkit::draw_text(Font, p.nm_text);
  glDisable(GL_BLEND);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}
