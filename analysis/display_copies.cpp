/*
 * Builds the display and export copies of a checked flight. copy_c thins the fix history into
 * 7-float trajectory rows. copy_deg_c writes a class separator and then one 6-float row per point
 * of a clearance path. copy_deg splices a path into the track with paths as an out-and-back
 * excursion. All three read ppsec by 1-based fix number and the path buffer by 1-based point.
 * Ground heights come from display_ground_height. copy_deg_c and copy_deg return false when rows
 * cannot be added, while copy_c thins the track down to its capacity instead.
 */
#include "analysis/display_copies.h"

#include "analysis/path_markers.h"
#include "navigation/task_progress_records.h"
#include "support/log.h"
#include "support/program_state.h"
#include "terrain/ground_height.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr float track_marker_reached = 500.0f; // m, square
constexpr float track_marker_other = 200.0f;   // m, cross and triangle

// Any class that is neither 1 or more nor path_class_low falls through to the ground separator,
// path_class_landing_zone included.
float separator_of(int nb_rch) {
  if (nb_rch >= 1) return separator_reached;
  if (nb_rch == path_class_low) return separator_low;
  return separator_ground;
}

// row is 0-based into trj_c while j is the 1-based fix number; the caller keeps row below the
// span's row count.
void put_trj_row(std::span<float> trj_c, int row, const fix_history& ppsec, int j, int code) {
  float* r = trj_c.data() + static_cast<std::size_t>(row) * trj_row_size;
  const float x = ppsec(1, j), y = ppsec(2, j);
  r[0] = ppsec(0, j);
  r[1] = x;
  r[2] = y;
  r[3] = ppsec(3, j);
  r[4] = display_ground_height(x, y);
  r[5] = -ppsec(4, j);
  r[6] = static_cast<float>(code);
}

// The excursion rows of copy_deg all carry the checked fix's time and check value, whatever
// position they hold.
track_row fix_row(const fix_history& ppsec, int n_dt, float x, float y, float z) {
  return {ppsec(0, n_dt), x, y, z, ppsec(4, n_dt)};
}

} // namespace

float display_ground_height(float x, float y) {
  const float z = z_ground_p(x, y, altitude::zp);
  return z == z_outside_window ? no_ground_height : z;
}

thinning track_thinning(const fix_history& ppsec, int ntot, int npt_mx) {
  thinning t;
  // Mean interval from fix 1 to fix ntot, at least 1 s: 600 s over 201 fixes gives 3 s.
  if (ntot >= 2) t.dt = std::max(1.0f, (ppsec(0, ntot) - ppsec(0, 1)) / static_cast<float>(ntot - 1));
  if (npt_mx >= 1 && npt_mx < ntot) {
    // k is the smallest factor from 2 up with k * npt_mx >= ntot; the product is taken in long
    // long so it cannot overflow. For ntot 2500 and npt_mx 1000, k is 3, and with dt 3 s, w is 9
    // s.
    t.k = 2;
    while (static_cast<long long>(t.k) * npt_mx < ntot) ++t.k;
  }
  // A track that fits is spaced by 1 s only: rounding the mean interval up
  // (2.6 s to 3 s) would drop every other fix of a track that fits whole.
  t.w = t.k == 1 ? 1.0f : std::max(1.0f, std::nearbyint(static_cast<float>(t.k) * t.dt));
  return t;
}

void copy_c(const fix_history& ppsec, int ntot, std::span<const int> assec, int npt_mx, int& ntrj_c,
            std::span<float> trj_c) {
  if (quendbg00.qdbg_l_1) std::printf("copy_c\n");
  ntrj_c = 0;
  // The span's row count is capped at 2^30 so the conversion to int cannot overflow; npt_mx below
  // 1 leaves the span as the only limit.
  const int rows = static_cast<int>(std::min<std::size_t>(trj_c.size() / trj_row_size, 1u << 30));
  const int capacity = npt_mx >= 1 ? std::min(npt_mx, rows) : rows;
  ntot = std::min(ntot, ppsec.fixes());
  if (ntot < 1 || capacity < 1) return;
  const thinning t = track_thinning(ppsec, ntot, capacity);
  std::printf("NTOT ndtwri dt_moy DTWRI %d %d %f %f\n", ntot, t.k, t.dt, t.w);
  // A fix past the end of assec counts as in no zone.
  auto code_of = [&](int j) {
    return static_cast<std::size_t>(j - 1) < assec.size() ? assec[static_cast<std::size_t>(j - 1)] : assec_none;
  };
  put_trj_row(trj_c, 0, ppsec, 1, code_of(1));
  int n = 1;
  float t_last = ppsec(0, 1);
  for (int j = 2; j <= ntot; ++j) {
    const bool last = j == ntot;
    // An airspace event is kept even inside the spacing window, so thinning drops it only when the
    // rows run out.
    const bool take = last || ppsec(0, j) >= t_last + t.w || code_of(j) >= assec_event_threshold;
    if (!take) continue;
    // Once a single row is left, only the last fix may take it. With capacity 1, the last fix
    // overwrites fix 1 in row 0.
    if (!last && n >= capacity - 1) continue; // the last row is kept for the last fix
    const int row = std::min(n, capacity - 1);
    put_trj_row(trj_c, row, ppsec, j, code_of(j));
    n = row + 1;
    // Spacing is measured from the last kept row, not from the last fix read.
    t_last = ppsec(0, j);
  }
  ntrj_c = n;
  float xmin = 0.0f, xmax = 0.0f;
  // Only for the trace: rows 1..n-1 are scanned, row 0 is skipped, and both stay 0 when one row
  // was written.
  for (int i = 1; i < n; ++i) {
    const float x = trj_c[static_cast<std::size_t>(i) * trj_row_size + 1];
    xmin = i == 1 ? x : std::min(xmin, x);
    xmax = i == 1 ? x : std::max(xmax, x);
  }
  std::printf("COPY_C %f %f\n", xmin, xmax);
}

bool copy_deg_c(int n_dt, int numd, int& ndeg_c, int nb_rch, int nndd, const path_buffer& ppp,
                const fix_history& ppsec, int ndeg_mx, std::span<float> deg_c) {
  const long long rows = static_cast<long long>(deg_c.size() / deg_row_size);
  const long long capacity = ndeg_mx >= 1 ? std::min<long long>(ndeg_mx, rows) : rows;
  nndd = std::clamp(nndd, 0, ldegmax);
  // The path needs 1 + nndd rows and is refused whole rather than cut. For ndeg_c 90, nndd 10 and
  // capacity 100, 101 > 100 refuses it.
  if (ndeg_c < 0 || ndeg_c + 1LL + nndd > capacity) {
    log_message_f("{W}Display path rows full (" + std::to_string(ndeg_c) + " of " + std::to_string(capacity) +
                  "): path " + std::to_string(numd) + " not shown");
    return false;
  }
  float* r = deg_c.data() + static_cast<std::size_t>(ndeg_c) * deg_row_size;
  std::fill(r, r + deg_row_size, separator_of(nb_rch));
  ++ndeg_c;
  for (int p = 1; p <= nndd; ++p) {
    r = deg_c.data() + static_cast<std::size_t>(ndeg_c) * deg_row_size;
    const float x = ppp(1, p), y = ppp(2, p);
    // Every point row carries the checked fix's time, not a time of its own.
    r[0] = ppsec(0, n_dt);
    // Only the shown x goes through mirror_x; the ground height uses the unmirrored x.
    r[1] = mirror_x(x);
    r[2] = y;
    r[3] = ppp(3, p);
    r[4] = display_ground_height(x, y);
    // Path 3, point 7 gives 10307. The clamp to 75 points keeps the codes of different paths
    // apart.
    r[5] = static_cast<float>(path_code_base + path_code_per_path * numd + p);
    ++ndeg_c;
  }
  return true;
}

bool copy_deg(int n_dt, int& n_dg, int nb_rch, int nndd, const path_buffer& ppp, const fix_history& ppsec,
              fix_history& ppsec_dg) {
  std::printf("copy_deg %d %d %d %d\n", n_dt, n_dg, nb_rch, nndd);
  nndd = std::clamp(nndd, 0, ldegmax);
  // Point 1 is the fix itself, so the way out starts at point 2.
  for (int p = 2; p <= nndd; ++p)
    if (!append_dg_row(ppsec_dg, n_dg, fix_row(ppsec, n_dt, ppp(1, p), ppp(2, p), ppp(3, p)))) return false;
  if (nndd >= 1) {
    const float x = ppp(1, nndd), y = ppp(2, nndd), z = ppp(3, nndd);
    bool ok = true;
    // path_class_landing_zone and any unlisted class get no marker.
    if (nb_rch >= 1) ok = add_sq(n_dg, n_dt, ppsec, ppsec_dg, x, y, z, track_marker_reached);
    else if (nb_rch == path_class_ground) ok = add_x(n_dg, n_dt, ppsec, ppsec_dg, x, y, z, track_marker_other);
    else if (nb_rch == path_class_low) ok = add_tr(n_dg, n_dt, ppsec, ppsec_dg, x, y, z, track_marker_other);
    if (!ok) return false;
  }
  // The way back skips point nndd and point 1, and the fix row closes the loop. With nndd 4 the
  // order is 2, 3, 4, marker, 3, 2, fix.
  for (int p = nndd - 1; p >= 2; --p)
    if (!append_dg_row(ppsec_dg, n_dg, fix_row(ppsec, n_dt, ppp(1, p), ppp(2, p), ppp(3, p)))) return false;
  return append_dg_row(ppsec_dg, n_dg, fix_row(ppsec, n_dt, ppsec(1, n_dt), ppsec(2, n_dt), ppsec(3, n_dt)));
}
