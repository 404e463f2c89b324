#include "display/projection.h"

#include "state/map_layout.h"
#include "state/map_view.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace {

void load_projection(bool ortho, double left, double right, double bottom, double top) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // An empty extent (a panel or a view not laid out yet) keeps the identity:
  // the GL refuses such a projection and would report an error later on.
  if (ortho && right != left && top != bottom) gluOrtho2D(left, right, bottom, top);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

} // namespace

void set2DMatrix(int kind) {
  switch (kind) {
  case world_barogram: load_projection(true, xwBmin, xwBmax, ywBmin, ywBmax); break;
  case world_map: load_projection(true, xwMmin, xwMmax, ywMmin, ywMmax); break;
  case world_profile: load_projection(true, xwDmin, xwDmax, ywDmin, ywDmax); break;
  default: load_projection(false, 0, 0, 0, 0); break;
  }
}

void set2DIdentity(int kind) {
  int w = windowInfo.width, h = windowInfo.height;
  switch (kind) {
  case pixels_map: w = MapWid, h = MapHeight; break;
  case pixels_barogram: w = windowInfo.width, h = baroheight; break;
  case pixels_sidebar: w = RColWid, h = MapHeight; break;
  case pixels_weather: w = RColWid_2, h = MapHeight; break;
  case pixels_pilots: w = RColWid_3, h = MapHeight; break;
  default: break;
  }
  load_projection(true, 0.0, w, 0.0, h);
}
