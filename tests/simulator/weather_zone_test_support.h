#pragma once
// Shared by the weather-zone tests: a plan with no zone described yet and a
// start at 13:00.

#include "simulator/flight_plan_records.h"

namespace weather_zone_test {

inline void clear_zones() {
  rd_fpl_1 = {};
  rd_fpl_wz1 = {};
  rd_fpl_wz2 = {};
  rd_fpl_6.starttime = 13.0f;
}

} // namespace weather_zone_test
