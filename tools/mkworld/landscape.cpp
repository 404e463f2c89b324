/*
 * Computes the fixture relief as a pure function of the seed and a point in a fixed 92.16 x 69.12
 * km layout, onto which any landscape size is stretched. height_km builds each height from base
 * noise, foothills, hills, ridge, valley, plateau, flat pads and lake, and later steps override
 * earlier ones. compute_grid samples the relief at cell centres, and landscape_grid keeps the last
 * grid for equal options. Each writer builds little-endian bytes in memory and passes them to
 * write_file.
 */
#include "tools/mkworld/landscape.h"

#include "tools/mkworld/last_result.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace {

// The relief is laid out in kilometres on the default landscape: u from the
// west edge eastward (0..92.16), v from the south edge northward (0..69.12).
constexpr double layout_w_km = 92.16;
// to_layout and to_landscape stretch any landscape onto these sizes; with the default 1024 x 768
// cells of 90 m, a layout km is a ground km.
constexpr double layout_h_km = 69.12;

struct layout {
  double u, v;
};

// The ridge axis from south-west to north-east; t runs 0..1 along it, d is
// the distance from it in km, positive to the north-west.
constexpr layout ridge_a{22.0, 16.0};
// The axis runs 66 km east and 46 km north, so it is about 80.4 km long.
constexpr layout ridge_b{88.0, 62.0};
// crest pulls toward each saddle height with a bump of width 0.035 in t, which is about 2.8 km.
constexpr double saddle_low_t = 0.35, saddle_high_t = 0.65;
constexpr double saddle_low_m = 1200.0, saddle_high_m = 1500.0;
constexpr double crest_m = 2500.0;
constexpr double ridge_half_width_km = 3.5;
constexpr double valley_d_km = 9.0;
constexpr double valley_floor_m = 320.0;
constexpr layout lake_centre{82.0, 18.0};
constexpr double lake_radius_km = 4.0;
constexpr layout home_pad{10.0, 7.0};
constexpr double home_pad_m = 220.0;
constexpr double ridge_strip_t = 0.5, ridge_strip_m = 1800.0;
// The plateau: u 50..62, v 4..14 km at 900 m; sheer on its west side.
constexpr double plateau_u0 = 50.0, plateau_u1 = 62.0, plateau_v0 = 4.0, plateau_v1 = 14.0;
constexpr double plateau_m = 900.0;

// A clamped cubic step; e0 greater than e1 gives a falling step, which the plateau's ramps use.
double smoothstep(double e0, double e1, double x) {
  double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
  return t * t * (3.0 - 2.0 * t);
}
double bump(double x, double width) { return std::exp(-(x / width) * (x / width)); }

std::uint64_t mix(std::uint64_t z) {
  z += 0x9e3779b97f4a7c15ULL;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// Smooth value noise in 0..1 with the given wavelength, km.
double noise(std::uint64_t seed, int octave, double u, double v, double wavelength) {
  // Interpolates hashed values at the four lattice corners around (u, v). The seed, the octave and
  // the corner indices all feed the hash, so each octave has its own pattern.
  double fu = u / wavelength, fv = v / wavelength;
  double iu = std::floor(fu), iv = std::floor(fv);
  auto lattice = [&](double a, double b) {
    std::uint64_t h = mix(seed ^ mix(std::uint64_t(octave) << 40 ^
                                     std::uint64_t(std::int64_t(a) & 0xfffff) << 20 ^
                                     std::uint64_t(std::int64_t(b) & 0xfffff)));
    return double(h >> 11) * 0x1.0p-53;
  };
  double su = smoothstep(0.0, 1.0, fu - iu), sv = smoothstep(0.0, 1.0, fv - iv);
  double s = lattice(iu, iv) + su * (lattice(iu + 1, iv) - lattice(iu, iv));
  double n = lattice(iu, iv + 1) + su * (lattice(iu + 1, iv + 1) - lattice(iu, iv + 1));
  return s + sv * (n - s);
}

double fractal(std::uint64_t seed, double u, double v) {
  return 0.55 * noise(seed, 1, u, v, 12.0) + 0.3 * noise(seed, 2, u, v, 5.0) +
         0.15 * noise(seed, 3, u, v, 2.0);
}

// t is the projection on the axis, 0 at ridge_a and 1 at ridge_b; d is the signed perpendicular
// distance from it.
void ridge_frame(double u, double v, double& t, double& d) {
  double ax = ridge_b.u - ridge_a.u, ay = ridge_b.v - ridge_a.v;
  double len = std::hypot(ax, ay);
  double pu = u - ridge_a.u, pv = v - ridge_a.v;
  t = (pu * ax + pv * ay) / (len * len);
  d = (-pu * ay + pv * ax) / len;
}

layout on_ridge(double t, double d) {
  double ax = ridge_b.u - ridge_a.u, ay = ridge_b.v - ridge_a.v;
  double len = std::hypot(ax, ay);
  return {ridge_a.u + t * ax - d * ay / len, ridge_a.v + t * ay + d * ax / len};
}

// Crest height along the ridge: rising from the plain, two saddles, tapering
// at its north-eastern end.
double crest(double t) {
  // The crest is 600 m up to t = 0 and 2500 m from t = 0.18; past t = 0.9 the rise above 600 m is
  // halved, ending at 1550 m.
  double c = 600.0 + (crest_m - 600.0) * smoothstep(0.0, 0.18, t) * (1.0 - 0.5 * smoothstep(0.9, 1.05, t));
  // At t = 0.35 the bump is 1, so c is exactly 1200 m.
  c -= (c - saddle_low_m) * bump(t - saddle_low_t, 0.035);
  c -= (c - saddle_high_m) * bump(t - saddle_high_t, 0.035);
  return c;
}

// Ridge height at distance d from the axis: a crest on broad flanks.
double ridge_height(double t, double d) {
  // d = 0 gives the crest because the weights sum to 1; at d = 3.5 km the factor is about 0.53.
  return crest(t) * (0.7 * bump(d, ridge_half_width_km) + 0.3 * bump(d, 3.0 * ridge_half_width_km));
}

// Distance from the axis, south-east side (negative), where the ridge's flank
// has the strip's height.
double solve_strip_d() {
  // Bisection between the axis and 14 km south-east of it, where height falls steadily with
  // distance. At t = 0.5 the crest is about 2500 m, so 1800 m (a factor of 0.72) lies near d =
  // -2.4 km.
  double near = 0.0, far = -4.0 * ridge_half_width_km;
  for (int k = 0; k < 60; ++k) {
    double mid = (near + far) / 2.0;
    (ridge_height(ridge_strip_t, mid) > ridge_strip_m ? near : far) = mid;
  }
  return (near + far) / 2.0;
}
double strip_d() {
  // Solved once; height_km and landscape_places_of share the value, so the strip pad and its named
  // place agree.
  static const double d = solve_strip_d();
  return d;
}

double flatten(double h, double target, double r, double r_flat, double r_blend) {
  return h + (target - h) * (1.0 - smoothstep(r_flat, r_blend, r));
}

double height_km(std::uint64_t seed, double u, double v) {
  double t, d;
  ridge_frame(u, v, t, d);
  // Fades the ridge and valley in for t in -0.08..0.02 and out again over 1.0..1.1.
  double along = smoothstep(-0.08, 0.02, t) * (1.0 - smoothstep(1.0, 1.1, t));
  // Plain in the south-west, foothills elsewhere.
  double plain = 1.0 - smoothstep(24.0, 40.0, std::hypot(u, 1.2 * v));
  double h = 150.0 + 150.0 * noise(seed, 4, u, v, 15.0);
  // Foothills add nothing within 24 km of the south-west corner (with v weighted 1.2) and reach
  // their full amount, up to 380 m, beyond 40 km.
  if (plain < 1.0) h += (1.0 - plain) * 380.0 * fractal(seed, u, v);
  // Hills beyond the valley.
  if (double hills = smoothstep(12.0, 20.0, d); hills > 0.0)
    h += hills * (300.0 + 800.0 * fractal(seed ^ 0x5a5a, u, v));
  // Ridge, with some roughness on its crest but not at the saddles.
  double smooth = bump(t - saddle_low_t, 0.05) + bump(t - saddle_high_t, 0.05);
  // Lowers the ridge by up to 8% away from the saddles; where smooth reaches 1 the factor is
  // exactly 1.
  double rough = 1.0 - 0.08 * noise(seed, 5, u, v, 3.0) * std::max(0.0, 1.0 - smooth);
  double ridge = ridge_height(t, d) * along * rough;
  h = std::max(h, ridge);
  // The valley north of the ridge.
  double valley = bump(d - valley_d_km, 2.6) * along;
  // Pulls the height toward 320..360 m, fully at 9 km north-west of the axis, with a Gaussian
  // width of 2.6 km.
  h += (valley_floor_m + 40.0 * noise(seed, 6, u, v, 4.0) - h) * valley;
  // Plateau with a sheer west face.
  bool on_plateau = u >= plateau_u0 && u <= plateau_u1 + 3.0 && v >= plateau_v0 - 3.0 && v <= plateau_v1 + 3.0;
  if (on_plateau) {
    double fall = smoothstep(plateau_u1 + 3.0, plateau_u1, u) * smoothstep(plateau_v0 - 3.0, plateau_v0, v) *
                  smoothstep(plateau_v1 + 3.0, plateau_v1, v);
    h = std::max(h, (plateau_m + 30.0 * noise(seed, 7, u, v, 2.0)) * fall);
  }
  // Pads for the fields.
  h = flatten(h, home_pad_m, std::hypot(u - home_pad.u, v - home_pad.v), 1.5, 3.0);
  layout s = on_ridge(ridge_strip_t, strip_d());
  h = flatten(h, ridge_strip_m, std::hypot(u - s.u, v - s.v), 0.6, 1.2);
  // The lake, with its shore.
  double r = std::hypot(u - lake_centre.u, v - lake_centre.v);
  // Zero within 4 km of the lake centre, rising to full height by 7 km.
  h *= smoothstep(lake_radius_km, lake_radius_km + 3.0, r);
  return std::clamp(h, 0.0, 3000.0);
}

// x counts westward from the east edge, so with the defaults x = 0 gives u = 92.16, the east edge.
layout to_layout(const landscape_options& o, double x, double y) {
  double w = double(o.columns) * o.cell, hgt = double(o.rows) * o.cell;
  return {(w - x) / w * layout_w_km, y / hgt * layout_h_km};
}

landscape_place to_landscape(const landscape_options& o, layout p) {
  double w = double(o.columns) * o.cell, hgt = double(o.rows) * o.cell;
  return {w - p.u / layout_w_km * w, p.v / layout_h_km * hgt};
}

void put_u32(std::string& b, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) b.push_back(static_cast<char>(v >> (8 * k) & 0xff));
}
void put_i32(std::string& b, std::int32_t v) { put_u32(b, static_cast<std::uint32_t>(v)); }
void put_f32(std::string& b, float v) { put_u32(b, std::bit_cast<std::uint32_t>(v)); }
void put_f64(std::string& b, double v) {
  auto u = std::bit_cast<std::uint64_t>(v);
  put_u32(b, static_cast<std::uint32_t>(u));
  put_u32(b, static_cast<std::uint32_t>(u >> 32));
}
void put_i16(std::string& b, std::int16_t v) {
  auto u = static_cast<std::uint16_t>(v);
  b.push_back(static_cast<char>(u & 0xff));
  b.push_back(static_cast<char>(u >> 8));
}

// Writes under a temporary name in the same folder, then renames.
bool write_file(const std::filesystem::path& file, const std::string& bytes, std::string& error) {
  std::filesystem::path tmp = file;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) {
      error = "cannot write " + tmp.string();
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, file, ec);
  if (ec) {
    error = "cannot rename " + tmp.string() + ": " + ec.message();
    std::filesystem::remove(tmp, ec);
    return false;
  }
  return true;
}

// Indices past the stored heights read as 0, so an empty heights vector writes zeros.
std::int16_t grid_height(const lat_lon_grid& g, std::size_t k) {
  return k < g.heights.size() ? g.heights[k] : std::int16_t{0};
}

} // namespace

float landscape_height(const landscape_options& o, double x, double y) {
  layout p = to_layout(o, x, y);
  return static_cast<float>(height_km(o.seed, p.u, p.v));
}

namespace {

// Columns from the east form the outer loop and rows from the south the inner one, sampled at cell
// centres: column 1, row 1 samples (45, 45) m with 90 m cells. Non-positive sizes give an empty
// grid.
std::vector<std::int16_t> compute_grid(const landscape_options& o) {
  std::vector<std::int16_t> grid;
  if (o.columns <= 0 || o.rows <= 0) return grid;
  grid.reserve(std::size_t(o.columns) * std::size_t(o.rows));
  for (int i = 1; i <= o.columns; ++i)
    for (int j = 1; j <= o.rows; ++j) {
      double x = o.cell * (i - 0.5), y = o.cell * (j - 0.5);
      grid.push_back(static_cast<std::int16_t>(std::lround(landscape_height(o, x, y))));
    }
  return grid;
}

} // namespace

std::vector<std::int16_t> landscape_grid(const landscape_options& o) {
  // Returns a copy of the last grid when the options are equal; otherwise it recomputes and keeps
  // the new grid.
  static last_result<landscape_options, std::vector<std::int16_t>> last;
  return last.get(o, [&] { return compute_grid(o); });
}

landscape_places landscape_places_of(const landscape_options& o) {
  auto at = [&](layout p) { return to_landscape(o, p); };
  layout strip = on_ridge(ridge_strip_t, strip_d());
  // Listed in landscape_places field order. The shore is 2 km west of the lake edge, and the cliff
  // places lie 0.5 km on either side of plateau_u0.
  return {at(home_pad),
          at(on_ridge(saddle_low_t, 0.0)),
          at(on_ridge(saddle_high_t, 0.0)),
          at(strip),
          at(on_ridge(0.5, valley_d_km)),
          at(lake_centre),
          at({lake_centre.u - lake_radius_km - 2.0, lake_centre.v}),
          at({plateau_u0 + 0.5, (plateau_v0 + plateau_v1) / 2.0}),
          at({plateau_u0 - 0.5, (plateau_v0 + plateau_v1) / 2.0})};
}

bool write_trn(const std::filesystem::path& file, const landscape_options& o,
               const std::vector<std::int16_t>& grid, std::string& error) {
  // Negative counts count as 0, so they pass only with an empty grid.
  if (grid.size() != std::size_t(std::max(o.columns, 0)) * std::size_t(std::max(o.rows, 0))) {
    error = "grid size does not match the columns and rows";
    return false;
  }
  std::string b;
  // A 36-byte header: two ints, five floats, then the zone and hemisphere bytes, each padded to
  // four.
  b.reserve(36 + 2 * grid.size());
  put_i32(b, o.columns);
  put_i32(b, o.rows);
  put_f32(b, 90.0f); // orientation value
  put_f32(b, o.cell);
  put_f32(b, o.cell);
  put_f32(b, static_cast<float>(o.origin_easting));
  put_f32(b, static_cast<float>(o.origin_northing));
  b.push_back(static_cast<char>(static_cast<std::int8_t>(o.zone)));
  b.append(3, '\0');
  b.push_back(o.hemisphere);
  b.append(3, '\0');
  for (std::int16_t z : grid) put_i16(b, z);
  return write_file(file, b, error);
}

bool write_landscape_trn(const std::filesystem::path& file, const landscape_options& o,
                         std::string& error) {
  return write_trn(file, o, landscape_grid(o), error);
}

// A 48-byte header of five doubles (north limit before south) and two ints, then the int16
// heights.
bool write_dem(const std::filesystem::path& file, const lat_lon_grid& g, std::string& error) {
  std::string b;
  put_f64(b, g.lonmin);
  put_f64(b, g.lonmax);
  put_f64(b, g.latmax);
  put_f64(b, g.latmin);
  put_f64(b, g.cell);
  put_i32(b, g.rows);
  put_i32(b, g.columns);
  std::size_t n = std::size_t(std::max(g.rows, 0)) * std::size_t(std::max(g.columns, 0));
  for (std::size_t k = 0; k < n; ++k) put_i16(b, grid_height(g, k));
  return write_file(file, b, error);
}

// A header of counts, the south-west corner and the cell size, then one space-separated line per
// row.
bool write_asc(const std::filesystem::path& file, const lat_lon_grid& g, std::string& error) {
  char line[128];
  std::string b;
  std::snprintf(line, sizeof line, "ncols %d\nnrows %d\n", g.columns, g.rows);
  b += line;
  std::snprintf(line, sizeof line, "xllcorner %.10f\nyllcorner %.10f\ncellsize %.12f\n", g.lonmin,
                g.latmin, g.cell);
  b += line;
  b += "NODATA_value -9999\n";
  std::size_t k = 0;
  for (int m = 0; m < g.rows; ++m) {
    for (int c = 0; c < g.columns; ++c, ++k) {
      if (c) b += ' ';
      b += std::to_string(grid_height(g, k));
    }
    b += '\n';
  }
  return write_file(file, b, error);
}
