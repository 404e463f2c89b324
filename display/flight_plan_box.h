#pragma once
// Two translucent boxes over the map: the flight-plan box (the current
// weather zone's name, its movement, the wind, thermal and game settings of
// the flight plan) and the key-help box (the 22 configurable commands with
// their keys). The frame composer decides when they show. Texts are English.

#include <array>
#include <string>
#include <string_view>
#include <vector>

struct fpl_line {
  std::string label, value; // an empty value: a heading or a line without value
  int y = 0;                // baseline, px from the bottom of the box's viewport
};
struct fpl_layout {
  int bottom = 0;               // of the background; its top is the map's top
  int title_y = 0;              // baseline of the zone name
  std::vector<fpl_line> lines;
};
// The lines of the box for a map map_height high and a text height h.
fpl_layout flight_plan_layout(int map_height, int h);
// Left edge of the box: at the map's right edge, or at the window's (rpos 1).
int flight_plan_left(int rpos);

struct help_row {
  std::string_view key, label;
};
inline constexpr int help_rows_count = 22;
std::array<help_row, help_rows_count> help_rows();
// The command column: width of "A" times the longest key name, plus 12.
int help_label_column(int width_of_a, int max_name_wid);

void print_FPL(int rpos);
void print_help();
