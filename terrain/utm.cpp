#include "terrain/utm.h"

#include "support/log.h"
#include "support/text.h"
#include "terrain/terrain_headers.h"
#include "terrain/terrain_records.h"

#include <cmath>
#include <cstdio>
#include <numbers>

utm000_t utm000;
utm001_t utm001;
std::string fich_old;

namespace {

constexpr double m1 = 1.0 - ee2 / 4.0 - 3.0 * ee4 / 64.0 - 5.0 * ee6 / 256.0;
constexpr double m2 = 3.0 * ee2 / 8.0 + 3.0 * ee4 / 32.0 + 45.0 * ee6 / 1024.0;
constexpr double m3 = 15.0 * ee4 / 256.0 + 45.0 * ee6 / 1024.0;
constexpr double m4 = 35.0 * ee6 / 3072.0;

utm_series_t make_series() {
  double r = std::sqrt(1.0 - ee2);
  double e1 = (1.0 - r) / (1.0 + r);
  double e12 = e1 * e1, e13 = e12 * e1, e14 = e12 * e12;
  return {m1, m2, m3, m4, re * m1, re * (1.0 - ee2), e1,
          3.0 * e1 / 2.0 - 27.0 * e13 / 32.0, 21.0 * e12 / 16.0 - 55.0 * e14 / 32.0,
          151.0 * e13 / 96.0, 1097.0 * e14 / 512.0};
}

constexpr double raddeg_value = 180.0 / std::numbers::pi;
constexpr double degrad_value = std::numbers::pi / 180.0;

// A longitude difference, or a longitude, in -180..180 degrees: a landscape
// on the 180th meridian has points on both sides of it. Within -180..180 the
// remainder is d itself (its quotient rounds to 0): no call for the usual case.
double wrapped_degrees(double d) { return std::fabs(d) < 180.0 ? d : std::remainder(d, 360.0); }

void report_not_initialized() {
  std::printf("UTM NOT INITIALIZED\n");
  log_message_f("UTM NOT INITIALIZED");
}

} // namespace

const utm_series_t utm_series = make_series();

int latlontoxy(float rlat, float rlon, float& rx, float& ry) {
  if (!utm001.initialized) {
    report_not_initialized();
    return 0;
  }
  const utm000_t& u = utm000;
  double phi = rlat * u.degrad;
  double s = std::sin(phi), c = std::cos(phi), tn = std::tan(phi);
  double A = c * wrapped_degrees(rlon - u.rlon0) * u.degrad;
  double N = re / std::sqrt(1.0 - ee2 * s * s);
  double T = tn * tn;
  double C = eee * c * c;
  double M = re * (m1 * phi - m2 * std::sin(2.0 * phi) + m3 * std::sin(4.0 * phi) -
                   m4 * std::sin(6.0 * phi));
  double A2 = A * A, A3 = A2 * A, A4 = A2 * A2, A5 = A4 * A, A6 = A4 * A2, A7 = A6 * A,
         A8 = A4 * A4;
  double C2 = C * C, C3 = C2 * C, C4 = C2 * C2, T2 = T * T, T3 = T2 * T;
  double e_km =
      ko * N *
          (A + (1.0 - T + C) * A3 / 6.0 +
           (5.0 - 18.0 * T + T2 + 72.0 * C - 58.0 * eee + 13.0 * C2 + 4.0 * C3 - 64.0 * T * C2 -
            24.0 * T * C3) * A5 / 120.0 +
           (61.0 - 479.0 * T + 179.0 * T2 - T3) * A7 / 5040.0) +
      false_easting_km;
  double n_km =
      ko * (M + N * tn *
                    (A2 / 2.0 + (5.0 - T + 9.0 * C + 4.0 * C2) * A4 / 24.0 +
                     (61.0 - 58.0 * T + T2 + 600.0 * C - 330.0 * eee + 445.0 * C2 + 324.0 * C3 -
                      680.0 * T * C2 + 88.0 * C4 - 600.0 * T * C3 - 192.0 * T * C4) * A6 / 720.0 +
                     (1385.0 - 3111.0 * T + 543.0 * T2 - T3) * A8 / 40320.0));
  rx = static_cast<float>(u.orig_e - 1000.0 * e_km);
  ry = static_cast<float>(1000.0 * n_km + u.n0 - u.orig_n);
  return 1;
}

int xytolatlon(float rx, float ry, float& rlat, float& rlon) {
  if (!utm001.initialized) {
    report_not_initialized();
    return 0;
  }
  const utm000_t& u = utm000;
  double y_km = (ry + u.orig_n - u.n0) / 1000.0;
  double x_km = (u.orig_e - rx) / 1000.0 - false_easting_km;
  double mu = y_km / ko / utm_series.arc_radius;
  double phi1 = mu + utm_series.f2 * std::sin(2.0 * mu) + utm_series.f4 * std::sin(4.0 * mu) +
                utm_series.f6 * std::sin(6.0 * mu) + utm_series.f8 * std::sin(8.0 * mu);
  double s = std::sin(phi1), c = std::cos(phi1), tn = std::tan(phi1);
  double C1 = eee * c * c;
  double T1 = tn * tn;
  double W = std::sqrt(1.0 - ee2 * s * s);
  double N1 = re / W;
  double R1 = utm_series.meridian_radius / (W * W * W);
  double D = x_km / (N1 * ko);
  double D2 = D * D, D3 = D2 * D, D4 = D2 * D2, D5 = D4 * D, D6 = D4 * D2, D7 = D6 * D,
         D8 = D4 * D4;
  double C2 = C1 * C1, C3 = C2 * C1, C4 = C2 * C2, T2 = T1 * T1, T3 = T2 * T1;
  // The constant terms 9 e1 and 252 e1, the 255 of T1^2 C1^2 and the 1574 of
  // T1^3 belong to this series as the landscapes were made with it.
  double lat = phi1 - (N1 * tn / R1) *
                          (D2 / 2.0 -
                           (5.0 + 3.0 * T1 + 10.0 * C1 - 4.0 * C2 - 9.0 * utm_series.e1) * D4 / 24.0 +
                           (61.0 + 90.0 * T1 + 298.0 * C1 + 45.0 * T2 - 252.0 * utm_series.e1 - 3.0 * C2 +
                            100.0 * C3 - 66.0 * T1 * C2 - 90.0 * T2 * C1 + 88.0 * C4 +
                            255.0 * T2 * C2 + 84.0 * T1 * C3 - 192.0 * T1 * C4) * D6 / 720.0 -
                           (1385.0 + 3633.0 * T1 + 4095.0 * T2 + 1574.0 * T3) * D8 / 40320.0);
  double lon = (D - (1.0 + 2.0 * T1 + C1) * D3 / 6.0 +
                (5.0 - 2.0 * C1 + 28.0 * T1 - 3.0 * C2 + 8.0 * eee + 24.0 * T2 + 4.0 * T1 * C2 -
                 4.0 * C3 + 24.0 * T1 * C3) * D5 / 120.0 -
                (61.0 + 662.0 * T1 + 1320.0 * T2 + 720.0 * T3) * D7 / 5040.0) / c;
  rlat = static_cast<float>(lat * u.raddeg);
  rlon = static_cast<float>(wrapped_degrees(lon * u.raddeg + u.rlon0));
  return 1;
}

void utm_get_ori(float& xo, float& yo, char& zla, std::int8_t& zlo) {
  xo = static_cast<float>(utm000.orig_e);
  yo = static_cast<float>(utm000.orig_n);
  zla = utm000.zlat;
  zlo = static_cast<std::int8_t>(utm000.nzon);
}

void get_border(float& xw1, float& xw2, float& yw1, float& yw2) {
  xw1 = mirror_x(trn001.xmin_r);
  xw2 = mirror_x(trn001.xmax_r);
  yw1 = trn001.ymin_r;
  yw2 = trn001.ymax_r;
}

// ---------------------------------------------------------------------------
// Projection set-up

namespace {

enum class terrain_kind { none, trn, dem, asc };

terrain_kind kind_of(const std::string& name) {
  for (auto [text, kind] : {std::pair{".trn", terrain_kind::trn}, {".TRN", terrain_kind::trn},
                            {".dem", terrain_kind::dem}, {".DEM", terrain_kind::dem},
                            {".asc", terrain_kind::asc}, {".ASC", terrain_kind::asc}})
    if (name.find(text) != std::string::npos) return kind;
  return terrain_kind::none;
}

// A latitude/longitude box the grid branch can work on: finite, ordered,
// on the globe, with a sane column count (its longitude step drives a loop).
bool usable_box(double latmin, double latmax, double lonmin, double lonmax, int columns) {
  constexpr int max_columns = 1000000;
  return std::isfinite(latmin) && std::isfinite(latmax) && std::isfinite(lonmin) &&
         std::isfinite(lonmax) && latmin < latmax && lonmin < lonmax && latmin > -90.0 &&
         latmax < 90.0 && lonmin >= -180.0 && lonmax <= 180.0 && columns > 0 &&
         columns <= max_columns && latlon_box_fits_zone(latmin, latmax, lonmin, lonmax);
}

// Searches along a line of the landscape step by step; a box the projection
// cannot place ends the search instead of looping on.
constexpr int max_search_steps = 100000; // 9000 km of 90 m steps
constexpr float step_m = 90.0f;           // cell size of the landscape, m

struct lat_lon_box {
  double latmin, latmax, lonmin, lonmax;
  int columns;
};

float lat_at(float x, float y) {
  float lat, lon;
  xytolatlon(x, y, lat, lon);
  return lat;
}
float lon_at(float x, float y) {
  float lat, lon;
  xytolatlon(x, y, lat, lon);
  return lon;
}

// Walks x from x0 by step until lon_ok(longitude at (x, y)); false when the
// line never gets there.
template <class Pred>
bool walk_x(float x0, float step, float y, Pred lon_ok, float& x) {
  x = x0;
  for (int k = 0; k < max_search_steps; ++k, x += step)
    if (lon_ok(lon_at(x, y))) return true;
  return false;
}

// The largest rectangle of whole 90 m cells, aligned with the UTM grid of the
// zone, inside the box; found with orig_e = orig_n = 0, so x is minus the
// easting and y the northing plus n0. The northern case starts from the box's
// south corners and the top edge; the southern one is its mirror image.
bool fit_landscape(const lat_lon_box& b, bool north) {
  float lat_edge = static_cast<float>(north ? b.latmin : b.latmax);
  float lat_far = static_cast<float>(north ? b.latmax : b.latmin);
  float xe0, ye0, xw0, yw0;
  latlontoxy(lat_edge, static_cast<float>(b.lonmax), xe0, ye0);
  latlontoxy(lat_edge, static_cast<float>(b.lonmin), xw0, yw0);
  // The far edge: the lowest (north) or highest (south) y along the box's
  // far latitude, sampled at the grid's longitude step.
  double dlon = (b.lonmax - b.lonmin) / b.columns;
  float y_far = north ? 1.0e7f : -1.0e7f;
  for (int k = 0; k <= b.columns + 1; ++k) {
    double lon = b.lonmax - k * dlon;
    float x, y;
    latlontoxy(lat_far, static_cast<float>(lon), x, y);
    y_far = north ? std::min(y_far, y) : std::max(y_far, y);
    if (lon <= b.lonmin) break;
  }
  float x_east, x_west;
  if (!walk_x(xe0, step_m, y_far, [&](float lon) { return lon < b.lonmax; }, x_east) ||
      !walk_x(xw0, -step_m, y_far, [&](float lon) { return lon > b.lonmin; }, x_west))
    return false;
  // The near edge, walked from the far edge on the side whose corner is
  // further in.
  bool on_east = north ? ye0 > yw0 : yw0 > ye0;
  float x_side = on_east ? x_east : x_west;
  float y_near = y_far;
  float step = north ? -step_m : step_m;
  int k = 0;
  for (float y = y_far; k < max_search_steps; ++k, y += step) {
    float lat = lat_at(x_side, y);
    if (north ? !(lat > b.latmin) : !(lat < b.latmax)) break;
    y_near = y;
  }
  if (k == max_search_steps) return false;
  float y_bottom = north ? y_near : y_far;
  float y_top = north ? y_far : y_near;
  std::printf("utm_init limits E %.1f W %.1f S %.1f N %.1f\n", x_east, x_west, y_bottom, y_top);
  utm000.orig_e = -x_east;
  utm000.orig_n = y_bottom;
  utm000.xmax = step_m * std::trunc((x_west - x_east) / step_m);
  utm000.ymax = step_m * std::trunc((y_top - y_bottom) / step_m);
  utm000.ori = 90.0f;
  return true;
}

// Reads the header into the projection state; false when it cannot be used.
bool read_projection(const std::string& fich, terrain_kind kind) {
  if (kind == terrain_kind::trn) {
    float xmax = 0, ymax = 0, oe = 0, on = 0, ori = 0;
    int zone = 0;
    char zl = 'N';
    if (read_trn_hdr(fich, xmax, ymax, oe, on, ori, zone, zl) != hdr_ok) return false;
    if (!std::isfinite(xmax) || !std::isfinite(ymax) || !std::isfinite(oe) || !std::isfinite(on))
      return false;
    utm000.nzon = zone;
    utm000.zlat = zl;
    utm000.orig_e = oe;
    utm000.orig_n = on;
    utm000.ori = ori;
    utm000.xmax = xmax;
    utm000.ymax = ymax;
    return true;
  }
  lat_lon_box b{};
  int rows = 0, zone = 0;
  char zl = 'N';
  int st = kind == terrain_kind::dem
               ? read_dem_hdr(fich, b.latmin, b.latmax, b.lonmin, b.lonmax, b.columns, rows, zone, zl)
               : read_ascdem_hdr(fich, b.latmin, b.latmax, b.lonmin, b.lonmax, b.columns, rows,
                                 zone, zl);
  if (st != hdr_ok || !usable_box(b.latmin, b.latmax, b.lonmin, b.lonmax, b.columns)) return false;
  std::printf("utm_init box lat %g..%g lon %g..%g\n", b.latmin, b.latmax, b.lonmin, b.lonmax);
  utm000.nzon = zone;
  utm000.zlat = zl;
  utm000.rlon0 = 6.0 * zone - 183.0;
  utm000.n0 = zl == 'S' ? false_northing_south : 0.0;
  utm000.orig_e = 0.0;
  utm000.orig_n = 0.0;
  utm001.initialized = true; // the search converts with the zone's projection
  return fit_landscape(b, zl == 'N');
}

} // namespace

int utm_init(const std::string& fich, float& rxm, float& rym) {
  std::string name = std::string(trim_right(fich));
  std::printf("utm_init %s\n", escape_controls(name).c_str());
  if (utm001.initialized && name == fich_old) {
    std::printf("utm_init : ALREADY INITIALIZED %d\n", utm001.initialized);
    rxm = static_cast<float>(utm000.xmax);
    rym = static_cast<float>(utm000.ymax);
    return 1;
  }
  utm000.raddeg = raddeg_value;
  utm000.degrad = degrad_value;
  terrain_kind kind = kind_of(name);
  if (kind == terrain_kind::none) {
    std::printf("unrecognised file type %s\n", escape_controls(name).c_str());
    log_message_f("UTM unrecognised file type " + keep_slashes(name));
    utm001.initialized = false;
    return 0;
  }
  utm001.initialized = false;
  if (!read_projection(name, kind)) {
    log_message_f("UTM unable to read " + keep_slashes(name));
    utm001.initialized = false;
    return 0;
  }
  utm001.initialized = true;
  fich_old = name;
  utm000.rlon0 = 6.0 * utm000.nzon - 183.0;
  utm000.n0 = utm000.zlat == 'S' ? false_northing_south : 0.0;
  rxm = static_cast<float>(utm000.xmax);
  rym = static_cast<float>(utm000.ymax);
  std::printf("utm_init size %.1f x %.1f m\n", utm000.xmax, utm000.ymax);
  return 1;
}
