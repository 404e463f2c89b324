#pragma once
// The pilot's markers: landing-area entries of kind 5 appended to the
// display table at the pointer, named by their ground altitude, labelled on
// the map, removed newest first; and the search that moves the pointer onto
// the mountain pass nearest to it. Each command ends by asking for a redraw.

#include "display/map_label_list.h"
#include "state/landing_display.h"

#include <string>
#include <vector>

// A marker is added only while the table holds at most this many entries,
// so that it keeps one entry free.
inline constexpr int apt_marker_room = apt_display_capacity - 2;

// The refusal of a 51st marker, shown on the map.
inline constexpr const char* markers_full_en = "No more markers: 50 at most";
inline constexpr const char* markers_full_fr = "Plus de marqueurs : 50 au plus";

// "%d %s" (or "P=%d %s" on a pass): the height in the altitude unit,
// rounded, with the unit text.
std::string marker_name(float height_m, bool pass);

// Appends a marker at (x, y) with ground height z (m); false, with nothing
// changed, when the table or the marker list is full (the latter with a
// message on the map).
bool append_marker(float x, float y, float z, const std::string& name);

std::vector<map_label> plan_markers();
void draw_markers();

void add_marker();
void add_saddle_marker(int nfind);
void remove_last_marker();

// The walk from a terrain cell to a pass; find_saddle unless a test installs
// another (nullptr restores it).
using pass_finder_fn = int (*)(int& i, int& j, float& z);
void set_pass_finder(pass_finder_fn finder);
// Window pixel of map point (X, Y): x from the window's left, y from its top.
struct window_pixel {
  int x = 0, y = 0;
};
window_pixel pointer_pixel(float X, float Y);
void find_real_pass();
