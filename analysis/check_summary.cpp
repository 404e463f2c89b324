/*
 * Writes the summary text file through one report_file held in this unit. open_summary names the
 * file after the flight file and writes the parameter header. write_summary_transition and
 * write_summary_airspace then append lines, but only while the file is open. close_summary writes
 * the result and closes the file, and abandon_summary drops it when the check stops half-way.
 * at_column pads each label so its value starts at a fixed column, which keeps the header values
 * and the time columns aligned.
 */
#include "analysis/check_summary.h"
#include "support/log.h"

#include "airspace/airspace_mod.h"
#include "airspace/airspace_records.h"
#include "settings/settings_records.h"
#include "simulator/coord_text.h"
#include "support/file_stem.h"
#include "support/fortran_format.h"
#include "support/program_state.h"
#include "support/text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr std::size_t header_value_column = 30;
constexpr std::size_t transition_time_column = 16;
constexpr std::size_t airspace_name_column = 10;
constexpr std::size_t moment_time_field = 20; // hundredths shown when present

report_file summary;

long nearest(float v) { return std::lround(v); }

} // namespace

// The label is padded with blanks to column - 1, so the value starts at that column. For example,
// a 20-character label with column 30 becomes 29 characters and the value starts at position 30. A
// label of 29 or more characters gets one blank only.
std::string at_column(std::string_view label, std::size_t column, std::string_view value) {
  std::string out(label);
  if (out.size() + 1 < column)
    out.resize(column - 1, ' ');
  else
    out.push_back(' ');
  out.append(value);
  return out;
}

std::string summary_file_name(std::string_view infile) {
  return std::string(file_stem(infile)) + "_SUMMARY.txt";
}

void abandon_summary() { summary.abandon(); }

report_file& summary_channel() { return summary; }

void open_summary() {
  const std::string name = summary_file_name(loca_c.infile);
  std::printf("SUMMARY FILE %s\n", escape_controls(name).c_str());
  // When opening fails no header is written; every later writer then finds the file closed and
  // writes nothing.
  if (!summary.open(name, "Fichier r\xE9sum\xE9", "Summary file")) return;
  const bool fr = cmndta001.qfr;
  summary.line(at_column(fr ? "Finesse de travail :" : "Working glide ratio :", header_value_column,
                         write_f(loca00.fcalc, 5, 1)));
  summary.line(at_column(fr ? "Hauteur \xE0 l'arriv\xE9" "e :" : "Safety height at arrival :", header_value_column,
                         write_i(nearest(loca00.sfty_h), 5)));
  summary.line(at_column(fr ? "Hauteur mini au-dessus du sol :" : "Minimal ground clearance :", header_value_column,
                         write_i(nearest(loca00.sfty_g), 5)));
  summary.line("");
}

void write_summary_transition(bool local, float t_cur, float lat, float lon, float z_start) {
  if (!summary.is_open()) return;
  std::string clat, clon;
  dms(lat, 1, clat);
  dms(lon, 2, clon);
  // The time is formatted in a 20-wide field, then trimmed, so at_column rather than the field
  // width decides where it stands.
  const std::string when = std::string(trim_left(to_hms_day(t_cur, moment_time_field)));
  std::string text = at_column(local ? "Local OK" : "Sortie local", transition_time_column, trim_right(when));
  for (const std::string* part : {&clat, &clon}) {
    text += ' ';
    text += trim_left(trim_right(*part));
  }
  text += write_i(nearest(z_start), 5);
  summary.line(trim_right(text));
}

void write_summary_airspace(float as_dt_tot) {
  if (!summary.is_open()) return;
  summary.line("");
  summary.line("");
  // The loop is bounded by the zone count and by both arrays' sizes, so a count larger than either
  // array never reads past it, and a negative count lists no zones.
  const std::size_t zones = std::min({static_cast<std::size_t>(std::max(as0001.nb_zon, 0)), airspace_mod.as_dt.size(),
                                      airspace_mod.as_nm.size()});
  auto row = [](float dt, std::string_view name) {
    const std::string when(trim_left(trim_right(to_hms(dt))));
    summary.line(trim_right(at_column(when, airspace_name_column, trim_left(trim_right(name)))));
  };
  // Only zones with time spent in them get a row; the total row is always written.
  for (std::size_t k = 0; k < zones; ++k)
    if (airspace_mod.as_dt[k] > 0.0f) row(airspace_mod.as_dt[k], airspace_mod.as_nm[k]);
  row(as_dt_tot, "total");
}

void close_summary(std::string_view message) {
  if (!summary.is_open()) return;
  // For a message "A : B" only "B" is written; a message without " : " is written whole.
  const std::size_t colon = message.find(" : ");
  summary.line("");
  summary.line(trim_right(colon == std::string_view::npos ? message : message.substr(colon + 3)));
  summary.close();
}
