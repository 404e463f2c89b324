#include "simulator/waypoints.h"

#include "support/bounded_line.h"

#include "platform/fs/host_path.h"
#include "simulator/coord_text.h"
#include "simulator/rounding.h"
#include "support/fortran_format.h"
#include "support/log.h"
#include "support/messages.h"
#include "support/program_state.h"
#include "support/text.h"
#include "support/units.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>

rd_cup_0_t rd_cup_0;
rd_cup_1_t rd_cup_1;
rd_cup_2_t rd_cup_2;

namespace {

constexpr std::size_t line_len = 1024;
constexpr std::size_t field_len = 64;
constexpr std::size_t desc_field_len = 512;
constexpr std::size_t code_field_len = 20;
constexpr std::size_t task_desc_len = 256;
constexpr std::size_t landing_code_len = 32;
constexpr const char* task_marker = "----Related Tasks----";

// Lines as the files hold them, either line end, cut to the line length.
bool next_line(std::istream& in, std::string& line) { return read_bounded_line(in, line, line_len); }

void report(std::string_view tit, const std::string& msg, bool qline, bool qsilent) {
  if (!qsilent) {
    int st = s_error;
    error_message_tit(st, tit, msg, qline);
  }
  log_message_f(msg);
}

// The next field of a line, quotes removed, cut to len characters.
std::string next_field(std::string& rest, std::size_t len) {
  std::string item;
  extract_comma(rest, item);
  remove_quotes(item);
  if (item.size() > len) item.resize(len);
  return item;
}

int difficulty_of(std::string code) {
  majusc(code);
  struct entry {
    const char* code;
    int dif;
  };
  static const entry table[] = {{"A", 0},  {"AERODROME", 0}, {"TERRAIN", 0}, {"VELISURFACE", 0},
                                {"F", 1},  {"E", 1},         {"LA", 1},      {"ZA", 1},
                                {"FACILE", 1}, {"M", 2},     {"NORMAL", 2},  {"D", 3},
                                {"DIFFICILE", 3}, {"TD", 4}, {"VD", 4},      {"TRES_DIFFICILE", 4}};
  for (const entry& e : table)
    if (code == e.code) return e.dif;
  return 0;
}

// Difficulty from a description ending in "{code}"; 0 without a code.
int landing_difficulty(std::string_view dsc) {
  dsc = trim_right(dsc);
  if (dsc.empty() || dsc.back() != '}') return 0;
  const std::size_t open = dsc.rfind('{');
  if (open == std::string_view::npos || open + 2 > dsc.size() - 1) return 0;
  return difficulty_of(std::string(dsc.substr(open + 1, dsc.size() - open - 2).substr(0, landing_code_len)));
}

int read_real(std::string_view text, float& v) { return read_free(text, v); }

bool landable(int sty) { return sty >= cup_first_landable_style && sty <= cup_last_landable_style; }

// An optional value: blank gives unknown quietly; unreadable gives unknown
// and a report.
template <class Reader>
float optional_value(const std::string& text, Reader read, const std::string& where, const char* label,
                     bool qline, bool qsilent) {
  if (trim_right(text).empty()) return cup_value_unknown;
  float v = 0.0f;
  if (read(text, v) == 0) return v;
  report("read_cup", where + label + keep_slashes(text) + "\nValue ignored", qline, qsilent);
  return cup_value_unknown;
}

struct cup_waypoint {
  std::string name, code, dsc;
  float lat = 0, lon = 0, elev = 0, rwd = 0, rwl = 0, frq = 0;
  int sty = 0;
};

// One waypoint line; false when a field that must read does not.
bool parse_waypoint(std::string rest, bool rwwidth, std::string_view fnam, bool qline, bool qsilent,
                    cup_waypoint& w) {
  w.name = next_field(rest, field_len);
  w.code = next_field(rest, field_len).substr(0, code_field_len);
  next_field(rest, field_len); // country
  const std::string where = keep_slashes(trim_right(fnam)) + "\n" + keep_slashes(trim_right(w.name));
  auto refuse = [&](const char* label, const std::string& text) {
    report("read_cup", where + label + keep_slashes(text) + "\nLine ignored", qline, qsilent);
    return false;
  };
  const std::string lat = next_field(rest, field_len);
  w.lat = decode_lat_cu(lat);
  if (w.lat == cu_unread) return refuse(" Latitude : ", lat);
  const std::string lon = next_field(rest, field_len);
  w.lon = decode_lon_cu(lon);
  if (w.lon == cu_unread) return refuse(" Longitude : ", lon);
  const std::string elev = next_field(rest, field_len);
  if (convert_length(elev, w.elev) != 0) return refuse(" Elevation : ", elev);
  const std::string sty = next_field(rest, field_len);
  if (read_free(sty, w.sty) != 0) return refuse(" Style : ", sty);
  w.rwd = optional_value(next_field(rest, field_len), read_real, where, " Runway direction : ", qline,
                         qsilent);
  w.rwl = optional_value(next_field(rest, field_len), convert_length, where, " Runway length : ", qline,
                         qsilent);
  if (rwwidth) next_field(rest, field_len);
  w.frq = optional_value(next_field(rest, field_len), convert_length, where, " Frequency : ", qline, qsilent);
  w.dsc = next_field(rest, desc_field_len);
  return true;
}

void store(const cup_waypoint& w, int style, int i, waypoint_arrays& wp) {
  wp.wp_name[i] = w.name.substr(0, wp.name_len);
  wp.wp_cod[i] = w.code.substr(0, wp.code_len);
  wp.wp_dsc[i] = w.dsc.substr(0, wp.desc_len);
  wp.lat[i] = w.lat;
  wp.lon[i] = w.lon;
  wp.elev[i] = nint(w.elev);
  wp.sty[i] = style;
  wp.rwd[i] = w.rwd;
  wp.rwl[i] = w.rwl;
  wp.frq[i] = w.frq;
}

} // namespace

void read_cup(std::string_view fnam, int maxapt, waypoint_arrays& wp, int& nb_wp, bool qlnd, bool qline,
              bool qsilent, int& ios) {
  ios = 0;
  nb_wp = 0;
  errno = 0;
  std::ifstream in(platform::host_path(fnam), std::ios::binary);
  if (!in) {
    ios = errno ? errno : ENOENT;
    std::printf("%d %s cannot be opened\n", ios, std::string(trim_right(fnam)).c_str());
    return;
  }
  const int cap = std::min(maxapt, wp.capacity());
  std::string line;
  if (!next_line(in, line)) return;
  const bool rwwidth = line.find("rwwidth") != std::string::npos;
  int nb = 0;
  while (next_line(in, line)) {
    if (line.starts_with("\"version=\"")) continue;
    if (line.find(task_marker) != std::string::npos) {
      nb_wp = nb;
      if (!qlnd) read_cup_task(in, fnam, nb, wp, qsilent, ios);
      return;
    }
    if (line.find(',') == std::string::npos) continue;
    cup_waypoint w;
    if (!parse_waypoint(line, rwwidth, fnam, qline, qsilent, w)) continue;
    if (qlnd && !landable(w.sty)) continue;
    if (nb >= cap) {
      report("read_cup", keep_slashes(trim_right(fnam)) + "\nMax number of waypoints reached: " +
                             std::to_string(maxapt), qline, qsilent);
      break;
    }
    ++nb;
    store(w, qlnd ? w.sty + 1000 * landing_difficulty(w.dsc) : w.sty, nb, wp);
  }
  nb_wp = nb;
  if (in.bad()) ios = EIO;
}

int rech_cup(std::string_view bbb, int nb_wp, const std::vector<std::string>& wp_name) {
  const std::string_view name = trim_right(bbb);
  const int n = std::min(nb_wp, static_cast<int>(wp_name.size()) - 1);
  for (int i = 1; i <= n; ++i)
    if (trim_right(wp_name[static_cast<std::size_t>(i)]) == name) return i;
  return 0;
}

namespace {

// The task line: the description, then the point names from point 0 on.
void read_task_points(const std::string& line, std::string_view fnam, int nb_wp, const waypoint_arrays& wp,
                      bool qsilent) {
  rd_cup_1_t& t = rd_cup_1;
  std::string rest = line;
  rd_cup_2.cupdesc = next_field(rest, task_desc_len);
  int i = -1;
  for (;;) {
    const std::string name = next_field(rest, field_len);
    if (name.empty()) break;
    if (i == max_cup_task_point) {
      log_message_f(keep_slashes(trim_right(fnam)) + ": more than " + std::to_string(max_cup_task_point + 1) +
                    " task points, the rest ignored");
      break;
    }
    ++i;
    rd_cup_2.cupnam[i] = name;
    if (name == "???") continue;
    const int k = rech_cup(name, nb_wp, wp.wp_name);
    if (k == 0) {
      report("read_cup_task", keep_slashes(trim_right(fnam)) + "\nWaypoint not found: " + keep_slashes(name),
             cmndta001.qline, qsilent);
      break;
    }
    t.cuplat[i] = wp.lat[k];
    t.cuplon[i] = wp.lon[k];
    t.cupalt[i] = static_cast<float>(wp.elev[k]);
    t.cupsty[i] = wp.sty[k];
  }
  rd_cup_0.nb_cup = i;
}

// One option line: ObsZone=n selects point n + 1, later items of the line
// set its radii, angles, line flag and maximum altitude.
void read_task_options(const std::string& line, std::string_view fnam, bool qsilent, int& sel, int& ios) {
  rd_cup_1_t& t = rd_cup_1;
  std::string rest = line, item, key, val;
  while (!trim_right(rest).empty()) {
    extract_comma(rest, item);
    extract_key_val(item, key, val);
    if (key == "Options") return;
    if (key == "ObsZone") {
      int v = -2;
      const bool read = read_free(val, v) == 0;
      sel = read && v >= -1 && v <= max_cup_task_point ? v + 1 : 0;
      continue;
    }
    if (sel <= 0 || sel > rd_cup_0.nb_cup) {
      report("read_cup_task", keep_slashes(trim_right(fnam)) + "\nObsZone undefined " + keep_slashes(key),
             cmndta001.qline, qsilent);
      return;
    }
    float v = 0.0f;
    if (key == "R1" || key == "R2") {
      ios = convert_length(val, v);
      if (ios == 0) t.cuprad[sel][key == "R1" ? 1 : 2] = v;
    } else if (key == "A1" || key == "A2") {
      if (read_free(val, v) == 0) t.cupang[sel][key == "A1" ? 1 : 2] = v;
    } else if (key == "Line") {
      t.cupline[sel] = is_true(val);
    } else if (key == "MaxAlt") {
      const int st = convert_length(val, v);
      std::printf("MaxAlt %g\n", v);
      if (st == 0) t.cupmxa[sel] = v;
    }
  }
}

} // namespace

void read_cup_task(std::istream& in, std::string_view fnam, int nb_wp, const waypoint_arrays& wp, bool qsilent,
                   int& ios) {
  rd_cup_1_t& t = rd_cup_1;
  t.cupline.fill(false);
  for (auto* a : {&t.cuprad, &t.cupang})
    for (auto& p : *a) p.fill(0.0f);
  t.cuplat.fill(0.0f);
  t.cuplon.fill(0.0f);
  t.cupalt.fill(0.0f);
  ios = 0;
  rd_cup_0.nb_cup = -1;
  std::string line;
  if (!next_line(in, line)) return;
  read_task_points(line, fnam, nb_wp, wp, qsilent);
  int sel = 0;
  while (next_line(in, line)) {
    if (!line.empty() && (line[0] == '"' || line[0] == ',')) break;
    read_task_options(line, fnam, qsilent, sel, ios);
  }
  std::printf("read_cup_task nb_cup %d selected %d\n", rd_cup_0.nb_cup, sel);
  for (int i = 0; i <= rd_cup_0.nb_cup; ++i)
    std::printf("%d %g %g %g %g %g\n", i, t.cupang[i][1], t.cupang[i][2], t.cuprad[i][1], t.cuprad[i][2],
                t.cupmxa[i]);
}
