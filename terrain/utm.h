#pragma once
// The landscape's coordinate system and its projection.
//
// Landscape coordinates, in metres, are what every computing-side position
// uses: x grows westward from the landscape's south-east corner, y grows
// northward from it. Behind them stands a Transverse Mercator projection in
// the UTM system (6-degree zones, scale 0.9996, false easting 500 km, false
// northing 10000 km in the south) on an ellipsoid with the WGS84 semi-major
// axis and a rounded eccentricity:
//   x = orig_e - E   (E: UTM easting, false easting included)
//   y = N + n0 - orig_n   (N: UTM northing without false northing)
// The zone, hemisphere and origin come from the terrain file, so one
// projection serves the whole program at a time. The map X of the display
// side is the landscape width minus x (mirror_x in terrain/terrain_records.h).

#include <cstdint>
#include <string>

// Defining constants of the projection; everything else is derived from them.
inline constexpr double re = 6378.137;  // semi-major axis a, km
inline constexpr double ko = 0.9996;    // central scale factor k0
inline constexpr double ee = 0.0818192; // first eccentricity e (rounded)
inline constexpr double ee2 = ee * ee;  // e^2
inline constexpr double ee4 = ee2 * ee2;
inline constexpr double ee6 = ee4 * ee2;
inline constexpr double eee = ee2 / (1.0 - ee2); // second eccentricity squared e'^2

// Series coefficients, computed from the constants above (not from the exact
// WGS84 flattening). Meridian arc M = a (m1 phi - m2 sin 2phi + m3 sin 4phi
// - m4 sin 6phi); footpoint latitude mu + f2 sin 2mu + f4 sin 4mu + f6 sin 6mu
// + f8 sin 8mu with e1 = (1 - sqrt(1 - e^2)) / (1 + sqrt(1 - e^2)).
struct utm_series_t {
  double m1, m2, m3, m4;
  double arc_radius;      // a m1, km
  double meridian_radius; // a (1 - e^2), km
  double e1, f2, f4, f6, f8;
};
extern const utm_series_t utm_series;

inline constexpr double false_easting_km = 500.0;
inline constexpr double false_northing_south = 10000000.0; // m

// Projection state; written only by utm_init, on the main thread.
struct utm000_t {
  double xmax = 0.0;   // landscape width, m
  double ymax = 0.0;   // landscape height, m
  double orig_e = 0.0; // easting of the east edge, m, false easting included
  double orig_n = 0.0; // northing of the south edge, m, with n0 added
  double n0 = 0.0;     // false northing: 10000000 in the south, else 0
  double rlon0 = 0.0;  // central meridian of the zone, degrees east
  double raddeg = 0.0; // degrees per radian
  double degrad = 0.0; // radians per degree
  float ori = 0.0f;    // the .trn orientation value (90 for a lat/lon grid); stored only
  int nzon = 0;        // UTM zone
  char zlat = 'N';     // hemisphere letter, 'N' or 'S'
};
extern utm000_t utm000;

struct utm001_t {
  bool initialized = false; // a projection is set
  bool debug = false;       // trace lines (nothing sets it)
};
extern utm001_t utm001;

// Name of the terrain file the current projection was set from.
extern std::string fich_old;

// Sets the projection from a terrain file (.trn, .dem or .asc, chosen by the
// first of those texts found in the name). rxm, rym: landscape width and
// height, m. Result 1 when a projection is set, 0 when not (the previous
// projection is then lost). The same name as last time reuses the state
// without reading the file.
int utm_init(const std::string& fich, float& rxm, float& rym);

// Latitude, longitude (degrees, north and east positive) to landscape x, y
// (m). Result 1, or 0 without a projection (outputs untouched). Pure reads
// of the projection: callable from any thread once utm_init has run.
int latlontoxy(float rlat, float rlon, float& rx, float& ry);

// Landscape x, y (m) to latitude, longitude (degrees). Results as above.
int xytolatlon(float rx, float ry, float& rlat, float& rlon);

// Origin, hemisphere and zone of the current projection, for writing a
// terrain header.
void utm_get_ori(float& xo, float& yo, char& zla, std::int8_t& zlo);

// The loaded terrain window in map coordinates: xw1, xw2 are the map X of its
// east and west sides, yw1, yw2 its south and north sides, m.
void get_border(float& xw1, float& xw2, float& yw1, float& yw2);
