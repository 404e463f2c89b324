/*
 * Answers the ground height at a point: ii and jj come in as a request (below cell_value_request
 * asks for the cell's stored height) and go out as the cell, or as alt_cell_outside with
 * alt_outside_window.
 */
#include "terrain/ground_height.h"

#include "support/program_state.h"
#include "terrain/terrain_records.h"

#include <cstdio>

float get_alt(float xx, float yy, int& ii, int& jj) {
  bool cell_value = ii < cell_value_request || jj < cell_value_request;
  float x = mirror_x(xx);
  float y = yy;
  bool inside = rechxy(x, y, ii, jj) == 1;
  if (quendbg00.qdbg_l_1) {
    int is, js;
    float tx, ty;
    rechxy_i(x, y, is, js, tx, ty);
    std::printf(" get_alt %g %g %d %d %d %d\n", x, y, is, js, ii, jj);
  }
  if (!inside) {
    ii = jj = alt_cell_outside;
    return alt_outside_window;
  }
  if (cell_value) return altitude::zp(ii, jj);
  return z_ground_p(x, y, altitude::zp);
}
