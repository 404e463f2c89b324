#pragma once
// The map background's state on the display side: which kind the map shows
// (ReliefShading, in state/display_globals.h: 0 the simulator's map image,
// 1 relief, 2 wind, 3 sun shading), the files and sizes the flight set-up
// hands over, and where the shading image lies on the map. The map layer
// draws texture 1 over (X_Ori, Y_Ori, X_Dim, Y_Dim) when the kind is a
// shading and ShadingDone is set, else over the whole landscape
// 0..mapx by 0..mapy. Main thread only. Metres are map metres (map X =
// landscape width - landscape x).

#include "state/reach_worker_state.h"

#include <string>

extern int ReliefShading_0;  // the kind last shaded into the current shading buffer
extern int ShadingDone;      // 1 when a shading image is uploaded and may be drawn
extern int RecomputeShading; // 1: shade the same window again (the timer's refresh of wind and sun)
extern int DefaultMap;       // the map toggle's memory of the kind; 0 after a map file is picked
extern int DEM;              // 1: the terrain is an elevation grid (recorded flights only)
extern int load_map_error;   // failed map image loads; only get_Condor_map clears it

extern float X_Ori, Y_Ori, X_Dim, Y_Dim;         // the shading image on the map: corner and size, m
extern float X_Ori_0, Y_Ori_0, X_Dim_0, Y_Dim_0; // the same of the current shading buffer, m

// Host paths of the landscape's files.
extern std::string TrnFile;    // terrain file (start: "AA2.trn")
extern std::string MapFile;    // map image of the landscape (start: "AA2.bmp")
extern std::string CurMapFile; // the map image shown now, or chosen to be shown

extern int scn_wid, scn_hei; // the terrain grid in cells, which a map image must match
extern float mapx, mapy;     // the landscape's width and height, m

// ndeg_sel and na_deg, the profile selection a new shading drops, are in
// state/reach_worker_state.h.

// Puts every value above back to its start value (tests).
void reset_map_background();
