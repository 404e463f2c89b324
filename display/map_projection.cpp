#include "display/map_projection.h"

#include "state/map_layout.h"
#include "state/map_view.h"

#include <GL/gl.h>

namespace {

void load_ortho(double left, double right, double bottom, double top) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(left, right, bottom, top, -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

} // namespace

void map_world_projection() { load_ortho(xwMmin, xwMmax, ywMmin, ywMmax); }

void map_pixel_projection() { load_ortho(0.0, MapWid, 0.0, MapHeight); }

pixel_anchor map_to_label_anchor(float x, float y) {
  return {(x - xwMmin) / resol + 0.5f, (y - ywMmin) / resol + 0.5f};
}
