// TEMPORARY stand-ins; see reports_pending.h.
#include "analysis/reports_pending.h"

#include "support/text.h"

void summary_file_open() {}
void summary_file_transition(bool, std::string_view, std::string_view, std::string_view, float) {}
void summary_file_airspace(float) {}
void summary_file_close(std::string_view) {}
void write_csv_row(const check_figures&, std::string_view) {}

// The message is the trimmed name, " : ", the time NOT OK as to_hms gives it with its leading
// blanks removed, and " outside gliding range".
std::string build_result_message(const check_figures& f, std::string_view inname) {
  return std::string(trim_right(inname)) + " : " + std::string(trim_left(to_hms(f.dt_noloc))) +
         " outside gliding range";
}

void write_geojson(std::string_view, std::string_view, const std::vector<std::array<float, 3>>&,
                   const std::vector<int>&, int, const one_based<int>&, const one_based<int>&,
                   const one_based<deg_points>&, const one_based<std::string>&) {}
void write_debug_track_csv(std::string_view) {}
void debug_file_open(std::string_view) {}
void debug_file_moment(std::string_view, std::string_view, std::string_view, float, int, std::string_view) {}
void debug_file_close() {}
void write_deg(int, const path_buffer&, std::string&) {}
