/*
 * Builds the text of the batch report. csv_header_text and csv_row_text add the same groups in the
 * same order, so header and rows line up. While a batch runs, set_batch_csv_groups stores the
 * groups in batch_groups, and the two-argument csv_row_text and refused_row_text follow them;
 * otherwise they use the settings in force. Fields pass through csv_fields_out, which remembers
 * which fields are numbers so that joined can turn their decimal point into a comma in a French
 * report without touching quoted text. write_csv_row builds a row and appends it only when a
 * report is open.
 */
#include "analysis/batch_csv_row.h"

#include "airspace/airspace_records.h"
#include "analysis/batch_report_channel.h"
#include "analysis/recorded_flight_records.h"
#include "navigation/start_line_records.h"
#include "settings/settings_records.h"
#include "simulator/glider_records.h"
#include "support/fortran_format.h"
#include "support/log.h"
#include "support/program_state.h"
#include "support/text.h"
#include "support/units.h"
#include "support/value_texts.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t duration_field = 12;

long nearest(float v) { return std::lround(v); }

// to_hms and to_hms_day return a padded field of 12 characters; both trims leave just the time
// text.
std::string time_text(float sec) { return std::string(trim_left(trim_right(to_hms(sec, duration_field)))); }
std::string clock_text(float sec) { return std::string(trim_left(trim_right(to_hms_day(sec, duration_field)))); }

// Share of dt_fly in percent; 0 for a flight without duration.
float share(float dt, float dt_fly) { return dt_fly > 0.0f ? dt * 100.0f / dt_fly : 0.0f; }

// c_date is read as DDMMYY and padded with blanks to 6 characters, so DDMMYY becomes DD/MM/20YY.
std::string date_text(std::string_view c_date) {
  std::string d(c_date);
  d.resize(6, ' ');
  return std::string(trim_right(d.substr(0, 2) + "/" + d.substr(2, 2) + "/20" + d.substr(4, 2)));
}

// A date made only of digits, slashes and blanks is written bare; anything else is quoted like
// other file texts, so that it cannot add separators or a formula.
bool plain_date(std::string_view date) {
  for (char c : date)
    if (!std::isdigit(static_cast<unsigned char>(c)) && c != '/' && c != ' ') return false;
  return true;
}

std::string smallest_slope_height(const check_report_values& v) {
  // With no time below the margin, or with dhg_min still at no_slope_approach, the field holds
  // =NA() and the spreadsheet shows a missing value instead of a height.
  if (v.dt_flat <= 0.0f || v.dhg_min >= no_slope_approach) return std::string(csv_missing_number);
  std::string text;
  int lb = 0;
  f2b(v.dhg_min * units.fcvalt, text, "(F8.1)", lb);
  return text;
}

constexpr int base_columns = 13;
constexpr int slope_columns = 4;
constexpr int airspace_columns = 3;
constexpr int line_columns = 7;

std::optional<csv_groups> batch_groups;

// Must match the groups csv_header_text appends: 13 columns, plus 4, 3 and 7 for each group that
// is on, so slope and line on give 24.
int column_count(const csv_groups& g) {
  return base_columns + (g.slope ? slope_columns : 0) + (g.airspace ? airspace_columns : 0) +
         (g.line ? line_columns : 0);
}

// A row's fields: numbers take the decimal comma of a French report, texts
// stay as they are.
class csv_fields_out {
public:
  void text(std::string field) { fields_.push_back({std::move(field), false}); }
  void number(std::string field) { fields_.push_back({std::move(field), true}); }
  void empty(int n) {
    for (int k = 0; k < n; ++k) text("");
  }
  std::string joined(bool french) const {
    std::string row;
    for (std::size_t k = 0; k < fields_.size(); ++k) {
      if (k > 0) row += french ? ';' : ',';
      std::string f = fields_[k].first;
      // Only number fields get the comma; because French fields are separated by ';', the comma
      // does not split the field.
      if (french && fields_[k].second) std::replace(f.begin(), f.end(), '.', ',');
      row += f;
    }
    return row;
  }

private:
  std::vector<std::pair<std::string, bool>> fields_;
};

} // namespace

std::string csv_text_field(std::string_view text) {
  std::string out = "\"";
  // A leading =, +, - or @ gets a ' so that a spreadsheet reads text instead of a formula;
  // embedded double quotes are doubled, so a"b becomes "a""b".
  if (!text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@')) out += '\'';
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

// The order is that of csv_groups: slope when sfty_f is above 0, then airspace, then line.
csv_groups csv_groups_in_force() { return {loca00.sfty_f > 0.0f, as0003.qcheckas, lin000.qcheckline}; }

std::string csv_header_text(const csv_groups& groups) {
  const bool fr = cmndta001.qfr;
  std::string h = fr ? "CN;Fichier;Date;% h. loc.;temps (s) h.l.;temps h.l.;temps de vol;dHmanq. moy;dHmanq. max;"
                       "Planeur;F;DH Arr.;DH Sol"
                     : "CN,File,Date,% out of gl. range,time (s) out,time out,flight time,dHmiss. ave,dHmiss. max,"
                       "Glider,L/D,DH Arr.,DH Gnd";
  if (groups.slope) {
    // The slope margin in display units, rounded and followed by the unit text, names the slope
    // columns.
    const std::string hu =
        std::string(trim_left(write_i(std::lround(loca00.sfty_f * units.fcvalt), 3))) +
        std::string(trim_right(unitc.cunitalt));
    const std::string u(trim_right(unitc.cunitalt));
    if (fr)
      h += "; % < " + hu + " AGL; temps (s) < " + hu + " AGL; temps < " + hu + " AGL;min AGL(" + u + ")";
    else
      h += ", % < " + hu + " AGL, time (s) < " + hu + " AGL, time < " + hu + " AGL,min AGL(" + u + ")";
  }
  if (groups.airspace)
    h += fr ? "; % en E.A. ; temps (s) en E.A.; temps en E.A." : ", % in A.S. , time (s) in A.S., time in A.S.";
  if (groups.line)
    h += fr ? "; t ligne ; Z ligne ; Vsol ligne ; t arr ; Z arr ; Vsol arr ; Z min"
            : ", t line , Z line , Vgnd line, t fin , Z fin , Vgnd fin, Z min";
  return h;
}

void set_batch_csv_groups(const csv_groups& groups) { batch_groups = groups; }
void clear_batch_csv_groups() { batch_groups.reset(); }

std::string csv_row_text(const check_report_values& v, std::string_view inname) {
  // Outside a batch, batch_groups is empty and the settings in force decide the columns.
  return csv_row_text(v, inname, batch_groups.value_or(csv_groups_in_force()));
}

std::string csv_row_text(const check_report_values& v, std::string_view inname, const csv_groups& groups) {
  const float fcvalt = units.fcvalt, fcvv = units.fcvv;
  const std::string date = date_text(rd_ftr_c.c_date);
  csv_fields_out f;
  // Each share adds two number fields, the percent of flight time with one decimal and '%', then
  // the seconds; 90 s of a 1800 s flight gives 5.0% and 90.0.
  auto add_share = [&](float dt) {
    f.number(write_f(share(dt, v.dt_fly), 5, 1) + "%");
    f.number(write_f(dt, 8, 1));
  };
  f.text(csv_text_field(trim_right(rd_ftr_c.compid)));
  f.text(csv_text_field(trim_right(inname)));
  f.text(plain_date(date) ? date : csv_text_field(date));
  add_share(v.dt_noloc);
  f.number(time_text(v.dt_noloc));
  f.number(time_text(v.dt_fly));
  f.number(write_i(nearest(v.dh_noloc_moy * fcvalt), 6));
  f.number(write_i(nearest(v.dh_noloc_max * fcvalt), 6));
  f.text(csv_text_field(trim_right(ggg001.glider)));
  f.number(write_i(nearest(loca00.fcalc), 4));
  f.number(write_i(nearest(loca00.sfty_h * fcvalt), 4));
  f.number(write_i(nearest(loca00.sfty_g * fcvalt), 4));
  if (groups.slope) {
    add_share(v.dt_flat);
    f.number(time_text(v.dt_flat));
    f.number(smallest_slope_height(v));
  }
  if (groups.airspace) {
    add_share(v.as_dt_tot);
    f.number(time_text(v.as_dt_tot));
  }
  if (groups.line) {
    // A crossing the flight did not make, or a line check that was off for
    // it, leaves its columns empty.
    const bool start = lin000.qcheckline && lin000.q_line, finish = lin000.qcheckline && lin000.q_fini;
    if (start) {
      f.number(clock_text(lin000.t_line));
      f.number(write_f(lin000.z_line * fcvalt, 8, 1));
      f.number(write_f(lin000.v_line * fcvv, 8, 1));
    } else {
      // Three empty fields for the start and four for the finish keep the line group at its 7
      // columns.
      f.empty(3);
    }
    if (finish) {
      f.number(clock_text(lin000.t_fini));
      f.number(write_f(lin000.z_fini * fcvalt, 8, 1));
      f.number(write_f(lin000.v_fini * fcvv, 8, 1));
      f.number(write_f(lin000.z_fi_mi * fcvalt, 8, 1));
    } else {
      f.empty(4);
    }
  }
  return std::string(trim_right(f.joined(cmndta001.qfr)));
}

std::string refused_row_text(std::string_view inname, std::string_view reason) {
  const bool fr = cmndta001.qfr;
  std::string why = fr ? "non v\xE9rifi\xE9" : "not checked";
  if (!trim_right(reason).empty()) why += (fr ? " : " : ": ") + std::string(trim_right(reason));
  csv_fields_out f;
  f.text(csv_text_field(""));
  f.text(csv_text_field(trim_right(inname)));
  f.text(csv_text_field(why));
  // The row uses three fields (no competition ID, the name, the reason), so column_count minus 3
  // empty fields pad it to the header; with only the 13 base columns that makes 10.
  f.empty(column_count(batch_groups.value_or(csv_groups_in_force())) - 3);
  return f.joined(fr);
}

void write_csv_row(const check_report_values& v, std::string_view inname) {
  std::printf(",qcheckLine,q_line,q_fini %d %d %d %s\n", lin000.qcheckline, lin000.q_line, lin000.q_fini,
              escape_controls(date_text(rd_ftr_c.c_date)).c_str());
  const std::string row = csv_row_text(v, inname);
  // The row is still built and traced on the console when no report is open; it is only not
  // written.
  if (!batch_report_open()) {
    log_message_f("No batch report open: the row of " + keep_slashes(inname) + " is not written");
    return;
  }
  const bool written = write_batch_report_line(row);
  std::printf("CSV %d %s\n", written ? 0 : 1, escape_controls(row).c_str());
  std::fflush(stdout);
}
