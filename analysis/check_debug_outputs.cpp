/*
 * Builds the check's debug outputs: a CSV copy of the track with the ground height under each fix,
 * and fixed-layout text lines for checked moments and landing zones. The line builders only return
 * strings and write nothing. The debug file is one report_file shared by open_debug_file,
 * write_debug_file_line and close_debug_file, used in that order within a run.
 */
#include "analysis/check_debug_outputs.h"

#include "analysis/file_name_piece.h"
#include "analysis/path_profile_name.h"
#include "analysis/report_file.h"
#include "navigation/task_progress_records.h"
#include "support/fortran_format.h"
#include "support/log.h"
#include "support/program_state.h"
#include "support/text.h"
#include "terrain/ground_height.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr std::size_t moment_time_field = 20;
constexpr std::size_t zone_name_chars = 10;

// Shared by the three debug-file functions; after a failed open, every later line is dropped.
report_file debug_file;

// Width 8 with one decimal, then leading blanks cut, so the CSV fields carry no padding.
std::string f81(float v) { return std::string(trim_left(write_f(v, 8, 1))); }

// Cuts the name to 10 characters and pads shorter ones with blanks, so the fields after it line
// up: "LAC" becomes "LAC" followed by seven blanks.
std::string zone_part(std::string_view zone) {
  std::string z(zone.substr(0, std::min(zone.size(), zone_name_chars)));
  z.resize(zone_name_chars, ' ');
  return z;
}

} // namespace

void write_debug_track_csv(std::string_view tna, int ntot) {
  std::string error;
  if (!make_tracks_folder(".", error)) std::printf("%s\n", escape_controls(error).c_str());
  const std::string name = std::string(tracks_folder) + "/" + file_name_piece(trim_left(tna)) + ".csv";
  report_file out;
  if (!out.open(name, "Fichier de trace", "Track file")) return;
  std::string head = cmndta001.qfr ? "t,Altitude,Sol,Hauteur manquante" : "t,Altitude,Ground,Missing height";
  subs_dot_comma(head);
  out.line(head);
  const fix_history& ppsec = quenthaler_mod::ppsec;
  // Fixes past the end of ppsec are never read, even when ntot is larger.
  const int last = std::min(ntot, ppsec.fixes());
  for (int n = 1; n <= last; ++n) {
    float ground = z_ground_p(ppsec(1, n), ppsec(2, n), altitude::zp);
    // A fix outside the terrain window gets -999 in the ground column.
    if (ground == z_outside_window) ground = debug_ground_outside;
    // The columns come from ppsec rows 0 (time), 3 (altitude) and 4 (check value); the time text
    // is trimmed on both sides.
    std::string row = std::string(trim_left(trim_right(to_hms(ppsec(0, n), moment_time_field)))) + "," +
                      f81(ppsec(3, n)) + "," + f81(ground) + "," + f81(ppsec(4, n));
    // The row is converted only after it is joined, as the header is, so the separators and
    // decimal points of every field change together.
    subs_dot_comma(row);
    out.line(trim_right(row));
  }
  out.close();
}

namespace {
// Texts and numbers joined by one blank each.
class debug_line {
public:
  explicit debug_line(std::string_view first) : text_(first) {}
  // Every piece after the first is preceded by one blank, so an empty piece adds just a blank.
  debug_line& text(std::string_view t) {
    text_ += ' ';
    text_ += t;
    return *this;
  }
  debug_line& number(float v, int width) { return text(write_f(v, width, 0)); }
  std::string str() const { return text_; }

private:
  std::string text_;
};
} // namespace

std::string debug_zone_line(std::string_view when, std::string_view zone, float dist, float needed) {
  std::string head = "\n";
  head += when;
  // The empty text puts a second blank between the zone and the distance.
  return debug_line(head).text(zone_part(zone)).text("").number(dist, 6).number(needed, 6).str();
}

std::string debug_hit_ground_line(std::string_view when, std::string_view zone, std::string_view lat,
                                  std::string_view lon, float dist_left, float z_end, float z_ground,
                                  float margin) {
  return debug_line("HIT GND")
      .text(when)
      .text(zone_part(zone))
      .text(lat)
      .text(lon)
      .number(dist_left, 9)
      .number(z_end, 6)
      .number(z_ground, 6)
      .number(margin, 6)
      .str();
}

std::string debug_ground_ok_line(std::string_view when, std::string_view zone, float dist, float z_end,
                                 float margin) {
  return debug_line("GND OK").text(when).text(zone_part(zone)).number(dist, 6).number(z_end, 6).number(margin, 6).str();
}

void open_debug_file(std::string_view name) {
  // The literal is split after the escape because "\xE9bogage" would read the b as one more hex
  // digit of the escape.
  debug_file.open(trim_right(name), "Fichier de d\xE9" "bogage", "Debug file");
}

void write_debug_file_line(std::string_view text) { debug_file.line(text); }

void close_debug_file() { debug_file.close(); }

std::string debug_moment_line(std::string_view when, std::string_view lat, std::string_view lon, float z,
                              int nb_ok, std::string_view list_line) {
  return debug_line(when)
      .text(lat)
      .text(lon)
      .text(write_i(std::lround(z), 4))
      .text(write_i(nb_ok, 3))
      .text(list_line)
      .str();
}
