#pragma once
// The named places of the landscape "Demo": its airfields (Demo.apt) and the
// outlanding fields of Outlanding.cup, in landscape metres (x westward from
// the south-east corner, y northward). The airfields sit on the relief's
// places (the home field's pad, the ridge strip, the valley, the lake shore);
// their elevations are the relief's heights there. "Far Away" lies east of
// the landscape, at a fixed 180 m.

#include "tools/mkworld/landscape.h"

#include <string>
#include <vector>

struct demo_airfield {
  std::string name;
  double x, y;       // landscape m
  float elev;        // m MSL, the relief's height there
  float rwd;         // runway direction, degrees
  int length, width; // runway, m
  int asph;          // 1 asphalt, else grass
  float freq;        // MHz
};

struct demo_field {
  std::string name, code;
  double x, y;  // landscape m
  bool feet;    // elevation written in feet
  int style;    // 2 grass airfield, 3 outlanding field, 4 gliding airfield, 5 paved; others not landable
  std::string rwdir, rwlen, freq, desc; // as written in the file
};

std::vector<demo_airfield> demo_airfields(const landscape_options& o);
// Those of the default landscape.
const std::vector<demo_airfield>& demo_airfields();
std::vector<demo_field> demo_outlanding_fields(const landscape_options& o);

// Ground height at a place, rounded to whole metres MSL.
float demo_elevation(const landscape_options& o, double x, double y);

// Geographic position (degrees, north and east positive) of a landscape point.
void demo_latlon(const landscape_options& o, double x, double y, double& lat, double& lon);

// The waypoint-file forms DDMM.mmmN and DDDMM.mmmE.
std::string cup_lat_text(double lat);
std::string cup_lon_text(double lon);
