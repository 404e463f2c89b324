#include "display/draw_scale.h"

#include "state/display_fonts.h"
#include "display/map_projection.h"
#include "display/projection.h"
#include "platform/wkit/text.h"
#include "state/map_layout.h"
#include "state/map_view.h"

#include <GL/gl.h>

#include <cstdio>

namespace wkit = platform::wkit;

namespace {

constexpr float margin = 20.0f;   // px around the bar
constexpr float tick = 10.0f;     // px
constexpr float bar_width = 1.5f; // px
constexpr float metres_per_nm_thousandth = 1.852f;
constexpr int text_points = 12;
constexpr rgba half_white{1.0f, 1.0f, 1.0f, 0.5f};
constexpr rgba black{0.0f, 0.0f, 0.0f, 1.0f};

std::string integer_text(const char* format, float value) {
  char text[32];
  std::snprintf(text, sizeof text, format, static_cast<int>(value));
  return text;
}

} // namespace

scale_plan plan_scale() {
  scale_plan p;
  const float r = resol, K = KmSca, N = NMSca;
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
  const float nm = metres_per_nm_thousandth * N;
  segment(0.0f, -tick * r, 0.0f, tick * r); // left tick
  segment(K, 0.0f, K, tick * r);            // kilometre tick, upwards
  segment(0.0f, 0.0f, K, 0.0f);             // the bar
  segment(nm, 0.0f, nm, -tick * r);         // nautical-mile tick, downwards
  p.shapes.push_back(std::move(bar));

  p.km_text = integer_text("%d km", 0.001f * K);
  p.nm_text = integer_text("%d NM", 0.001f * N);
  p.text_x = MapWid - static_cast<int>(K / r) - 10;
  return p;
}

void draw_scale() {
  const scale_plan p = plan_scale();
  draw_shapes(p.shapes);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  set2DIdentity(pixels_map);
  wkit::set_font_size(text_points);
  glEnable(GL_BLEND);
  glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
  glRasterPos2i(p.text_x, p.km_y);
  wkit::draw_text(Font, p.km_text);
  const int h = wkit::text_box(Font, p.nm_text).height;
  glRasterPos2i(p.text_x, p.nm_top - h);
  wkit::draw_text(Font, p.nm_text);
  glDisable(GL_BLEND);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}
