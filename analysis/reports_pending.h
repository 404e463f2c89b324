#pragma once
// TEMPORARY stand-ins for the reports of the local-flight check (summary
// file, batch CSV row, result message, GeoJSON file, debug track CSV, debug
// file, path profile files) until they land. They write nothing, except
// that the result message is a plain text.

#include "analysis/clearance_path_records.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The figures of one run that the reports give.
struct check_figures {
  float dt_fly = 0.0f;       // release to landing circuit, s
  float dt_noloc = 0.0f;     // time NOT OK, s
  float dh_noloc_moy = 0.0f; // time-weighted mean missing height, m
  float dh_noloc_max = 0.0f; // largest missing height, m
  float dt_flat = 0.0f;      // time closer than sfty_f above the slope, s
  float dhg_min = 10000.0f;  // smallest height above the slope, m
  float as_dt_tot = 0.0f;    // time inside airspace zones, s
};

// Summary file: opened with its header; one line at each change of the
// OK state; the airspace times; the message's tail, then closed.
void summary_file_open();
void summary_file_transition(bool qloc, std::string_view time_text, std::string_view lat, std::string_view lon,
                             float z01);
void summary_file_airspace(float as_dt_tot);
void summary_file_close(std::string_view message);

// The batch report's row of this flight.
void write_csv_row(const check_figures& f, std::string_view inname);

// "<inname> : <time NOT OK> outside gliding range ..." without a NUL.
std::string build_result_message(const check_figures& f, std::string_view inname);

// The GeoJSON file of the run.
void write_geojson(std::string_view fnam, std::string_view tnam, const std::vector<std::array<float, 3>>& trk_pos,
                   const std::vector<int>& trk_col, int n_deg, const one_based<int>& deg_len,
                   const one_based<int>& deg_typ, const one_based<deg_points>& deg_pos,
                   const one_based<std::string>& deg_nam);

// Per-fix debug CSV "Tracks/<tna>.csv".
void write_debug_track_csv(std::string_view tna);

// The debug file (dbgfile): opened at the start of a run, one line per
// checked moment, closed at the end.
void debug_file_open(std::string_view dbgfile);
void debug_file_moment(std::string_view time_text, std::string_view lat, std::string_view lon, float z, int nb_ok,
                       std::string_view list_line);
void debug_file_close();

// The profile file of a recorded path; fnam becomes the versioned name used.
void write_deg(int deg_len, const path_buffer& ppp, std::string& fnam);
