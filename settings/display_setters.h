#pragma once
// What the display side changes in the settings and data records: menus,
// keys, the toolbar and the window callbacks call these, so that the
// computations use the change and the next settings file keeps it. Main
// thread only. Flags are 0/1 integers as the display keeps them.

#include <span>

void set_show_paths(int v);       // clearance paths shown; values other than 0 and 1 change nothing
void set_relsha(int n);           // map background 0..3
void set_tez(int v);              // total-energy compensation
void set_fcoeff(float f);         // performance factor, 1 = 100 %
// The window's client size, px; kept out of the settings while the window
// is full screen (a negative stored width), so a save keeps that choice.
void set_window_size(int width, int height);
void set_win_pos(int x, int y);   // the window's place on the screen, px
void set_dismap(int d);           // 1 barogram, 2 map, 3 both
int set_drawgrid(int v);          // latitude and longitude grid; returns it as 0/1
void set_as_show(int v);          // airspace shown
void set_show_fpl(int v);         // flight-plan box shown
// Airspace checking on (v != 0) or off. Without an airspace file it stays
// off: an information box says so and v comes back as -1.
void set_as_chk(int& v);
// Selection of landing zone i (from 0, below nb_lnd; others are ignored with a log line).
void set_apt_sel(int i, int flag);
// Class c (0..4; others are ignored with a log line) in use or not, and
// every zone of that class selected or not.
void set_use(int c, int flag);
// sel[i] = zone i+1's selection for the zones that fit in sel; use = the five class flags.
void get_use(std::span<int> sel, std::span<int, 5> use);

// The display's trajectory and profile capacities, points.
void report_dim(int npt_mx, int ndeg_mx);
