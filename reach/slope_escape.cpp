/*
 * Moves a start point down the bilinear terrain gradient of the height window, each move losing
 * height at the wind-corrected glide ratio, until one of the tests at the top of the loop ends it.
 * The moved point and altitude, the last height above ground and the move count come back through
 * the references.
 */
#include "reach/slope_escape.h"

#include "support/program_state.h"
#include "terrain/ground_height.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

void slope(float& xx0, float& yy0, float& zz0, float sfty, const height_window& zp, float& dhg, int& nslope,
           bool qwind, const glide_wind_inputs& wind) {
  dhg = z_outside_window;
  nslope = 0;
  const float xo = xx0, yo = yy0;
  if (quendbg00.qdbg_l_1) std::printf("SLOPE %d %g %g %g %g %g\n", nslope, dhg, sfty, xx0, yy0, zz0);
  float dist = 0.0f;
  for (;;) {
    int i, j;
    float fx, fy;
    // Once a point is off the window the loop ends, and dhg keeps its last value; it is
    // z_outside_window when the first point is off.
    if (!rechxy_i(xx0, yy0, i, j, fx, fy)) return;
    const float z00 = zp(i, j), z10 = zp(i + 1, j), z01 = zp(i, j + 1), z11 = zp(i + 1, j + 1);
    const float g = z_ground_i(i, j, fx, fy, zp);
    dhg = zz0 - g;
    if (dhg > sfty || nslope > slope_max_moves || dist > slope_max_distance) return;
    // The gradient of the bilinear cell at (fx, fy), divided by the cell spacing on each axis.
    const float gx = ((z10 - z00) + fy * ((z11 - z01) - (z10 - z00))) / trn001.rew;
    const float gy = ((z01 - z00) + fx * ((z11 - z10) - (z01 - z00))) / trn001.rns;
    const float gn = std::sqrt(gx * gx + gy * gy);
    ++nslope;
    if (gn <= 1e-6f) return;
    // The move is dhg over the slope, held between half and one and a half grid steps. For
    // example, dxy 90, dhg 20 and gn 0.1 give 200, which is clamped to 135.
    const float s = std::clamp(dhg / gn, 0.5f * trn001.dxy, 1.5f * trn001.dxy);
    const float vx = -gx / gn, vy = -gy / gn;
    float sink = wind.fcalc_inv;
    if (qwind) {
      const glide_over_wind w = fmod_f(vx, vy, wind);
      sink = w.fcalc_inv * w.factor;
    }
    xx0 += s * vx;
    yy0 += s * vy;
    zz0 -= s * sink;
    dist = std::hypot(xx0 - xo, yy0 - yo);
  }
}
