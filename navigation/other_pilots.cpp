/*
 * Turns the stored other-pilots list into pilot records and hands those records to the display
 * store. read_cnb_list reads the file line by line through read_cnb_attributes, and every line
 * starts from the values of the line before. merge_cnb_lines runs merge_line on each line: it
 * finds or adds the pilot by name, sets its visibility code from the mode, the favourites and the
 * exclusions, and derives the climb from the change since the stored fix. hand_to_display then
 * passes every pilot on. The parse count cnb_calls and the once-per-run notes go back to their
 * start only through reset_other_pilots.
 */
#include "navigation/other_pilots.h"

#include "navigation/communication_records.h"
#include "navigation/other_pilots_fetch.h"
#include "navigation/task_progress_records.h"
#include "state/other_pilots_display.h"
#include "support/bounded_line.h"
#include "support/fortran_format.h"
#include "support/log.h"
#include "support/program_state.h"
#include "support/text.h"
#include "support/units.h"
#include "terrain/terrain_records.h"
#include "terrain/utm.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <span>

// Starts as the bare file name, so the file is looked for in the current folder;
// reset_other_pilots puts this name back.
std::string cnb_list_path = cnb_list_file_name;

namespace {

constexpr int day_s = 86400;
constexpr int half_day_s = 43200;

int cnb_calls = 0;          // parses this run; moves the pilots of the offline list
// Each of the three full-list notes is logged at most once per run; reset_other_pilots clears them
// again.
bool pilots_full_noted = false;
bool favourites_full_noted = false;
bool lines_full_noted = false;

bool debug() { return quendbg00.qdbg_l_0; }

// Counts are kept in 0..max_cnb_ids, so a stored count out of range never indexes past the lists.
int clamped_count(int n) { return std::clamp(n, 0, max_cnb_ids); }

// Position (1..) of id in the list of entries 1..n, trailing blanks ignored; 0 when absent.
int id_index(const std::string& id, int n, const std::array<std::string, max_cnb_ids + 1>& list) {
  // The lists are filled from index 1 and slot 0 is unused (see set_cnb_fav), so slot 0 is dropped
  // before the search.
  return list_index(id, clamped_count(n), std::span<const std::string>(list).subspan(1));
}

std::string cut(std::string_view text, std::size_t len) { return std::string(text.substr(0, len)); }

std::string without_trailing_blanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// A free-format number into value when it reads and passes the check.
template <class T, class Check>
void take_number(const std::string& text, T& value, Check ok) {
  // The text is read into a copy. A failed read or a failed check leaves value as it was, which
  // keeps the previous line's value.
  T read = value;
  if (read_free(text, read) == io_ok && ok(read)) value = read;
}

void take_attribute(char name, const std::string& value, cnb_line& v) {
  // Only the seven one-letter keys below are taken, and any other key is ignored. Texts are cut to
  // their field widths: a c value longer than cnb_id_len keeps only its first cnb_id_len
  // characters.
  switch (name) {
  case 'a': take_number(value, v.lat, [](float x) { return std::isfinite(x) && std::fabs(x) <= 90.0f; }); break;
  case 'o': take_number(value, v.lon, [](float x) { return std::isfinite(x) && std::fabs(x) <= 180.0f; }); break;
  case 'l': take_number(value, v.alt, [](int) { return true; }); break;
  case 'd': take_number(value, v.d, [](int) { return true; }); break;
  case 'c': v.cn = cut(value, cnb_id_len); break;
  case 'p': v.nam = cut(value, cnb_name_len); break;
  case 't': v.tim = cut(value, cnb_time_len); break;
  default: break;
  }
}

// Pilot index of a name (32 characters compared, trailing blanks ignored), or -1.
int find_pilot(const std::string& name) {
  // Pilots are matched by name, not by ID, so a pilot whose ID changes keeps its record and simply
  // takes the new ID in merge_line.
  const std::string key = without_trailing_blanks(name);
  for (int i = 0; i < std::clamp(cunimb.nb_cnb, 0, max_cnb_pilots); ++i)
    if (without_trailing_blanks(cunim1.nam_cnb[static_cast<std::size_t>(i)]) == key) return i;
  return -1;
}

// A new pilot's index, or -1 when the records are full.
int add_pilot(const cnb_line& v) {
  // The count never passes max_cnb_pilots. The note is logged only for the first pilot turned away
  // in a run.
  if (cunimb.nb_cnb >= max_cnb_pilots) {
    if (!pilots_full_noted)
      log_message_f("Other pilots: more than " + std::to_string(max_cnb_pilots) +
                    " pilots, the new ones are ignored");
    pilots_full_noted = true;
    return -1;
  }
  const int i = cunimb.nb_cnb++;
  const auto k = static_cast<std::size_t>(i);
  // A new pilot starts at code 11 (tens digit 1, last digit 1); merge_line rewrites the tens digit
  // right after.
  cunimb.vi_cnb[k] = 11;
  cunim1.nam_cnb[k] = v.nam;
  cunim1.cn_cnb[k] = v.cn;
  return i;
}

// The position's time in seconds on the pilot's day: a time more than 12 h
// before the stored one is on the next day (the list gives only the time of
// day). -1 for no time of day.
long long time_on_pilots_day(const std::string& tim, int stored) {
  const int t = hms2sec(tim);
  // Text that hms2sec rejects, or a time at or past the day's end, gives -1, and merge_line treats
  // that as no newer fix.
  if (t < 0 || t >= day_s) return -1;
  long long on_day = t;
  // Lifts the time by whole days until it is at most 12 h before the stored one. Example: stored
  // 86000 (23:53:20) and 00:01:40 = 100. The gap 85900 exceeds 43200, and (85900 - 43200 + 86399)
  // / 86400 = 1, so the result is 86500.
  if (stored - on_day > half_day_s) on_day += (stored - on_day - half_day_s + day_s - 1) / day_s * day_s;
  return on_day;
}

void merge_line(const cnb_line& v) {
  // Excluded: off the list and the map for good.
  if (id_index(v.cn, cnb_00.nb_xcl_cnb, cnb_c0.xcl_cnb) > 0) {
    const int known = find_pilot(v.nam);
    if (known >= 0) cunimb.vi_cnb[static_cast<std::size_t>(known)] = 0;
    return;
  }
  int i = find_pilot(v.nam);
  // When the records are full, add_pilot gives -1 and the line is dropped.
  if (i < 0) i = add_pilot(v);
  if (i < 0) return;
  const auto k = static_cast<std::size_t>(i);
  const int pilot_number = i + 1;

  int& vi = cunimb.vi_cnb[k];
  // The tens digit of the code is set and the last digit kept. With k_cnb up to 6 every listed
  // pilot gets the tens digit; above 6 only favourites do, and their ID and list position are
  // printed. Example: code 3 becomes 13 for a favourite and stays 3 otherwise.
  if (cunimb.k_cnb <= 6) {
    vi = vi % 10 + 10;
  } else {
    const int fav = id_index(v.cn, cnb_00.nb_fav_cnb, cnb_c0.fav_cnb);
    if (fav > 0) {
      vi = vi % 10 + 10;
      std::printf("%s %d F\n", escape_controls(v.cn).c_str(), fav);
    } else {
      vi = vi % 10;
    }
  }
  // A d above cnb_leave_list_d clears the tens digit, whatever the mode chose above.
  if (v.d > cnb_leave_list_d) vi = vi % 10;
  cunim1.cn_cnb[k] = v.cn;

  float x = 0.0f, y = 0.0f;
  latlontoxy(v.lat, v.lon, x, y);
  // X is measured back from x_scn_mx before it is compared with the stored position or stored
  // itself.
  x = trn001.x_scn_mx - x;

  if (my_task.qoffline) {
    // The stored list again and again: each parse moves the pilots on.
    const int m = (pilot_number % 6 - 3) * cnb_calls;
    x += 50.0f * static_cast<float>(m);
    y += 10.0f * static_cast<float>(m);
    cunimb.t0_cnb[k] -= 2;
    cunimb.z0_cnb[k] += pilot_number - 10;
  }

  const long long t = time_on_pilots_day(v.tim, cunimb.t0_cnb[k]);
  // Only a strictly later time updates the record. The upper bound keeps the cast to int at the
  // store valid.
  if (t < 0 || t <= cunimb.t0_cnb[k] || t > std::numeric_limits<int>::max()) return; // not newer
  const double dt = static_cast<double>(t - cunimb.t0_cnb[k]);
  auto& pp0 = cunimb.pp0_cnb[k];
  // The climb is the height change over the seconds since the stored fix. Both times are whole
  // seconds and t is above t0, so dt is at least 1.
  float climb = static_cast<float>((static_cast<double>(v.alt) - cunimb.z0_cnb[k]) / dt);
  // The speed is the larger of the X and Y moves per second, not the straight-line distance.
  // Example: 30 in X and 40 in Y over 60 s gives 40 / 60, which is below 1, so the climb becomes
  // cnb_not_moving; a NaN speed is treated the same way.
  const double speed = std::max(std::fabs(static_cast<double>(x) - pp0[0]), std::fabs(static_cast<double>(y) - pp0[1])) / dt;
  if (!(speed >= 1.0)) climb = cnb_not_moving;
  if (debug())
    std::printf("cnb %d %s %s %f %f %d %lld %f\n", pilot_number, escape_controls(v.cn).c_str(),
                escape_controls(v.nam).c_str(), x, y, v.alt, t, static_cast<double>(climb));
  // Position, time, height and climb are stored together, so the next line's climb is measured
  // from this fix.
  pp0 = {x, y};
  cunimb.t0_cnb[k] = static_cast<int>(t);
  cunimb.z0_cnb[k] = v.alt;
  cunimb.vz_cnb[k] = climb;
  cunim1.cn_cnb[k] = v.cn;
}

int display_altitude(int metres) {
  // Converts metres with units.fcvalt and rounds the result; the clamp keeps the cast to int in
  // range.
  const double shown = std::nearbyint(static_cast<double>(metres) * units.fcvalt);
  return static_cast<int>(std::clamp(shown, -1.0e9, 1.0e9));
}

void hand_to_display() {
  upd_cnb(0, -1, "", 0.0f, 0.0f, 0, 0, 0.0f);
  const int n = std::clamp(cunimb.nb_cnb, 0, max_cnb_pilots);
  for (int i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    // The ID is cut to cnb_id_len and its trailing blanks dropped before it is passed on as a C
    // string.
    const std::string id = without_trailing_blanks(cut(cunim1.cn_cnb[k], cnb_id_len));
    const int alt = display_altitude(cunimb.z0_cnb[k]);
    if (debug())
      std::printf("call upd_cnb %d %d %s %f %f %d %d %f\n", n, i, escape_controls(id).c_str(), cunimb.pp0_cnb[k][0],
                  cunimb.pp0_cnb[k][1], alt, cunimb.vi_cnb[k], static_cast<double>(cunimb.vz_cnb[k]));
    upd_cnb(n, i, id.c_str(), cunimb.pp0_cnb[k][0], cunimb.pp0_cnb[k][1], alt, cunimb.vi_cnb[k],
            cunimb.vz_cnb[k]);
  }
}

} // namespace

bool read_cnb_attributes(std::string_view line, cnb_line& values) {
  // A line without the "<m " prefix leaves values untouched, so the next pilot line still carries
  // the last pilot line's values.
  if (line.substr(0, 3) != "<m ") return false;
  line.remove_prefix(3);
  // Everything from "/>" on is dropped; without a "/>" the whole rest of the line is read.
  if (const auto end = line.find("/>"); end != std::string_view::npos) line = line.substr(0, end);
  while (!line.empty()) {
    const auto blank = line.find(' ');
    const std::string_view item = line.substr(0, blank);
    // Items are split at every blank, so a value can never hold a blank.
    line = blank == std::string_view::npos ? std::string_view{} : line.substr(blank + 1);
    std::string key, value;
    extract_key_val(item, key, value);
    // Keys longer or shorter than one character are skipped.
    if (key.size() != 1) continue;
    remove_quotes(value);
    // A quoted value holding a blank was cut at the blank: its opening quote goes too.
    if (!value.empty() && value.front() == '"') value.erase(0, 1);
    take_attribute(key[0], value, values);
  }
  return true;
}

bool read_cnb_list(const std::string& path, std::vector<cnb_line>& lines) {
  lines.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // One values object serves the whole file, so a line lacking an attribute keeps the value from
  // the line before.
  cnb_line values;
  std::string line;
  while (read_bounded_line(in, line, cnb_line_size)) {
    if (!read_cnb_attributes(line, values)) continue;
    // The limit is checked before the push, so at most max_cnb_lines lines are kept, and the note
    // is logged once per run.
    if (lines.size() >= static_cast<std::size_t>(max_cnb_lines)) {
      if (!lines_full_noted)
        log_message_f("Other pilots: more than " + std::to_string(max_cnb_lines) +
                      " lines in the list, the rest is ignored");
      lines_full_noted = true;
      break;
    }
    lines.push_back(values);
  }
  return true;
}

void merge_cnb_lines(const std::vector<cnb_line>& lines) {
  for (const cnb_line& v : lines) merge_line(v);
  hand_to_display();
}

int finish_cnb(int fetch_status, bool read_ok, const std::vector<cnb_line>& lines) {
  // A failed fetch returns before the parse is counted, so the offline shift in merge_line does
  // not advance. A missing list file still counts as a parse.
  if (fetch_status != 0) return 1;
  ++cnb_calls;
  if (!read_ok) return 2;
  merge_cnb_lines(lines);
  return 0;
}

int do_cnb(int request) {
  if (debug()) std::printf("do_cnb %d\n", cunimb.k_cnb);
  int fetched = 0;
  // With request 0 or offline there is no fetch: fetched stays 0 and the stored file is read.
  if (request != 0 && !my_task.qoffline) fetched = fetch_cnb_list(cnb_query_url(), cnb_list_path);
  std::vector<cnb_line> lines;
  const bool read_ok = fetched == 0 && read_cnb_list(cnb_list_path, lines);
  return finish_cnb(fetched, read_ok, lines);
}

void set_cnb(int mode) { cunimb.k_cnb = mode; }

void set_cnb_vis(int pilot, int code) {
  // Pilot indexes here start at 0, unlike the pilot numbers of set_cnb_fav.
  if (pilot < 0 || pilot >= std::clamp(cunimb.nb_cnb, 0, max_cnb_pilots)) return;
  cunimb.vi_cnb[static_cast<std::size_t>(pilot)] = code;
  std::printf("set_cnb_vis %d %d\n", pilot, code);
}

void set_cnb_fav(int k) {
  const int pilot = k < 0 ? -k : k;
  // Pilot numbers start at 1; 0 and any number past the known pilots are ignored.
  if (k == 0 || pilot > std::clamp(cunimb.nb_cnb, 0, max_cnb_pilots)) return;
  const std::string& id = cunim1.cn_cnb[static_cast<std::size_t>(pilot - 1)];
  int& n = cnb_00.nb_fav_cnb;
  // The stored count is brought into 0..max_cnb_ids before it is used as an index.
  n = clamped_count(n);
  auto& fav = cnb_c0.fav_cnb;
  const int j = id_index(id, n, fav);
  if (k > 0) {
    if (j > 0) return;
    if (n >= max_cnb_ids) {
      if (!favourites_full_noted)
        log_message_f("Other pilots: " + std::to_string(max_cnb_ids) + " favourites, no more are added");
      favourites_full_noted = true;
      return;
    }
    // Entries fill from slot 1. Example: with n at 2, the new ID goes to slot 3 and n becomes 3.
    fav[static_cast<std::size_t>(++n)] = id;
    std::printf("set_cnb_fav : add %d %s\n", n, escape_controls(id).c_str());
  } else {
    if (j == 0) return;
    // Removal shifts every entry after j down one place and clears the freed last slot, which
    // keeps the list without gaps in 1..n.
    for (int e = j; e < n; ++e) fav[static_cast<std::size_t>(e)] = fav[static_cast<std::size_t>(e + 1)];
    fav[static_cast<std::size_t>(n)].clear();
    --n;
    std::printf("set_cnb_fav : del %d %s\n", n, escape_controls(id).c_str());
  }
}

void reset_other_pilots() {
  // The search-box bounds survive the reset, so cnb_query_url asks for the same area afterwards.
  const cunimb_t box = cunimb;
  cunimb = cunimb_t{};
  cunimb.latmin_cnb = box.latmin_cnb;
  cunimb.latmax_cnb = box.latmax_cnb;
  cunimb.lonmin_cnb = box.lonmin_cnb;
  cunimb.lonmax_cnb = box.lonmax_cnb;
  cunim1 = cunim1_t{};
  cnb_calls = 0;
  pilots_full_noted = favourites_full_noted = lines_full_noted = false;
  cnb_list_path = cnb_list_file_name;
}
