#include "display/map_shapes.h"

#include <GL/gl.h>

namespace {

GLenum gl_mode(shape_kind k) {
  switch (k) {
  case shape_kind::lines: return GL_LINES;
  case shape_kind::line_strip: return GL_LINE_STRIP;
  case shape_kind::line_loop: return GL_LINE_LOOP;
  case shape_kind::polygon: return GL_POLYGON;
  case shape_kind::triangles: return GL_TRIANGLES;
  case shape_kind::triangle_fan: return GL_TRIANGLE_FAN;
  case shape_kind::triangle_strip: return GL_TRIANGLE_STRIP;
  case shape_kind::quads: return GL_QUADS;
  }
  return GL_LINE_STRIP;
}

void draw_shape(const map_shape& s) {
  if (s.points.empty()) return;
  if (s.blend) glEnable(GL_BLEND);
  if (s.smooth) glEnable(GL_LINE_SMOOTH);
  if (s.stipple != solid_line) {
    glPushAttrib(GL_ENABLE_BIT);
    glLineStipple(s.stipple_factor, s.stipple);
    glEnable(GL_LINE_STIPPLE);
  }
  glLineWidth(s.width);
  glBegin(gl_mode(s.kind));
  for (const shape_vertex& v : s.points) {
    glColor4f(v.colour.r, v.colour.g, v.colour.b, v.colour.a);
    glVertex2f(v.x, v.y);
  }
  glEnd();
  if (s.stipple != solid_line) glPopAttrib();
  glLineWidth(1.0f);
  if (s.smooth) glDisable(GL_LINE_SMOOTH);
  if (s.blend) glDisable(GL_BLEND);
}

} // namespace

void draw_shapes(const map_shapes& shapes) {
  for (const map_shape& s : shapes) draw_shape(s);
}
