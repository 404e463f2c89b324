#pragma once
// Elevation data for a latitude and longitude box from the elevation web
// service: the 3-arc-second grid as an Esri ASCII file in the program's Maps
// folder, to be used as the terrain of a recorded flight.
//
// The service wants the user's own key: 32 hexadecimal characters in
// elevation_key_path(), a file only its owner may read. The key goes into the
// request and nowhere else: no log, console, message or argument vector.

#include <array>
#include <string>

// The service's address, "https://host" without a trailing "/".
extern std::string elevation_host;

// $XDG_CONFIG_HOME/brelvin/opentopography_key.txt ($HOME/.config when unset).
std::string elevation_key_path();

// "OpenTopography-45.5N-46N-6E-7.5E.asc" for that box (south, north, west, east).
std::string srtm_grid_file_name(float min_lat, float max_lat, float min_lon, float max_lon);

// Statuses traced by dwnld_srtm.
inline constexpr int srtm_ok = 0;
inline constexpr int srtm_no_key = -99;
inline constexpr int srtm_key_refused = -88;
inline constexpr int srtm_download_failed = -77;
inline constexpr int srtm_not_a_grid = -66;

// Fetches the grid of the box into app_path + "Maps" (made when missing) and
// puts its path into trnf_00. 1 when a grid answer was stored; 0 otherwise,
// with one message, and nothing new on disk. kkk: the key table, left empty.
int dwnld_srtm(std::array<int, 33>& kkk, float min_lat, float max_lat, float min_lon, float max_lon,
               std::string& trnf_00);
