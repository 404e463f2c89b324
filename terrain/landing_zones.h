#pragma once
// The landing-zone table: airfields and landable fields inside the terrain window.

#include <array>
#include <string>

inline constexpr int max_landing_zones = 2000;

struct airport {
  float x = 0.0f, y = 0.0f, z = 0.0f; // landscape m; z elevation MSL, m
  int stl = 0;                         // surface
  int dif = 0;                         // difficulty class 0..4
  bool sel = false;                    // selected
  std::string nam;                     // up to 36 characters
};

struct lz0000_t {
  int nb_lnd = 0;
  std::array<airport, max_landing_zones + 1> apt{}; // entries 1..2000
  std::array<bool, 5> quse{true, true, true, true, true}; // classes 0..4 in use ("LA_select")
};
extern lz0000_t lz0000;
