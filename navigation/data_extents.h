#pragma once
// The data ranges the views, the barogram and the profile are built from
// (state/map_view.h): the trajectory's times, box and altitudes, the box
// around the reach, and the profile's distances and heights. Run on the main
// thread, also when a reach result is published.

// Barogram ranges and time grid from the trajectory; unless ignore_xy, also
// the data box. With ignore_xy and a finished reach, the data box is the
// reach extents with a margin.
void getminmax(bool ignore_xy);

// Profile ranges from p2deg and p2gnd, topped as EPrf_Max asks.
void deg_minmax();

// Margin around reach extents of size b (m): 1500 m below 10 km, 15 % up to
// 20 km, then shrinking to 0 at 30 km, and 1000 m beyond.
float reach_margin(float b);
