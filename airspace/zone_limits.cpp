/*
 * Fills the computing side's zone limits while the file is read and, once loading ends, rebuilds
 * airspace_mod from the display store. copy_as1 runs per finished zone and writes its box and
 * heights into as_lim row k. copy_to_local runs after all zones and uses those rows, and the names
 * already stored, to fill the per-zone arrays. It also closes the debug trace, so trace lines
 * after it are dropped.
 */
#include "airspace/zone_limits.h"

#include "airspace/airspace_mod.h"
#include "airspace/airspace_records.h"
#include "airspace/airspace_texts.h"
#include "airspace/airspace_trace.h"
#include "state/airspace_store.h"
#include "support/elapsed.h"
#include "support/log.h"
#include "support/messages.h"
#include "support/program_state.h"
#include "support/text.h"
#include "terrain/terrain_records.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

namespace {

// An empty box starts with min above max, so the first point sets both bounds, and a zone with no
// points stays reversed.
constexpr float empty_box_low = 1.0e10f, empty_box_high = -1.0e10f;

// Writes a separator, the 1-based zone number and name, the limit rows, the class display style
// when the class is in range, the class code with its point range, and then the points.
void trace_zone_limits(int k, std::span<const int[3]> zon, std::span<const float[2]> pp,
                       const std::string& asn) {
  const auto& lim = as0001.as_lim[k];
  const int c = zon[k][0];
  char line[256];
  airspace_trace("-");
  std::snprintf(line, sizeof line, "%d %s", k + 1, std::string(trim_right(asn)).c_str());
  airspace_trace(line);
  // Two rows per line, from lim_xmin up to lim_ceiling.
  for (int row = lim_xmin; row <= lim_ceiling; row += 2) {
    std::snprintf(line, sizeof line, "%g %g", lim[row], lim[row + 1]);
    airspace_trace(line);
  }
  if (c >= 0 && c < as_store_classes) {
    std::snprintf(line, sizeof line, "%d %d %d %d %d %d %d %d", AS_SP[c][0], AS_SP[c][1], AS_SP[c][2],
                  AS_SP[c][3], AS_SP[c][4], AS_SB[c][0], AS_SB[c][1], AS_SB[c][2]);
    airspace_trace(line);
  }
  std::snprintf(line, sizeof line, "%d %d %d %s", c, zon[k][1], zon[k][2],
                c >= 0 && c < n_airspace_classes ? as000c.typ0[c].c_str() : "");
  airspace_trace(line);
  // Points are listed only when first is below last, so a one-point or reversed range lists none.
  if (zon[k][1] < zon[k][2])
    for (int i = zon[k][1]; i <= zon[k][2]; ++i) {
      std::snprintf(line, sizeof line, "%d %g %g", i, pp[i][0], pp[i][1]);
      airspace_trace(line);
    }
}

// Resizes one array; false with its log line when the memory is not there.
template <class V>
bool allocate(V& v, std::size_t n, const char* what) {
  // The new array is built before the swap, so on failure v keeps its old contents.
  try {
    V fresh(n);
    v.swap(fresh);
    return true;
  } catch (const std::bad_alloc&) {
    log_message_f(std::string("Allocate ") + what + " failed");
    return false;
  }
}

} // namespace

void copy_as1(int k, std::span<const int[3]> zon, std::span<const float[2]> pp, const std::string& asn,
              const std::string& asl, const std::string& ash) {
  // Decodes both height texts, and logs any that do not read, before using the shared overload.
  copy_as1(k, zon, pp, asn, decode_alt_as(asl), decode_alt_as(ash));
}

void copy_as1(int k, std::span<const int[3]> zon, std::span<const float[2]> pp, const std::string& asn,
              float floor_h, float ceiling_h) {
  // A k out of range is ignored silently, and as_lim is left untouched.
  if (k < 0 || k > mxzon || static_cast<std::size_t>(k) >= zon.size()) return;
  auto& lim = as0001.as_lim[k];
  lim[lim_xmin] = lim[lim_ymin] = empty_box_low;
  lim[lim_xmax] = lim[lim_ymax] = empty_box_high;
  // The range is clamped to pp, so a zone reaching past the store reads only its stored points.
  const int last = std::min(zon[k][2], static_cast<int>(pp.size()) - 1);
  for (int i = std::max(zon[k][1], 0); i <= last; ++i) {
    lim[lim_xmin] = std::min(lim[lim_xmin], pp[i][0]);
    lim[lim_xmax] = std::max(lim[lim_xmax], pp[i][0]);
    lim[lim_ymin] = std::min(lim[lim_ymin], pp[i][1]);
    lim[lim_ymax] = std::max(lim[lim_ymax], pp[i][1]);
  }
  // Clamps the box to the work rectangle. Example: xmin -5000 with as_xmin 0 becomes 0. A zone
  // wholly outside ends with min above max.
  lim[lim_xmin] = std::max(lim[lim_xmin], as0002.as_xmin);
  lim[lim_xmax] = std::min(lim[lim_xmax], as0002.as_xmax);
  lim[lim_ymin] = std::max(lim[lim_ymin], as0002.as_ymin);
  lim[lim_ymax] = std::min(lim[lim_ymax], as0002.as_ymax);
  lim[lim_floor] = floor_h;
  lim[lim_ceiling] = ceiling_h;
  if (quendbg00.qdbg_l_0) trace_zone_limits(k, zon, pp, asn);
}

bool copy_to_local(int& nbzon, std::span<const int[3]> zon, std::span<float[2]> pp, int npt, int nzon,
                   int lmax1) {
  const float t0 = elapsed_time();
  std::printf("copy_to_local %d %d\n", nbzon, nzon);
  // Both counts are held to their spans, and the zones to mxzon, before any array is sized.
  npt = std::clamp(npt, 0, static_cast<int>(pp.size()));
  nzon = std::clamp(nzon, 0, static_cast<int>(std::min<std::size_t>(zon.size(), mxzon)));
  // The old load's arrays are freed before new ones are requested.
  release_airspace_mod();
  airspace_mod_t& m = airspace_mod;
  const std::size_t nz = static_cast<std::size_t>(nzon);
  // Every allocation is attempted even after one fails, so the log names each array that failed.
  // as_pp holds one x, y pair per point.
  bool ok = allocate(m.as_pp, 2 * static_cast<std::size_t>(npt), "AS_PP");
  ok = allocate(m.as_nb, nz, "AS_NB") && ok;
  ok = allocate(m.as_dt, nz, "AS_DT") && ok;
  ok = allocate(m.as_act, nz, "AS_Act") && ok;
  ok = allocate(m.as_near, nz, "AS_Near") && ok;
  ok = allocate(m.as_in, nz, "AS_In") && ok;
  ok = allocate(m.as_is_derog, nz, "AS_Is_Derog") && ok;
  ok = allocate(m.as_nm, nz, "AS_NM") && ok;
  if (!ok) {
    release_airspace_mod();
    nbzon = 0;
    int status = s_error;
    error_message_qzk(status, "Read airspace", "Memory allocation error - see logfile", cmndta001.qline);
    airspace_trace_close();
    return false;
  }
  nbzon = nzon;
  as0001.nb_zon = nzon;
  // Landscape x and y go into as_pp before the store's x is mirrored in place. After this loop the
  // two hold different x values.
  for (int i = 0; i < npt; ++i) {
    m.as_pp[2 * i] = pp[i][0];
    m.as_pp[2 * i + 1] = pp[i][1];
    pp[i][0] = mirror_x(pp[i][0]);
  }
  double cells = 0.0;
  for (int k = 0; k < nzon; ++k) {
    const int c = zon[k][0];
    // Each as_nb row holds the class, the first point and the point count. For points 10..14 the
    // count is 5.
    m.as_nb[k] = {c, zon[k][1], zon[k][2] - zon[k][1] + 1};
    int ll = 0;
    get_as_name(k, m.as_nm[k], ll);
    // Every zone starts active, and set_as_act changes this later.
    m.as_act[k] = 1;
    m.as_is_derog[k] = is_derogation_class(c) ? 1 : 0;
    const auto& lim = as0001.as_lim[k];
    // Estimates the 100 m cells of each box. A 2000 m by 3000 m box gives 20 × 30 = 600 cells.
    cells += std::round((lim[lim_xmax] - lim[lim_xmin]) / 100.0) * std::round((lim[lim_ymax] - lim[lim_ymin]) / 100.0);
  }
  std::printf("copy_to_local: %d zones, longest name %d, %.0f cells of 100 m (%.1f MB)\n", nzon, lmax1, cells,
              cells / 262144.0);
  // Closing here ends the trace for this load.
  airspace_trace_close();
  std::printf("copy_to_local %g s\n", elapsed_time() - t0);
  return true;
}
