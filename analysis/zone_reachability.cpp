// The landing zones at one checked moment: each selected zone is tried by a
// straight glide, then by the crest path and the valley path, and classed;
// then one zone stands for the moment.

#include "analysis/check_debug_outputs.h"
#include "analysis/check_run.h"
#include "analysis/clearance_path.h"
#include "analysis/valley_path.h"
#include "simulator/coord_text.h"
#include "support/log.h"
#include "support/text.h"
#include "terrain/altitude.h"
#include "terrain/landing_zones.h"
#include "terrain/utm.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Zone numbers start at 1 and index lz0000.apt directly, but the w arrays at na - 1.
std::size_t at(int na) { return static_cast<std::size_t>(na - 1); }

void append_point(check_run& r, float x, float y, float z) {
  // Points past ldegmax are dropped and the count stays at ldegmax.
  if (r.nndd >= ldegmax) return;
  ++r.nndd;
  r.ppp(1, r.nndd) = x;
  r.ppp(2, r.nndd) = y;
  r.ppp(3, r.nndd) = z;
}

void add_to_list(check_run& r, const airport& a, float ddh) {
  char entry[32];
  // The name is padded or cut to 5 characters, and the margin is rounded into at least 4.
  std::snprintf(entry, sizeof entry, "%-5.5s%4ld", a.nam.c_str(), std::lround(ddh));
  std::string next = r.list_line.empty() ? std::string(entry) : r.list_line + " " + entry;
  // An entry that would take the line past list_line_limit is dropped, and the line is kept.
  if (next.size() <= list_line_limit) r.list_line = std::move(next);
}

bool zone_lines(const check_run& r) { return r.qdbg_0 && r.qdbg_1; }

void debug_hit_ground(const check_run& r, const airport& a, float xx, float yy, float zz, float zg, float dhg) {
  float lat = 0.0f, lon = 0.0f;
  xytolatlon(xx, yy, lat, lon);
  std::string clat, clon;
  dms(lat, 1, clat);
  dms(lon, 2, clon);
  write_debug_file_line(debug_hit_ground_line(r.time_text, a.nam, clat, clon, std::hypot(a.x - xx, a.y - yy), zz,
                                              zg, dhg + r.sfty_g));
}

// Zone na at this moment; the stores already hold its count 0.
void examine_zone(check_run& r, int na) {
  const airport& a = lz0000.apt[static_cast<std::size_t>(na)];
  check_work& w = r.w;
  const std::size_t k = at(na);
  const float dist0 = std::hypot(a.x - r.xx01, a.y - r.yy01);
  // Margin of a plain glide at ratio fcalc. Example: zz01 1500, a zone at 500 and 20 km at fcalc
  // 40 give 1500 - 500 - 500 = 500.
  const float ddh0 = r.zz01 - a.z - dist0 / r.fcalc;
  w.za_dis[k] = dist0;
  w.za_dhg[k] = ddh0;
  if (zone_lines(r)) write_debug_file_line(debug_zone_line(r.time_text, a.nam, dist0, ddh0 + r.sfty_h));
  if (ddh0 < 0.0f) {
    w.za_sta[k] = zone_out_of_glide;
    ++r.nb_ko;
    w.za_crb[k] = 0;
    // get_miss_hei is called only while sfty_g is below the smallest missing height so far, and
    // only for a zone less than 1000 m under the glide.
    if (r.sfty_g < r.dhmismin && ddh0 > -1000.0f)
      r.dhmismin = std::min(r.dhmismin,
                            get_miss_hei(r.xx01, r.yy01, r.zz01, a.x, a.y, r.dhmismin, altitude::zp, r.gs));
    return;
  }
  // Once an airfield has been reached, zones farther than the nearest such airfield are skipped,
  // so the result depends on the order of the zones.
  if (r.nb_ae > 0 && r.distmin < dist0) {
    w.za_sta[k] = zone_not_examined;
    w.za_crb[k] = 0;
    return;
  }
  r.ppp.clear();
  r.nndd = 0;
  append_point(r, r.xx00, r.yy00, r.zz00);
  // The path starts at point 00, with point 01 after it when nslope is at least 1.
  if (r.nslope >= 1) append_point(r, r.xx01, r.yy01, r.zz01);
  float xx = r.xx01, yy = r.yy01, zz = r.zz01, zg = 0.0f, dhg = 0.0f, ddh = ddh0;
  bool reached = ligne_droite(true, true, xx, yy, zz, a.x, a.y, altitude::zp, zg, dhg, r.gs);
  append_point(r, xx, yy, zz);
  // The straight path is stored whether or not it reached the zone.
  store_ppp(na, r.nndd, r.ppp, w.straight);
  w.za_crb[k] = 0;
  // Curved paths are tried only when the straight glide fails and no zone has been reached yet at
  // this moment. The valley walk continues from the position and path that the crest attempt left.
  if (!reached && r.nb_ok == 0) {
    bool qblock = false;
    reached = ligne_crb_crete(xx, yy, zz, r.ppp, r.nndd, a.x, a.y, a.z, altitude::zp, zg, dhg, ddh, qblock, r.gs);
    w.za_dhg[k] = dhg;
    w.za_crb[k] = reached ? 1 : 0;
    if (reached) {
      store_ppp(na, r.nndd, r.ppp, w.curved);
    } else {
      reached =
          ligne_crb_talweg(xx, yy, zz, r.ppp, r.nndd, a.x, a.y, a.z, altitude::zp, zg, dhg, ddh, qblock, r.gs);
      w.za_dhg[k] = dhg;
      w.za_crb[k] = reached ? 1 : 0;
      // The valley path is stored even when it did not reach the zone.
      store_ppp(na, r.nndd, r.ppp, w.curved);
    }
  }
  if (!reached) {
    if (zone_lines(r)) debug_hit_ground(r, a, xx, yy, zz, zg, dhg);
    w.za_sta[k] = zone_path_on_ground;
    ++r.nb_gd;
    // On the ground, the margin reverts to the plain glide and the distance is measured from where
    // the path stopped.
    w.za_dhg[k] = ddh0;
    w.za_dis[k] = std::hypot(a.x - xx, a.y - yy);
    if (r.sfty_g < r.dhmismin)
      r.dhmismin = std::min(r.dhmismin,
                            get_miss_hei(r.xx01, r.yy01, r.zz01, a.x, a.y, r.dhmismin, altitude::zp, r.gs));
  } else {
    if (zone_lines(r)) write_debug_file_line(debug_ground_ok_line(r.time_text, a.nam, dist0, zz, dhg));
    add_to_list(r, a, ddh);
    w.za_dhg[k] = dhg;
    // Above sfty_h the zone is reached and dhmismin drops to 0; otherwise it is low, missing
    // sfty_h - dhg.
    if (dhg > r.sfty_h) {
      w.za_sta[k] = zone_reached;
      ++r.nb_ok;
      r.dhmismin = 0.0f;
      // Only airfields, not outlanding fields, feed nb_ae and distmin.
      if (a.stl != outlanding_field) {
        ++r.nb_ae;
        r.distmin = std::min(r.distmin, dist0);
      }
    } else {
      w.za_sta[k] = zone_reached_low;
      ++r.nb_lo;
      r.dhmismin = std::min(r.dhmismin, r.sfty_h - dhg);
    }
  }
  // ldmax keeps the largest vertex count of any zone at this moment.
  r.ldmax = std::max(r.ldmax, r.nndd);
}

// The zone of the given status chosen in the four passes (airfields
// straight, airfields curved, fields straight, fields curved); the first
// pass that finds one wins. better(candidate, best) picks within a pass;
// best_dhg is the largest margin of the winning pass, at least 0.
template <class Better>
int choose_in_passes(const check_run& r, int status, Better better, float& best_dhg) {
  const check_work& w = r.w;
  const int nb_lnd = static_cast<int>(w.za_sta.size());
  for (int pass = 0; pass < 4; ++pass) {
    const bool fields = pass >= 2, curved = pass % 2 == 1;
    int chosen = 0;
    float dhg_max = 0.0f;
    for (int na = 1; na <= nb_lnd; ++na) {
      const std::size_t k = at(na);
      // Pass 0 and pass 2 take straight paths (za_crb 0), pass 1 and pass 3 curved ones.
      if (w.za_sta[k] != status || (w.za_crb[k] != 0) != curved) continue;
      if ((lz0000.apt[static_cast<std::size_t>(na)].stl == outlanding_field) != fields) continue;
      // dhg_max covers every matching zone of the pass, not only the one chosen.
      dhg_max = std::max(dhg_max, w.za_dhg[k]);
      if (chosen == 0 || better(k, at(chosen))) chosen = na;
    }
    if (chosen != 0) {
      best_dhg = dhg_max;
      return chosen;
    }
  }
  return 0;
}

} // namespace

void examine_zones(check_run& r) {
  check_work& w = r.w;
  // Every store count and offset is cleared before any zone is examined.
  std::fill(w.curved.nstore.begin(), w.curved.nstore.end(), 0);
  std::fill(w.curved.noffset.begin(), w.curved.noffset.end(), 0);
  std::fill(w.straight.nstore.begin(), w.straight.nstore.end(), 0);
  std::fill(w.straight.noffset.begin(), w.straight.noffset.end(), 0);
  r.nb_ok = r.nb_lo = r.nb_gd = r.nb_ko = r.nb_ae = 0;
  std::fill(w.za_sta.begin(), w.za_sta.end(), zone_not_selected);
  std::fill(w.za_dis.begin(), w.za_dis.end(), zone_no_value);
  std::fill(w.za_dhg.begin(), w.za_dhg.end(), zone_no_value);
  std::fill(w.za_crb.begin(), w.za_crb.end(), 0);
  r.dhmismin = no_zone_missing_height;
  r.distmin = 1.0e10f;
  // Zones beyond the w arrays are never looked at.
  const int nb_lnd = std::min(lz0000.nb_lnd, static_cast<int>(w.za_sta.size()));
  for (int na = 1; na <= nb_lnd; ++na) {
    // Each zone's stores get count 0 first, as examine_zone expects; unselected zones keep
    // zone_not_selected.
    const path_buffer none{};
    store_ppp(na, 0, none, w.straight);
    store_ppp(na, 0, none, w.curved);
    if (!lz0000.apt[static_cast<std::size_t>(na)].sel) continue;
    examine_zone(r, na);
  }
}

void choose_zone(check_run& r) {
  const check_work& w = r.w;
  r.na_ok = r.na_lo = r.na_gd = 0;
  r.dhg_ok = 0.0f;
  const auto nearer = [&](std::size_t a, std::size_t b) { return w.za_dis[a] < w.za_dis[b]; };
  const auto higher = [&](std::size_t a, std::size_t b) { return w.za_dhg[a] > w.za_dhg[b]; };
  float unused = 0.0f;
  // Reached zones come before low ones, and low ones before ground ones, so at most one of na_ok,
  // na_lo and na_gd is set. The nearest reached zone wins, or the highest low one.
  if (r.nb_ok >= 1) {
    r.na_ok = choose_in_passes(r, zone_reached, nearer, r.dhg_ok);
  } else if (r.nb_lo >= 1) {
    r.na_lo = choose_in_passes(r, zone_reached_low, higher, unused);
  } else if (r.nb_gd >= 1) {
    const int nb_lnd = static_cast<int>(w.za_sta.size());
    // Straight ground paths are tried first, then curved ones, each time taking the nearest end
    // point.
    for (int curved = 0; curved <= 1 && r.na_gd == 0; ++curved)
      for (int na = 1; na <= nb_lnd; ++na) {
        const std::size_t k = at(na);
        if (w.za_sta[k] != zone_path_on_ground || w.za_crb[k] != curved) continue;
        if (r.na_gd == 0 || nearer(k, at(r.na_gd))) r.na_gd = na;
      }
  }
  if (!r.qdbg_0) return;
  const auto trace = [](const char* what, int n, int na) {
    // Traces only a status that was counted but has no zone chosen.
    if (n > 0 && na == 0) std::printf("%s %d %d\n", what, n, na);
  };
  trace("OK", r.nb_ok, r.na_ok);
  trace("LO", r.nb_lo, r.na_lo);
  trace("GD", r.nb_gd, r.na_gd);
  std::printf("%s %d %d %d %d %d %f\n", escape_controls(r.time_text).c_str(), r.nb_ok, r.nb_lo, r.nb_gd, r.nb_ko,
              r.nb_ae, r.dhmismin);
}
