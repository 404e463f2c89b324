#pragma once
// Opening and re-checking a recorded flight from the window of the analysis
// mode: the open command (menu 101, Ctrl+O, or a file named at start-up,
// opened on the fourth drawn frame) and the recompute command (menu 105,
// F5). Main thread, inside the window's callbacks.

// Resets the display's analysis state, opens a flight (open_file) into the
// display's rows, then prepares the map: extents, projection, relief
// shading or the map image. Initialized ends 1 after a successful opening.
void ReadAndCompute();

// The frame drawer's step: once more than 3 frames were drawn, a flight
// file named beforehand (GotFile) is opened, without a dialog.
void open_named_flight();

// The recompute command's analysis branch: "No file opened" before any
// result, else the check runs again on the opened flight.
void analysis_recompute();

inline constexpr int frames_before_open = 3;
inline constexpr const char* no_file_text_fr = "Pas de fichier ouvert";
inline constexpr const char* no_file_text_en = "No file opened";
