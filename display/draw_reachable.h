#pragma once
// The reach area on the map, in the world projection: the cells shaded in
// the style DispReach asks for, the grid window's outline and the boundary
// of the reachable area; with DBG, each cell's state as a cross. The arrays
// of display/reach_geometry.h are kept between frames: planned again when
// the published grid changes (reach_generation), when the style, the safety
// height or the completion changes, and, for the grey runs, when the view
// moves.

#include "display/reach_geometry.h"

// The published grid (ppp_rch, n_rch, RcDim1 x RcDim2, step RchGri).
reach_grid_view published_reach_grid();

// The boundary's colour: ColRngInv while the target shown is the turnpoint
// after the next one and the glider arrives at the next one above the
// target's altitude, else ColRng; a fixed colour with DBG.
rgba reach_boundary_colour();

// How often each part of the picture was planned (tests, benchmark).
struct reach_rebuild_counts {
  long cells = 0, grey = 0;
};
reach_rebuild_counts reach_rebuilds();
// Plans both parts now if they are out of date, without drawing.
void refresh_reach_picture();
// Forgets the arrays: the next frame plans them again.
void forget_reach_picture();

void draw_reachable();
