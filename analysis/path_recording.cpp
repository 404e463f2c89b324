// Recording the clearance path of a checked moment: at the path interval
// the representative zone's path becomes a path record, an excursion of the
// track with paths and, on the display, a line strip.

#include "analysis/check_run.h"
#include "analysis/display_copies.h"
#include "analysis/path_markers.h"
#include "analysis/path_profile_name.h"
#include "analysis/path_profiles.h"
#include "support/text.h"
#include "terrain/landing_zones.h"

#include <cmath>
#include <cstdio>

namespace {

void say_records_full(int ndegmax) { std::printf("n_deg maximum reached %d\n", ndegmax); }

std::string padded_name(std::string_view name) {
  std::string s(trim_right(name));
  s.resize(deg_name_length, ' ');
  return s;
}

// The zone of the moment and its codes: for the record (nnrr), before
// the hit flags are consulted.
bool moment_zone(const check_run& r, int& na, int& nnrr) {
  if (r.nb_ok >= 1) {
    na = r.na_ok;
    nnrr = r.nb_ok;
  } else if (r.nb_lo >= 1) {
    na = r.na_lo;
    nnrr = path_class_low;
  } else if (r.nb_gd >= 1) {
    na = r.na_gd;
    nnrr = path_class_ground;
  } else {
    return false;
  }
  return na >= 1 && na <= lz0000.nb_lnd;
}

} // namespace

bool record_moment_path(check_run& r) {
  using namespace quenthaler_mod;
  if (r.t_cur < r.t_wri + r.dt_wri) return false;
  r.t_wri = r.t_cur;
  int na = 0, nnrr = 0;
  if (!moment_zone(r, na, nnrr)) return false;
  if (r.n_deg >= r.ndegmax || r.n_deg >= deg_len.size()) {
    say_records_full(r.ndegmax);
    return false;
  }
  ++r.n_deg;
  r.ppp.clear();
  const check_work& w = r.w;
  const bool curved = w.za_crb[static_cast<std::size_t>(na - 1)] != 0;
  unload_ppp(na, r.nndd, r.ppp, curved ? w.curved : w.straight);
  finish_deg(r.n_deg, r.nndd, nnrr, r.ppp, deg_pos, deg_typ, deg_len);
  const airport& a = lz0000.apt[static_cast<std::size_t>(na)];
  deg_nam(r.n_deg) = padded_name(a.nam);
  deg_prm(r.n_deg) = {na, curved ? 1 : 0, static_cast<int>(std::lround(100.0 * r.t_cur))};
  if (r.qdbg_0) {
    std::string fnam = deg_profile_name(r.tna, r.t_cur, a.nam);
    int kept = 0;
    write_deg(deg_len(r.n_deg), kept_path(r.ppp, r.nndd, kept), fnam); // the points the record keeps
  }
  int nnrc = nnrr;
  if (r.nb_ok >= 1) {
    bool& hit = qapt_hit[static_cast<std::size_t>(na)];
    if (hit) nnrr = path_class_recorded_before;
    hit = true;
  }
  const bool copied = copy_deg(r.n_dt, r.n_dg, nnrr, r.nndd, r.ppp, ppsec, ppsec_dg);
  if (!r.qbatch && r.ndeg_c != nullptr)
    copy_deg_c(r.n_dt, r.n_deg, *r.ndeg_c, nnrc, r.nndd, r.ppp, ppsec, r.ndeg_mx, r.deg_c);
  return copied;
}

void append_zone_entries(check_run& r) {
  using namespace quenthaler_mod;
  for (int na = 1; na <= lz0000.nb_lnd; ++na) {
    if (r.n_deg >= r.ndegmax || r.n_deg >= deg_len.size()) {
      say_records_full(r.ndegmax);
      continue;
    }
    ++r.n_deg;
    const airport& a = lz0000.apt[static_cast<std::size_t>(na)];
    path_buffer one{};
    one(1, 1) = a.x;
    one(2, 1) = a.y;
    one(3, 1) = a.z;
    finish_deg(r.n_deg, 1, path_class_landing_zone, one, deg_pos, deg_typ, deg_len);
    deg_nam(r.n_deg) = padded_name(a.nam);
  }
}
