#pragma once
// The named places of the landscape "Demo": its airfields (Demo.apt) and the
// outlanding fields of Outlanding.cup, in landscape metres (x westward from
// the south-east corner, y northward) with their elevations, so the terrain
// can be shaped to agree with them.

#include <string>
#include <vector>

// UTM zone 32 north; the south-east corner at easting 500000 m, northing
// 5000000 m (about 45.1 N, 9.0 E); 1024 x 768 cells of 90 m.
inline constexpr int demo_utm_zone = 32;
inline constexpr double demo_corner_easting = 500000.0;  // m
inline constexpr double demo_corner_northing = 5000000.0; // m
inline constexpr double demo_width = 1024 * 90.0;         // m, x extent
inline constexpr double demo_height = 768 * 90.0;         // m, y extent

struct demo_airfield {
  std::string name;
  double x, y;      // landscape m
  float elev;       // m MSL
  float rwd;        // runway direction, degrees
  int length, width; // runway, m
  int asph;         // 1 asphalt, else grass
  float freq;       // MHz
};

struct demo_field {
  std::string name, code;
  double x, y;        // landscape m
  std::string elev;   // as written in the file, with its unit
  int style;          // 2 grass airfield, 3 outlanding field, 4 gliding airfield, 5 paved; others not landable
  std::string rwdir, rwlen, freq, desc;
};

const std::vector<demo_airfield>& demo_airfields();
const std::vector<demo_field>& demo_outlanding_fields();

// Geographic position (degrees, north and east positive) of a landscape point.
void demo_latlon(double x, double y, double& lat, double& lon);
// The waypoint-file forms DDMM.mmmN and DDDMM.mmmE.
std::string cup_lat_text(double lat);
std::string cup_lon_text(double lon);
