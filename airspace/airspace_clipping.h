#pragma once
// Which points and zones of the airspace file reach the stores: point
// thinning, the closing of outlines and the test whether a zone touches the
// airspace work rectangle (as0002). Distances are in the maximum norm,
// max(|dx|, |dy|), in metres; positions are landscape metres.
//
// The point table is the display store's, handed as a span: its size is the
// capacity. Nothing here overflows it: a point that does not fit is refused
// and the caller drops the zone.

#include <span>

// Results of add_point and store_point.
enum class point_result {
  stored,
  thinned,    // too close to the previous point: dropped
  table_full, // no room left: dropped
};

inline constexpr float thin_distance = 16.0f;  // m, inside the work rectangle
inline constexpr float close_distance = 50.0f; // m: a nearer last point is moved onto the first

// Thinning distance at (x, y): 16 m inside the work rectangle (bounds
// included). With "Simplify_Distant_Airspace" (qcoarsedist) it grows by about
// sqrt(10) per 20 km beyond it: 100, 316.23, 1000, 3162.3, 10000 m within
// 20, 40, 60, 80, 100 km, then 31623 m.
float get_min_dist(float x, float y);

// Stores (xx, yy) at index npt and increments npt, when there is room.
point_result store_point(float xx, float yy, int& npt, std::span<float[2]> pp);

// Appends (xx, yy) unless it lies within the thinning distance of the last
// stored point; the first point of a zone (qnew) is always stored.
point_result add_point(float xx, float yy, int& npt, std::span<float[2]> pp, bool qnew);

// Closes the outline whose points run from i1 to npt - 1 (three points or
// more; fewer are left alone): a last point within 50 m of the first becomes
// the first, a farther one gets a copy of the first appended. False when that
// copy found no room.
bool check_close(int i1, int& npt, std::span<float[2]> pp);

// Whether the zone of points i1..i2 touches the work rectangle: a vertex in
// it on a selected coverage cell (any vertex with the unreachable-terrain
// setting), or a corner of the zone's box in the rectangle, or a corner of
// the rectangle in the box (bounds included). Fewer than two points: false.
bool in_map(int i1, int i2, std::span<const float[2]> pp);

// The box part of that test alone, for a box given by its bounds (m).
bool box_touches_work_rectangle(float xmin, float xmax, float ymin, float ymax);
