#pragma once
// The fixture world's flight plans: the demo task over the landscape "Demo"
// in the simulator's version-3 and version-2 layouts, written to each
// installed version's pilot folder as FlightPlan.fpl.
//
// The task: takeoff at "Demo Field"; a start line (a half disc); a 500 m
// cylinder at the first saddle; a 90-degree sector past the ridge; a window
// over the valley; a finish cylinder back at "Demo Field". The version-3
// plan has two weather zones (the base one with a 15 km/h west wind, one
// drifting slowly with a stronger wind), one penalty zone and one disabled
// airspace; the glider is "Demo 18m" with water ballast and the PDA allowed.

#include "tools/mkworld/world.h"

#include <string>
#include <vector>

struct demo_turnpoint {
  std::string name;
  float x, y, z;          // landscape m (x westward), elevation m MSL
  int sector_type;        // 0 sector or cylinder, 1 window
  int radius;             // m
  int angle;              // degrees, 360 a cylinder
  float width;            // sector: floor m MSL; window: width m
  float height;           // sector: ceiling m MSL; window: height m
  float altitude;         // window: centre altitude m MSL
  float azimuth;          // window: radians
};

// Turnpoints 0 (takeoff) to the finish, in flying order.
const std::vector<demo_turnpoint>& demo_task();

inline constexpr const char* demo_glider = "Demo 18m";
inline constexpr float demo_water_ballast = 120.0f;     // kg
inline constexpr float demo_base_wind_speed = 15.0f / 3.6f; // m/s, from the west
inline constexpr int demo_disabled_airspace = 3;        // airspace number the version-3 plan disables

// The plan's text (lines end with CR LF). `aat` makes the assigned-area
// variant.
std::string flight_plan_text(int version, bool aat = false);

// pilot_dir(o, version)/FlightPlan.fpl; false with a reason in *error.
bool write_flight_plan(const world_options& o, int version, std::string* error, bool aat = false);
