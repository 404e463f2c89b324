/*
 * Walks a valley path over the height window zp. ligne_crb_talweg first moves the start to the
 * lowest of its cell and the three cells above and to the right. It then steps repeatedly to the
 * lowest cell in a neighbourhood that min_loc widens as needed, losing glide height on each move
 * and trying ligne_droite toward the target after each move. Points go into ppp through store_pos,
 * and reglide_path is applied to the path on every exit from the walk. The second overload takes
 * its glide settings from current_glide_settings.
 */
#include "analysis/valley_path.h"

#include "support/program_state.h"
#include "terrain/ground_height.h"
#include "terrain/terrain_records.h"
#include "terrain/utm.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr int max_neighbourhood = 3; // up to 7 x 7 cells
constexpr float no_height = 1000000.0f;

// x of window cell i from the window's first column i_00 and the cell width rew; cell_y does the
// same with j_00 and rns.
float cell_x(int i) { return (static_cast<float>(i + trn001.i_00) - 1.5f) * trn001.rew; }
float cell_y(int j) { return (static_cast<float>(j + trn001.j_00) - 1.5f) * trn001.rns; }

void print_basin(int i, int j, float x, float y, const height_window& zp) {
  float lat = 0.0f, lon = 0.0f;
  xytolatlon(x, y, lat, lon);
  std::printf("CUVETTE %d %d %g %g %g %g\n", i, j, x, y, lat, lon);
  for (int kj = -max_neighbourhood; kj <= max_neighbourhood; ++kj) {
    for (int ki = -max_neighbourhood; ki <= max_neighbourhood; ++ki) {
      const int a = i + ki, b = j + kj;
      // Cells outside the window print as 0.
      std::printf(" %8.2f", a >= 1 && a <= zp.ni && b >= 1 && b <= zp.nj ? zp(a, b) : 0.0f);
    }
    std::printf("\n");
  }
}

} // namespace

void min_loc(int nvois, int ii, int jj, int ni, int nj, const height_window& zp, int& kimin, int& kjmin) {
  // Cells at or above 1e6 m are never taken; when none is lower, kimin and kjmin keep what the
  // caller passed.
  float best = no_height;
  for (int kj = -nvois; kj <= nvois; ++kj)
    for (int ki = -nvois; ki <= nvois; ++ki) {
      const int i = ii + ki, j = jj + kj;
      if (i < 1 || i > ni || j < 1 || j > nj) continue;
      if (zp(i, j) < best) {
        best = zp(i, j);
        kimin = ki;
        kjmin = kj;
      }
    }
}

bool ligne_crb_talweg(float& xx, float& yy, float& zz, path_buffer& ppp, int& nndd, float xxta, float yyta,
                      float zzta, const height_window& zp, float& zg, float& dhg, float& ddh, bool& qblock,
                      const glide_settings& gs) {
  qblock = false;
  int i, j;
  float tx, ty;
  if (!rechxy_i(xx, yy, i, j, tx, ty)) return false;
  float xst = xx, yst = yy;
  {
    int bi = i, bj = j;
    for (int kj = 0; kj <= 1; ++kj)
      for (int ki = 0; ki <= 1; ++ki)
        if (zp(i + ki, j + kj) < zp(bi, bj)) bi = i + ki, bj = j + kj;
    i = bi, j = bj;
  }
  auto move_to_cell = [&] {
    const float nx = cell_x(i), ny = cell_y(j);
    // zz drops by the height lost gliding to the new cell, and zg becomes that cell's ground
    // height.
    zz -= height_lost_between(xx, yy, nx, ny, gs);
    xx = nx, yy = ny;
    zg = zp(i, j);
  };
  move_to_cell();
  bool full = false;
  auto append = [&](float x, float y, float& z) {
    if (store_pos(nndd, ppp, x, y, z, zp, gs) == store_result::full) full = true;
  };
  const float near = valley_near_target * trn001.dxy;
  float dist = 0.0f;
  for (;;) {
    dist = std::hypot(xxta - xx, yyta - yy);
    dhg = zz - zg;
    const float dis9 = std::hypot(xst - xx, yst - yy);
    // ddh is the margin over the target altitude after a straight glide of dist along the unit
    // direction; at dist 0 the direction is (0, 0).
    ddh = (zz - zzta) - height_lost(dist, dist > 0.0f ? (xxta - xx) / dist : 0.0f,
                                    dist > 0.0f ? (yyta - yy) / dist : 0.0f, gs);
    // The walk ends below the glide to the target, at or under the ground, or within
    // valley_near_target cells of it.
    if (ddh < 0.0f || dhg <= 0.0f || dist <= near) break;
    int ki = 0, kj = 0;
    // The neighbourhood grows from 3 x 3 to 7 x 7 until a lower cell appears; offsets still (0, 0)
    // mean the current cell is the lowest, a basin.
    for (int nvois = 1; nvois <= max_neighbourhood; ++nvois) {
      min_loc(nvois, i, j, trn001.ni_00, trn001.nj_00, zp, ki, kj);
      if (ki != 0 || kj != 0) break;
    }
    if (ki == 0 && kj == 0) {
      qblock = true;
      if (quendbg00.qdbg_l_0) print_basin(i, j, xx, yy, zp);
      break;
    }
    i += ki, j += kj;
    move_to_cell();
    const float x1 = xx, y1 = yy;
    float z1 = zz, g, h;
    // On success, both the cell and the end of the glide are stored and the walk ends.
    if (ligne_droite(true, true, xx, yy, zz, xxta, yyta, zp, g, h, gs)) {
      dist = std::hypot(xxta - xx, yyta - yy);
      append(x1, y1, z1);
      append(xx, yy, zz);
      break;
    }
    // On failure, the position returns to the cell that ligne_droite started from.
    xx = x1, yy = y1, zz = z1;
    // dis9 was measured before the move, from the last stored point to the previous cell.
    if (dis9 > valley_store_spacing) {
      append(xx, yy, zz);
      xst = xx, yst = yy;
    }
    if (full) break;
  }
  reglide_path(nndd, ppp, gs);
  if (nndd >= 1) {
    // The ground height and clearance are taken afresh at the last stored point.
    zg = z_ground_p(ppp(1, nndd), ppp(2, nndd), zp);
    dhg = ppp(3, nndd) - zg;
  }
  if (qblock || full) return false;
  return dhg > 0.0f && dist <= near;
}

bool ligne_crb_talweg(float& xx, float& yy, float& zz, path_buffer& ppp, int& nndd, float xxta, float yyta,
                      float zzta, const height_window& zp, float& zg, float& dhg, float& ddh, bool& qblock) {
  return ligne_crb_talweg(xx, yy, zz, ppp, nndd, xxta, yyta, zzta, zp, zg, dhg, ddh, qblock,
                          current_glide_settings());
}
