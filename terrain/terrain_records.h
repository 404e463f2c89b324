#pragma once
// Terrain records shared by the terrain window, the flight set-up and the
// settings. Landscape x grows westward from the landscape's south-east
// corner, y northward; metres. The display X of a point is x_scn_mx - x
// (mirror_x below). Cells are counted from 1: global cell I covers x from
// rew (I - 1) to rew I, and likewise in y.

#include <array>
#include <string>

struct trn001_t {
  float x_scn_mx = 0.0f; // landscape width, m
  float y_scn_mx = 0.0f; // landscape height, m
  float xmin = 0.0f, xmax = 0.0f, ymin = 0.0f, ymax = 0.0f; // the task's box, landscape m
  float zmin = 0.0f, zmax = 0.0f, zmoy = 0.0f;             // altitude extremes and mean, m MSL
  float xmin_r = 0.0f, xmax_r = 0.0f, ymin_r = 0.0f, ymax_r = 0.0f; // loaded window, on cell edges, m
  float distmax = 0.0f;           // glide distance from the highest ground, m; nothing reads it
  float rew = 90.0f, rns = 90.0f; // cell size along x and y, m (positive)
  float dxy = 90.0f;              // the smaller of rew and rns, m
  // A latitude/longitude grid (.dem, .asc): its limits and cell size, degrees.
  float latmin = 0.0f, latmax = 0.0f, lonmin = 0.0f, lonmax = 0.0f, dlatlon = 0.0f;
  int ni_scn = 0, nj_scn = 0;     // landscape size in cells along x and y
  int ni_00 = 0, nj_00 = 0;       // window size in cells; multiples of 64; 0 while no window is held
  int i_00 = 1, j_00 = 1;         // global index of the window's first cell along x and y
  int ni_trn = 0, nj_trn = 0;     // grid size of the file: columns, rows (ni_scn, nj_scn for a .trn)
};
inline trn001_t trn001;

inline constexpr int max_coverage_rects = 50; // qrect is indexed 1..50 along each side

struct trn002_t {
  float altmax = 0.0f;  // highest ground of the window, m MSL, at least 0
  float dx_rect = 0.0f; // width of one coverage rectangle along x, m
  float dy_rect = 0.0f; // height along y, m
  // Rectangle (i, j) covers x from xmin_r + (i - 1) dx_rect to xmin_r + i dx_rect,
  // and likewise in y; entries 1..50, entry 0 unused.
  std::array<std::array<bool, max_coverage_rects + 1>, max_coverage_rects + 1> qrect{};
  int nx_rect = 0, ny_rect = 0; // rectangles in use along x and y (2..30)
  bool qshow_unreach = false;   // show areas out of reach ("Show_unreachable")
};
inline trn002_t trn002;

struct trn00c_t {
  std::string trnfile; // terrain file path, up to 260 characters
};
inline trn00c_t trn00c;

// The one place where an x crosses between the two sides. Landscape x (the
// computing side) grows westward from the landscape's east edge; map X (the
// display side) grows eastward from its west edge. X = width - x, and the
// same formula takes a map X back to a landscape x.
inline float mirror_x(float x, float landscape_width) { return landscape_width - x; }

// With the loaded landscape's width.
inline float mirror_x(float x) { return mirror_x(x, trn001.x_scn_mx); }
