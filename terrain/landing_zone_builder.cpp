/*
 * Rebuilds lz0000 from the landscape's airport file and the waypoint files, keeping points inside
 * the terrain window and inside a covered rectangle (waypoints skip the coverage test when
 * unreachable ones are shown). zone_table writes entries from 1 on as sources are read, and nb_lnd
 * is set only once all are done. A waypoint closer than tp_septhr on both axes to an earlier zone
 * is dropped as a duplicate. Before the rebuild get_lz can record, by name, the zones whose
 * selection differs from their class flag; afterwards it applies either a list file or those
 * recorded differences.
 */
#include "terrain/landing_zone_builder.h"

#include "settings/settings_records.h"
#include "simulator/airports.h"
#include "simulator/flight_plan_records.h"
#include "simulator/waypoints.h"
#include "support/display_hooks.h"
#include "support/log.h"
#include "support/messages.h"
#include "support/program_state.h"
#include "support/text.h"
#include "terrain/altitude.h"
#include "terrain/ground_height.h"
#include "terrain/landing_list.h"
#include "terrain/terrain_records.h"
#include "terrain/utm.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::size_t zone_name_len = 36;

// Coverage rectangle of a distance d from the window's first side, 1..n
// (truncation toward zero, then held in range; no rectangles: 1).
int coverage_index(float d, float size, int n) {
  // n is capped at max_coverage_rects so the index stays inside qrect.
  n = std::min(n, max_coverage_rects);
  if (!(size > 0.0f) || n < 1) return 1;
  // E.g. d = 2500, size = 1000, n = 4: f = 2.5 truncates to 2, giving rectangle 3; d <= 0 gives 1
  // and d >= 4000 gives 4.
  float f = d / size;
  if (!(f < static_cast<float>(n))) return n; // also NaN would fall here: held at n
  if (!(f > 0.0f)) return 1;
  return std::clamp(static_cast<int>(f) + 1, 1, n);
}

bool in_window(float x, float y) {
  const trn001_t& t = trn001;
  return x >= t.xmin_r && x <= t.xmax_r && y >= t.ymin_r && y <= t.ymax_r;
}

bool in_coverage(float x, float y) {
  const trn001_t& t = trn001;
  const trn002_t& c = trn002;
  int ix = coverage_index(x - t.xmin_r, c.dx_rect, c.nx_rect);
  int iy = coverage_index(y - t.ymin_r, c.dy_rect, c.ny_rect);
  return c.qrect[static_cast<std::size_t>(ix)][static_cast<std::size_t>(iy)];
}

float terrain_elevation(float x, float y) {
  int ii, jj;
  // rechxy answers 1 only inside the window; elsewhere the zone gets lz_no_elevation.
  if (rechxy(x, y, ii, jj) != 1) return lz_no_elevation;
  return z_ground(x, y, ii, jj, altitude::zp);
}

// Difficulty class of a landable waypoint from its reader's code t (style +
// 1000 x difficulty): 4 from 4 up, 1..3 as they are, and without a code an
// outlanding field counts as class 2, anything else as 0.
int waypoint_class(int stl, int q) {
  // E.g. code 2005 gives stl 5, q 2, class 2; code 7003 gives q 7, class 4; code 3 gives q 0 and
  // stl 3, class 2.
  if (q >= 4) return 4;
  if (q >= 1) return q;
  return stl == 3 ? 2 : 0;
}

// The table being built: zones n + 1 on, the count published at the end.
class zone_table {
public:
  int n = 0;

  // False once the table is full (the warning is given once per build).
  bool add(float x, float y, float z, int stl, int dif, const std::string& name) {
    // Once full, each further add is refused and counted in left_out_; only the first one warns.
    if (n >= maxlnd) {
      if (!full_) warn_full();
      full_ = true;
      ++left_out_;
      return false;
    }
    airport& a = lz0000.apt[static_cast<std::size_t>(++n)];
    a.x = x;
    a.y = y;
    a.z = z;
    a.stl = stl;
    a.dif = dif;
    // A new zone starts selected exactly when its class is in use.
    a.sel = lz0000.quse[static_cast<std::size_t>(dif)];
    a.nam = fit_field(name, zone_name_len);
    return true;
  }

  // The first zone closer than eps along both axes, or 0.
  int duplicate_of(float x, float y, float eps) const {
    // A linear scan over all zones so far, first match returned, which is why earlier zones win
    // duplicates; N adds cost on the order of N squared comparisons.
    for (int k = 1; k <= n; ++k) {
      const airport& a = lz0000.apt[static_cast<std::size_t>(k)];
      if (std::fabs(x - a.x) < eps && std::fabs(y - a.y) < eps) return k;
    }
    return 0;
  }

  int left_out() const { return left_out_; }

private:
  void warn_full() {
    int st = s_warning;
    const std::string n = std::to_string(maxlnd);
    std::string text = cmndta001.qfr ? "Plus de " + n + " zones d'atterrissage/les suivantes sont ignor\xE9" "es"
                                     : "More than " + n + " landing areas/the following ones are left out";
    error_message_qzk(st, loca_c.msg_tit, text, cmndta001.qline);
  }
  bool full_ = false;
  int left_out_ = 0;
};

int add_airports(waypoint_arrays& wp, zone_table& zones) {
  const std::string aptfile(trim_right(quenth01.aptfile));
  // No airport file configured: nothing is read and nb_apt is reported as 0.
  if (aptfile.empty()) return 0;
  std::printf("call read_apt\n");
  int nb_apt = 0, ios = 0;
  read_apt(aptfile, maxapt, wp, nb_apt, ios);
  // A read error is reported, but the nb_apt records counted are still processed.
  if (ios != 0) {
    int st = s_error;
    error_message_qzk(st, loca_c.msg_tit, "*** " + keep_slashes(aptfile) + " : Error ***", cmndta001.qline);
  }
  const trn001_t& t = trn001;
  std::printf("after read_apt %d\n%d %g %g %g %g\n", nb_apt, nb_apt, t.xmin_r, t.xmax_r, t.ymin_r, t.ymax_r);
  for (int i = 1; i <= nb_apt; ++i) {
    const auto k = static_cast<std::size_t>(i);
    float x, y;
    if (latlontoxy(wp.lat[k], wp.lon[k], x, y) != 1) continue;
    // Airports outside every covered rectangle are always dropped, unlike waypoints.
    if (!in_window(x, y) || !in_coverage(x, y)) continue;
    // Airports are not checked for duplicates and get class 0, with their style code as read.
    zones.add(x, y, terrain_elevation(x, y), wp.sty[k], 0, wp.wp_name[k]);
  }
  return nb_apt;
}

struct waypoint_counts {
  int nb_za_tot = 0, ndup = 0, difmax = 0;
};

void add_waypoint_file(int kcup, waypoint_arrays& wp, zone_table& zones, waypoint_counts& c) {
  const std::string file(trim_right(quenth01.cupfile[static_cast<std::size_t>(kcup)]));
  std::printf("%d %s\n", kcup, escape_controls(file).c_str());
  int nb_za = 0, ios = 0;
  read_cup(file, maxapt, wp, nb_za, true, cmndta001.qline, false, ios);
  if (ios != 0) {
    int st = s_warning;
    const std::string text = keep_slashes(file) + (cmndta001.qfr ? "/Erreur" : "/Error");
    error_message_qzk(st, loca_c.msg_tit, text, cmndta001.qline);
    // A failing file adds no zones and its records are not counted in nb_za_tot.
    return;
  }
  upd_err_count(cmndta001.nberr, cmndta001.nbwarn);
  const float epsxy = rd_fpl_4.tp_septhr;
  const trn001_t& t = trn001;
  std::printf("%d %g %g %g %g\n", nb_za, t.xmin_r, t.xmax_r, t.ymin_r, t.ymax_r);
  for (int j = 1; j <= nb_za; ++j) {
    const auto k = static_cast<std::size_t>(j);
    float x, y;
    if (latlontoxy(wp.lat[k], wp.lon[k], x, y) != 1) continue;
    const float z = terrain_elevation(x, y);
    // With qshow_unreach set, points outside the coverage rectangles are kept as long as they lie
    // in the window.
    if (!in_window(x, y) || !(trn002.qshow_unreach || in_coverage(x, y))) continue;
    // Duplicates are checked against airports and earlier waypoints alike, within epsxy on both
    // axes.
    if (int d = zones.duplicate_of(x, y, epsxy); d != 0) {
      ++c.ndup;
      if (quendbg00.qdbg_l_0) {
        const airport& a = lz0000.apt[static_cast<std::size_t>(d)];
        std::printf("DUPL: %s %s %g %g %g\n", escape_controls(wp.wp_name[k]).c_str(), escape_controls(a.nam).c_str(),
                    x - a.x, y - a.y, z - a.z);
      }
      continue;
    }
    const int typ = wp.sty[k];
    const int stl = typ % 1000, dif = waypoint_class(stl, typ / 1000);
    // difmax grows only for zones actually added, so refused zones do not raise it.
    if (zones.add(x, y, z, stl, dif, wp.wp_name[k])) c.difmax = std::max(c.difmax, dif);
  }
  c.nb_za_tot += nb_za;
}

// Names of the zones whose selection differs from their class flag.
std::vector<std::string> deviations() {
  std::vector<std::string> names;
  const lz0000_t& lz = lz0000;
  for (int i = 1; i <= lz.nb_lnd; ++i) {
    const airport& a = lz.apt[static_cast<std::size_t>(i)];
    // Zones with a class outside 0..4 are skipped so quse is never indexed out of range.
    if (a.dif < 0 || a.dif > 4 || a.sel == lz.quse[static_cast<std::size_t>(a.dif)]) continue;
    std::printf("%d %s %d %d\n", i, escape_controls(a.nam).c_str(), a.dif, a.sel ? 1 : 0);
    // Only names are kept, since zone numbers change with the rebuild.
    names.push_back(a.nam);
  }
  std::printf("nb_lnd_dif %zu\n", names.size());
  return names;
}

void restore_deviations(const std::vector<std::string>& names) {
  lz0000_t& lz = lz0000;
  for (int i = 1; i <= lz.nb_lnd; ++i) {
    airport& a = lz.apt[static_cast<std::size_t>(i)];
    for (const std::string& name : names) {
      if (!same_text(a.nam, name)) continue;
      // Setting sel to the opposite of the new class flag reproduces the deviation even if that
      // class flag changed meanwhile.
      a.sel = !lz.quse[static_cast<std::size_t>(a.dif)];
      std::printf("%d %s %d\n", i, escape_controls(a.nam).c_str(), a.sel ? 1 : 0);
    }
  }
}

void summary(int nb_apt, const waypoint_counts& c) {
  const std::string lines[] = {
      std::to_string(nb_apt) + " airports read in .apt file",
      std::to_string(c.nb_za_tot) + " landable areas read in .cup file(s)",
      std::to_string(c.ndup) + " duplicates found",
      std::to_string(lz0000.nb_lnd) + " possibly reachable airports and landing areas",
  };
  for (const std::string& l : lines) {
    std::printf("%s\n", escape_controls(l).c_str());
    if (quendbg00.qdbg_l_0) log_message_f(l);
  }
  std::printf("DistMax %g\n", trn001.zmax * loca00.fcalc / 1000.0f);
}

} // namespace

void get_lz(bool qrcmp) {
  std::vector<std::string> remembered;
  std::optional<waypoint_arrays> work;
  const char* allocating = "apt_sel_dif";
  try {
    // Deviations are read from the table as it stands, before any entry is overwritten.
    if (qrcmp) remembered = deviations();
    allocating = "apt_typ";
    work.emplace(maxapt);
  } catch (const std::bad_alloc&) {
    log_message_f(std::string("Allocate ") + allocating + " failed"); // the table stays as it was
    return;
  }
  waypoint_arrays& wp = *work;
  zone_table zones;
  const int nb_apt = add_airports(wp, zones);

  waypoint_counts counts;
  const int nbcup = std::clamp(loca00.nbcup, 0, maxcup);
  for (int k = 1; k <= nbcup; ++k) add_waypoint_file(k, wp, zones, counts);
  if (zones.left_out() > 0)
    log_message_f(std::to_string(zones.left_out()) + " landing areas left out beyond " + std::to_string(maxlnd));

  lz0000.nb_lnd = zones.n;
  // qseldif is set when any added waypoint zone has a class above 0.
  quenth00.qseldif = counts.difmax > 0;
  const std::string listfile(trim_right(quenth01.listfile));
  std::printf("difmax %d %d\nLISTFILE %zu %s\n", counts.difmax, quenth00.qseldif ? 1 : 0, listfile.size(),
              escape_controls(listfile).c_str());

  if (!listfile.empty()) {
    // A list file that cannot be read leaves the class defaults in place.
    if (!read_za_list_file(listfile))
      log_message_f("Landing-area list " + keep_slashes(listfile) + " cannot be read");
  } else if (!remembered.empty()) {
    restore_deviations(remembered);
  }
  summary(nb_apt, counts);
}
