#pragma once
// The display options, one small routine each, shared by the toolbar, the
// configured keys, the menus and the window keys so that a flag changes the
// same way whichever way it was asked. Each keeps its menu check mark in
// step, tells the computing side where it needs the flag and asks for a
// redraw. Main thread only.

void toggle_ShoPRF();          // profile panel: placements 1..6, then hidden
void toggle_ShoGGR(int cycle); // cycle 0: on/off; else 0 -> 1 -> 2 -> 0
void toggle_ShoCIR();          // task shown
void toggle_ShoAS();           // airspace shown (loads it once a flight is set up)
void toogle_AS();              // airspace checking (recomputes with AutoCalc)
void toggle_ThrCnt();          // centre on the thermal
void toggle_TE();              // total-energy compensation
void toggle_DrawGrid();        // latitude and longitude grid (travels with the settings)
void toggle_view();            // next preset view
void toggle_map();             // next map background

// What toggle_map calls to apply the new ReliefShading: change_map
// (display/map_background.h) unless a test puts its own in; nullptr
// restores it.
using apply_map_fn = void (*)();
void set_apply_map_hook(apply_map_fn hook);
