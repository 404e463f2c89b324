#include "airspace/airspace_reader.h"

#include "airspace/airspace_clipping.h"
#include "airspace/airspace_copy.h"
#include "airspace/airspace_grid.h"
#include "airspace/airspace_mod.h"
#include "airspace/airspace_records.h"
#include "airspace/airspace_texts.h"
#include "airspace/airspace_trace.h"
#include "airspace/penalty_zones.h"
#include "airspace/zone_limits.h"
#include "airspace/zone_names.h"
#include "platform/fs/host_path.h"
#include "simulator/flight_plan_records.h"
#include "state/airspace_store.h"
#include "support/bounded_line.h"
#include "support/elapsed.h"
#include "support/fortran_format.h"
#include "support/geometry.h"
#include "support/log.h"
#include "support/messages.h"
#include "support/program_state.h"
#include "support/text.h"
#include "terrain/reach_guard.h"
#include "terrain/utm.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <string>

namespace {

// The first two letters of a record as one switch label.
constexpr unsigned record_key(char a, char b) {
  return static_cast<unsigned char>(a) << 8 | static_cast<unsigned char>(b);
}

constexpr const char* read_title = "Read airspace";
constexpr double nautical_mile = 1852.0;       // m
constexpr double max_radius = 1.0e6;           // m; a larger arc or circle radius is refused
constexpr double metres_per_segment = 1000.0;  // arcs get about one segment per kilometre
constexpr int min_arc_segments = 8;
constexpr double max_arc_span = 4.0 * std::numbers::pi; // radians; a longer arc is refused
constexpr std::size_t line_len = 256;
constexpr std::size_t class_text_len = 12;
constexpr std::size_t limit_text_len = 40;
constexpr std::size_t pen_text_len = 80;

// Columns from..(from + len - 1), counted from 1, of a line; "" beyond its end.
std::string_view columns(std::string_view line, std::size_t from, std::size_t len = std::string_view::npos) {
  return line.size() >= from ? line.substr(from - 1, len) : std::string_view{};
}

// The integers or reals of a comma-separated list; false when one does not read.
template <class T, std::size_t N>
bool read_comma_list(std::string_view text, T (&values)[N]) {
  std::string list(text), item;
  for (T& v : values) {
    extract_comma(list, item);
    if (trim_right(trim_left(item)).empty() || read_free(item, v) != io_ok) return false;
  }
  return true;
}

template <class T>
bool read_number(std::string_view text, T& value) {
  return !trim_right(trim_left(text)).empty() && read_free(text, value) == io_ok;
}

// The zone being read.
struct zone_state {
  std::string asn = "No name";
  std::string ast, asl, ash; // type, floor and ceiling texts as read
  int ityp = 0;              // class code
  int npt_00 = 0;            // its first point
  bool reading_points = false; // a point, arc or circle has been read
  bool q_axe = false;        // an airway
  bool other_points = false; // a DP, DA, DB or DC: not an airway of DY points
  bool qtrigo = true;        // arcs clockwise on the ground
  bool overflow = false;     // a point found no room
  float lost[4] = {1.0e10f, -1.0e10f, 1.0e10f, -1.0e10f}; // box of the points refused, m
};

class airspace_file_reader {
public:
  airspace_file_reader(int (&sp)[20][5], int (&sb)[20][3], std::span<int[3]> zon, std::span<float[2]> pp)
      : sp_(sp), sb_(sb), zon_(zon), pp_(pp),
        maxzon_(static_cast<int>(std::min<std::size_t>(zon.size(), mxzon))) {}

  void line(std::string_view raw);
  void end_of_file();

  int kept() const { return kept_; }
  int& npt() { return npt_; }
  int& lmax1() { return lmax1_; }
  int records() const { return nn9_; }
  int left_out() const { return left_out_; }
  void summary() const;
  void report_coordinates(const std::string& file) const;

private:
  void class_record(std::string_view text);
  void close_zone();
  void start_zone(int code);
  void type_record(std::string_view text);
  void pen_record(std::string_view text, bool pen);
  void point_record(std::string_view text, bool airway, std::string_view line);
  void centre_record(std::string_view text, std::string_view line);
  void arc_by_bearings(std::string_view text, std::string_view line);
  void arc_by_points(std::string_view text, std::string_view line);
  void circle(std::string_view text, std::string_view line);
  void arc(double r, double t1, double t2, bool full_circle);
  bool position(std::string_view text, float& x, float& y, float* lat_lon = nullptr);
  void limits(float& floor_h, float& ceiling_h) const;
  bool have_centre(std::string_view line);
  void add_zone_point(float x, float y);
  void widen_airway();
  bool overflowing_zone_touches();
  bool disabled(int record) const;
  void skip(std::string_view line, std::string_view why);
  void trace_zone(const char* what, int last) const;

  int (&sp_)[20][5];
  int (&sb_)[20][3];
  std::span<int[3]> zon_;
  std::span<float[2]> pp_;
  int maxzon_;

  bool started_ = false; // a class record has been read
  int kept_ = 0;         // zones kept so far
  int npt_ = 0;          // points stored so far
  int nn9_ = 0;          // record number of the zone being read
  zone_state z_;
  float xcen_ = 0.0f, ycen_ = 0.0f; // landscape m; kept from zone to zone
  bool centre_ok_ = false;
  float ray_ = 0.0f; // airway width, m
  int lmax1_ = 0;
  int left_out_ = 0; // zones dropped for lack of room
  int pts_min_ = 1000000, pts_max_ = 0;
  long long pts_total_ = 0;
  std::string largest_;
  int line_no_ = 0; // of the line being read, from 1
  // Coordinates that do not read, and those read after a repair of their
  // separators: counted, logged, and shown in one box for the whole file.
  int bad_coords_ = 0, repaired_coords_ = 0;
  std::string first_bad_, first_repaired_; // "line L, zone Z: text"
  std::string repaired_;                    // of the last coordinate read; reused
};

void airspace_file_reader::line(std::string_view raw) {
  // Files saved by many editors begin with a byte-order mark, which would
  // hide the first class record.
  if (++line_no_ == 1 && raw.starts_with("\xEF\xBB\xBF")) raw.remove_prefix(3);
  std::string_view l = raw.substr(0, line_len);
  while (!l.empty() && (l.back() == '\r' || l.back() == '\n')) l.remove_suffix(1);
  if (const std::size_t c = l.find("*AC "); c != std::string_view::npos) l = l.substr(0, c);
  if (trim_right(l).empty() || l[0] == '*') return;
  const bool first_point_ahead = !z_.reading_points;
  if (l.size() < 2) return;
  // The record kind from its first two letters (the four-letter kinds
  // "V W=", "V X=" and "V D=" from the next two), in one switch.
  switch (record_key(l[0], l[1])) {
  case record_key('A', 'C'):
    class_record(columns(l, 4, class_text_len));
    break;
  case record_key('S', 'P'):
    if (started_) pen_record(columns(l, 4, pen_text_len), true);
    break;
  case record_key('S', 'B'):
    if (started_) pen_record(columns(l, 4, pen_text_len), false);
    break;
  case record_key('A', 'N'):
    z_.asn = fit_field(columns(l, 4), line_len);
    clean_text(z_.asn);
    if (airspace_trace_is_open()) trace_zone("READ   ", npt_ - 1);
    break;
  case record_key('A', 'Y'):
    if (started_ && first_point_ahead) type_record(columns(l, 4, limit_text_len));
    break;
  case record_key('A', 'H'):
    if (first_point_ahead) z_.ash = trim_right(columns(l, 4, limit_text_len));
    break;
  case record_key('A', 'L'):
    if (first_point_ahead) z_.asl = trim_right(columns(l, 4, limit_text_len));
    break;
  case record_key('D', 'P'):
    point_record(columns(l, 4), false, l);
    break;
  case record_key('D', 'Y'):
    point_record(columns(l, 4), true, l);
    break;
  case record_key('D', 'A'):
    if (started_) arc_by_bearings(columns(l, 4, pen_text_len), l);
    break;
  case record_key('D', 'B'):
    if (started_) arc_by_points(columns(l, 4), l);
    break;
  case record_key('D', 'C'):
    if (started_) circle(columns(l, 4), l);
    break;
  case record_key('V', ' '):
    if (l.size() < 4 || l[3] != '=') break;
    if (l[2] == 'W') {
      if (!first_point_ahead) return;
      float width = 0.0f;
      if (!read_number(columns(l, 5), width)) return skip(l, "airway width does not read");
      if (!(std::fabs(width * nautical_mile) <= max_radius)) return skip(l, "airway width out of range");
      ray_ = static_cast<float>(width * nautical_mile);
      z_.q_axe = true;
    } else if (l[2] == 'X') {
      centre_record(columns(l, 5), l);
    } else if (l[2] == 'D') {
      z_.qtrigo = columns(l, 5).find('-') == std::string_view::npos;
    }
    break;
  default:
    break;
  }
}

void airspace_file_reader::skip(std::string_view line, std::string_view why) {
  log_message_f("Airspace record skipped (" + std::string(why) + ") line " + std::to_string(line_no_) + ", zone " +
                keep_slashes(trim_right(z_.asn)) + ": " + keep_slashes(trim_right(line)));
}

void airspace_file_reader::class_record(std::string_view text) {
  const int code = get_typ(text);
  if (airspace_trace_is_open()) airspace_trace("AC " + std::string(text) + " " + std::to_string(code));
  if (!started_) {
    // Records before the first class record belong to the first zone.
    started_ = true;
    z_.ityp = code;
  } else {
    close_zone();
    start_zone(code);
  }
  // A class the table does not know ("TMZ", "RMZ") stays in the name as the
  // zone's type; a later AY replaces it.
  const std::string_view cls = trim_right(trim_left(text));
  if (code == typ_unc && cls != "UNCLASSIFIED" && !same_text(as000c.typ0[typ_unc], cls)) z_.ast = cls;
}

void airspace_file_reader::start_zone(int code) {
  z_ = zone_state{};
  z_.ityp = code;
  z_.npt_00 = npt_;
  ++nn9_;
}

void airspace_file_reader::type_record(std::string_view text) {
  z_.ast = trim_right(text);
  if (z_.ityp != typ_g && z_.ityp != typ_unc) return;
  const int code = get_typ(z_.ast);
  if (airspace_trace_is_open())
    airspace_trace("AC " + as000c.typ0[z_.ityp] + " - AY " + z_.ast + " " + std::to_string(code));
  z_.ityp = code;
  if (code != typ_unc && !trim_right(as000c.typ0[code]).empty()) z_.ast.clear();
}

void airspace_file_reader::pen_record(std::string_view text, bool pen) {
  if (pen) {
    int v[5];
    if (!read_comma_list(text, v)) return skip(text, "pen does not read: SP");
    std::copy(v, v + 5, sp_[z_.ityp]);
    if (z_.ityp == typ_gp) sp_[typ_gp][1] = 3;
  } else {
    int v[3];
    if (!read_comma_list(text, v)) return skip(text, "brush does not read: SB");
    std::copy(v, v + 3, sb_[z_.ityp]);
  }
}

// Landscape position of a coordinate text (and its latitude and longitude);
// false when it does not read or lies nowhere on the landscape's projection.
// Unreadable and repaired texts are logged and counted for the file's box.
bool airspace_file_reader::position(std::string_view text, float& x, float& y, float* lat_lon) {
  float lat = 0.0f, lon = 0.0f;
  std::string& repaired = repaired_;
  const int result = read_coord(text, lat, lon, repaired);
  std::string where, read_as; // for the log and the box only
  if (!repaired.empty() || result != coord_ok) {
    where = "line " + std::to_string(line_no_) + ", zone " + std::string(trim_right(z_.asn)) + ": ";
    read_as = trim_right(trim_left(text));
  }
  if (!repaired.empty()) {
    if (repaired_coords_++ == 0) first_repaired_ = where + read_as + " (" + repaired + ")";
    log_message_f("Airspace coordinate corrected, " + keep_slashes(where + read_as) + " read as " +
                  keep_slashes(repaired));
  }
  if (result != coord_ok) {
    if (bad_coords_++ == 0) first_bad_ = where + read_as;
    return false;
  }
  if (lat_lon) lat_lon[0] = lat, lat_lon[1] = lon;
  return latlontoxy(lat, lon, x, y) == 1 && std::isfinite(x) && std::isfinite(y);
}

void airspace_file_reader::point_record(std::string_view text, bool airway, std::string_view line) {
  float x = 0.0f, y = 0.0f;
  if (!position(text, x, y)) return skip(line, "coordinate does not read");
  if (airway) z_.q_axe = true;
  else z_.other_points = true;
  add_zone_point(x, y);
}

void airspace_file_reader::centre_record(std::string_view text, std::string_view line) {
  float x = 0.0f, y = 0.0f;
  centre_ok_ = position(text, x, y);
  if (!centre_ok_) return skip(line, "centre does not read");
  xcen_ = x;
  ycen_ = y;
}

bool airspace_file_reader::have_centre(std::string_view line) {
  if (!centre_ok_) skip(line, "no centre");
  return centre_ok_;
}

void airspace_file_reader::arc_by_bearings(std::string_view text, std::string_view line) {
  float v[3];
  if (!read_comma_list(text, v)) return skip(line, "arc does not read");
  if (!have_centre(line)) return;
  const double deg = std::numbers::pi / 180.0;
  arc(v[0] * nautical_mile, (v[1] + 90.0) * deg, (v[2] + 90.0) * deg, false);
}

void airspace_file_reader::arc_by_points(std::string_view text, std::string_view line) {
  std::string list(text), first;
  extract_comma(list, first);
  float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f, ll1[2], ll2[2];
  if (!position(first, x1, y1, ll1) || !position(list, x2, y2, ll2)) return skip(line, "arc end does not read");
  if (!have_centre(line)) return;
  const double dx1 = static_cast<double>(x1) - xcen_, dy1 = static_cast<double>(y1) - ycen_;
  const double dx2 = static_cast<double>(x2) - xcen_, dy2 = static_cast<double>(y2) - ycen_;
  // An arc that ends where it starts (within an arc-second, as the texts are
  // written) is a whole circle, not a sliver.
  constexpr double arc_second = 1.0 / 3600.0;
  const bool whole = std::fabs(ll1[0] - ll2[0]) <= arc_second && std::fabs(ll1[1] - ll2[1]) <= arc_second;
  const double t1 = std::atan2(dy1, dx1);
  if (whole) arc(std::hypot(dx1, dy1), t1, t1 + 2.0 * std::numbers::pi, true);
  else arc(std::hypot(dx1, dy1), t1, std::atan2(dy2, dx2), false);
}

void airspace_file_reader::circle(std::string_view text, std::string_view line) {
  float r = 0.0f;
  if (!read_number(text, r)) return skip(line, "radius does not read");
  if (!have_centre(line)) return;
  arc(r * nautical_mile, 0.0, 2.0 * std::numbers::pi, true);
}

// n + 1 points from angle t1 (radians, in the landscape frame) on radius r
// around the centre; a full circle ends on a copy of its first point.
void airspace_file_reader::arc(double r, double t1, double t2, bool full_circle) {
  if (!(std::fabs(r) <= max_radius)) {
    log_message_f("Airspace arc skipped: radius out of range");
    return;
  }
  double step_sign = 1.0;
  if (!full_circle) {
    if (z_.qtrigo) {
      if (t1 > t2) t2 += 2.0 * std::numbers::pi;
    } else {
      if (t2 > t1) t1 += 2.0 * std::numbers::pi;
      step_sign = -1.0;
    }
  }
  const double s = std::fabs(t1 - t2);
  if (!(s <= max_arc_span)) {
    log_message_f("Airspace arc skipped: more than two turns");
    return;
  }
  z_.other_points = true;
  const double segments = std::round(r * s / metres_per_segment);
  const double cap = static_cast<double>(pp_.size()); // more would overflow the table anyway
  const int n = static_cast<int>(std::clamp(segments, static_cast<double>(min_arc_segments), cap));
  const double d = step_sign * s / n;
  const float x0 = static_cast<float>(xcen_ + r * std::cos(t1)), y0 = static_cast<float>(ycen_ + r * std::sin(t1));
  add_zone_point(x0, y0);
  for (int k = 1; k <= n; ++k) {
    if (full_circle && k == n) {
      add_zone_point(x0, y0);
      break;
    }
    const double t = t1 + k * d;
    add_zone_point(static_cast<float>(xcen_ + r * std::cos(t)), static_cast<float>(ycen_ + r * std::sin(t)));
  }
}

void airspace_file_reader::add_zone_point(float x, float y) {
  z_.reading_points = true;
  if (!z_.overflow && add_point(x, y, npt_, pp_, npt_ == z_.npt_00) != point_result::table_full) return;
  z_.overflow = true;
  z_.lost[0] = std::min(z_.lost[0], x), z_.lost[1] = std::max(z_.lost[1], x);
  z_.lost[2] = std::min(z_.lost[2], y), z_.lost[3] = std::max(z_.lost[3], y);
}

// An airway of two points becomes the rectangle of its width around them.
void airspace_file_reader::widen_airway() {
  const int i1 = z_.npt_00, count = npt_ - i1;
  const float ray = ray_;
  ray_ = 0.0f;
  if (z_.overflow || !z_.reading_points) return;
  char why[96];
  std::snprintf(why, sizeof why, "Airway of record %d not widened: %d points%s%s", nn9_, count,
                z_.other_points ? ", not all DY" : "", ray > 0.0f ? "" : ", no width");
  if (count != 2 || z_.other_points || !(ray > 0.0f)) {
    log_message_f(why);
    return;
  }
  const float x1 = pp_[i1][0], y1 = pp_[i1][1], x2 = pp_[i1 + 1][0], y2 = pp_[i1 + 1][1];
  float a = 0.0f, b = 0.0f, c = 0.0f;
  droite_perp(x1, y1, x2, y2, a, b, c);
  const float h = ray / 2.0f, nx = h * b, ny = -h * a;
  pp_[i1][0] = x1 + nx;
  pp_[i1][1] = y1 + ny;
  pp_[i1 + 1][0] = x2 + nx;
  pp_[i1 + 1][1] = y2 + ny;
  if (store_point(x2 - nx, y2 - ny, npt_, pp_) != point_result::stored ||
      store_point(x1 - nx, y1 - ny, npt_, pp_) != point_result::stored)
    z_.overflow = true;
  if (airspace_trace_is_open()) {
    char line[200];
    std::snprintf(line, sizeof line, "%d %d %g / %g %g %g %g / %g %g %g", i1, i1 + 1, ray, x1, y1, x2, y2, a, b, c);
    airspace_trace(line);
  }
}

// Whether a zone that found no room for all its points would have touched
// the work rectangle, judged on the points stored and the box of the rest.
bool airspace_file_reader::overflowing_zone_touches() {
  if (in_map(z_.npt_00, npt_ - 1, pp_)) return true;
  float b[4] = {z_.lost[0], z_.lost[1], z_.lost[2], z_.lost[3]};
  for (int i = z_.npt_00; i < npt_; ++i) {
    b[0] = std::min(b[0], pp_[i][0]), b[1] = std::max(b[1], pp_[i][0]);
    b[2] = std::min(b[2], pp_[i][1]), b[3] = std::max(b[3], pp_[i][1]);
  }
  return box_touches_work_rectangle(b[0], b[1], b[2], b[3]);
}

bool airspace_file_reader::disabled(int record) const {
  return record >= 0 && record <= cmaxdisabledairspaceblockscount && rd_fpl_5.qas_disa[record];
}

void airspace_file_reader::trace_zone(const char* what, int last) const {
  char line[160];
  std::snprintf(line, sizeof line, "%s%d %d %d %d %d %d", what, nn9_, kept_ + 1, z_.ityp, z_.npt_00, last, npt_);
  airspace_trace(line);
}

void airspace_file_reader::close_zone() {
  if (z_.q_axe) widen_airway();
  if (z_.reading_points && !z_.overflow && !check_close(z_.npt_00, npt_, pp_)) z_.overflow = true;
  const int last = npt_ - 1;
  const int count = npt_ - z_.npt_00;
  if (z_.reading_points) {
    pts_min_ = std::min(pts_min_, count);
    if (count > pts_max_) pts_max_ = count, largest_ = z_.asn;
    pts_total_ += count;
  }
  if (airspace_trace_is_open()) {
    char line[300];
    std::snprintf(line, sizeof line, "%d %s %d", kept_, z_.asn.c_str(), count);
    airspace_trace(line);
  }
  if (count < 2)
    log_message_f("Airspace zone " + keep_slashes(trim_right(z_.asn)) + " (line " + std::to_string(line_no_) +
                  ") dropped: " + std::to_string(std::max(count, 0)) + (count == 1 ? " point" : " points"));
  bool keep = z_.reading_points && !disabled(nn9_);
  if (keep && z_.overflow) {
    if (overflowing_zone_touches()) ++left_out_;
    keep = false;
  }
  keep = keep && in_map(z_.npt_00, last, pp_);
  if (keep && kept_ >= maxzon_) {
    ++left_out_;
    keep = false;
  }
  if (airspace_trace_is_open()) trace_zone(keep ? "KEEP   " : "REMOVE ", last);
  if (!keep) {
    npt_ = z_.npt_00;
    return;
  }
  zon_[kept_][0] = z_.ityp;
  zon_[kept_][1] = z_.npt_00;
  zon_[kept_][2] = last;
  std::string assn;
  float floor_h = 0.0f, ceiling_h = alt_unlimited;
  limits(floor_h, ceiling_h);
  build_name(z_.asn, assn, z_.ast, z_.asl, floor_h, z_.ash, ceiling_h, z_.ityp);
  copy_as1(kept_, zon_, pp_, z_.asn, floor_h, ceiling_h);
  lmax1_ = std::max(lmax1_, static_cast<int>(z_.asn.size()));
  add_as_name(kept_, z_.asn, assn);
  ++kept_;
}

// The zone's floor and ceiling, each decoded once. A floor that is missing
// or does not read ("AL NOTAM") is the surface: the zone must stay one that
// can be entered and warned about. A ceiling that is missing or does not
// read is unlimited.
void airspace_file_reader::limits(float& floor_h, float& ceiling_h) const {
  const std::string name = keep_slashes(trim_right(z_.asn));
  floor_h = 0.0f;
  ceiling_h = alt_unlimited;
  if (trim_right(z_.asl).empty()) log_message_f("Airspace zone " + name + ": no floor, taken as the surface");
  else if (!read_alt_as(z_.asl, floor_h))
    log_message_f("Airspace zone " + name + ": floor \"" + keep_slashes(z_.asl) + "\" does not read, taken as the surface");
  if (trim_right(z_.ash).empty()) log_message_f("Airspace zone " + name + ": no ceiling, taken as unlimited");
  else if (!read_alt_as(z_.ash, ceiling_h))
    log_message_f("Airspace zone " + name + ": ceiling \"" + keep_slashes(z_.ash) + "\" does not read, taken as unlimited");
}

void airspace_file_reader::end_of_file() {
  if (started_) close_zone();
  else npt_ = 0; // points without any class record make no zone
}

void airspace_file_reader::summary() const {
  const double mean = static_cast<double>(pts_total_) / (nn9_ + 1);
  std::printf("MIN MAX MOY %d %d %g %s\n", pts_total_ > 0 ? pts_min_ : 0, pts_max_, mean,
              escape_controls(largest_).c_str());
  std::printf("NZON,LMAX,NPT %d %d %d\n", kept_, lmax1_, npt_);
}

// One box for the whole file: the coordinates that do not read (their count
// and the first), else those read after a repair; every one is in the log.
void airspace_file_reader::report_coordinates(const std::string& file) const {
  const bool fr = cmndta001.qfr;
  std::string msg = keep_slashes(file) + "/";
  int status = s_error;
  if (bad_coords_ > 0) {
    msg += std::to_string(bad_coords_) +
           (fr ? " coordonn\xE9" "es illisibles, ignor\xE9" "es ; la premi\xE8re :/" : " coordinates do not read and are left out; the first:/") +
           keep_slashes(first_bad_);
  } else if (repaired_coords_ > 0 && !quendbg00.qdis_wrn) {
    status = s_warning;
    msg += std::to_string(repaired_coords_) +
           (fr ? " coordonn\xE9" "es corrig\xE9" "es ; la premi\xE8re :/" : " coordinates corrected; the first:/") +
           keep_slashes(first_repaired_);
  } else {
    return;
  }
  error_message_qzk(status, "Airspace", msg, cmndta001.qline);
}

void report_incomplete(int left_out, std::size_t maxzon, std::size_t maxpts) {
  char msg[400];
  if (cmndta001.qfr)
    std::snprintf(msg, sizeof msg,
                  "Nombre de zones ou de points d'espace a\xE9rien sup\xE9rieur au maximum (%zu zones, %zu "
                  "points) :/%d zones ignor\xE9" "es, l'espace a\xE9rien est incomplet",
                  maxzon, maxpts, left_out);
  else
    std::snprintf(msg, sizeof msg,
                  "Number of airspace zones or points greater than the maximum (%zu zones, %zu points):/"
                  "%d zones left out, the airspace is incomplete",
                  maxzon, maxpts, left_out);
  int status = s_warning;
  error_message_qzk(status, read_title, msg, cmndta001.qline);
}

void report_open_error(const std::string& path) {
  int status = s_error;
  const std::string msg = keep_slashes(path) + (cmndta001.qfr ? "/Fichier d'espace a\xE9rien : ouverture impossible"
                                                : "/Airspace file : error opening");
  error_message_qzk(status, read_title, msg, cmndta001.qline);
}

} // namespace

bool read_airspace(int nav, int (&sp)[20][5], int (&sb)[20][3], int& nbzon, std::span<int[3]> zon,
                   std::span<float[2]> pp) {
  const std::size_t maxzon = std::min<std::size_t>(zon.size(), mxzon);
  std::printf("MAXZON,MXZON,MAXPTS %zu %d %zu\n", maxzon, mxzon, pp.size());
  as0003.qchk_posas = false;
  const std::string aspfile(trim_right(as000c.aspfile));
  std::printf("AIRSPACE : %zu %s\n", aspfile.size(), escape_controls(aspfile).c_str());
  if (as0003.qwriteas && nav == duplicate_review && !aspfile.empty()) write_airspace_copy(aspfile);
  const bool skip_file = aspfile.empty() && as0001.nb_zon == 0;
  wait_until_no_reach_run("Airspace load"); // a reach run reads the zones in place
  release_airspace_mod();
  const float ttt_0 = elapsed_time();
  airspace_file_reader reader(sp, sb, zon, pp);

  if (!skip_file) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(platform::host_path(aspfile).c_str(), "rb"),
                                                       &std::fclose);
    if (!in) {
      report_open_error(aspfile);
      nbzon = 0;
      return false;
    }
    if (!utm001.initialized) {
      log_message_f("Airspace file not read: no landscape projection");
    } else {
      if (quendbg00.qdbg_l_0) airspace_trace_open(aspfile);
      block_line_reader lines(in.get(), line_len);
      std::string_view line;
      while (lines.next(line)) reader.line(line);
      reader.end_of_file();
      reader.summary();
      reader.report_coordinates(aspfile);
    }
  }

  int kept = reader.kept();
  int left_out = reader.left_out();
  std::printf("NAV %d %d\n", nav, rd_fpl_0.nb_pz);
  if (nav == 1 && rd_fpl_0.nb_pz > 0) left_out += convert_pz(kept, zon, pp, reader.npt(), reader.lmax1());
  std::printf("AIRSPACE : %d %d %g\n", reader.records(), kept, elapsed_time() - ttt_0);
  if (left_out > 0) report_incomplete(left_out, maxzon, pp.size());
  if (kept == 0) {
    nbzon = 0;
    release_airspace_mod();
    airspace_trace_close();
    return false;
  }
  if (!copy_to_local(nbzon, zon, pp, reader.npt(), kept, reader.lmax1())) return false;
  if (nav == 1 && nbzon > 0 && !airspace_grid(nbzon)) {
    // Without its index the airspace cannot be tested: none is kept.
    nbzon = 0;
    release_airspace_mod();
    return false;
  }
  return nbzon > 0;
}
