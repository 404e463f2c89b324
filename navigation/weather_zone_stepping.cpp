/*
 * Steps the weather display through the flight plan's zones, one zone per call, with curwx holding
 * the zone the next call shows.
 */
#include "navigation/weather_zone_stepping.h"

#include "navigation/task_progress_records.h"
#include "settings/upd_prm.h"
#include "simulator/flight_plan_records.h"
#include "simulator/weather_zones.h"
#include "support/text.h"

#include <cstddef>

namespace {
int curwx = 0; // the zone the next stepping call shows
} // namespace

void cycle_wxzone(int nnn) {
  my_task.qcyclewx = nnn >= 0;
  if (nnn < 0) return;
  // Also starts again at zone 0 when the zone count has dropped to curwx or below since the last
  // call.
  if (nnn == 0 || curwx >= wx_zone_count()) curwx = 0;
  wx_array weather{};
  wx_list(curwx, weather);
  upd_wx(weather, trim_right(rd_fpl_2.wznam[static_cast<std::size_t>(curwx)]));
  curwx = curwx + 1 < wx_zone_count() ? curwx + 1 : 0;
}
