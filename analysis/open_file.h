#pragma once
// Opening a recorded flight (a simulator flight track or an IGC file): drops
// the previous flight, reads the fixes, finds and loads the terrain (or
// downloads elevation data for it), hands the map and terrain to the display
// and runs the local-flight check. Main thread only; reached in the analysis
// mode (NavAid 0) and by the batch.

#include <span>

// ntrj_c, trj_c: display track rows (7 floats each); ndeg_c, deg_c: display
// path rows (6 floats each); uza: landing-zone use per difficulty class
// (entries 0..4); nseldif, ndem: selection by difficulty, elevation-grid
// terrain (0/1); xw1..yw2: the work rectangle in map metres (xw1 >= xw2).
// 1 when the flight was opened and checked, else 0 (every reason reported).
int open_file(int& ntrj_c, std::span<float> trj_c, int& ndeg_c, std::span<float> deg_c, std::span<int> uza,
              int& nseldif, int& ndem, float& xw1, float& xw2, float& yw1, float& yw2);
