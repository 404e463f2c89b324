#pragma once
// After a computation: heights above ground and the extents of the reached
// area, one statistics row, and the arrival heights over the landing areas.

#include "reach/reach_run.h"

#include <array>
#include <string>

// Turns the arrival altitudes of the computed lattice cells into heights
// above ground; lim (in/out): x min, y min, x max, y max of the reached cells
// (kept when none is), range (m) to the farthest cell above the clearance.
// Returns the range.
float to_agl(reach_grid& g, const rch001_t& r, const posi00_t& p, int ngri, float sfty_g, std::array<float, 6>& lim);

// The statistics row: t, Z, D, G, then 1..4 commas by step (90, 180, 360,
// 720 m) and the run time; French turns "," into ";" and "." into ",".
std::string reach_stats_row(float t_rch, float z_rch, float range, int ngri, float run_time, bool french);

// Where rows go: the statistics file belongs to the start-up, which
// installs its writer; until then rows are dropped. nullptr restores that.
using reach_stats_writer = void (*)(const std::string& row);
void set_reach_stats_writer(reach_stats_writer w);
void write_reach_stats(const std::string& row);

// Height above ground with which map point (x, y) is reached, or
// apt_outside_terrain, apt_outside_reach, or the unreached cell's value.
float get_reach_agl(float x, float y, reach_grid& g, const rch001_t& r, int min_gri);

// apt_rch for the snapshot's landing areas (entries 1..nb_apt).
void Reachable_Apts(const reach_snapshot& in, reach_grid& g, const rch001_t& r, int min_gri,
                    std::array<float, max_landing_areas + 1>& apt_rch);
