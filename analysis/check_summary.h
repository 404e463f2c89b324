#pragma once
// The summary text file of a checked flight, "<flight file without its
// extension>_SUMMARY.txt": the check's parameters, a line at every change
// between local and not local, the time spent in each airspace zone, and the
// closing result. Open from the start of the check to its result; texts in
// the interface language.

#include "analysis/report_file.h"

#include <string>
#include <string_view>

// The summary's name beside the flight file.
std::string summary_file_name(std::string_view infile);

// Opens the summary of loca_c.infile and writes its header (working glide
// ratio, safety height at arrival, ground clearance). A summary that cannot
// be created gives one warning; the check goes on without it.
void open_summary();

// "Local OK" (local true) or "Sortie local" at the moment t_cur (s), with the
// position in degrees and the altitude where the glide starts (m).
void write_summary_transition(bool local, float t_cur, float lat, float lon, float z_start);

// The time spent in each airspace zone (airspace_mod as_dt, as_nm) and the
// total.
void write_summary_airspace(float as_dt_tot);

// The result (the message's text after its first " : ") and the end of the
// file.
void close_summary(std::string_view message);

// A check refused half-way leaves no summary behind (nor its temporary file).
void abandon_summary();

// The open summary (for tests and the check's own lines).
report_file& summary_channel();

// Text helpers shared by the reports.
// `value` at column `column` (from 1) after `label`, one blank after a label
// that reaches that column.
std::string at_column(std::string_view label, std::size_t column, std::string_view value);
