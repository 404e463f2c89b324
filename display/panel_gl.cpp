/*
 * Wraps GL projection setup in a scope object and gives immediate-mode helpers for panel drawing.
 * A projected_panel pushes both the projection and model-view matrices when built, loads an
 * orthographic projection, and pops both when destroyed, so panels can nest; the viewport itself
 * is not restored.
 */
#include "display/panel_gl.h"

#include "platform/wkit/text.h"

#include <GL/gl.h>

namespace panel_gl {

projected_panel::projected_panel(int x, int y, int width, int height, double left, double right, double bottom,
                                 double top)
    : projected_panel(left, right, bottom, top) {
  glViewport(x, y, width, height);
}

projected_panel::projected_panel(double left, double right, double bottom, double top) {
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  project(left, right, bottom, top);
}

projected_panel::~projected_panel() {
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}

void projected_panel::project(double left, double right, double bottom, double top) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // A reversed or empty window leaves the identity projection.
  if (right > left && top > bottom) glOrtho(left, right, bottom, top, -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void filled_rect(float x0, float y0, float x1, float y1) {
  // Four vertices in strip order, bottom pair then top pair, cover the rectangle with two
  // triangles.
  glBegin(GL_TRIANGLE_STRIP);
  glVertex2f(x0, y0);
  glVertex2f(x1, y0);
  glVertex2f(x0, y1);
  glVertex2f(x1, y1);
  glEnd();
}

void rect_outline(float x0, float y0, float x1, float y1) {
  glBegin(GL_LINE_LOOP);
  glVertex2f(x0, y0);
  glVertex2f(x1, y0);
  glVertex2f(x1, y1);
  glVertex2f(x0, y1);
  glEnd();
}

void line(float x0, float y0, float x1, float y1) {
  glBegin(GL_LINES);
  glVertex2f(x0, y0);
  glVertex2f(x1, y1);
  glEnd();
}

void text_at(platform::wkit::Font* face, float x, float y, std::string_view text) {
  // The raster position passes through the current matrices, so text starts at (x, y) in the
  // panel's projection.
  glRasterPos2f(x, y);
  platform::wkit::draw_text(face, text);
}

} // namespace panel_gl
