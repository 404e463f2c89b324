/*
 * Turns a finished grid into what the display reads. to_agl converts the lattice cells' arrival
 * altitudes to heights above ground in place and measures the reached area. get_reach_agl reads
 * those heights at a map point, and Reachable_Apts uses it for the landing areas it handles,
 * falling back to a flat straight glide where the grid has no value. reach_stats_row formats the
 * statistics line for the installed writer.
 */
#include "reach/reach_results.h"
#include "support/log.h"

#include "support/fortran_format.h"
#include "support/text.h"
#include "terrain/ground_height.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
void drop_row(const std::string&) {}
reach_stats_writer stats_writer = drop_row;
} // namespace

// A null writer falls back to dropping rows, so write_reach_stats always has a target.
void set_reach_stats_writer(reach_stats_writer w) { stats_writer = w ? w : drop_row; }
void write_reach_stats(const std::string& row) { stats_writer(row); }

float to_agl(reach_grid& g, const rch001_t& r, const posi00_t& p, int ngri, float sfty_g, std::array<float, 6>& lim) {
  float range = 0.0f, xmin = 1e10f, xmax = -1e10f, ymin = 1e10f, ymax = -1e10f;
  for (int j = 1; j <= g.n2; j += ngri) {
    const int jj = j + r.jrch_1 - 1;
    if (j < r.jrch_min || j > r.jrch_max || jj < 1 || jj > trn001.nj_00) continue;
    for (int i = 1; i <= g.n1; i += ngri) {
      const int ii = i + r.irch_1 - 1;
      if (i < r.irch_min || i > r.irch_max || ii < 1 || ii > trn001.ni_00) continue;
      float& z = g.z(i, j);
      // Unreached codes are negative and a NaN fails the test too. Only lattice cells of step ngri
      // inside the candidate window are converted, and a second call would subtract the ground
      // again.
      if (!(z > 0.0f)) continue;
      z -= altitude::zp(ii, jj);
      const float x = g.x(i, j), y = g.y(i, j);
      // Extents cover every reached cell, while the range counts only cells above the clearance
      // sfty_g.
      xmin = std::min(xmin, x), xmax = std::max(xmax, x);
      ymin = std::min(ymin, y), ymax = std::max(ymax, y);
      if (!(z > sfty_g)) continue;
      // hypot only where it may beat the range so far: further in, the
      // squared distance alone tells (with room for hypot's rounding).
      const float dx = x - p.x_rch, dy = y - p.y_rch;
      const double d2 = static_cast<double>(dx) * dx + static_cast<double>(dy) * dy;
      const double beat = static_cast<double>(range) * (1.0 - 1.0e-6);
      if (d2 >= beat * beat) range = std::max(range, std::hypot(dx, dy));
    }
  }
  if (xmin <= xmax) lim[0] = xmin, lim[2] = xmax;
  if (ymin <= ymax) lim[1] = ymin, lim[3] = ymax;
  lim[4] = range;
  return range;
}

std::string reach_stats_row(float t_rch, float z_rch, float range, int ngri, float run_time, bool french) {
  // With ngri = 4, G is written as 360 and followed by three commas.
  const int commas = ngri >= 8 ? 4 : ngri >= 4 ? 3 : ngri >= 2 ? 2 : 1;
  std::string row = write_f(t_rch, 8, 1) + "," + write_f(z_rch, 8, 1) + "," + write_f(range, 8, 1) + "," +
                    write_i(ngri * 90, 3) + std::string(static_cast<std::size_t>(commas), ',') +
                    write_e(run_time, 10, 3, 1);
  row.resize(std::min<std::size_t>(row.size(), 128));
  if (french) subs_dot_comma(row);
  return std::string(trim_right(row));
}

float get_reach_agl(float x, float y, reach_grid& g, const rch001_t& r, int min_gri) {
  int ii, jj;
  if (!rechxy(trn001.x_scn_mx - x, y, ii, jj)) return apt_outside_terrain;
  int i = ii - r.irch_1 + 1, j = jj - r.jrch_1 + 1;
  if (i < r.irch_min || i > r.irch_max || j < r.jrch_min || j > r.jrch_max) return apt_outside_reach;
  if (g.state(i, j) <= 0) {
    // An unreached cell snaps to the low corner of its min_gri square: with min_gri = 2, i = 6
    // becomes 5.
    i = (i - 1) / min_gri * min_gri + 1;
    j = (j - 1) / min_gri * min_gri + 1;
  }
  float z = g.z(i, j);
  auto take = [&](int ci, int cj) {
    const float v = g.z(ci, cj);
    if (!(v > 0.0f)) return;
    // The result is the lowest positive value among the cell and its right, diagonal and lower
    // neighbours at distance min_gri. A negative start value gives way to the first positive one,
    // and with none the cell's own code is returned.
    z = z < 0.0f ? v : std::min(z, v);
  };
  const int s = min_gri;
  if (i + s <= g.n1) {
    take(i + s, j);
    if (j + s <= g.n2) take(i + s, j + s);
  }
  if (j + s <= g.n2) take(i, j + s);
  return z;
}

void Reachable_Apts(const reach_snapshot& in, reach_grid& g, const rch001_t& r, int min_gri,
                    std::array<float, max_landing_areas + 1>& apt_rch) {
  if (in.ShoRch == 0 || (in.N_ArrHei == 0 && in.nb_mkr == 0)) return;
  const int nb = std::min(static_cast<int>(in.landings.size()), max_landing_areas);
  for (int k = 1; k <= nb; ++k) {
    const reach_landing& a = in.landings[static_cast<std::size_t>(k - 1)];
    const bool marker = a.di == landing_marker_class;
    // Markers are always handled; other areas only in an arrival-height mode, and then only
    // selected ones unless the mode is 2.
    if (!marker && !(in.N_ArrHei != 0 && (a.sel || in.N_ArrHei == 2))) continue;
    float v = get_reach_agl(a.x, a.y, g, r, min_gri);
    if (marker) std::printf("Reachable_Apts %d %s %f \n", k - 1, escape_controls(a.nam).c_str(), v);
    // Without a working glide ratio there is no estimate: the grid's value stays.
    if (v >= rch_z_reset && v < 0.0f && in.WGR > 0.0f) {
      const float dx = a.x - in.XPla, dy = a.y - in.YPla, d = std::hypot(dx, dy);
      float f = 1.0f;
      if (d > 0.0f && in.WindSpeed > 0.5f) f = fmod_f(-dx / d, dy / d, in.wind).factor;
      const float loss = d * f / in.WGR, dz = in.ZPla - a.z - loss;
      v = dz <= 0.0f ? dz : apt_unreached_offset - dz;
      std::printf("SL DDH %f %f %f %f %f %f \n", d, f, in.WGR, loss, dz, v);
    }
    apt_rch[static_cast<std::size_t>(k)] = v;
  }
}
