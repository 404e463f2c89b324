#pragma once
// The terrain files this installation can reach, each with the latitude and
// longitude box its terrain surely covers: the simulator's landscapes (both
// versions), the .trn, .asc and .DEM files of the program folder and its Maps
// folder, and the .DEM files of the configured exported-maps folder. The
// recorded-flight opening looks a flight's landscape up here.

#include <array>
#include <string>
#include <vector>

inline constexpr int max_listed_terrains = 512; // names one listing takes in

namespace quenthaler_mod {
// Entries 1..quenth00.nb_trn (entry 0 unused): the terrain file's path as
// listed (a Windows-form or a host path text).
extern std::vector<std::string> trn_list;
// Entries 1..nb_trn: longitude min, latitude min, longitude max, latitude max, degrees.
extern std::vector<std::array<float, 4>> trn_coord;
} // namespace quenthaler_mod

// Lists the terrain files and their boxes into trn_list, trn_coord and
// quenth00.nb_trn (both lists have room for the names found plus one).
// Files whose box cannot be read are left out. Afterwards the projection is
// the one of the last .trn file examined.
void get_trn_list();

inline constexpr int lim_ok = 0;
inline constexpr int lim_no_projection = 1; // get_trn_lim: the file sets no projection
inline constexpr int lim_unknown_kind = 1;  // get_latlon_lim: none of the six extensions

// Box of one terrain file, degrees: by the first of ".trn", ".TRN", ".asc",
// ".ASC", ".dem", ".DEM" in its name, get_trn_lim or the header of the grid.
// lim_ok, or the failing reader's status (outputs then untouched), or
// lim_unknown_kind.
int get_latlon_lim(const std::string& trnfil, float& rlatmin1, float& rlatmax1, float& rlonmin1,
                   float& rlonmax1);

// Box inside a .trn landscape: its rectangle's edges sampled at 101 points
// each, the innermost latitude of the south and north edges and longitude of
// the west and east edges. Sets the projection to this file. lim_ok,
// lim_no_projection, or the status of the failed header read.
int get_trn_lim(const std::string& trnfil, float& rlatmin1, float& rlatmax1, float& rlonmin1,
                float& rlonmax1);
