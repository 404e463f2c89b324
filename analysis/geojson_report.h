#pragma once
// The checked flight as a GeoJSON FeatureCollection for any map viewer: the
// track cut into OK and NOT OK segments, every clearance path with its
// outcome and arrival height, the end markers of low and ground paths, and
// every landing zone as a square with its diagonals. Names and statuses are
// written as JSON strings in UTF-8, as GeoJSON requires, while our texts are
// Windows-1252.

#include "analysis/clearance_path_records.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

// A position as the file writes it: [longitude,latitude,altitude], degrees
// with 5 decimals, the altitude to the nearest metre.
std::string geojson_point(float lat, float lon, float alt);

// A Windows-1252 text as the content of a JSON string (UTF-8, escaped).
std::string json_string_content(std::string_view text);

// trk_pos: latitude, longitude (degrees), altitude (m) of fixes 1..ntot;
// trk_col: 1 OK, 2 NOT OK, 3 NOT CHECKED of each. Path records 1..n_deg as the check left
// them (points deg_len + 1 .. deg_len + 4 are the marker's corners). A file
// that cannot be created gives one warning.
void write_geojson(std::string_view fnam, std::string_view tnam, std::span<const std::array<float, 3>> trk_pos,
                   std::span<const int> trk_col, int n_deg, const one_based<int>& deg_len,
                   const one_based<int>& deg_typ, const one_based<deg_points>& deg_pos,
                   const one_based<std::string>& deg_nam);
