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

#include <cctype>
#include <cmath>
#include <cstdio>

namespace {

constexpr std::size_t duration_field = 12;

long nearest(float v) { return std::lround(v); }

std::string time_text(float sec) { return std::string(trim_left(trim_right(to_hms(sec, duration_field)))); }
std::string clock_text(float sec) { return std::string(trim_left(trim_right(to_hms_day(sec, duration_field)))); }

// Share of dt_fly in percent; 0 for a flight without duration.
float share(float dt, float dt_fly) { return dt_fly > 0.0f ? dt * 100.0f / dt_fly : 0.0f; }

std::string date_text(std::string_view c_date) {
  std::string d(c_date);
  d.resize(6, ' ');
  return std::string(trim_right(d.substr(0, 2) + "/" + d.substr(2, 2) + "/20" + d.substr(4, 2)));
}

bool plain_date(std::string_view date) {
  for (char c : date)
    if (!std::isdigit(static_cast<unsigned char>(c)) && c != '/' && c != ' ') return false;
  return true;
}

std::string smallest_slope_height(const check_report_values& v) {
  if (v.dt_flat <= 0.0f || v.dhg_min >= no_slope_approach) return std::string(csv_missing_number);
  std::string text;
  int lb = 0;
  f2b(v.dhg_min * units.fcvalt, text, "(F8.1)", lb);
  return text;
}

// Where the "." of the flight file's extension sits in the row (npos: none).
std::size_t extension_dot(const std::string& row, std::size_t field_start, std::size_t field_size) {
  std::string field = row.substr(field_start, field_size);
  majusc(field);
  const std::size_t igc = field.rfind(".IGC"), ftr = field.rfind(".FTR");
  std::size_t at = std::string::npos;
  if (igc != std::string::npos) at = igc;
  if (ftr != std::string::npos && (at == std::string::npos || ftr > at)) at = ftr;
  return at == std::string::npos ? at : field_start + at;
}

} // namespace

std::string csv_text_field(std::string_view text) {
  std::string out = "\"";
  if (!text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@')) out += '\'';
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

std::string csv_row_text(const check_report_values& v, std::string_view inname) {
  const float fcvalt = units.fcvalt, fcvv = units.fcvv;
  const std::string date = date_text(rd_ftr_c.c_date);
  std::string row = csv_text_field(trim_right(rd_ftr_c.compid));
  auto add = [&row](std::string_view field) {
    row += ',';
    row += field;
  };
  auto add_share = [&](float dt) {
    add(write_f(share(dt, v.dt_fly), 5, 1));
    row += '%';
    add(write_f(dt, 8, 1));
  };
  row += ',';
  const std::size_t name_start = row.size();
  row += csv_text_field(trim_right(inname));
  const std::size_t name_size = row.size() - name_start;
  add(plain_date(date) ? date : csv_text_field(date));
  add_share(v.dt_noloc);
  add(time_text(v.dt_noloc));
  add(time_text(v.dt_fly));
  add(write_i(nearest(v.dh_noloc_moy * fcvalt), 6));
  add(write_i(nearest(v.dh_noloc_max * fcvalt), 6));
  add(csv_text_field(trim_right(ggg001.glider)));
  add(write_i(nearest(loca00.fcalc), 4));
  add(write_i(nearest(loca00.sfty_h * fcvalt), 4));
  add(write_i(nearest(loca00.sfty_g * fcvalt), 4));
  if (loca00.sfty_f > 0.0f) {
    add_share(v.dt_flat);
    add(time_text(v.dt_flat));
    add(smallest_slope_height(v));
  }
  if (as0003.qcheckas) {
    add_share(v.as_dt_tot);
    add(time_text(v.as_dt_tot));
  }
  if (lin000.qcheckline && lin000.q_line) {
    add(clock_text(lin000.t_line));
    add(write_f(lin000.z_line * fcvalt, 8, 1));
    add(write_f(lin000.v_line * fcvv, 8, 1));
  } else if (lin000.qcheckline && lin000.q_fini) {
    row += ",,,"; // no start crossed: the finish keeps its own columns
  }
  if (lin000.qcheckline && lin000.q_fini) {
    add(clock_text(lin000.t_fini));
    add(write_f(lin000.z_fini * fcvalt, 8, 1));
    add(write_f(lin000.v_fini * fcvv, 8, 1));
    add(write_f(lin000.z_fi_mi * fcvalt, 8, 1));
  }
  if (cmndta001.qfr) {
    const std::size_t dot = extension_dot(row, name_start, name_size);
    subs_dot_comma(row);
    if (dot != std::string::npos) row[dot] = '.';
  }
  return std::string(trim_right(row));
}

std::string refused_row_text(std::string_view inname, std::string_view reason) {
  const bool fr = cmndta001.qfr;
  const char sep = fr ? ';' : ',';
  std::string why = fr ? "non v\xE9rifi\xE9" : "not checked";
  if (!trim_right(reason).empty()) why += (fr ? " : " : ": ") + std::string(trim_right(reason));
  return csv_text_field("") + sep + csv_text_field(trim_right(inname)) + sep + csv_text_field(why);
}

void write_csv_row(const check_report_values& v, std::string_view inname) {
  std::printf(",qcheckLine,q_line,q_fini %d %d %d %s\n", lin000.qcheckline, lin000.q_line, lin000.q_fini,
              escape_controls(date_text(rd_ftr_c.c_date)).c_str());
  const std::string row = csv_row_text(v, inname);
  if (!batch_report_open()) {
    log_message_f("No batch report open: the row of " + keep_slashes(inname) + " is not written");
    return;
  }
  const bool written = write_batch_report_line(row);
  std::printf("CSV %d %s\n", written ? 0 : 1, escape_controls(row).c_str());
  std::fflush(stdout);
}
