#pragma once
// Terrain records shared by the terrain window, the flight set-up and the
// settings. Landscape x grows westward from the landscape's south-east
// corner, y northward; metres. The display X of a point is x_scn_mx - x.

#include <string>

struct trn001_t {
  float x_scn_mx = 0.0f; // landscape width, m
  float y_scn_mx = 0.0f; // landscape height, m
  float xmin_r = 0.0f, xmax_r = 0.0f, ymin_r = 0.0f, ymax_r = 0.0f; // loaded terrain rectangle, m
  float xmin = 0.0f, xmax = 0.0f, ymin = 0.0f, ymax = 0.0f;         // terrain window box, landscape m
};
extern trn001_t trn001;

struct trn002_t {
  bool qshow_unreach = false; // show areas out of reach ("Show_unreachable")
};
extern trn002_t trn002;

struct trn00c_t {
  std::string trnfile; // terrain file path, up to 260 characters
};
extern trn00c_t trn00c;
