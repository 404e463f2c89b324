#pragma once
// The moving map, once a frame, in the map's viewport: the background, the
// terrain border and every layer in a fixed order, each under its own
// display flags, ending with the overlays drawn in pixels. The steps are
// called through map_steps, so that a test can record them; each defaults
// to the layer's own drawer.

#include "display/map_label_list.h"

#include <vector>

struct map_steps_t {
  void (*draw_map_textures)();
  void (*draw_border)();
  void (*draw_apt)();
  void (*draw_task)();
  void (*draw_airspace)();
  void (*draw_WXZ)();
  void (*draw_traj)();
  void (*draw_reachable)();
  void (*draw_thermal_cross)();
  void (*draw_glider)();
  void (*draw_wind_arrow)(float speed, float direction);
  void (*draw_deg_man)();
  void (*draw_cunimb)();
  void (*draw_loc_alt)();
  void (*draw_scale)();
  void (*draw_markers)();
  void (*draw_TP_labels)();
  void (*draw_CN_labels)();
  void (*draw_other_labels)();
  void (*begin_glide_ratio_labels)(); // pixel projection, font size 16, blending
  void (*draw_GGR)(float Xt, float Yt, float Zt);
  void (*end_glide_ratio_labels)();
  void (*draw_arrival_altitude)();
  void (*draw_label)(int style, const char* text);
  void (*draw_reach_alt_scale)();
  // Layers of the analysis mode (NavAid 0), which installs them; nothing until then.
  void (*draw_escape)();
  void (*draw_grid)();
  void (*draw_basic_reachable)();
  void (*draw_latlon_labels)();
  void (*draw_airspace_sel)();
  void (*draw_point_labels)(); // the netto and measure labels at the current point
  // The airspace warnings: the live map's own drawer until a mode replaces it.
  void (*draw_airspace_warnings)();
};
extern map_steps_t map_steps;
void reset_map_steps();

// The thermal centre estimate: a cyan cross, arms 15 m, at (dx_th, dy_th)
// from the glider (map metres).
void draw_thermal_cross();
// The silhouette at the glider: scaled 2 x PlaneScale x PlaneSize, turned
// to HdgPla, outlined PlaneScale px wide.
void draw_glider();

// The airspace warnings: one label per zone with a proximity state of its
// own (the cursor mark left out), at the zone's outline point nearest to the
// glider; orange when near, red inside, white with a black bar for the
// further state. The analysis mode shows them only with a current point.
std::vector<map_label> plan_airspace_warnings();
// Draws them where they were planned.
void draw_airspace_warnings();

void draw_map();
