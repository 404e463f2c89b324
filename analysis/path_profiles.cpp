/*
 * Writes and displays vertical profiles of clearance paths. write_deg walks the path buffer twice:
 * first the glide altitudes against cumulative distance, then the ground sampled along each leg in
 * a separate column. get_gnd_prof rebuilds a stored record's points from latitude and longitude
 * into landscape metres and finds the record's landing zone by name. It then lets gnd_prf add
 * ground samples leg by leg.
 */
#include "analysis/path_profiles.h"
#include "support/log.h"

#include "analysis/report_file.h"
#include "settings/settings_records.h"
#include "support/fortran_format.h"
#include "support/text.h"
#include "support/versioned_files.h"
#include "terrain/ground_height.h"
#include "terrain/landing_zones.h"
#include "terrain/utm.h"

#include <cmath>
#include <cstdio>

namespace {

float ground_at(float x, float y) {
  const float z = z_ground_p(x, y, altitude::zp);
  // A place outside the terrain window still gets a value in its ground row.
  return z == z_outside_window ? profile_ground_outside : z;
}

void profile_row(report_file& out, float d, std::string_view between, float value) {
  // The distance takes 8 columns and the value 7, each with one decimal; subs_dot_comma then puts
  // a decimal comma in place of the point.
  std::string row = write_f(d, 8, 1);
  row += between;
  row += write_f(value, 7, 1);
  subs_dot_comma(row);
  out.line(trim_right(row));
}

float distance(float x1, float y1, float x2, float y2) { return std::hypot(x2 - x1, y2 - y1); }

} // namespace

void write_deg(int deg_len, const path_buffer& ppp, std::string& fnam) {
  // An empty or too long path writes nothing and leaves fnam unchanged.
  if (deg_len < 1 || deg_len > ldegmax) return;
  get_new_vers(fnam);
  report_file out;
  if (!out.open(fnam, "Fichier de profil", "Profile file")) return;
  out.line("dist;alt;ground");
  float d = 0.0f;
  for (int i = 1; i <= deg_len; ++i) {
    if (i > 1) d += distance(ppp(1, i - 1), ppp(2, i - 1), ppp(1, i), ppp(2, i));
    profile_row(out, d, ",", ppp(3, i));
  }
  float dd = 0.0f;
  for (int i = 2; i <= deg_len; ++i) {
    const float x0 = ppp(1, i - 1), y0 = ppp(2, i - 1);
    const float len = distance(x0, y0, ppp(1, i), ppp(2, i));
    // Splits each leg into n = floor(len / 200) + 1 equal steps; for example, a 450 m leg gives 3
    // steps of 150 m. A leg's end point is sampled as the next leg's start, and the last point
    // gets its own row after the loop.
    const int n = static_cast<int>(len / profile_ground_step) + 1;
    const float step = len / static_cast<float>(n);
    for (int k = 0; k < n; ++k) {
      const float f = static_cast<float>(k) / static_cast<float>(n);
      profile_row(out, dd, ",,", ground_at(x0 + f * (ppp(1, i) - x0), y0 + f * (ppp(2, i) - y0)));
      dd += step;
    }
  }
  profile_row(out, deg_len > 1 ? d : 0.0f, ",,", ground_at(ppp(1, deg_len), ppp(2, deg_len)));
  out.close();
}

void get_gnd_prof(int n_deg, profile_vertices& p2deg, profile_samples& p2gnd, int& na_deg, int& np_deg, int& np_gnd,
                  int& ty_deg) {
  using namespace quenthaler_mod;
  // A record number outside any of the five tables returns with every output unchanged.
  if (n_deg < 1 || n_deg > deg_len.size() || n_deg > deg_typ.size() || n_deg > deg_pos.size() ||
      n_deg > deg_nam.size() || n_deg > deg_prm.size())
    return;
  const int len = deg_len(n_deg);
  if (len < 1 || len > ldegmax) return;
  // na_deg stays -1 when no zone in the table has the record's name; the first zone that matches
  // is taken.
  na_deg = -1;
  const int zones = std::min(lz0000.nb_lnd, max_landing_zones);
  for (int k = 1; k <= zones; ++k) {
    if (!same_text(lz0000.apt[static_cast<std::size_t>(k)].nam, deg_nam(n_deg))) continue;
    std::printf("get_gnd_prof zone %d %s\n", k,
                escape_controls(trim_right(lz0000.apt[static_cast<std::size_t>(k)].nam)).c_str());
    na_deg = k - 1;
    break;
  }
  np_deg = len;
  switch (deg_typ(n_deg)) {
  case deg_kind_ok: ty_deg = 1; break;
  case deg_kind_low: ty_deg = 2; break;
  case deg_kind_ground: ty_deg = 0; break;
  default: break;
  }
  const deg_points& p = deg_pos(n_deg);
  auto landscape = [&p](int k, float& x, float& y) {
    const auto& q = p[static_cast<std::size_t>(k - 1)];
    // x and y are zeroed before latlontoxy converts the stored latitude and longitude back to
    // landscape metres.
    x = 0.0f, y = 0.0f;
    latlontoxy(q[0], q[1], x, y);
  };
  p2deg[0][0] = 0.0f;
  p2deg[0][1] = p[0][2];
  float x0, y0;
  landscape(1, x0, y0);
  np_gnd = 0;
  float dgd = 0.0f, cumulative = 0.0f;
  for (int k = 2; k <= len; ++k) {
    float x, y;
    landscape(k, x, y);
    const float d = distance(x0, y0, x, y);
    cumulative += d;
    p2deg[k - 1][0] = cumulative;
    p2deg[k - 1][1] = p[static_cast<std::size_t>(k - 1)][2];
    // Each leg is sampled from (x0, y0) along its offset, with dgd and np_gnd passed on from one
    // leg to the next, so the samples follow on along the whole path.
    gnd_prf(x0, y0, x - x0, y - y0, d, dxy_c, dgd, np_gnd, p2gnd, quenth00.qnav);
    x0 = x, y0 = y;
  }
  // The slot after the last point gets deg_prm's third value times 0.01; for example, 360000 gives
  // 3600.
  p2deg[len][0] = static_cast<float>(deg_prm(n_deg)[2]) * 0.01f;
  // A path that met the ground gets one more leg, from its last point to the zone itself, so the
  // ground is shown up to the zone.
  if (ty_deg == 0 && na_deg >= 0) {
    const airport& zone = lz0000.apt[static_cast<std::size_t>(na_deg + 1)];
    gnd_prf(x0, y0, zone.x - x0, zone.y - y0, distance(x0, y0, zone.x, zone.y), dxy_c, dgd, np_gnd, p2gnd,
            quenth00.qnav);
  }
}
