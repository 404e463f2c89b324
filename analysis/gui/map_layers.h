#pragma once
// The map layers of the analysis mode, each planned as shapes (pure, read by
// tests) and drawn by a routine the map drawing calls in its order: the
// clearance paths, the latitude-longitude grid and its labels, and the
// no-wind reach outline. Main thread, with the map's projection current.

#include "analysis/latlon_grid.h"
#include "display/map_shapes.h"

#include <string>

// The clearance paths of ppdeg (rows 0..ndeg - 1): a row whose time is
// below -999 starts a strip coloured by its class value (separator_reached
// green, separator_low orange, separator_ground and anything else red); the
// path whose number (from the code of its first point) is selected is drawn
// wider, last, over a black outline (its two shapes end the list).
inline constexpr rgba path_reached_colour{0.0f, 0.7f, 0.0f, 1.0f};
inline constexpr rgba path_low_colour{1.0f, 0.55f, 0.0f, 1.0f};
inline constexpr rgba path_ground_colour{0.9f, 0.0f, 0.0f, 1.0f};
inline constexpr rgba picked_path_outline{0.0f, 0.0f, 0.0f, 1.0f};
rgba path_colour(float class_value);
map_shapes plan_escape(int rows, int selected);
void draw_escape();

// The no-wind reach outline of the current point: get_reach into
// nrch/pprch, one closed loop.
map_shapes plan_basic_reachable();
void draw_basic_reachable();

// The grid of the current view: publishes Dlat, Dlon, Lat0, Lon0, NbLat,
// NbLon, ip_Lat and ip_Lon, and draws the lines (limited to the map).
grid_view current_grid_view();
void publish_grid(const latlon_grid& g);
void draw_grid();
// The labels of what draw_grid published in the same frame.
std::string latitude_label(float deg);
std::string longitude_label(float deg);
void draw_latlon_labels();
