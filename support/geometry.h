#pragma once
// Small plane geometry shared by the task sectors, the airspace, the weather
// zones and the reach: angle windows, lines and distances to segments and
// polylines, the winding-number point-in-polygon test and segment crossings.
//
// Points are single-precision landscape metres (any plane frame works). A
// polyline or polygon of np points is handed as 2 * np floats, x then y for
// each point in turn, starting at the first point (a slice of a larger point
// table is passed from its first point).

// aa (degrees) plus or minus whole turns, within [amin, amin + 360]; the upper
// bound itself stays ((360, 0) gives 360, (-10, 0) gives 350).
float modang(float aa, float amin);

// The line through (x1, y1) perpendicular to the segment to (x2, y2), as
// a x + b y + c = 0 with (a, b) the unit vector from the first point to the
// second. Points closer than 1e-10 give a = b = c = 1e10.
void droite_perp(float x1, float y1, float x2, float y2, float& a, float& b, float& c);

// Distance from (xx, yy) to the segment (x1, y1)-(x2, y2), and the nearest
// point of the segment in (xn, yn): the foot of the perpendicular when it
// falls inside the segment, else the nearer end point (the first on a tie).
// A segment shorter than 1e-10 counts as its first point.
float dist_segment(float x1, float y1, float x2, float y2, float xx, float yy, float& xn, float& yn);

// Value of dist_poly when the polyline has fewer than two points.
inline constexpr float no_polyline_distance = 1e20f;

// Smallest distance from the point pp to the segments of the polyline pol of
// np points, with its nearest point (the first segment wins on a tie);
// no_polyline_distance and (0, 0) when np < 2.
float dist_poly(const float pp[2], const float* pol, int np, float& xn, float& yn);

// Winding number of the outline pol of np points around the point pp: 0
// outside, anything else inside (+1 for an outline counter-clockwise with x
// to the right and y up, -1 clockwise). Only the edges from point i to point
// i + 1 count: a closed outline repeats its first point at its end. An edge
// counts when it crosses the point's height upward (start at or below, end
// above) with the point strictly left of it, or downward (start above, end at
// or below) with the point strictly right; so horizontal edges and points on
// an edge are not counted by that edge. 0 when np < 2.
int wn_poly(const float pp[2], const float* pol, int np);

// True when the closed segments (x1, y1)-(x2, y2) and (x3, y3)-(x4, y4) have
// a point in common and are not parallel: segments touching at an end point
// cross; collinear ones, even overlapping, never do; nor does a segment of
// zero length.
bool seg_intersect(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);

// The same test; on a crossing returns 1 and stores the crossing point in
// (x, y), else returns 0 and leaves x and y as they were.
int seg_intersect_c(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, float& x,
                    float& y);
