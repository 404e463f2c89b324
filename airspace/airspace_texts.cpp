#include "airspace/airspace_texts.h"

#include "airspace/airspace_records.h"
#include "support/fortran_format.h"
#include "support/log.h"
#include "support/messages.h"
#include "support/program_state.h"
#include "support/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

constexpr const char* coord_title = "Airspace";
constexpr std::size_t coord_text_len = 40;
constexpr std::size_t alt_text_len = 32;
constexpr float feet = 0.3048f;            // m
constexpr float flight_level = 30.48f;     // m per flight level

// 1-based position of the first occurrence, 0 when absent.
std::size_t pos(std::string_view s, std::string_view what) {
  const std::size_t p = s.find(what);
  return p == std::string_view::npos ? 0 : p + 1;
}

std::string upper_field(std::string_view str, std::size_t len) {
  std::string s(trim_left(str).substr(0, len));
  majusc(s);
  return std::string(trim_right(s));
}

// Dots in a part "D.M.S.s": the last one after the last colon is the
// decimal point of the seconds; every other becomes a colon.
int repair_separators(std::string& part) {
  const std::size_t last_dot = part.rfind('.');
  const std::size_t last_colon = part.rfind(':');
  int replaced = 0;
  for (std::size_t i = 0; i < part.size(); ++i) {
    if (part[i] != '.') continue;
    const bool decimal_point = i == last_dot && (last_colon == std::string::npos || i > last_colon);
    if (!decimal_point) {
      part[i] = ':';
      ++replaced;
    }
  }
  return replaced;
}

// Minutes and seconds stay below 60: "44:78:00" is a slip of the keyboard,
// and reading it as 45:18 would put the zone kilometres off.
bool minutes_and_seconds_ok(const double part[3]) {
  return part[1] >= 0.0 && part[1] < 60.0 && part[2] >= 0.0 && part[2] < 60.0;
}

bool read_component(std::string_view text, double& value) {
  if (trim_right(trim_left(text)).empty()) return false;
  return read_free(text, value) == io_ok;
}

// Degrees, then optionally minutes and seconds, separated by colons and
// ended by one of the two hemisphere letters: "45:30:15.5N", "39:29.7N" and
// "45.5N".
bool read_part(std::string_view bb, char pos_letter, char neg_letter, double& value) {
  const std::size_t p = bb.find(pos_letter), n = bb.find(neg_letter);
  std::size_t mark = std::string_view::npos;
  if (p != std::string_view::npos && n != std::string_view::npos) mark = std::max(p, n);
  else mark = p != std::string_view::npos ? p : n;
  if (mark == std::string_view::npos) return false;
  const bool negative = bb[mark] == neg_letter;
  std::string_view number = bb.substr(0, mark);
  double part[3] = {};
  int parts = 0;
  for (;;) {
    const std::size_t colon = number.find(':');
    if (parts == 3 || !read_component(number.substr(0, colon), part[parts])) return false;
    ++parts;
    if (colon == std::string_view::npos) break;
    number = number.substr(colon + 1);
  }
  if (!minutes_and_seconds_ok(part)) return false;
  value = part[0] + part[1] / 60.0 + part[2] / 3600.0;
  if (negative) value = -value;
  return true;
}

// The plain form most files hold, "45:30:15.5 N 008:20:00 E" (one to three
// components, a decimal point in the last one only, upper-case letters, no
// repair needed), read without any copy. It gives exactly what the general
// reading below gives; any other form (or a value out of range) is left to it.
// Digits with at most one point, at most 15 digits in all: the integer they
// form is exact in a double, as is the power of ten it is divided by, so the
// quotient is the correctly rounded value, the one std::from_chars gives
// (longer components are left to it).
const char* plain_part(const char* p, const char* e, char pos_letter, char neg_letter, double& value) {
  constexpr double powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  double part[3] = {};
  for (int n = 0;; ++n) {
    if (n == 3) return nullptr;
    // One pass over the component: the integer of its digits and the count
    // of decimals after the point.
    const char* from = p;
    long long m = 0;
    int digits = 0, decimals = -1;
    for (; p < e; ++p) {
      const char ch = *p;
      if (ch >= '0' && ch <= '9') {
        if (digits < 15) m = m * 10 + (ch - '0'); // longer components are not taken from m
        ++digits;
        if (decimals >= 0) ++decimals;
      } else if (ch == '.' && decimals < 0) {
        decimals = 0;
      } else {
        break;
      }
    }
    const bool point = decimals >= 0;
    if (digits == 0) return nullptr;
    if (p - from <= 16 && digits <= 15)
      part[n] = decimals > 0 ? static_cast<double>(m) / powers[decimals] : static_cast<double>(m);
    else if (std::from_chars(from, p, part[n]).ptr != p)
      return nullptr;
    if (p < e && *p == ':' && !point) {
      ++p;
      continue;
    }
    break;
  }
  while (p < e && *p == ' ') ++p;
  if (p == e || (*p != pos_letter && *p != neg_letter) || !minutes_and_seconds_ok(part)) return nullptr;
  value = part[0] + part[1] / 60.0 + part[2] / 3600.0;
  if (*p == neg_letter) value = -value;
  return p + 1;
}

bool read_plain_coord(std::string_view str, float& rlat, float& rlon) {
  const std::string_view t = trim_left(str);
  if (t.size() > coord_text_len) return false;
  const char* p = t.data();
  const char* e = p + t.size();
  double lat = 0.0, lon = 0.0;
  if (!(p = plain_part(p, e, 'N', 'S', lat))) return false;
  while (p < e && *p == ' ') ++p;
  if (!(p = plain_part(p, e, 'E', 'W', lon))) return false;
  while (p < e && *p == ' ') ++p;
  if (p != e || !(std::fabs(lat) <= 90.0) || !(std::fabs(lon) <= 180.0)) return false;
  rlat = static_cast<float>(lat);
  rlon = static_cast<float>(lon);
  return true;
}

void coord_error(std::string_view text) {
  int status = s_error;
  const std::string msg = cmndta001.qfr ? "Format de coordon\xE9" "es incorrect : " : "Incorrect coordinates format: ";
  error_message_qzk(status, coord_title, msg + keep_slashes(text), cmndta001.qline);
}

} // namespace

int read_coord(std::string_view str, float& rlat, float& rlon, std::string& repaired) {
  repaired.clear();
  if (read_plain_coord(str, rlat, rlon)) return coord_ok;
  const std::string bb = upper_field(str, coord_text_len);
  const std::size_t i = std::max(pos(bb, "N"), pos(bb, "S"));
  if (i == 0) return coord_no_hemisphere;
  std::string lat_part = bb.substr(0, i);
  std::string lon_part(trim_left(std::string_view(bb).substr(i)));
  if (repair_separators(lat_part) + repair_separators(lon_part) > 0)
    repaired = std::string(trim_right(lat_part)) + " " + lon_part;
  double lat = 0.0, lon = 0.0;
  if (!read_part(lat_part, 'N', 'S', lat) || !read_part(lon_part, 'E', 'W', lon) || !(std::fabs(lat) <= 90.0) ||
      !(std::fabs(lon) <= 180.0))
    return coord_format_error;
  rlat = static_cast<float>(lat);
  rlon = static_cast<float>(lon);
  return coord_ok;
}

int extract_coord(std::string_view str, float& rlat, float& rlon) {
  const std::string read_as(trim_right(trim_left(str)));
  std::string repaired;
  const int result = read_coord(str, rlat, rlon, repaired);
  if (result == coord_no_hemisphere) {
    coord_error(read_as);
    return result;
  }
  if (!repaired.empty()) {
    std::printf("extract_coord: separators replaced\n");
    if (!quendbg00.qdis_wrn) {
      const std::string msg = (cmndta001.qfr ? "Format de coordon\xE9" "es incorrect :/" : "Incorrect coordinates format:/") +
                              keep_slashes(read_as) + "/" + keep_slashes(repaired) +
                              (cmndta001.qfr ? " (apr\xE8s correction)" : " (corrected)");
      int status = s_warning;
      error_message_qzk(status, coord_title, msg, cmndta001.qline);
    }
  }
  if (result != coord_ok) coord_error(read_as);
  return result;
}

namespace {

struct decoded_alt {
  float h = 0.0f;
  bool readable = true;
  std::size_t g = 0, m = 0, u = 0; // where AGL/GND, AMSL/MSL and the unit were found
};

decoded_alt decode(std::string_view str) {
  decoded_alt d;
  const std::string s = upper_field(str, alt_text_len);
  if (s == "SFC" || s == "GND") return d;
  if (s == "UNLIMITED") return d.h = alt_unlimited, d;
  if (s.starts_with("FL")) {
    float fl = 0.0f;
    d.readable = read_free(std::string_view(s).substr(2), fl) == io_ok && std::isfinite(fl);
    d.h = d.readable ? fl * flight_level : alt_unreadable;
    return d;
  }
  d.g = pos(s, "AGL");
  if (d.g == 0) d.g = pos(s, "GND");
  d.m = pos(s, "AMSL");
  if (d.m == 0) d.m = pos(s, "MSL");
  const std::size_t end = std::max(d.g, d.m);
  const std::string_view number_part = end > 0 ? std::string_view(s).substr(0, end - 1) : std::string_view(s);
  d.u = std::max({pos(number_part, "M"), pos(number_part, "ALT"), pos(number_part, "FT"), pos(number_part, "F")});
  const std::string_view number = d.u > 0 ? number_part.substr(0, d.u - 1) : number_part;
  float z = 0.0f;
  if (trim_right(trim_left(number)).empty() || read_free(number, z) != io_ok) {
    d.readable = false;
    d.h = d.g > 0 ? -alt_unreadable : alt_unreadable;
    return d;
  }
  if (pos(number_part, "M") == 0) z *= feet;
  d.h = d.g > 0 ? -z : z;
  return d;
}

} // namespace

float decode_alt_as(std::string_view str) {
  const decoded_alt d = decode(str);
  if (!d.readable) {
    char detail[64];
    std::snprintf(detail, sizeof detail, " %zu %zu %zu", d.g, d.m, d.u);
    log_message_f("decode_alt_AS : " + keep_slashes(upper_field(str, alt_text_len)) + detail);
  }
  return d.h;
}

bool read_alt_as(std::string_view str, float& h) {
  const decoded_alt d = decode(str);
  if (d.readable) h = d.h;
  return d.readable;
}

int get_typ(std::string_view str) {
  const std::string_view t = trim_right(str);
  if (t == "UNCLASSIFIED") return typ_unc;
  if (t == "W") return typ_gsec;
  for (int k = 0; k < n_airspace_classes; ++k)
    if (same_text(as000c.typ0[k], t)) return k;
  return typ_unc;
}

void clean_text(std::string& str) {
  const std::size_t n = trim_right(str).size();
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(str[i]);
    if (c == 0xE8 || c == 0xE9) str[i] = 'e';
    else if (c == 0xE0) str[i] = 'a';
  }
}
