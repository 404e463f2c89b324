/*
 * Draws outcome markers for clearance paths into three kinds of storage. The growing track with
 * paths is filled through append_dg_row. A fixed path buffer of ldegmax points is filled by
 * add_sq_1 and add_tr_1, and the display's path rows by add_sq_c. finish_deg first trims the path
 * with kept_path so the marker fits, then adds the marker chosen by the path's class and stores
 * every point as latitude, longitude and altitude in the record.
 */
#include "analysis/path_markers.h"

#include "support/log.h"
#include "terrain/utm.h"

#include <algorithm>
#include <new>

namespace {

// The room kept at the end of a path record for a marker's corners; a square needs four.
constexpr int marker_slots = 4;
constexpr int longest_closed_path = ldegmax - marker_slots; // 71
// The smallest capacity the track grows to, so the first appends do not reallocate one row at a
// time.
constexpr int min_track_growth = 64;

struct corner {
  float dx, dy;
};

// Every row takes the time and check value (rows 0 and 4) of fix n_dt, placing the marker at that
// moment. A failed append stops the loop, and the rows already written stay.
bool add_rows(int& n_dg, int n_dt, const fix_history& ppsec, fix_history& ppsec_dg, float xx, float yy, float zz,
              std::initializer_list<corner> corners) {
  const float t = ppsec(0, n_dt), check = ppsec(4, n_dt);
  for (const corner& c : corners)
    if (!append_dg_row(ppsec_dg, n_dg, {t, xx + c.dx, yy + c.dy, zz, check})) return false;
  return true;
}

} // namespace

bool append_dg_row(fix_history& ppsec_dg, int& n_dg, const track_row& row) {
  // A negative count is treated as an empty track.
  if (n_dg < 0) n_dg = 0;
  if (n_dg + 1 > ppsec_dg.fixes()) {
    fix_history bigger;
    // The capacity at least doubles. For example, a full 64-point track with n_dg 64 grows to
    // max(65, 128, 64) = 128.
    const int room = std::max({n_dg + 1, 2 * ppsec_dg.fixes(), min_track_growth});
    if (!bigger.allocate(room)) {
      log_message_f("{W}The track with paths cannot grow to " + std::to_string(room) + " points");
      return false;
    }
    // Rows 1..n_dg are copied into the new track, and then the new track replaces the old one.
    for (int k = 1; k <= n_dg; ++k)
      for (int r = 0; r < fix_rows; ++r) bigger(r, k) = ppsec_dg(r, k);
    ppsec_dg = std::move(bigger);
  }
  ++n_dg;
  for (int r = 0; r < fix_rows; ++r) ppsec_dg(r, n_dg) = row[static_cast<std::size_t>(r)];
  return true;
}

bool add_sq(int& n_dg, int n_dt, const fix_history& ppsec, fix_history& ppsec_dg, float xx, float yy, float zz,
            float aa) {
  const float h = aa / 2.0f;
  // Goes round from the lower-left corner back to it, then to the centre, so the drawn line ends
  // at the centre.
  return add_rows(n_dg, n_dt, ppsec, ppsec_dg, xx, yy, zz, {{-h, -h}, {-h, h}, {h, h}, {h, -h}, {-h, -h}, {0, 0}});
}

bool add_x(int& n_dg, int n_dt, const fix_history& ppsec, fix_history& ppsec_dg, float xx, float yy, float zz,
           float aa) {
  const float h = aa / 2.0f;
  // Draws both diagonals through the centre: lower-left to upper-right, back to the centre,
  // lower-right to upper-left, and back to the centre.
  return add_rows(n_dg, n_dt, ppsec, ppsec_dg, xx, yy, zz, {{-h, -h}, {h, h}, {0, 0}, {h, -h}, {-h, h}, {0, 0}});
}

bool add_tr(int& n_dg, int n_dt, const fix_history& ppsec, fix_history& ppsec_dg, float xx, float yy, float zz,
            float aa) {
  // The apex lies c above the centre and the base c/2 below it. For example, aa 200 gives h 100, c
  // 111.5 and a base at y - 55.75.
  const float h = aa / 2.0f, c = triangle_height_factor * h;
  return add_rows(n_dg, n_dt, ppsec, ppsec_dg, xx, yy, zz, {{0, c}, {-h, -c / 2}, {h, -c / 2}, {0, c}, {0, 0}});
}

bool add_sq_1(int nndd, path_buffer& ppp, float aa) {
  // Four corners follow nndd, so with the buffer's 75 points nndd 71 is the last that fits.
  if (nndd < 1 || nndd + 4 > ldegmax) return false;
  const float h = aa / 2.0f, x = ppp(1, nndd), y = ppp(2, nndd), z = ppp(3, nndd);
  const corner corners[4] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
  for (int k = 0; k < 4; ++k) {
    ppp(1, nndd + 1 + k) = x + corners[k].dx;
    ppp(2, nndd + 1 + k) = y + corners[k].dy;
    ppp(3, nndd + 1 + k) = z;
  }
  return true;
}

bool add_tr_1(int nndd, path_buffer& ppp, float aa) {
  if (nndd < 1 || nndd + 3 > ldegmax) return false;
  const float h = aa / 2.0f, c = triangle_height_factor * h;
  const float x = ppp(1, nndd), y = ppp(2, nndd), z = ppp(3, nndd);
  const corner corners[3] = {{-h, -c / 2}, {h, -c / 2}, {0, c}};
  for (int k = 0; k < 3; ++k) {
    ppp(1, nndd + 1 + k) = x + corners[k].dx;
    ppp(2, nndd + 1 + k) = y + corners[k].dy;
    ppp(3, nndd + 1 + k) = z;
  }
  return true;
}

bool add_sq_c(int& ndeg_c, std::span<std::array<float, 6>> deg_c, float xx, float yy, float zz, int na, float aa) {
  if (ndeg_c < 0 || static_cast<std::size_t>(ndeg_c) + 6 > deg_c.size()) return false;
  const float h = aa / 2.0f, code = static_cast<float>(na + display_code_base);
  std::size_t row = static_cast<std::size_t>(ndeg_c);
  // The separator row, six values of separator_value, starts a new path for the display.
  deg_c[row++].fill(separator_value);
  const corner corners[5] = {{-h, -h}, {-h, h}, {h, h}, {h, -h}, {-h, -h}};
  for (const corner& c : corners) deg_c[row++] = {0.0f, xx + c.dx, yy + c.dy, zz, zz, code};
  ndeg_c += 6;
  return true;
}

path_buffer kept_path(const path_buffer& ppp, int nndd, int& n) {
  path_buffer b = ppp;
  // Example: nndd 80 keeps points 1..70 and copies point 80 to slot 71, giving n 71. The marker
  // then uses slots 72..75.
  n = std::clamp(nndd, 0, ldegmax);
  if (n > longest_closed_path) {
    for (int c = 1; c <= 3; ++c) b(c, longest_closed_path) = ppp(c, n);
    n = longest_closed_path;
  }
  return b;
}

void finish_deg(int n_deg, int nndd, int nb_rch, const path_buffer& ppp, one_based<deg_points>& deg_pos,
                one_based<int>& deg_typ, one_based<int>& deg_len) {
  int n = 0;
  path_buffer b = kept_path(ppp, nndd, n);
  int kind;
  // Any class other than 1 or more, ground or low gets the larger landing-zone square.
  if (nb_rch >= 1) {
    add_sq_1(n, b, marker_path_side);
    kind = deg_kind_ok;
  } else if (nb_rch == path_class_ground) {
    add_sq_1(n, b, marker_path_side);
    kind = deg_kind_ground;
  } else if (nb_rch == path_class_low) {
    add_tr_1(n, b, marker_path_side);
    kind = deg_kind_low;
  } else {
    add_sq_1(n, b, marker_landing_zone_side);
    kind = deg_kind_landing_zone;
  }
  deg_points& pos = deg_pos(n_deg);
  // Converts each kept point and the marker's corners with xytolatlon and keeps the altitude. f is
  // 1-based in the buffer and 0-based in the record, and it never passes ldegmax.
  for (int f = 1; f <= std::min(n + marker_slots, ldegmax); ++f) {
    float lat = 0.0f, lon = 0.0f;
    xytolatlon(b(1, f), b(2, f), lat, lon);
    pos[static_cast<std::size_t>(f - 1)] = {lat, lon, b(3, f)};
  }
  deg_typ(n_deg) = kind;
  // deg_len counts the path's points without the marker.
  deg_len(n_deg) = n;
}
