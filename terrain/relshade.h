#pragma once
// The shaded relief of the map background: an RGB image with one pixel per
// cell of the height window (altitude::zp), coloured by elevation from the
// colour table and lit by one of three light models:
//   1 relief: a fixed light from the north-west, about 26.6 degrees high;
//   2 wind:   each weather zone's light, from where its wind comes;
//   3 sun:    the sun's direction for the date, hour and latitude of relsh001.
// The mode is quenth00.nrelsha.
//
// Image layout: rows from south (row 1) to north, each row from west
// (column 1) to east, 3 bytes red, green, blue; pixel (ii, j) starts at byte
// ((j - 1) ni + ii - 1) 3. Terrain columns run westward, so image column ii
// shows terrain column ni + 1 - ii. The outer rows and columns and the cells
// without data stay white.

#include "terrain/alt_colours.h"

#include <span>

inline constexpr int shading_depth = 3;        // bytes per pixel
inline constexpr float shading_no_data = -0.99f; // heights at or below are cells without data
inline constexpr float shading_sea_level = 0.5f; // heights below take the first colour, unshaded

enum class relshade_mode { relief = 1, wind = 2, sun = 3 };

// What every row of one shading reads; nobody changes it while rows run.
struct relshade_context {
  int mode = 1;                  // relshade_mode
  float sol[3] = {0, 0, 1};      // unit light vector: east, north, up
  float sol2[2] = {0, 0};        // its horizontal direction, unit length
  float ecl_0 = 1.0f, ecl_1 = 0.0f; // brightness of no light and its span: 1 / (contrast + 1), 1 - that
  float rew2 = 180.0f, rew2_inv = 1.0f / 180.0f; // twice the cell size along x, m, and its inverse
  float rns2 = 180.0f, rns2_inv = 1.0f / 180.0f; // the same along y
  float smin = 10.0f;            // slope where the blend toward aspect light starts, degrees
  float smax = 60.0f;            // slope from which only aspect light counts, degrees
  float slope_span = 50.0f;      // slope range of the blend, degrees, at least min_slope_span
  float seconds = 43200.0f;      // time of day for the weather-zone lookup, s
  bool several_zones = false;    // the wind mode looks the zone up (more than one zone)
  // A cell's slope falls as the ratio of its normal's vertical to horizontal
  // part grows. With slope_bands, a ratio at or above below_smin_from is
  // surely a slope below smin, one at or below above_smax_up_to surely a
  // slope above both limits: such cells need no slope computed.
  bool slope_bands = false;
  float below_smin_from = 0.0f, above_smax_up_to = 0.0f;
  alt_colour_table colours;
};

// Equal slope limits would leave the blend undefined: the span is held to this.
inline constexpr float min_slope_span = 0.001f; // degrees

// Size and place of the image on the map: ni x nj pixels (the window's
// cells); lower-left corner (x_ori, y_ori) and size (x_dim, y_dim) in map
// metres (map X = landscape width - landscape x).
void relshade_param(int& ni, int& nj, float& x_ori, float& y_ori, float& x_dim, float& y_dim);

enum class relshade_status {
  done,
  bad_arguments, // no window, sizes that are not the window's, nd not 3, or a mode not 1..3
};

// Fills the whole image for the current mode. The rows run in parallel, one
// contiguous block per thread, with the thread count init_mp set; returns
// when the image is complete. Main thread.
relshade_status relshade(int ni, int nj, int nd, std::span<unsigned char> rgb);

// Computes image row j (2..nj - 1) of an ni x nj image.
void relshade_line(int j, const relshade_context& ctx, int ni, int nj, int nd, std::span<unsigned char> rgb);
