#pragma once
// The latitude-longitude grid of the analysis map, planned without drawing:
// the spacing of the parallels and meridians from the span of the visible
// map, the first lines, the 26 points of each line in map metres, and where
// each line meets the map's left edge (parallels) or top edge (meridians),
// in map pixels, for its label. Also the point-to-line distance the mouse
// uses to pick a path. Pure: the projection comes in as two functions.

#include <array>
#include <functional>
#include <vector>

inline constexpr int grid_label_slots = 25;       // label positions kept per direction
inline constexpr int grid_line_points = 26;       // points of one drawn line
inline constexpr int grid_max_lines = 400;        // lines drawn per direction at most (a whole globe at 1 degree)
inline constexpr int grid_no_label = -1000;       // label position of a line that never meets the edge
inline constexpr float grid_margin_deg = 0.1f;    // added to each side of the visible span

// The visible map: its world window (map X grows eastward, y northward, m),
// metres per pixel, and the landscape's width and height (m).
struct grid_view {
  float xwMmin = 0, xwMmax = 0, ywMmin = 0, ywMmax = 0;
  float resol = 1;
  float mapx = 0, mapy = 0;
};

// Landscape x, y (m; x grows westward) to latitude, longitude and back
// (degrees); false when the projection cannot convert.
struct grid_projection {
  std::function<bool(float x, float y, float& lat, float& lon)> to_latlon;
  std::function<bool(float lat, float lon, float& x, float& y)> to_xy;
};
// The loaded terrain's projection (terrain/utm).
grid_projection terrain_projection();

struct grid_line {
  std::array<std::array<float, 2>, grid_line_points> pt{}; // map X, y, m
};

struct latlon_grid {
  float latmin = 0, latmax = 0, lonmin = 0, lonmax = 0; // with the margins, degrees
  float Dlat = 1, Dlon = 1, Lat0 = 0, Lon0 = 0;          // degrees
  int NbLat = -1, NbLon = -1;                            // index of the last line; -1 none
  std::vector<grid_line> parallels, meridians;           // NbLat + 1 and NbLon + 1 of them (at most grid_max_lines)
  // Label positions in map pixels (x from the left, y from the bottom, both
  // from 1) of the first grid_label_slots lines; grid_no_label when a line
  // never meets its edge. Further lines are drawn without a label.
  int ip_Lat[grid_label_slots][2], ip_Lon[grid_label_slots][2];
};

// The spacing for a span of span_deg (margins included) with the thresholds
// 0.5, 1, 1.5 and 4 degrees scaled by fact: 1/12, 1/6, 1/4, 1/2 or 1 degree.
float grid_spacing(float span_deg, float fact);

// Widens the box [latmin, latmax] x [lonmin, lonmax] to the map point
// (xx, yy), clamped to the landscape first.
void widen_latlon_lim(float xx, float yy, float mapx, float mapy, const grid_projection& p, float& latmin,
                      float& latmax, float& lonmin, float& lonmax);

latlon_grid plan_latlon_grid(const grid_view& v, const grid_projection& p);

// Distance from (x0, y0) to the straight line through (x1, y1) and (x2, y2),
// not limited to the segment; to (x1, y1) when the two points coincide.
float dist_line(float x0, float y0, float x1, float y1, float x2, float y2);
