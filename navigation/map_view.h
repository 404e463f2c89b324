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

// The finest and the coarsest map a zoom may give, m per map pixel. Finer
// than about ten pixels to a terrain cell the relief is one flat colour;
// coarser than the landscape (and the task) filling about half the map it
// shrinks to a patch under its labels.
struct map_resol_range {
  float finest = 0.0f;
  float coarsest = 0.0f;
};
inline constexpr float pixels_per_cell_at_finest = 10.0f;
inline constexpr float map_share_at_coarsest = 0.5f; // of the map's width or height
// Before a landscape or a task is known, m per pixel.
inline constexpr float coarsest_without_landscape = 2000.0f;

// The range for a map of map_w x map_h pixels over the loaded landscape
// (trn001) and the task box (xmin_WP .. ymax_WP).
map_resol_range readable_map_resols(float map_w, float map_h);

// The zoom factor z held so that a map of res_one m per pixel at zoom 1
// stays within the range; zoom 1 (the preset view's own scale) is always
// allowed. z unchanged while there is no map resolution to hold it to
// (res_one not above 0).
float zoom_within_map(float z, float res_one, const map_resol_range& range);

// The box of the current preset view, m; sets xmap_cen, ymap_cen to its
// middle and, where the view asks for it, the pan offsets.
void set_preset_view(float& x_min, float& x_max, float& y_min, float& y_max);

// Scale-bar length and subdivision for a map span g (m, about 8.7 % of the
// map width): 1, 2, 5 or 10 times a power of ten, never below min_scale_bar;
// the subdivision (thousandths of a nautical mile) is 0.5, 1, 2 or 5 times
// that power. Both unchanged when g is not above 0.
inline constexpr float min_scale_bar = 10.0f; // m
void scale_bar(float g, float& km_sca, float& nm_sca);

// Recomputes the view, the three world windows, their resolutions and the
// scale bar.
void set_ortho();

void do_zoom(int flag);     // != 0 in, 0 out; then set_ortho and a redisplay
void Do_Pan(int direction); // pan_up .. pan_right by 1.25 % of the map; then set_ortho and a redisplay
