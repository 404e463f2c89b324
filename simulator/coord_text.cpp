/*
 * Turns latitude and longitude texts in several notations into degrees, turns degrees back into
 * fixed-width texts, and fills in missing task-point positions by interpolation. what_format looks
 * at one text: degree sign plus hemisphere letter, a letter alone, or neither. It rewrites the
 * minute forms to DDMM.mmmL, hands the text to decode_lat_lon, decode_lat_cu/decode_lon_cu or a
 * plain number read, and rejects results beyond 90 or 180. The writers split the absolute value
 * with split_dms or split_minutes, carry parts that reach 60 (or 1000 thousandths) upward, and
 * format zero-padded fields. Character positions inside the parsers are 1-based.
 */
#include "simulator/coord_text.h"
#include "support/log.h"

#include "simulator/rounding.h"
#include "support/fortran_format.h"
#include "support/text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// 1-based position of the first c in s, 0 when absent.
std::size_t index_of(std::string_view s, char c) {
  std::size_t k = s.find(c);
  return k == std::string_view::npos ? 0 : k + 1;
}

// Characters a..b (1-based, inclusive) of s; empty when b < a.
std::string_view chars(std::string_view s, std::size_t a, std::size_t b) {
  if (a < 1) a = 1;
  if (b > s.size()) b = s.size();
  if (b < a) return {};
  return s.substr(a - 1, b - a + 1);
}

// Shared by the two minute forms: ndeg degree digits, the dot right after
// the minutes' two digits, the letter three to five decimals later. A point
// off the globe does not read: degrees beyond max_deg, minutes of 60 or more
// ("9018.969N" is no 90.3 degrees, "4575.000N" no 46.25).
float decode_cu(std::string_view str, std::size_t ndeg, char pos, char neg, int max_deg) {
  std::string_view t = trim_right(str);
  // dot is the 1-based position of the decimal point: in "4530.123N" (ndeg 2) it is 5, in
  // "00730.123E" (ndeg 3) it is 6.
  const std::size_t dot = ndeg + 3;
  if (t.size() < dot || t[dot - 1] != '.') return cu_unread;
  int deg = 0;
  if (read_free(chars(t, 1, ndeg), deg) != 0) return cu_unread;
  // The larger index finds whichever letter is present; a text holding both takes the later one.
  const std::size_t p = std::max(index_of(t, neg), index_of(t, pos));
  // The letter must come after three to five decimals: in "4530.123N" the dot is at 5 and the
  // letter at 9, which is dot + 4.
  if (p < dot + 4 || p > dot + 6) return cu_unread;
  float minutes = 0.0f;
  // Minutes run from after the degrees to just before the letter: "30.123" here, that is 30.123.
  if (read_free(chars(t, ndeg + 1, p - 1), minutes) != 0) return cu_unread;
  if (deg < 0 || deg > max_deg || !(minutes >= 0.0f && minutes < 60.0f)) return cu_unread;
  const float v = static_cast<float>(deg) + minutes / 60.0f;
  // Catches degrees at the limit with minutes above 0: "9000.500N" would give about 90.008, which
  // is beyond 90.
  if (v > static_cast<float>(max_deg)) return cu_unread;
  return t[p - 1] == neg ? -v : v;
}

struct dms_parts {
  int d = 0, m = 0;
  float f = 0.0f; // seconds with their fraction
  char letter = 'N';
};

// Truncates the absolute value: 45.5042 gives d 45, x about 30.25, m 30, f about 15. The letter is
// E/W for nlon 2 and N/S otherwise; a value of 0 or below takes the second letter.
dms_parts split_dms(float value, int nlon) {
  dms_parts p;
  float a = std::fabs(value);
  if (!(a < 1.0e6f)) a = std::isnan(a) ? 0.0f : 1.0e6f; // keeps the casts defined
  p.d = static_cast<int>(a);
  const float x = (a - static_cast<float>(p.d)) * 60.0f;
  p.m = static_cast<int>(x);
  p.f = (x - static_cast<float>(p.m)) * 60.0f;
  const int lon = nlon == 2 ? 1 : 0;
  p.letter = "NSEW"[2 * lon + (value > 0.0f ? 0 : 1)];
  return p;
}

// Rounded seconds can reach 60 (f 59.7 rounds to 60); this gives 0 seconds and one more minute,
// and 60 minutes give one more degree.
void carry(int& s, int& m, int& d) {
  while (s >= 60) {
    s -= 60;
    ++m;
  }
  while (m >= 60) {
    m -= 60;
    ++d;
  }
}

std::string degrees_text(int d, int nlon) { return nlon == 2 ? write_i(d, 3, 3) : write_i(d, 2, 2); }

} // namespace

float decode_lat_cu(std::string_view str) { return decode_cu(str, 2, 'N', 'S', 90); }

float decode_lon_cu(std::string_view str) { return decode_cu(str, 3, 'E', 'W', 180); }

float decode_lat_lon(std::string_view in_str) {
  // Only the first 20 characters are examined.
  std::string f(in_str.substr(0, 20));
  const std::size_t ll = trim_right(f).size();
  const std::size_t id = index_of(f, degree_sign);
  const std::size_t im = index_of(f, '\'');
  const std::size_t is = index_of(f, '"');
  float sign = 1.0f;
  // The first occurrence of each hemisphere letter is blanked so that it does not disturb the
  // number reads; when several are present, the last one found in N, S, E, W order sets the sign.
  for (char c : {'N', 'S', 'E', 'W'}) {
    const std::size_t k = index_of(f, c);
    if (k == 0) continue;
    f[k - 1] = ' ';
    sign = (c == 'N' || c == 'E') ? 1.0f : -1.0f;
  }
  float deg = 0.0f, minutes = 0.0f, seconds = 0.0f;
  // A missing degree sign, or one in the first position, leaves st at 1, so the text does not
  // read.
  int st = id > 1 ? read_free(chars(f, 1, id - 1), deg) : 1;
  // Without a minute mark, minutes and seconds stay 0. Seconds run to just before the double
  // quote, or to the end of the trimmed text when there is none.
  if (st == 0 && im > 0) {
    st = read_free(chars(f, id + 1, im - 1), minutes);
    const std::string_view sec = chars(f, im + 1, is > 0 ? is - 1 : ll);
    if (st == 0 && !trim_right(sec).empty()) st = read_free(sec, seconds);
  }
  std::printf("decode_lat_lon %s sign %g deg %g min %g sec %g status %d\n", escape_controls(f).c_str(), sign, deg,
              minutes, seconds, st);
  // Minutes and seconds of 60 or more are no position on the globe.
  if (st == 0 && !(minutes >= 0.0f && minutes < 60.0f && seconds >= 0.0f && seconds < 60.0f)) st = 1;
  if (st != 0) return dms_unread;
  // Example: 45°30'15"N gives 45 + 30/60 + 15/3600 = 45.5042.
  const float v = (minutes / 60.0f + deg + seconds / 3600.0f) * sign;
  std::printf("decode_lat_lon = %g\n", v);
  return v;
}

int what_format(std::string& lat, float& xlat, std::string_view c_ori) {
  const std::size_t ll = trim_right(lat).size();
  xlat = coord_unread;
  if (ll == 0) return notation_unread;
  const bool has_degree = lat.find(degree_sign) < ll;
  // Only the last non-blank character is tested against the two letters in c_ori.
  const bool ends_in_letter = c_ori.find(lat[ll - 1]) != std::string_view::npos;
  const bool latitude = c_ori == "NS";
  int type = notation_unread;
  if (has_degree && ends_in_letter) {
    xlat = decode_lat_lon(lat);
    type = notation_dms;
  } else if (ends_in_letter) {
    const std::size_t dots = std::count(lat.begin(), lat.begin() + static_cast<long>(ll), '.');
    // Dotted form: removing the first dot turns "45.30.123N" into "4530.123N". A text with one
    // dot, or more than two, goes to the decoder unchanged.
    if (dots == 2) {
      lat.erase(lat.find('.'), 1);
    } else if (dots == 0) {
      // The last four characters are three decimals and the letter; a
      // shorter text has no room for the degrees and does not read.
      if (ll < 5) return notation_unread;
      std::printf("what_format %s\n", escape_controls(lat).c_str());
      // Dotless form: "4530123N" (ll 8) gets a dot at index 4, giving "4530.123N".
      lat.insert(ll - 4, 1, '.');
      std::printf("what_format %s\n", escape_controls(lat).c_str());
    }
    xlat = latitude ? decode_lat_cu(lat) : decode_lon_cu(lat);
    type = notation_minutes;
  } else {
    // With no letter, the whole text is read as one number: "-7.5" gives -7.5.
    float v = 0.0f;
    if (read_free(lat, v) != 0) return notation_unread;
    xlat = v;
    type = notation_decimal;
  }
  const float limit = latitude ? 90.0f : 180.0f;
  // This also catches the decoders' unread values: cu_unread (-10000) and dms_unread (-999) both
  // lie beyond the limit, so they become notation_unread.
  if (std::fabs(xlat) > limit || std::isnan(xlat)) {
    xlat = coord_unread;
    return notation_unread;
  }
  return type;
}

void decode_coord(std::string_view lat, std::string_view lon, float& xlat, float& xlon, int& type) {
  std::string a(lat), b(lon);
  const int t1 = what_format(a, xlat, "NS");
  const int t2 = what_format(b, xlon, "WE");
  // notation_unread is the smallest type, so a failure on either side makes the type 0.
  type = std::min(t1, t2);
}

void dms(float lon, int nlon, std::string& clon) {
  dms_parts p = split_dms(lon, nlon);
  int s = nint(p.f);
  carry(s, p.m, p.d);
  clon = degrees_text(p.d, nlon) + degree_sign + write_i(p.m, 2, 2) + '\'' + write_i(s, 2, 2) + '"' + p.letter;
}

void dms_oa(float lon, int nlon, std::string& clon) {
  dms_parts p = split_dms(lon, nlon);
  int s = nint(p.f);
  carry(s, p.m, p.d);
  clon = degrees_text(p.d, nlon) + ':' + write_i(p.m, 2, 2) + ':' + write_i(s, 2, 2) + ' ' + p.letter;
}

void dms_d(float lon, int nlon, std::string& clon) {
  dms_parts p = split_dms(lon, nlon);
  int s = static_cast<int>(p.f);
  const float r = p.f - static_cast<float>(s);
  // A remainder above 0.994 counts as a full second: r 0.996 gives h 100, and the step below turns
  // that into one more second with h 0. An r of 0.25 gives h 25.
  int h = r > 0.994f ? 100 : nint(r * 100.0f);
  std::printf("dms_d %g %d %d %d %d\n", lon, p.d, p.m, s, h);
  if (h >= 100) {
    h -= 100;
    ++s;
  }
  carry(s, p.m, p.d);
  clon = degrees_text(p.d, nlon) + degree_sign + write_i(p.m, 2, 2) + '\'' + write_i(s, 2, 2) + '.' +
         write_i(h, 2, 2) + '"' + p.letter;
}

namespace {

struct minute_parts {
  int d = 0, m = 0, t = 0; // degrees, minutes, thousandths of a minute
  bool negative = false;
};

minute_parts split_minutes(float value) {
  minute_parts p;
  float a = std::fabs(value);
  if (!(a < 1.0e6f)) a = std::isnan(a) ? 0.0f : 1.0e6f; // keeps the casts defined
  p.negative = value < 0.0f;
  p.d = static_cast<int>(a);
  const float x = (a - static_cast<float>(p.d)) * 60.0f;
  p.m = static_cast<int>(x);
  // Thousandths are rounded: 45.5 gives d 45, x 30.0, m 30, t 0.
  p.t = nint((x - static_cast<float>(p.m)) * 1000.0f);
  // A remainder that rounds up to 1000 thousandths becomes one more minute: x 30.9996 gives m 31,
  // t 0.
  if (p.t >= 1000) {
    ++p.m;
    p.t = 0;
  }
  // 60 minutes are the next degree: "4560.000N" would read nowhere.
  if (p.m >= 60) {
    p.m -= 60;
    ++p.d;
  }
  return p;
}

std::string minutes_text(float value, int degree_digits, bool dotted, char pos, char neg) {
  const minute_parts p = split_minutes(value);
  // 45.5 gives "4530.000N", or "45.30.000N" in the dotted form; only a negative value takes the
  // neg letter.
  return write_i(p.d, degree_digits, degree_digits) + (dotted ? "." : "") + write_i(p.m, 2, 2) + '.' +
         write_i(p.t, 3, 3) + (p.negative ? neg : pos);
}

} // namespace

void lat_cu(float lat, std::string& str) { str = minutes_text(lat, 2, false, 'N', 'S'); }
void lon_cu(float lon, std::string& str) { str = minutes_text(lon, 3, false, 'E', 'W'); }
void lat_cndr(float lat, std::string& str) { str = minutes_text(lat, 2, true, 'N', 'S'); }
void lon_cndr(float lon, std::string& str) { str = minutes_text(lon, 3, true, 'E', 'W'); }

bool cnv_coord(int nb_wp, const cnv_array<int>& wpnum, const cnv_array<float>& tpx, const cnv_array<float>& tpy,
               cnv_array<float>& tplat, cnv_array<float>& tplon) {
  std::printf("CNV_COORD\n");
  // nb_wp is clamped to the 21 array slots.
  const int n = std::clamp(nb_wp, 0, cnv_points);
  int far = 0;
  float far_dist = 0.0f;
  // Point 0 is the reference; the positioned point (wpnum of 1 or more) farthest from it becomes
  // the second anchor.
  for (int i = 1; i < n; ++i) {
    if (wpnum[i] < 1) continue;
    const float d = std::hypot(tpx[i] - tpx[0], tpy[i] - tpy[0]);
    if (d > far_dist) {
      far_dist = d;
      far = i;
    }
  }
  // Both axes must open, or the interpolation divides by zero.
  const float dx = far > 0 ? tpx[far] - tpx[0] : 0.0f;
  const float dy = far > 0 ? tpy[far] - tpy[0] : 0.0f;
  // far_dist stays 0 when no positioned point was found, and a zero dx or dy would make the
  // division below undefined.
  if (!(far_dist > 0.0f) || dx == 0.0f || dy == 0.0f) {
    std::printf("Conversion impossible\n");
    return false;
  }
  for (int i = 1; i < n; ++i) {
    if (wpnum[i] >= 1) continue;
    // Linear on each axis: with point 0 at tpx 0 and longitude 7.0, and the far point at tpx 10000
    // and longitude 7.2, a point at tpx 5000 gets 7.1.
    tplon[i] = tplon[0] + (tpx[i] - tpx[0]) / dx * (tplon[far] - tplon[0]);
    tplat[i] = tplat[0] + (tpy[i] - tpy[0]) / dy * (tplat[far] - tplat[0]);
  }
  return true;
}
