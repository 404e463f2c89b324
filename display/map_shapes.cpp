/*
 * Turns planned shapes into GL vertex-array draws. draw_shapes walks the list in order, and
 * draw_shape sets blending, smoothing, stipple and width for one shape, draws its points from
 * interleaved position and colour arrays, then undoes those settings. An opaque fill under the
 * usual blend function is drawn with blending off, and blending is switched back on afterwards if
 * it was on before.
 */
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
  // Reached only for a value outside the enum; it falls back to a line strip.
  return GL_LINE_STRIP;
}

bool is_fill(shape_kind k) {
  return k == shape_kind::polygon || k == shape_kind::triangles || k == shape_kind::triangle_fan ||
         k == shape_kind::triangle_strip || k == shape_kind::quads;
}

void draw_shape(const map_shape& s) {
  // An empty shape sends nothing and changes no GL state.
  if (s.points.empty()) return;
  // Blending an opaque fill gives its own colours: the renderer is spared
  // reading the pixels under it.
  const bool opaque = opaque_fill_colours(s) && usual_blending();
  // Recorded only when blending is about to be turned off for an opaque fill that did not ask to
  // blend, so the end of draw_shape can switch it back on.
  const bool blending_before = opaque && !s.blend && glIsEnabled(GL_BLEND);
  if (opaque) glDisable(GL_BLEND);
  else if (s.blend) glEnable(GL_BLEND);
  if (s.smooth) glEnable(GL_LINE_SMOOTH);
  if (s.stipple != solid_line) {
    // Saves the enable bits so that the pop at the end returns stipple to its earlier state.
    glPushAttrib(GL_ENABLE_BIT);
    glLineStipple(s.stipple_factor, s.stipple);
    glEnable(GL_LINE_STIPPLE);
  }
  glLineWidth(s.width);
  const shape_vertex* v = s.points.data();
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  // Both pointers share the vertex's stride: x and y, then r, g, b and a, within each
  // shape_vertex.
  glVertexPointer(2, GL_FLOAT, sizeof(shape_vertex), &v->x);
  glColorPointer(4, GL_FLOAT, sizeof(shape_vertex), &v->colour.r);
  glDrawArrays(gl_mode(s.kind), 0, static_cast<GLsizei>(s.points.size()));
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  // The colour the last point leaves current, as when sent one by one.
  const rgba& last = s.points.back().colour;
  glColor4f(last.r, last.g, last.b, last.a);
  if (s.stipple != solid_line) glPopAttrib();
  // Width goes back to 1, not to whatever it was before.
  glLineWidth(1.0f);
  if (s.smooth) glDisable(GL_LINE_SMOOTH);
  if (s.blend) glDisable(GL_BLEND);
  else if (blending_before) glEnable(GL_BLEND);
}

} // namespace

bool opaque_fill_colours(const map_shape& s) {
  if (!is_fill(s.kind) || s.points.empty()) return false;
  for (const shape_vertex& v : s.points)
    if (v.colour.a != 1.0f) return false;
  return true;
}

bool usual_blending() {
  GLint f[4] = {};
  glGetIntegerv(GL_BLEND_SRC_RGB, &f[0]);
  glGetIntegerv(GL_BLEND_DST_RGB, &f[1]);
  glGetIntegerv(GL_BLEND_SRC_ALPHA, &f[2]);
  glGetIntegerv(GL_BLEND_DST_ALPHA, &f[3]);
  // Any other blend function counts as unusual, so fills keep the shape's own blend setting.
  return f[0] == GL_SRC_ALPHA && f[1] == GL_ONE_MINUS_SRC_ALPHA && f[2] == GL_SRC_ALPHA &&
         f[3] == GL_ONE_MINUS_SRC_ALPHA;
}

void draw_shapes(const map_shapes& shapes) {
  for (const map_shape& s : shapes) draw_shape(s);
}
