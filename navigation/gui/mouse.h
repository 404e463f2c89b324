#pragma once
// The mouse on the map window. Moves give the read-outs under the pointer
// (landing area, ground height, pass, airspace zones and their pop-up menu),
// the barogram cursor and the floating toolbar; drags pan (left button) and
// zoom (middle button); clicks run the toolbar, the wheel zoom, the
// recentring, the other-pilots list, the route profile to a point, the
// landing-area pick and the markers. Main thread only; handlers draw
// nothing, they post a redraw.

inline constexpr int toolbar_margin = 8;          // px from the top that show a floating toolbar
inline constexpr float drag_zoom_rate = 0.0069f;  // zoom exponent per px of a middle drag
inline constexpr int apt_pick_px = 10;            // half side of the square a landing area is picked in
inline constexpr int saddle_cell_request = -22222222; // height look-up of the cell itself (pass help)

// The kit's callbacks; y counts from the top of the client area.
void mousemove_callback(int window, int x, int y);
void mousedrag_callback(int window, int button, int x, int y);
void mouseclick_callback(int window, int state, int button, int x, int y);

// Wheel notches since the last query: the kit's count unless a test
// installs another source (nullptr restores the kit's).
using wheel_count_fn = int (*)();
void set_wheel_count_source(wheel_count_fn source);

// The trajectory point under barogram column xb: the point whose interval
// holds the column's time (the last point at the right edge), 0 when there
// is no trajectory or no time span.
int baro_point_at(int xb);

// The values the next move compares with, back to none (tests, a new run).
void reset_mouse_memory();
