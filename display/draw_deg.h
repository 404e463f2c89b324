#pragma once
// The elevation profile along the route to the target (or along the
// straight line ahead): the glide line coloured by its verdict over the
// terrain and the airspace bands, the safety line, the altitude limits of
// the target, the grid with its labels, the arrival margins and a title.
// The frame composer calls draw_deg right after the map when the panel is
// on and the route has more than one vertex; the panel sets its own
// viewport. Distances along the route and altitudes are metres (MSL).

#include <string>
#include <vector>

struct deg_rgba {
  float r, g, b, a;
};
inline constexpr deg_rgba deg_red{1, 0, 0, 1}, deg_orange{1, 0.5f, 0, 1}, deg_green{0, 1, 0, 1};

struct deg_viewport {
  int x = 0, y = 0, width = 0, height = 0;
};
// The panel's place on the map for PrfPos 1..6 (others as 1).
deg_viewport deg_placement(int prf_pos);

struct deg_point {
  float d = 0, z = 0;
};
struct deg_line {
  float d0, z0, d1, z1, width;
};
struct deg_band_sample {
  float d, lower, upper;
};
struct deg_text {
  std::string text;
  float d = 0, z = 0; // anchor in the world window; the drawer applies the pixel offsets
};
struct deg_margin_mark {
  float level = 0;   // altitude of the mark, m
  float label_z = 0; // lower edge of its text, m
  deg_rgba colour{0, 0, 0, 1};
  std::string text;
};

// Everything the panel draws, from the published profiles and settings;
// label_height is the pixel height of the size-12 labels.
struct profile_scene {
  std::vector<deg_line> grid;      // the altitude grid, then the left, bottom and right edges (width 1)
  bool has_ground = false;         // without a ground sample only the grid is drawn
  float zL = 0, dL = 0, zE = 0, dE = 0, hE = 0; // last ground sample, last route vertex, arrival height
  std::vector<deg_point> safety;   // the safety line
  int conflicts = 0;
  deg_rgba verdict{0, 1, 0, 1};
  std::vector<deg_point> route;
  std::vector<deg_line> vertex_marks;   // turnpoint lines and vertex ticks
  std::vector<deg_line> distance_ticks; // every 10 km, long every 50 km
  std::vector<std::vector<deg_band_sample>> airspace; // runs of each band, band 1 first
  std::vector<deg_line> limit_bars;     // at the end of the route, width 6
  std::vector<deg_text> distance_labels, altitude_labels;
  std::vector<deg_margin_mark> margins; // ground clearance, safety height, arrival
};
profile_scene build_profile_scene(int label_height);

// The title, without its size. Its target is the live task's next turnpoint,
// or what profile_target_hook gives when one is set (the analysis mode: the
// zone of the picked path; empty for none).
std::string profile_title();
extern std::string (*profile_target_hook)();

void draw_deg();
