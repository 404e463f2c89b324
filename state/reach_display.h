#pragma once
// The published reach: the grid the map draws, its window and start point,
// the extents, the arrival heights over the landing areas, and the sizes the
// buffers were made for. Written on the main thread only: by the publish
// step of a finished live run (a swap), or by the synchronous recomputation.

#include "reach/reach_records.h"

#include <array>
#include <vector>

extern std::vector<float> ppp_rch; // x, y, z per cell (reach/reach_records.h)
extern std::vector<int> n_rch;     // state per cell
namespace reachable_mod {
extern std::vector<int> l_connect; // predecessor per cell
}
extern rch001_t rch001;            // window of the published grid
extern posi00_t posi00;            // its start point
extern int RchGri;                 // step of the published (or running) grid, terrain cells
extern float XDcnt, YDcnt;         // offset of the grid ahead of the glider, map axes; (0, 0) centred
extern std::array<float, 6> ppp_rch_lim; // x min, y min, x max, y max (map m), range (m), 0
extern std::array<float, max_landing_areas + 1> apt_rch; // per landing area, entries 1..; codes in reach_records.h
extern int ReachDone;              // 1 once a grid is published
extern int RcDim1_00, RcDim2_00;   // size the buffers were made for
extern int RchAllocated;           // 1 once alloc_Rch made the buffers

// Start values (tests).
void reset_reach_display();
