#pragma once
// The flight plan's weather zones: zone 0 is the base weather that applies
// everywhere; zones 1 and up are polygons (landscape metres) with their own
// wind, thermals and cloud, drifting at their move speed and direction from
// the task start on. Prepared at every flight set-up for fast lookups; the
// display side gets one zone's weather at a time and the outlines for
// drawing.

#include "simulator/flight_plan_records.h"

#include <array>
#include <cstdint>
#include <span>

// Per zone 0..16, filled by prepare_wx_zones.
struct relsha00_t {
  std::array<std::array<float, 3>, wz_count> wxz_sol3{}; // unit light vector of the zone's wind shading
  std::array<std::array<float, 2>, wz_count> wxz_sol2{}; // horizontal wind-shading direction
  // Polygon's box at the task start, landscape m; empty (1e10 .. -1e10) for
  // a zone without points.
  std::array<float, wz_count> wxz_xmin{}, wxz_xmax{}, wxz_ymin{}, wxz_ymax{};
  std::array<float, wz_count> wxz_vx{}, wxz_vy{}; // drift, m/s, landscape axes
};
extern relsha00_t relsha00;

struct wx_zone_motion {
  bool moving = false;     // some zone has a move speed above 0
  float max_speed = 0.0f;  // the largest move speed, m/s
};

// Fills relsha00 for zones 0..wzcount - 1 from the flight plan and the
// wind-shading sun angle, and closes every zone's polygon: point
// pointcount(i) of wzp becomes point 0, so a polygon of n points has n + 1
// vertices.
wx_zone_motion prepare_wx_zones();

// The first zone 1..wzcount - 1 that holds landscape point (xxx, yyy) at time
// ttt (s, on the clock of the task start), each zone moved by its drift since
// the start; 0 (the base weather) when none does. Reads only.
int get_wx_zone(float ttt, float xxx, float yyy);

// The plan's weather-zone count held to 0..wz_count.
int wx_zone_count();

// Cloud base of zone n above the ground, m: 125 m per degree between
// temperature and dew point, in steps of 50 m, held to the int range.
int zone_cloud_base(int n);

// The weather of zone nwx (0..16) in the 23 words the display side copies
// (wind, thermals, cloud base, the zone number, the drift); also stores the
// cloud base of zone 0 in rd_fpl_4. A zone outside 0..16 changes nothing.
inline constexpr int wx_words = 23;
void wx_list(int nwx, std::span<std::int32_t, wx_words> c_opt);

// The display's copy of the zones: zones and points 0..15 of each.
inline constexpr int wz_shown = 16;

// The zone count, point counts, outlines (x mirrored to the display frame),
// drifts (display axes), border widths and the task start (s) for zones
// 0..15; closes the polygons of zones 0..15 as prepare_wx_zones does.
void get_wz(int& count, int (&pointcount)[wz_shown], float (&pp)[wz_shown][wz_shown][2], float (&vx)[wz_shown],
            float (&vy)[wz_shown], float (&borderwidth)[wz_shown], float& starttime);
