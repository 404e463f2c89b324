#include "terrain/relshade.h"

#include "platform/clock/clock.h"
#include "settings/settings_records.h"
#include "simulator/flight_plan_records.h"
#include "simulator/weather_zones.h"
#include "support/dates.h"
#include "support/log.h"
#include "support/messages.h"
#include "support/program_state.h"
#include "terrain/altitude.h"
#include "terrain/terrain_records.h"

#include <omp.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <numbers>
#include <utility>
#include <string>
#include <vector>

// The row loops get an AVX2 copy picked when the program starts. The picker
// runs before a thread sanitizer's runtime is up, so that build keeps one copy.
#if defined(__SANITIZE_THREAD__)
#define ROW_CLONES
#else
#define ROW_CLONES [[gnu::target_clones("avx2", "default")]]
#endif

namespace {

constexpr float rad2deg = 57.295776f;
constexpr float seconds_per_hour = 3600.0f;
constexpr float flat_gradient = 0.000001f; // below, a cell has no downhill direction
// The relief light: (-1, 1, 0.7071068) / 1.5811388, from the north-west.
constexpr float relief_light[3] = {-0.6324555f, 0.6324555f, 0.4472136f};

double seconds_since(std::int64_t start_ns) {
  return static_cast<double>(platform::monotonic_ns() - start_ns) * 1e-9;
}

// Makes sol unit length and sol2 its horizontal direction (zero when the
// light stands straight up).
void normalise_light(float (&sol)[3], float (&sol2)[2]) {
  const float h = std::hypot(sol[0], sol[1]);
  sol2[0] = h > 0.0f ? sol[0] / h : 0.0f;
  sol2[1] = h > 0.0f ? sol[1] / h : 0.0f;
  const float l = std::sqrt(sol[0] * sol[0] + sol[1] * sol[1] + sol[2] * sol[2]);
  if (l > 0.0f)
    for (float& v : sol) v /= l;
}

bool valid_arguments(int ni, int nj, int nd, std::size_t bytes, int mode) {
  const trn001_t& t = trn001;
  std::string why;
  if (nd != shading_depth)
    why = "depth " + std::to_string(nd) + " is not 3";
  else if (mode < 1 || mode > 3)
    why = "map kind " + std::to_string(mode) + " is not a shading";
  else if (ni < 1 || nj < 1 || ni != t.ni_00 || nj != t.nj_00 || ni != altitude::zp.ni ||
           nj != altitude::zp.nj)
    why = "image " + std::to_string(ni) + " x " + std::to_string(nj) + " is not the terrain window " +
          std::to_string(t.ni_00) + " x " + std::to_string(t.nj_00);
  else if (bytes < static_cast<std::size_t>(ni) * static_cast<std::size_t>(nj) * shading_depth)
    why = "image buffer too small";
  if (why.empty()) return true;
  log_message_f("{W}Relief shading not made: " + why);
  return false;
}

void report_first_elevation(const alt_colour_table& colours) {
  if (colours.n < 1 || colours.zc[0] <= 0.0f) return;
  int status = s_error;
  error_message_qzk(status, "",
                    cmndta001.qfr ? "AltCol.txt : sur la premi\xE8re ligne l'altitude doit \xEAtre 0"
                                  : "AltCol.txt: first line elevation must be 0",
                    false);
}

// The computed slope is within a few 1e-6 degrees of the true one, so a
// ratio whose true slope lies 0.01 degree or more from a limit is surely on
// that side of it. Limits near 0 or 90 degrees, or not finite, get no bands,
// nor do cells of no size.
void set_slope_bands(relshade_context& ctx) {
  constexpr double margin = 0.01; // degrees
  auto usable = [](float limit) { return std::isfinite(limit) && limit >= 1.0f && limit <= 89.0f; };
  const float up = ctx.rew2 * ctx.rns2; // the normal's vertical part before scaling
  ctx.slope_bands = usable(ctx.smin) && usable(ctx.smax) && up > 0.0f && std::isfinite(up * up);
  if (!ctx.slope_bands) return;
  auto ratio_at = [](double slope) { return std::tan((90.0 - slope) * (std::numbers::pi / 180.0)); };
  ctx.below_smin_from = static_cast<float>(ratio_at(ctx.smin - margin));
  ctx.above_smax_up_to = static_cast<float>(ratio_at(std::max(ctx.smin, ctx.smax) + margin));
}

} // namespace

void relshade_param(int& ni, int& nj, float& x_ori, float& y_ori, float& x_dim, float& y_dim) {
  const trn001_t& t = trn001;
  ni = t.ni_00;
  nj = t.nj_00;
  x_ori = t.x_scn_mx - t.xmax_r;
  y_ori = t.ymin_r;
  x_dim = static_cast<float>(t.ni_00) * t.rew;
  y_dim = static_cast<float>(t.nj_00) * t.rns;
}

relshade_status relshade(int ni, int nj, int nd, std::span<unsigned char> rgb) {
  const int mode = quenth00.nrelsha;
  const relsh001_t& s = relsh001;
  std::printf("relshade %d %d %d mode %d smin %g smax %g swnd %g contrast %g\n", ni, nj, nd, mode,
              s.relsh_smin, s.relsh_smax, s.relsh_swnd, s.relsh_cntr);
  if (!valid_arguments(ni, nj, nd, rgb.size(), mode)) return relshade_status::bad_arguments;
  const std::int64_t start = platform::monotonic_ns();

  relshade_context ctx;
  ctx.mode = mode;
  if (mode == static_cast<int>(relshade_mode::relief)) {
    std::copy(std::begin(relief_light), std::end(relief_light), ctx.sol);
    normalise_light(ctx.sol, ctx.sol2);
  } else if (mode == static_cast<int>(relshade_mode::sun)) {
    sun_pos(s.annee, s.mois, s.jour, s.heure, s.cur_lat, ctx.sol, ctx.sol2);
    normalise_light(ctx.sol, ctx.sol2);
  }

  const std::size_t bytes = static_cast<std::size_t>(ni) * static_cast<std::size_t>(nj) * shading_depth;
  const std::size_t row_bytes = bytes / static_cast<std::size_t>(nj);
#pragma omp parallel for schedule(static)
  for (int j = 0; j < nj; ++j) std::memset(rgb.data() + static_cast<std::size_t>(j) * row_bytes, 255, row_bytes);

  // The contrast comes from the settings unchecked: below 0 the blend would
  // divide by zero (-1) or push levels out of 0..255, so it starts at 0.
  const float contrast = std::isfinite(s.relsh_cntr) ? std::max(s.relsh_cntr, 0.0f) : 0.0f;
  ctx.ecl_0 = 1.0f / (contrast + 1.0f);
  ctx.ecl_1 = 1.0f - ctx.ecl_0;
  ctx.smin = s.relsh_smin;
  ctx.smax = s.relsh_smax;
  ctx.slope_span = std::max(s.relsh_smax - s.relsh_smin, min_slope_span);
  ctx.seconds = s.heure * seconds_per_hour;
  ctx.several_zones = rd_fpl_wz2.wzcount > 1;

  const alt_colour_source source = read_alt_colours(cmndta000.app_path + "AltCol.txt", ctx.colours);
  if (source == alt_colour_source::file) report_first_elevation(ctx.colours);

  ctx.rew2 = 2.0f * trn001.rew;
  ctx.rew2_inv = 1.0f / ctx.rew2;
  ctx.rns2 = 2.0f * trn001.rns;
  ctx.rns2_inv = 1.0f / ctx.rns2;
  set_slope_bands(ctx);
  std::printf("Relief Shading Init %g\n", seconds_since(start));

#pragma omp parallel for schedule(static)
  for (int j = 2; j <= nj - 1; ++j) relshade_line(j, ctx, ni, nj, nd, rgb);

  const double dt = seconds_since(start);
  const double pixels = static_cast<double>(ni) * nj;
  std::printf("Relief Shading %g %.0f %d\n%12.3E s/pix\n", dt, pixels, omp_get_max_threads(),
              dt / pixels);
  return relshade_status::done;
}

namespace {

// One row's cells, worked out in passes: first what needs no neighbour
// along the row (all cells at once, indexed by terrain column i at i - 1),
// then the colour search that carries along the row, then the levels (all
// cells at once, indexed by image column ii at ii - 1).
struct row_work {
  // The surface: unit normal and unit downhill-turned gradient (A, B).
  std::vector<float> n0, n1, n2, A, B;
  // The light under the row's common light, and whether the slope must be
  // computed to tell it (near a slope limit or in the blend).
  std::vector<float> light;
  std::vector<std::int32_t> exact; // as wide as a float: the loop stays one width
  // In image order: the brightness factor (1 for cells shown in a colour as
  // it is), the colour it scales (red, green, blue from the low byte up),
  // and the pixel's three bytes so made.
  std::vector<float> u;
  std::vector<std::uint32_t> colour, pixel;
  // Cells whose factor is beyond the fast rounding: image index, factor.
  std::vector<std::pair<std::size_t, float>> unusual;

  void resize(int ni) {
    const auto n = static_cast<std::size_t>(ni);
    for (std::vector<float>* v : {&n0, &n1, &n2, &A, &B, &light, &u}) v->resize(n);
    exact.resize(n);
    colour.resize(n);
    pixel.resize(n);
    unusual.clear();
  }
};

// The light of cell k under lights L3 (direct) and L2 (aspect), blended by
// its slope; the slope is computed.
float cell_light(const row_work& w, std::size_t k, const float* L3, const float* L2, const relshade_context& ctx) {
  const float d = std::max(0.0f, w.n0[k] * L3[0] + w.n1[k] * L3[1] + w.n2[k] * L3[2]);
  const float a = std::max(0.0f, -w.B[k] * L2[0] - w.A[k] * L2[1]);
  const float h = std::sqrt(w.n0[k] * w.n0[k] + w.n1[k] * w.n1[k]);
  const float slope = h > 0.0f ? 90.0f - std::atan(w.n2[k] / h) * rad2deg : 0.0f;
  if (slope < ctx.smin) return d;
  if (slope > ctx.smax) return a;
  const float tb = (slope - ctx.smin) / ctx.slope_span;
  return (1.0f - tb) * d + tb * a;
}

// Beyond this the squares above may lose their digits: such cells get the slope computed.
constexpr float max_plain_level2 = 1e30f;

// The two loops over whole rows below are built twice, for processors with
// AVX2 and for any other, the one to run chosen when the program starts: the
// same operations on wider registers (no fused multiply-add), so the same
// image either way.

// The surface and the light under L3, L2 of cells 2..ni - 1 of the row
// whose heights are `mid`, between rows `south` and `north`. No calls and
// no branches, so that the compiler runs it on several cells at once; every
// value is the float the cell-by-cell formula gives.
ROW_CLONES void surface_of_row(const float* south, const float* mid, const float* north, int ni, const float* L3,
                    const float* L2, const relshade_context& ctx, row_work& w) {
  float* n0 = w.n0.data();
  float* n1 = w.n1.data();
  float* n2 = w.n2.data();
  float* oa = w.A.data();
  float* ob = w.B.data();
  float* light = w.light.data();
  std::int32_t* exact = w.exact.data();
  const float rew2 = ctx.rew2, rns2 = ctx.rns2, rew2_inv = ctx.rew2_inv, rns2_inv = ctx.rns2_inv;
  const float up = rew2 * rns2;
  const float up2 = up * up;
  const float l30 = L3[0], l31 = L3[1], l32 = L3[2], l20 = L2[0], l21 = L2[1];
  // The squares of the band limits on the ratio; without bands no cell
  // passes them (no compare is true with NaN).
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float d_from2 = ctx.slope_bands ? ctx.below_smin_from * ctx.below_smin_from : nan;
  const float a_up_to2 = ctx.slope_bands ? ctx.above_smax_up_to * ctx.above_smax_up_to : nan;
#pragma omp simd
  for (int k = 1; k < ni - 1; ++k) {
    const float dzx = mid[k + 1] - mid[k - 1];
    const float dzy = north[k] - south[k];
    const float dzdx = dzx * rew2_inv, dzdy = dzy * rns2_inv;
    const float x = dzx * rns2, y = -dzy * rew2;
    const float level2 = x * x + y * y;
    const float nl = std::sqrt(level2 + up2);
    const float nx = x / nl, ny = y / nl, nz = up / nl;
    const float g = std::sqrt(dzdx * dzdx + dzdy * dzdy);
    const bool sloped = g > flat_gradient;
    const float gs = sloped ? g : 1.0f;
    const float A = sloped ? dzdy / gs : 0.0f;
    const float B = sloped ? -dzdx / gs : 0.0f;
    const float d = std::max(0.0f, nx * l30 + ny * l31 + nz * l32);
    const float a = std::max(0.0f, -B * l20 - A * l21);
    // The ratio of the normal's vertical to its horizontal part, up / sqrt(level2),
    // compared through squares: well away from both slope limits the side of
    // each is certain without the slope itself. A level cell (slope 0) lies
    // below smin wherever there are bands.
    const bool surely_d = up2 >= d_from2 * level2;
    const bool surely_a = up2 <= a_up_to2 * level2 && level2 <= max_plain_level2;
    n0[k] = nx;
    n1[k] = ny;
    n2[k] = nz;
    oa[k] = A;
    ob[k] = B;
    light[k] = surely_d ? d : a;
    exact[k] = surely_d || surely_a ? 0 : 1;
  }
}

// lround of a colour level: exact for 0 <= x < 2^23, where x - trunc(x) is exact.
inline std::uint32_t round_level(float x) {
  const int t = static_cast<int>(x);
  return static_cast<std::uint32_t>(t + (x - static_cast<float>(t) >= 0.5f ? 1 : 0));
}

inline std::uint32_t colour_word(int r, int g, int b) {
  return static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b) << 16;
}

// Factors up to this keep every scaled level (at most 255 times it) within
// the fast rounding.
constexpr float max_fast_factor = 30000.0f;

// The pixels of image columns 2..ni - 1: each colour level scaled by the
// factor and rounded, its low byte kept.
ROW_CLONES void pixels_of_row(int ni, row_work& w) {
  const float* u = w.u.data();
  const std::uint32_t* colour = w.colour.data();
  std::uint32_t* pixel = w.pixel.data();
#pragma omp simd
  for (int m = 1; m < ni - 1; ++m) {
    const std::uint32_t c = colour[m];
    const std::uint32_t r = round_level(static_cast<float>(static_cast<int>(c & 255u)) * u[m]);
    const std::uint32_t g = round_level(static_cast<float>(static_cast<int>(c >> 8 & 255u)) * u[m]);
    const std::uint32_t b = round_level(static_cast<float>(static_cast<int>(c >> 16 & 255u)) * u[m]);
    pixel[m] = (r & 255u) | (g & 255u) << 8 | (b & 255u) << 16;
  }
  for (const auto& [m, factor] : w.unusual) {
    const std::uint32_t c = w.colour[m];
    const float f = factor; // clang lets a lambda capture a variable, not a structured binding
    auto level = [f](std::uint32_t v) {
      return static_cast<std::uint32_t>(static_cast<int>(std::lround(static_cast<float>(v & 255u) * f))) & 255u;
    };
    w.pixel[m] = level(c) | level(c >> 8) << 8 | level(c >> 16) << 16;
  }
}

} // namespace

void relshade_line(int j, const relshade_context& ctx, int ni, int nj, int nd, std::span<unsigned char> rgb) {
  (void)nj;
  const height_window& zp = altitude::zp;
  const trn001_t& t = trn001;
  const alt_colour_table& col = ctx.colours;
  const float y = static_cast<float>(t.j_00 + j - 1) * t.rns - 0.5f * t.rns;
  const std::size_t row = static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(ni);
  const float* mid = zp.z.data() + row;
  const int last = col.n - 1;
  const bool wind = ctx.mode == static_cast<int>(relshade_mode::wind);
  const float* L3 = wind ? relsha00.wxz_sol3[0].data() : ctx.sol;
  const float* L2 = wind ? relsha00.wxz_sol2[0].data() : ctx.sol2;

  thread_local row_work w;
  w.resize(ni);
  surface_of_row(mid - ni, mid, mid + ni, ni, L3, L2, ctx, w);

  // The table's levels are 0..255, one byte each.
  std::array<std::uint32_t, max_alt_colours> words;
  for (int n = 0; n < std::max(col.n, 1); ++n) words[n] = colour_word(col.rc[n], col.gc[n], col.bc[n]);
  const std::uint32_t white = colour_word(255, 255, 255);
  const float* light = w.light.data();
  const std::int32_t* exact = w.exact.data();
  float* u = w.u.data();
  std::uint32_t* colour = w.colour.data();
  const float* zc = col.zc.data();

  // Terrain column i shows in image column ii = ni + 1 - i, at m = ii - 1.
  int c = 0; // colour interval: entries c and c + 1; carries over along the row
  for (int i = ni - 1; i >= 2; --i) {
    const std::size_t k = static_cast<std::size_t>(i - 1);
    const std::size_t m = static_cast<std::size_t>(ni - i);
    const float z = mid[k];
    if (z <= shading_no_data) {
      u[m] = 1.0f;
      colour[m] = white;
      continue;
    }
    if (z < shading_sea_level) {
      u[m] = 1.0f;
      colour[m] = words[0];
      continue;
    }

    float e = exact[k] ? cell_light(w, k, L3, L2, ctx) : light[k];
    if (wind && ctx.several_zones) {
      const float x = static_cast<float>(t.i_00 + i - 1) * t.rew - 0.5f * t.rew;
      const int zone = std::clamp(get_wx_zone(ctx.seconds, x, y), 0, wz_count - 1);
      if (zone != 0) e = cell_light(w, k, relsha00.wxz_sol3[zone].data(), relsha00.wxz_sol2[zone].data(), ctx);
    }

    int kc = 0;
    if (last >= 1 && z >= zc[0]) { // below the first elevation: the first colour
      while (c < last - 1 && z > zc[c + 1]) ++c;
      while (c > 0 && zc[c] > z) --c;
      kc = c + 1;
    }
    const float f = e * ctx.ecl_1 + ctx.ecl_0;
    colour[m] = words[static_cast<std::size_t>(kc)];
    if (f >= 0.0f && f <= max_fast_factor) {
      u[m] = f;
    } else {
      u[m] = 1.0f;
      w.unusual.emplace_back(m, f);
    }
  }

  pixels_of_row(ni, w);
  // Four bytes a pixel, the fourth overwritten by the next pixel; the last
  // one byte by byte.
  const std::uint32_t* pixel = w.pixel.data();
  unsigned char* out = rgb.data() + row * static_cast<std::size_t>(nd);
  for (int m = 1; m < ni - 2; ++m) std::memcpy(out + static_cast<std::size_t>(m) * 3, &pixel[m], 4);
  if (ni >= 3) {
    const std::uint32_t p = pixel[ni - 2];
    unsigned char* at = out + static_cast<std::size_t>(ni - 2) * 3;
    at[0] = static_cast<unsigned char>(p);
    at[1] = static_cast<unsigned char>(p >> 8);
    at[2] = static_cast<unsigned char>(p >> 16);
  }
}
