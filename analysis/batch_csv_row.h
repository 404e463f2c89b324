#pragma once
// The batch report's header and its row of one checked flight: competition
// ID, file, date, the share and time NOT OK, the flight time, the missing
// heights, the glider and the safety settings; then the slope, airspace and
// line groups. French reports use ";" and a decimal comma in the numbers.
//
// A report's groups are fixed when its header is written: every row writes
// exactly those, with empty fields where a flight has no value, so a flight
// that switches a check on or off never shifts the columns.
//
// Texts that come from the flight file (competition ID, file name, glider,
// date) are quoted as CSV fields, with "'" before a leading "=", "+", "-"
// or "@" so that a spreadsheet never takes them for a formula; they are
// written as they are in both languages.

#include "analysis/check_report_values.h"

#include <string>
#include <string_view>

inline constexpr std::string_view csv_missing_number = "=NA()";

// The groups after the 13 base columns.
struct csv_groups {
  bool slope = false;    // 4 columns: time below the slope margin, its least height
  bool airspace = false; // 3 columns: time in airspace
  bool line = false;     // 7 columns: start line and finish crossings
};

// The groups the settings ask for now: sfty_f > 0, qcheckas, qcheckline.
csv_groups csv_groups_in_force();

// The header line of a report with these groups (records read: loca00,
// units, unitc, cmndta001).
std::string csv_header_text(const csv_groups& groups);

// The groups of the batch report being written: set with its header, cleared
// when it closes. Rows written meanwhile follow them.
void set_batch_csv_groups(const csv_groups& groups);
void clear_batch_csv_groups();

// One CSV field holding text.
std::string csv_text_field(std::string_view text);

// The row (records read: rd_ftr_c, ggg001, loca00, units, unitc, lin000,
// cmndta001), inname being the flight file's name without folder; without
// groups, those of the batch report being written, else those in force.
std::string csv_row_text(const check_report_values& v, std::string_view inname, const csv_groups& groups);
std::string csv_row_text(const check_report_values& v, std::string_view inname);

// The row of a flight that gave no result: no competition id, the flight
// file's name (without folder) and, where the date goes, why it was not
// checked (reason: the opening's last problem; empty: none was reported);
// the other columns of the report empty.
std::string refused_row_text(std::string_view inname, std::string_view reason);

// Appends the row to the batch report; with no report open, one log line.
void write_csv_row(const check_report_values& v, std::string_view inname);
