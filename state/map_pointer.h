#pragma once
// The mouse pointer over the map as the mouse code leaves it: its position
// in map metres and the landing area it highlights. Main thread only.

inline constexpr int no_apt_selected = -1;

extern float XW_Cur, YW_Cur; // pointer, map X and Y, m
extern int SelApt;           // landing-area entry under the pointer, or no_apt_selected

// Start values (tests).
void reset_map_pointer();
