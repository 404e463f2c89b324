#pragma once
// Airspace files of the fixture world, in the airspace text format: the
// landscape's own Demo.air (a few zones of several classes) and a generated
// national-size file for the benchmarks.
//
// Demo.air, by record number (counted from 0, as the flight plan's
// disabled-airspace list counts them):
//   0 D    LAKE FIELD CTR   circle of 3 NM around Lake Field, GND - 3500FT AMSL
//   1 C    DEMO TMA         polygon, FL65 - FL95
//   2 R    R-12 RIDGE       arcs of both forms (DA and DB), 1500M AMSL - FL125
//   3 Q    Q-5 RANGE        inside; the version-3 flight plan disables it
//   4 A    AWY A1           airway of 5 NM across the landscape, FL75 - FL195
//   5 E    VALLEY E         polygon over the valley, 1000FT AGL - FL100
//   6 P    P-1 FAR PLAIN    far outside the landscape (dropped), SFC - 2000M
//   7 GP   GP FIELD         small dashed zone with its own pen, GND - 500M AGL
//   8 UNC  TMZ NORTH        type TMZ, GND - UNLIMITED
// Landscape positions are metres, x westward from the south-east corner, y
// northward; coordinates are written as "DD:MM:SS.s N DDD:MM:SS.s E".

#include "tools/mkworld/flight_plan.h"
#include "tools/mkworld/landscape.h"

#include <cstdint>
#include <filesystem>
#include <string>

inline constexpr int demo_airspace_zones = 9;          // records in Demo.air
inline constexpr int demo_airspace_outside_record = 6; // the zone outside the landscape
static_assert(demo_disabled_airspace == 3, "Demo.air puts the disabled zone at record 3");

// "45:14:00.0 N 008:53:00.0 E" for a landscape position.
std::string airspace_coord_text(const landscape_options& o, double x, double y);
// The same on the default landscape.
std::string airspace_coord_text(double x, double y);

// The text of Demo.air.
std::string demo_airspace_text(const landscape_options& o = {});
bool write_demo_airspace(const std::filesystem::path& file, const landscape_options& o, std::string* error);

// A generated file of zones spread over a square of side_km around the
// landscape, about points_per_zone points each (polygons, circles and arcs),
// with one zone in inside_every placed over the landscape itself.
struct national_airspace_options {
  landscape_options landscape;
  int zones = 4000;
  int points_per_zone = 25;
  double side_km = 1200.0;
  int inside_every = 50;
  std::uint64_t seed = 1;
};
std::string national_airspace_text(const national_airspace_options& o);
