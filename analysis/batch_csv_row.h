#pragma once
// The batch report's row of one checked flight: competition ID, file, date,
// the share and time NOT OK, the flight time, the missing heights, the
// glider and the safety settings; then the slope, airspace and line groups
// when those checks are on. French rows use ";" and a decimal comma.
//
// Texts that come from the flight file (competition ID, file name, glider,
// date) are quoted as CSV fields, with "'" before a leading "=", "+", "-"
// or "@" so that a spreadsheet never takes them for a formula.

#include "analysis/check_report_values.h"

#include <string>
#include <string_view>

inline constexpr std::string_view csv_missing_number = "=NA()";

// One CSV field holding text.
std::string csv_text_field(std::string_view text);

// The row (records read: rd_ftr_c, ggg001, loca00, units, unitc, as0003,
// lin000, cmndta001), inname being the flight file's name without folder.
std::string csv_row_text(const check_report_values& v, std::string_view inname);

// The row of a flight that gave no result: no competition id, the flight
// file's name (without folder) and, where the date goes, why it was not
// checked (reason: the opening's last problem; empty: none was reported).
std::string refused_row_text(std::string_view inname, std::string_view reason);

// Appends the row to the batch report; with no report open, one log line.
void write_csv_row(const check_report_values& v, std::string_view inname);
