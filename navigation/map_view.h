#pragma once
// The part of the landscape the map shows and the world windows of the map,
// the barogram and the profile (state/map_view.h), from the preset view,
// the zoom factor and the pan offsets. Main thread only; the drawers then
// set the projections (display/projection.h).

// Pan directions of the keys and the toolbar.
inline constexpr int pan_up = 1601, pan_down = 1602, pan_left = 1603, pan_right = 1604;

// Zoom steps: in multiplies zoomf by 1/0.9, out by 0.9.
inline constexpr float zoom_in_factor = 1.1111111f;
inline constexpr float zoom_out_factor = 0.9f;

// The smallest box a view is fitted from, m: a box narrower and lower than
// this (no data yet, a reach grid of one cell) grows to it around its middle.
inline constexpr float min_view_box = 500.0f;

// The finest and the coarsest map a zoom may give, m per map pixel: finer
// than a metre the relief is one flat colour, coarser than 2 km the landscape
// is a dot. A preset view already outside them keeps its own scale.
inline constexpr float finest_map_resol = 1.0f;
inline constexpr float coarsest_map_resol = 2000.0f;

// The zoom factor z held so that a map of res_one m per pixel at zoom 1
// stays within the finest and the coarsest map; z unchanged while there is
// no map resolution to hold it to (res_one not above 0).
float zoom_within_map(float z, float res_one);

// The box of the current preset view, m; sets xmap_cen, ymap_cen to its
// middle and, where the view asks for it, the pan offsets.
void set_preset_view(float& x_min, float& x_max, float& y_min, float& y_max);

// Scale-bar length and subdivision for a map span g (m, about 8.7 % of the
// map width): 1, 2, 5 or 10 times a power of ten, never below 2000 m.
void scale_bar(float g, float& km_sca, float& nm_sca);

// Recomputes the view, the three world windows, their resolutions and the
// scale bar.
void set_ortho();

void do_zoom(int flag);     // != 0 in, 0 out; then set_ortho and a redisplay
void Do_Pan(int direction); // pan_up .. pan_right by 1.25 % of the map; then set_ortho and a redisplay
