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
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr float rad2deg = 57.295776f;
constexpr float seconds_per_hour = 3600.0f;
constexpr float flat_gradient = 0.000001f; // below, a cell has no downhill direction
// The relief light: (-1, 1, 0.7071068) / 1.5811388, from the north-west.
constexpr float relief_light[3] = {-0.6324555f, 0.6324555f, 0.4472136f};

double seconds_since(std::int64_t start_ns) {
  return static_cast<double>(platform::monotonic_ns() - start_ns) * 1e-9;
}

void put_pixel(std::span<unsigned char> rgb, std::size_t at, int r, int g, int b) {
  rgb[at] = static_cast<unsigned char>(r);
  rgb[at + 1] = static_cast<unsigned char>(g);
  rgb[at + 2] = static_cast<unsigned char>(b);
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
  std::memset(rgb.data(), 255, bytes);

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
  std::printf("Relief Shading Init %g\n", seconds_since(start));

#pragma omp parallel for schedule(static)
  for (int j = 2; j <= nj - 1; ++j) relshade_line(j, ctx, ni, nj, nd, rgb);

  const double dt = seconds_since(start);
  const double pixels = static_cast<double>(ni) * nj;
  std::printf("Relief Shading %g %.0f %d\n%12.3E s/pix\n", dt, pixels, omp_get_max_threads(),
              dt / pixels);
  return relshade_status::done;
}

void relshade_line(int j, const relshade_context& ctx, int ni, int nj, int nd, std::span<unsigned char> rgb) {
  (void)nj;
  const height_window& zp = altitude::zp;
  const trn001_t& t = trn001;
  const alt_colour_table& col = ctx.colours;
  const float y = static_cast<float>(t.j_00 + j - 1) * t.rns - 0.5f * t.rns;
  const std::size_t row = static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(ni);
  const int last = col.n - 1;
  int c = 0; // colour interval: entries c and c + 1; carries over along the row

  for (int i = ni - 1; i >= 2; --i) {
    const int ii = ni + 1 - i;
    const std::size_t at = (row + static_cast<std::size_t>(ii - 1)) * static_cast<std::size_t>(nd);
    const float z = zp(i, j);
    if (z <= shading_no_data) {
      put_pixel(rgb, at, 255, 255, 255);
      continue;
    }
    if (z < shading_sea_level) {
      put_pixel(rgb, at, col.rc[0], col.gc[0], col.bc[0]);
      continue;
    }

    const float dzx = zp(i + 1, j) - zp(i - 1, j);
    const float dzy = zp(i, j + 1) - zp(i, j - 1);
    const float dzdx = dzx * ctx.rew2_inv, dzdy = dzy * ctx.rns2_inv;
    float n[3] = {dzx * ctx.rns2, -dzy * ctx.rew2, ctx.rew2 * ctx.rns2};
    const float nl = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    for (float& v : n) v /= nl;
    const float h = std::sqrt(n[0] * n[0] + n[1] * n[1]);
    const float slope = h > 0.0f ? 90.0f - std::atan(n[2] / h) * rad2deg : 0.0f;
    const float g = std::sqrt(dzdx * dzdx + dzdy * dzdy);
    const float A = g > flat_gradient ? dzdy / g : 0.0f;
    const float B = g > flat_gradient ? -dzdx / g : 0.0f;

    const float* L3 = ctx.sol;
    const float* L2 = ctx.sol2;
    if (ctx.mode == static_cast<int>(relshade_mode::wind)) {
      int zone = 0;
      if (ctx.several_zones) {
        const float x = static_cast<float>(t.i_00 + i - 1) * t.rew - 0.5f * t.rew;
        zone = std::clamp(get_wx_zone(ctx.seconds, x, y), 0, wz_count - 1);
      }
      L3 = relsha00.wxz_sol3[zone].data();
      L2 = relsha00.wxz_sol2[zone].data();
    }
    const float d = std::max(0.0f, n[0] * L3[0] + n[1] * L3[1] + n[2] * L3[2]);
    const float a = std::max(0.0f, -B * L2[0] - A * L2[1]);

    int k = 0;
    if (last >= 1 && z >= col.zc[0]) { // below the first elevation: the first colour
      while (c < last - 1 && z > col.zc[c + 1]) ++c;
      while (c > 0 && col.zc[c] > z) --c;
      k = c + 1;
    }
    float e;
    if (slope < ctx.smin)
      e = d;
    else if (slope > ctx.smax)
      e = a;
    else {
      const float tb = (slope - ctx.smin) / ctx.slope_span;
      e = (1.0f - tb) * d + tb * a;
    }
    const float u = e * ctx.ecl_1 + ctx.ecl_0;
    put_pixel(rgb, at, static_cast<int>(std::lround(static_cast<float>(col.rc[k]) * u)),
              static_cast<int>(std::lround(static_cast<float>(col.gc[k]) * u)),
              static_cast<int>(std::lround(static_cast<float>(col.bc[k]) * u)));
  }
}
