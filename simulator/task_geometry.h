#pragma once
// Task geometry from the flight plan's turnpoint table: the display's task
// tables (positions, legs, zone outlines, height bands, names), the zone
// tests the task logic runs on every fix, the aim point on a cylinder, the
// task box, and the leg lengths.
//
// Two frames: the flight-plan frame (landscape metres, x westward, y
// northward) for the zone tests, opt_branch and task_minmax; the display
// frame (X = landscape width - x, Y = y) for def_wp_n. A direction is
// atan2(dy, dx) in degrees of the frame in use; each routine computes all its
// directions in one frame, so the mirroring changes no result.
//
// Turnpoint arrays are indexed by turnpoint number (0 the takeoff, 1 the
// start, nwp - 1 the finish); nwp is the number of entries. A call whose
// turnpoint or count does not fit the arrays answers "outside" / (0, 0).

#include <span>
#include <string>

// The direction (degrees) in which turnpoint n's zone opens away from the
// course: the start opens away from turnpoint 2, the finish along the last
// leg, any other turnpoint along the outer bisector of its turn (a course
// along +x turning towards +y gives -45). A plan of two entries has no
// turnpoint 2: its start, which is also its finish, opens along the first leg.
float task_zone_axis(int n, int nwp, std::span<const float> x, std::span<const float> y);

// Rebuilds the display's task tables (state/task_tables.h) and the effective
// finish floor from the current flight plan and the landscape width.
void def_wp_n();

// Whether (x, y) at altitude z (m) lies in the sector or cylinder of
// turnpoint n (1 <= n <= nwp - 1); the radius, floor and ceiling themselves
// are inside. fimialt: for the finish a floor on top of tpwid; for the start
// a negative value -h replaces the start's ceiling by h.
bool in_sector(float x, float y, float z, int n, int nwp, std::span<const float> tpx,
               std::span<const float> tpy, std::span<const int> tprad, std::span<const int> tpang,
               std::span<const float> tpwid, std::span<const float> tphei, float fimialt);

// Window tests: 0 when (x, y, z) is not within the window box of turnpoint n
// (closer than half its width, within tpalt -+ tphei / 2), else the side it
// is on: 1 when (centre - point) points along (tp_dx(n), tp_dy(n)), else 2.
inline constexpr int window_outside = 0;
inline constexpr int window_side_1 = 1;
inline constexpr int window_side_2 = 2;
int in_window(float x, float y, float z, int n, int nwp, std::span<const float> tpx,
              std::span<const float> tpy, std::span<const float> tpalt, std::span<const float> tpwid,
              std::span<const float> tphei, std::span<const float> tp_dx, std::span<const float> tp_dy);

// The offset (dx, dy) from the centre of turnpoint n to the point of its
// cylinder that a route from (x, y) should touch; (0, 0) when turnpoint n is
// not a cylinder (tpang 360) or lies beyond the finish.
void opt_branch(float x, float y, int n, int nwp, std::span<const float> tpx, std::span<const float> tpy,
                std::span<const int> tpang, std::span<const int> tprad, float& dx, float& dy);

// Widens the box so that it holds every turnpoint circle, then keeps each
// side 2880 m inside the landscape (trn001's width and height).
inline constexpr float task_box_margin = 2880.0f; // m
void task_minmax(int nwp, std::span<const float> tpx, std::span<const float> tpy, std::span<const int> tprad,
                 float& xmin, float& xmax, float& ymin, float& ymax);

// Leg lengths tpdist and the task distance dist_tot (start to finish; the
// takeoff-to-start segment is kept in tpdist(1) but not counted). A finish
// cylinder is reached at its edge: its leg is shortened by its radius.
void compute_dist();

// For a name written into markup: escapes "<" and ">" as "&lt;" and "&gt;"
// ("&" stays), then cuts the text to len characters.
inline constexpr std::size_t tp_name_value_length = 80;
void cleanup_name(std::string& text, std::size_t len = tp_name_value_length);
