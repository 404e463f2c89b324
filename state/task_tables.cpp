/*
 * Defines the task tables, all zero or empty at start, and sets one turnpoint's display name and
 * altitude-limit marks.
 */
#include "state/task_tables.h"
#include "support/log.h"

#include <algorithm>
#include <cstdio>
#include <string>

int nb_tp = 0;
tp_rows<3> tp_pp{};
std::array<float, task_tp_count> tp_dist{};
std::array<std::array<std::array<float, task_tp_count>, tp_outline_capacity>, 2> tp_sec_pp{};
std::array<int, task_tp_count> tp_sec_num{};
tp_rows<2> tp_min_alt{};
std::array<float, task_tp_count> tp_max_alt{};
tp_rows<3> tp_pp_o{};
std::array<float, task_tp_count> tp_dist_o{};
std::array<std::string, task_tp_count> WP_nam;
std::array<int, task_tp_count> AltLim{};

void update_wp_nam(int i, std::string_view name) {
  if (i < 0 || i >= nb_tp || i >= task_tp_count) return;
  const auto k = static_cast<std::size_t>(i);
  // The name ends at its first NUL or after wp_name_length characters, whichever comes first. find
  // gives npos when there is no NUL, so min picks the length.
  WP_nam[k] = std::string(name.substr(0, std::min(name.find('\0'), std::size_t{wp_name_length})));
  std::printf("%d %s\n", i, escape_controls(WP_nam[k]).c_str());
  AltLim[k] = 0;
  // Example: a floor of 500 over an elevation of 300 and a ceiling of 3000 give 1 + 2 = 3.
  if (tp_min_alt[0][k] > tp_pp[2][k]) AltLim[k] += 1;
  if (tp_max_alt[k] < no_ceiling_altitude) AltLim[k] += 2;
}
