#pragma once
// The landscape's airspace file (as000c.aspfile) into the display store and
// the computing-side records. A line-oriented text; each record's key starts
// in column 1, its value in column 4 ("V X=", "V W=", "V D=": column 5):
//   AC class    starts a zone (closing the one being read)
//   AN name     AY type    AL floor    AH ceiling
//   SP pen      SB brush   of the zone's class (5 and 3 integers)
//   DP point    DY airway point         "D:M:S N D:M:S E"
//   V W= width  airway width, nautical miles
//   V X= centre of the arcs and circles that follow
//   V D= -      arcs counter-clockwise (else clockwise)
//   DA r, b1, b2   arc of radius r (NM) from bearing b1 to b2 (degrees)
//   DB p1, p2      arc from p1 to the bearing of p2
//   DC r           circle of radius r (NM)
// "*" starts a comment line, and "*AC " ends a line.
//
// Only zones that touch the work rectangle and that the flight plan has not
// disabled are kept; arcs and circles become polygons of about one segment
// per kilometre; outlines are thinned and closed; airways of two points are
// widened into rectangles. Then the flight plan's penalty zones are added,
// the computing side's arrays built and the cell index laid.
//
// What does not fit the store (zones or points) is left out: the zones that
// fit are kept and one warning says the airspace is incomplete. Records whose
// values do not read are skipped with one log line each.

#include <span>

inline constexpr int duplicate_review = -1;

// With as0003.qwriteas, a duplicate review (nav -1) first writes the copy
// new_aspfile and the duplicates list asp_d_file (airspace/airspace_copy.h).
//
// nav: 1 in the moving map, -1 a duplicate review, 0 otherwise (penalty zones and the cell index only then).
// sp, sb: the class pens and brushes, which SP and SB records overwrite.
// nbzon: out, the zones stored. zon, pp: the store's zone and point tables
// (their sizes are the capacities; zones beyond 3000 are never used).
// True when at least one zone was stored. A load that stores none leaves no
// airspace on the computing side either.
bool read_airspace(int nav, int (&sp)[20][5], int (&sb)[20][3], int& nbzon, std::span<int[3]> zon,
                   std::span<float[2]> pp);
