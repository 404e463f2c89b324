/*
 * Reads a waypoint file into the caller's arrays and, after the related-tasks marker, one task
 * into the three global task records. read_cup learns from the header whether a runway-width
 * column is present. It turns each data line into a cup_waypoint through next_field and
 * parse_waypoint, and store writes it at entries 1..nb. At the marker, read_cup closes its report
 * and, unless only landable points are wanted, hands the stream to read_cup_task. That reads the
 * task-point line, resolving names with rech_cup against the entries just stored, then option
 * lines. Each file's problems go through one problem_report: each is logged, and one box is shown
 * at the end.
 */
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

// The task records; read_cup_task and its helpers overwrite them with each task read.
rd_cup_0_t rd_cup_0;
rd_cup_1_t rd_cup_1;
rd_cup_2_t rd_cup_2;

namespace {

// Longer lines are cut, so anything past this length on a line is lost.
constexpr std::size_t line_len = 1024;
constexpr std::size_t field_len = 64;
// The description is the last field and may hold commas inside quotes, so it gets a larger limit
// than the other fields.
constexpr std::size_t desc_field_len = 512;
constexpr std::size_t code_field_len = 20;
constexpr std::size_t task_desc_len = 256;
constexpr std::size_t landing_code_len = 32;
// Searched anywhere in a line, not only at its start.
constexpr const char* task_marker = "----Related Tasks----";

// Lines as the files hold them, either line end, cut to the line length.
bool next_line(std::istream& in, std::string& line) { return read_bounded_line(in, line, line_len); }

// A single message, shown at once unless qsilent and always logged; used for the capacity message,
// after which reading stops.
void report(std::string_view tit, const std::string& msg, bool qline, bool qsilent) {
  if (!qsilent) {
    int st = s_error;
    error_message_tit(st, tit, msg, qline);
  }
  log_plain_f(msg); // begins with the file name
}

// The problems of one file: each one logged, and one box at the end with the
// first of them and their count, so that a foreign file cannot open a box
// per line.
class problem_report {
public:
  problem_report(std::string_view title, bool qline, bool qsilent) : title_(title), qline_(qline), qsilent_(qsilent) {}

  void add(const std::string& msg) {
    log_plain_f(msg); // begins with the file name
    // Only the first problem is kept for the box; the rest are counted.
    if (count_++ == 0) first_ = msg;
  }

  // Example: three problems show the first message, then "3 lines or values ignored in this
  // file…".
  void show() const {
    if (qsilent_ || count_ == 0) return;
    std::string text = first_;
    if (count_ > 1) {
      text += '\n';
      text += std::to_string(count_);
      text += " lines or values ignored in this file, all listed in the log";
    }
    int st = s_error;
    error_message_tit(st, title_, text, qline_);
  }

private:
  std::string title_, first_;
  bool qline_, qsilent_;
  int count_ = 0;
};

// A quoted field ends at a quote followed by a comma or by the end of the
// line (blanks may come between), so that a quote inside it, an inch mark,
// stays part of the text; a doubled quote stands for one. `start` is the
// opening quote; `next` receives where the rest of the line begins.
std::string quoted_field(std::string_view line, std::size_t start, std::size_t& next) {
  // Trace: for `"Pic 6" top",1234` the quote after `6` is followed by `t`, so it is skipped. The
  // quote after `top` is followed by a comma, so it closes the field: inside becomes `Pic 6" top`
  // and next points at `1234`.
  std::size_t close = std::string_view::npos;
  next = std::string_view::npos;
  for (std::size_t q = line.find('"', start + 1); q != std::string_view::npos; q = line.find('"', q + 1)) {
    const std::size_t after = line.find_first_not_of(" \t", q + 1);
    if (after == std::string_view::npos || line[after] == ',') {
      close = q;
      if (after != std::string_view::npos) next = after + 1;
      break;
    }
  }
  // With no closing quote, the field runs to the line's end, trailing blanks trimmed, and next
  // stays npos, so the caller's rest becomes empty.
  const std::string_view inside =
      close == std::string_view::npos ? trim_right(line.substr(start + 1)) : line.substr(start + 1, close - start - 1);
  std::string item;
  for (std::size_t i = 0; i < inside.size(); ++i) {
    item += inside[i];
    // A doubled quote collapses to one: `a""b` gives `a"b`.
    if (inside[i] == '"' && i + 1 < inside.size() && inside[i + 1] == '"') ++i;
  }
  return item;
}

// The next field of a line, quotes removed, cut to len characters.
std::string next_field(std::string& rest, std::size_t len) {
  const std::string_view line = rest;
  // Only leading spaces are skipped here; tabs stay part of an unquoted field.
  const std::size_t start = line.find_first_not_of(' ');
  std::string item;
  std::size_t next = std::string_view::npos;
  if (start != std::string_view::npos && line[start] == '"') {
    item = quoted_field(line, start, next);
  } else if (start != std::string_view::npos) {
    // An unquoted field runs to the next comma, trailing blanks trimmed.
    const std::size_t comma = line.find(',', start);
    item = std::string(trim_right(line.substr(start, comma == std::string_view::npos ? line.size() : comma - start)));
    if (comma != std::string_view::npos) next = comma + 1;
    remove_quotes(item); // single quotes
  }
  // rest is replaced only after item is built, because line views rest's buffer. Without a
  // following comma rest becomes empty, so every later field reads as empty.
  rest = next == std::string_view::npos ? std::string() : rest.substr(next);
  // The cut applies after quotes are removed.
  if (item.size() > len) item.resize(len);
  return item;
}

// Upper-case form of a text, for keys the files write in any case.
std::string upper(std::string_view text) {
  std::string u(text);
  majusc(u);
  return u;
}

// Upper-cases the code and looks it up; an unknown code gives 0, the same as an aerodrome.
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
  // At least one character must lie between the braces. For "{M}", open is 0 and size 3, so 2 > 2
  // is false and "M" is read; "{}" gives 0. Example: "field {td}" gives "td", then TD, then 4.
  if (open == std::string_view::npos || open + 2 > dsc.size() - 1) return 0;
  return difficulty_of(std::string(dsc.substr(open + 1, dsc.size() - open - 2).substr(0, landing_code_len)));
}

// A plain function of the same shape as convert_length, so either can be passed as
// optional_value's reader.
int read_real(std::string_view text, float& v) { return read_free(text, v); }

// Styles 2 to 5 inclusive.
bool landable(int sty) { return sty >= cup_first_landable_style && sty <= cup_last_landable_style; }

// An optional value: blank gives unknown quietly; unreadable gives unknown
// and a report.
template <class Reader>
float optional_value(const std::string& text, Reader read, const std::string& where, const char* label,
                     problem_report& problems) {
  if (trim_right(text).empty()) return cup_value_unknown;
  float v = 0.0f;
  if (read(text, v) == 0) return v;
  // Only the value is dropped; the waypoint line is kept.
  problems.add(where + label + keep_slashes(text) + "\nValue ignored");
  return cup_value_unknown;
}

// One parsed line before storing; has_elev is false when the elevation field was blank, and elev
// then stays 0.
struct cup_waypoint {
  std::string name, code, dsc;
  float lat = 0, lon = 0, elev = 0, rwd = 0, rwl = 0, frq = 0;
  bool has_elev = true;
  int sty = 0;
};

// One waypoint line; false when a field that must read does not.
bool parse_waypoint(std::string rest, bool rwwidth, std::string_view fnam, problem_report& problems,
                    cup_waypoint& w) {
  w.name = next_field(rest, field_len);
  // The code is cut to 64 characters, then to 20.
  w.code = next_field(rest, field_len).substr(0, code_field_len);
  // The country is read only to advance past it.
  next_field(rest, field_len); // country
  // Built once the name is known, so each message begins with the file and waypoint names.
  const std::string where = keep_slashes(trim_right(fnam)) + "\n" + keep_slashes(trim_right(w.name));
  auto refuse = [&](const char* label, const std::string& text) {
    problems.add(where + label + keep_slashes(text) + "\nLine ignored");
    return false;
  };
  const std::string lat = next_field(rest, field_len);
  w.lat = decode_lat_cu(lat);
  // An unreadable coordinate refuses the whole line.
  if (w.lat == cu_unread) return refuse(" Latitude : ", lat);
  const std::string lon = next_field(rest, field_len);
  w.lon = decode_lon_cu(lon);
  if (w.lon == cu_unread) return refuse(" Longitude : ", lon);
  const std::string elev = next_field(rest, field_len);
  // A blank elevation is not an error; only a non-blank, unreadable one refuses the line.
  w.has_elev = !trim_right(elev).empty(); // without one, the terrain's is used
  if (w.has_elev && convert_length(elev, w.elev) != 0) return refuse(" Elevation : ", elev);
  const std::string sty = next_field(rest, field_len);
  // The style must read; the runway and frequency fields that follow may be blank or bad without
  // losing the line.
  if (read_free(sty, w.sty) != 0) return refuse(" Style : ", sty);
  w.rwd = optional_value(next_field(rest, field_len), read_real, where, " Runway direction : ", problems);
  w.rwl = optional_value(next_field(rest, field_len), convert_length, where, " Runway length : ", problems);
  // The width column exists only when the header named it; it is read and dropped.
  if (rwwidth) next_field(rest, field_len);
  w.frq = optional_value(next_field(rest, field_len), convert_length, where, " Frequency : ", problems);
  w.dsc = next_field(rest, desc_field_len);
  return true;
}

// Each text is cut to the arrays' lengths; a missing elevation is stored as cup_elevation_unknown,
// others are rounded with nint.
void store(const cup_waypoint& w, int style, int i, waypoint_arrays& wp) {
  wp.wp_name[i] = w.name.substr(0, wp.name_len);
  wp.wp_cod[i] = w.code.substr(0, wp.code_len);
  wp.wp_dsc[i] = w.dsc.substr(0, wp.desc_len);
  wp.lat[i] = w.lat;
  wp.lon[i] = w.lon;
  wp.elev[i] = w.has_elev ? nint(w.elev) : cup_elevation_unknown;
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
  // Opened in binary so that next_line handles either line end itself.
  std::ifstream in(platform::host_path(fnam), std::ios::binary);
  if (!in) {
    // errno may be 0 after a failed open; ENOENT makes such a failure still give a nonzero ios.
    ios = errno ? errno : ENOENT;
    std::printf("%d %s cannot be opened\n", ios, escape_controls(trim_right(fnam)).c_str());
    return;
  }
  // nb never exceeds the smaller of maxapt and the arrays' capacity.
  const int cap = std::min(maxapt, wp.capacity());
  std::string line;
  // An empty file returns with nb_wp and ios both 0 and no box.
  if (!next_line(in, line)) return;
  // Only whether the header names rwwidth matters, in any case, not where it names it.
  const bool rwwidth = upper(line).find("RWWIDTH") != std::string::npos;
  problem_report problems("read_cup", qline, qsilent);
  int nb = 0, without_elev = 0;
  std::string first_without_elev;
  // Called on both exits, the marker and the end of the file, so the count, the box and the
  // elevation summary each happen once.
  auto finish = [&] {
    nb_wp = nb;
    problems.show();
    if (without_elev > 0)
      log_plain_f(keep_slashes(trim_right(fnam)) + ": " + std::to_string(without_elev) +
                    " waypoint(s) without elevation, the terrain's is used (first: " +
                    keep_slashes(first_without_elev) + ")");
  };
  while (next_line(in, line)) {
    if (line.starts_with("\"version=\"")) continue;
    if (line.find(task_marker) != std::string::npos) {
      finish();
      // nb is passed as the waypoint count, so task names resolve only against waypoints stored
      // from this file.
      if (!qlnd) read_cup_task(in, fnam, nb, wp, qsilent, ios);
      return;
    }
    // Lines without a comma, such as blank ones, are skipped without a report.
    if (line.find(',') == std::string::npos) continue;
    cup_waypoint w;
    if (!parse_waypoint(line, rwwidth, fnam, problems, w)) continue;
    // The filter comes after parsing, so bad lines are reported even for non-landable points.
    if (qlnd && !landable(w.sty)) continue;
    // Checked after filtering, so only kept waypoints count; the message names maxapt even when
    // the arrays were the smaller limit.
    if (nb >= cap) {
      report("read_cup", keep_slashes(trim_right(fnam)) + "\nMax number of waypoints reached: " +
                             std::to_string(maxapt), qline, qsilent);
      break;
    }
    // Raised before storing: waypoints occupy entries 1..nb and entry 0 is not written.
    ++nb;
    if (!w.has_elev && without_elev++ == 0) first_without_elev = std::string(trim_right(w.name));
    // Example: style 3 with a description ending "{D}" is stored as 3 + 1000 × 3 = 3003.
    store(w, qlnd ? w.sty + 1000 * landing_difficulty(w.dsc) : w.sty, nb, wp);
  }
  finish();
  // Checked only on the end-of-file path; the waypoints read so far stay counted in nb_wp.
  if (in.bad()) ios = EIO;
}

// Exact, case-sensitive comparison after trimming trailing blanks on both sides; the first match
// wins among duplicates. n is held below the vector's size so the index never leaves it; nb_wp of
// 0 or less gives 0.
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
                      problem_report& problems) {
  rd_cup_1_t& t = rd_cup_1;
  std::string rest = line;
  rd_cup_2.cupdesc = next_field(rest, task_desc_len);
  // i is the index of the last point stored, so nb_cup ends at -1 when the line holds no names.
  int i = -1;
  for (;;) {
    const std::string name = next_field(rest, field_len);
    // An empty field, including one between two commas, ends the list.
    if (name.empty()) break;
    // i equal to 30 means points 0..30 are already stored.
    if (i == max_cup_task_point) {
      log_plain_f(keep_slashes(trim_right(fnam)) + ": more than " + std::to_string(max_cup_task_point + 1) +
                    " task points, the rest ignored");
      break;
    }
    ++i;
    rd_cup_2.cupnam[i] = name;
    if (name == "???") continue;
    const int k = rech_cup(name, nb_wp, wp.wp_name);
    if (k == 0) {
      problems.add(keep_slashes(trim_right(fnam)) + "\nWaypoint not found: " + keep_slashes(name));
      // i has already advanced, so nb_cup counts this unresolved point and the list ends here.
      break;
    }
    t.cuplat[i] = wp.lat[k];
    t.cuplon[i] = wp.lon[k];
    // An unknown elevation arrives here as -9999.
    t.cupalt[i] = static_cast<float>(wp.elev[k]);
    t.cupsty[i] = wp.sty[k];
  }
  rd_cup_0.nb_cup = i;
}

// One option line: ObsZone=n selects point n + 1, later items of the line
// set its radii, angles, line flag and maximum altitude. Keys in any case.
void read_task_options(const std::string& line, std::string_view fnam, problem_report& problems, int& sel,
                       int& ios) {
  // sel is passed in by reference, so an ObsZone on one line also selects the point for the option
  // lines after it.
  rd_cup_1_t& t = rd_cup_1;
  std::string rest = line, item, name, val;
  while (!trim_right(rest).empty()) {
    extract_comma(rest, item);
    extract_key_val(item, name, val);
    const std::string key = upper(name);
    // An item keyed Options ends the processing of this line.
    if (key == "OPTIONS") return;
    if (key == "OBSZONE") {
      int v = -2;
      const bool read = read_free(val, v) == 0;
      // ObsZone=2 gives sel 3; ObsZone=-1, an unreadable value or one above max_cup_task_point
      // gives 0, selecting nothing.
      sel = read && v >= -1 && v <= max_cup_task_point ? v + 1 : 0;
      continue;
    }
    // An item before any valid selection, or for a point past nb_cup, is reported once and ends
    // the line.
    if (sel <= 0 || sel > rd_cup_0.nb_cup) {
      problems.add(keep_slashes(trim_right(fnam)) + "\nObsZone undefined " + keep_slashes(name));
      return;
    }
    float v = 0.0f;
    if (key == "R1" || key == "R2") {
      // ios holds the status of the latest radius read; index 0 of cuprad and cupang is not used.
      ios = convert_length(val, v);
      if (ios == 0) t.cuprad[sel][key == "R1" ? 1 : 2] = v;
    } else if (key == "A1" || key == "A2") {
      if (read_free(val, v) == 0) t.cupang[sel][key == "A1" ? 1 : 2] = v;
    } else if (key == "LINE") {
      // Set from is_true's reading of the value.
      t.cupline[sel] = is_true(val);
    } else if (key == "MAXALT") {
      const int st = convert_length(val, v);
      std::printf("MaxAlt %g\n", v);
      if (st == 0) t.cupmxa[sel] = v;
    }
  }
}

} // namespace

void read_cup_task(std::istream& in, std::string_view fnam, int nb_wp, const waypoint_arrays& wp, bool qsilent,
                   int& ios) {
  // Line flags, radii, angles and coordinates start from false and zero for each task read.
  rd_cup_1_t& t = rd_cup_1;
  t.cupline.fill(false);
  for (auto* a : {&t.cuprad, &t.cupang})
    for (auto& p : *a) p.fill(0.0f);
  t.cuplat.fill(0.0f);
  t.cuplon.fill(0.0f);
  t.cupalt.fill(0.0f);
  ios = 0;
  // Stays -1 when the section has no task line.
  rd_cup_0.nb_cup = -1;
  std::string line;
  if (!next_line(in, line)) return;
  // The box's qline comes from cmndta001, not from the caller.
  problem_report problems("read_cup_task", cmndta001.qline, qsilent);
  read_task_points(line, fnam, nb_wp, wp, problems);
  int sel = 0;
  while (next_line(in, line)) {
    // Options end at a line starting with a quote or a comma; blank lines go through
    // read_task_options and change nothing.
    if (!line.empty() && (line[0] == '"' || line[0] == ',')) break;
    read_task_options(line, fnam, problems, sel, ios);
  }
  problems.show();
  std::printf("read_cup_task nb_cup %d selected %d\n", rd_cup_0.nb_cup, sel);
  for (int i = 0; i <= rd_cup_0.nb_cup; ++i)
    std::printf("%d %g %g %g %g %g\n", i, t.cupang[i][1], t.cupang[i][2], t.cuprad[i][1], t.cuprad[i][2],
                t.cupmxa[i]);
}
