/*
 * Places the demo landscape's named airfields and outlanding fields, and turns landscape
 * coordinates into geographic ones and waypoint-file text. Positions come from landscape_places_of
 * and elevations from landscape_height, rounded to whole metres. demo_latlon maps a point to a UTM
 * easting and northing from the options' origin and then inverts the projection. The airfield list
 * for the default options is built once and kept, while the outlanding list is rescaled to each
 * landscape's size.
 */
#include "tools/mkworld/demo_places.h"

#include <cmath>
#include <string>
#include <cstdio>

namespace {

// Transverse Mercator inverse on WGS84 by Krueger's series in n (third order:
// well under a millimetre inside a zone).
void utm_inverse(int zone, double easting, double northing, double& lat, double& lon) {
  const double a = 6378137.0, f = 1.0 / 298.257223563, k0 = 0.9996;
  const double n = f / (2.0 - f), n2 = n * n, n3 = n2 * n;
  const double big_a = a / (1.0 + n) * (1.0 + n2 / 4.0 + n2 * n2 / 64.0);
  const double beta[3] = {n / 2.0 - 2.0 * n2 / 3.0 + 37.0 * n3 / 96.0, n2 / 48.0 + n3 / 15.0,
                          17.0 * n3 / 480.0};
  const double delta[3] = {2.0 * n - 2.0 * n2 / 3.0 - 2.0 * n3, 7.0 * n2 / 3.0 - 8.0 * n3 / 5.0,
                           56.0 * n3 / 15.0};
  // Normalised coordinates: the 500 km false easting is removed and both values are divided by the
  // scaled rectifying radius.
  const double xi = northing / (k0 * big_a), eta = (easting - 500000.0) / (k0 * big_a);
  double xi1 = xi, eta1 = eta;
  for (int j = 1; j <= 3; ++j) {
    xi1 -= beta[j - 1] * std::sin(2 * j * xi) * std::cosh(2 * j * eta);
    eta1 -= beta[j - 1] * std::cos(2 * j * xi) * std::sinh(2 * j * eta);
  }
  // chi is the conformal latitude; the delta series then turns it into geodetic latitude.
  const double chi = std::asin(std::sin(xi1) / std::cosh(eta1));
  double phi = chi;
  for (int j = 1; j <= 3; ++j) phi += delta[j - 1] * std::sin(2 * j * chi);
  // Central meridian of the zone: zone 32 gives 32·6 − 183 = 9 degrees.
  const double lon0 = (zone * 6.0 - 183.0) * M_PI / 180.0;
  lat = phi * 180.0 / M_PI;
  lon = (lon0 + std::atan2(std::sinh(eta1), std::cos(xi1))) * 180.0 / M_PI;
}

std::string minutes_text(double deg, int deg_digits, char pos, char neg) {
  // Works on the magnitude, and the sign only picks the hemisphere letter; 47.5 gives 47 and 30000
  // thousandths, so "4730.000N" with two degree digits.
  const double a = std::fabs(deg);
  int d = static_cast<int>(a);
  long thousandths = std::lround((a - d) * 60000.0);
  // Rounding can carry the minutes up to 60.000: 47.9999999 gives 60000 thousandths, written as
  // 4800.000 instead of 4760.000.
  if (thousandths >= 60000) {
    thousandths -= 60000;
    ++d;
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "%0*d%02ld.%03ld%c", deg_digits, d, thousandths / 1000, thousandths % 1000,
                deg < 0 ? neg : pos);
  return buf;
}

} // namespace

void demo_latlon(const landscape_options& o, double x, double y, double& lat, double& lon) {
  // Southern UTM northings carry a 10,000 km false northing; removing it gives the signed northing
  // from the equator that utm_inverse expects, so southern points come out with negative latitude.
  const double false_northing = o.hemisphere == 'S' ? 10000000.0 : 0.0;
  // x grows westward, so it is subtracted from the origin easting; y adds to the northing.
  utm_inverse(o.zone, o.origin_easting - x, o.origin_northing + y - false_northing, lat, lon);
}

float demo_elevation(const landscape_options& o, double x, double y) {
  return std::round(landscape_height(o, x, y));
}

std::string cup_lat_text(double lat) { return minutes_text(lat, 2, 'N', 'S'); }
std::string cup_lon_text(double lon) { return minutes_text(lon, 3, 'E', 'W'); }

std::vector<demo_airfield> demo_airfields(const landscape_options& o) {
  const landscape_places p = landscape_places_of(o);
  std::vector<demo_airfield> fields = {
      {"Demo Field", p.home_field.x, p.home_field.y, 0.0f, 270.5f, 900, 40, 1, 123.500f},
      {"Valley Strip", p.valley.x, p.valley.y, 0.0f, 65.0f, 600, 25, 0, 122.475f},
      {"Lake Field", p.lake_shore.x, p.lake_shore.y, 0.0f, 180.0f, 700, 30, 2, 130.125f},
      {"Ridge Top", p.ridge_strip.x, p.ridge_strip.y, 0.0f, 30.0f, 450, 20, 0, 123.350f},
      // East of the landscape: outside any task's terrain window, which on
      // this landscape takes in all of it.
      {"Far Away", -30000.0, 0.5 * o.rows * o.cell, 180.0f, 120.0f, 1000, 30, 1, 119.900f},
  };
  // Only points on the landscape take the relief's height; Far Away, at a negative x, keeps its
  // fixed 180 m.
  for (demo_airfield& a : fields)
    if (a.x >= 0.0) a.elev = demo_elevation(o, a.x, a.y);
  return fields;
}

const std::vector<demo_airfield>& demo_airfields() {
  // Built on the first call with default options and shared by every later caller.
  static const std::vector<demo_airfield> fields = demo_airfields(landscape_options{});
  return fields;
}

std::vector<demo_field> demo_outlanding_fields(const landscape_options& o) {
  // Laid out on the default landscape, stretched to other sizes.
  const double sx = o.columns * o.cell / (1024 * 90.0), sy = o.rows * o.cell / (768 * 90.0);
  const landscape_places p = landscape_places_of(o);
  // Places from landscape_places_of are divided by sx or sy here so the scaling loop puts them
  // back exactly; Demo Field Farm's 600 and 300 offsets end up as 600·sx and 300·sy metres.
  std::vector<demo_field> fields = {
      {"Field North", "FNORTH", 69000, 22500, false, 3, "90", "450m", "", "Wheat, fenced {F}"},
      {"Field West", "FWEST", 89700, 17000, false, 3, "270", "400m", "", "Grass {M}"},
      {"Field South", "FSOUTH", 58700, 1000, true, 3, "0", "350m", "", "Short, wires at the east end {D}"},
      {"Maize Flat", "MAIZE", 55200, 16900, false, 3, "45", "300m", "", "Crops most of the year {TD}"},
      {"River Meadow", "RIVER", 30700, 51000, false, 3, "120", "500m", "", "By the river {E}"},
      {"Pass Meadow", "PASSM", p.saddle_low.x / sx, p.saddle_low.y / sy, true, 3, "160", "1000ft", "",
       "At the first saddle {VD}"},
      {"Valley Club", "VCLUB", 28000, 56300, false, 4, "75", "800m", "123.425", "Gliding club, winch {A}"},
      {"Lake Shore", "LSHORE", 14700, 23500, false, 3, "10", "400m", "", "Above the lake {LA}"},
      {"Old Airstrip", "OLDAS", 73500, 24900, false, 2, "140", "600m", "", "Disused, grass"},
      {"Town Airport", "TOWNAP", 20500, 9300, false, 5, "350", "1500m", "119.250", "Controlled {AERODROME}"},
      {"Foothill Farm", "FFARM", 60200, 37500, false, 3, "20", "380m", "", "Sloping up to the north {NORMAL}"},
      {"Hilltop Pasture", "HPAST", 41200, 21200, false, 3, "100", "300m", "", "Rough, cattle {difficile}"},
      // Within the duplicate distance of Demo Field.
      {"Demo Field Farm", "DFFARM", p.home_field.x / sx + 600, p.home_field.y / sy + 300, false, 3, "270",
       "400m", "", "Next to Demo Field {F}"},
      {"Church Tower", "CHURCH", 69000, 9000, false, 1, "", "", "", "Turn point"},
      {"Summit North", "SUMMIT", 32400, 42300, false, 7, "", "", "", "Mountain top"},
  };
  for (demo_field& f : fields) {
    f.x *= sx;
    f.y *= sy;
  }
  return fields;
}
