#include "terrain/geogra_latlon.h"

#include "platform/fs/file_replacement.h"
#include "platform/fs/host_path.h"
#include "settings/settings_records.h"
#include "support/elapsed.h"
#include "support/log.h"
#include "support/messages.h"
#include "support/program_state.h"
#include "terrain/progress.h"
#include "terrain/terrain_headers.h"
#include "terrain/terrain_records.h"
#include "terrain/utm.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

// Grid positions beyond this (or not a number) lie off any grid; the bound
// keeps the conversion to an integer defined.
constexpr float max_grid_position = 1.0e8f;

// Height of the grid at a fractional position (fi, fj): columns from the
// west, rows from the south, sample (k, m) at fi = k - 1, fj = m - 1.
// no_grid_data unless all four samples around it exist.
float grid_height(const terrain_grid& g, float fi, float fj) {
  if (!(std::fabs(fi) < max_grid_position && std::fabs(fj) < max_grid_position)) return no_grid_data;
  const float fli = std::floor(fi), flj = std::floor(fj);
  const int ii = static_cast<int>(fli), jj = static_cast<int>(flj);
  if (ii + 1 < 1 || ii + 2 > g.ni || jj + 1 < 1 || jj + 2 > g.nj) return no_grid_data;
  const float tx = fi - fli, ty = fj - flj;
  const std::int16_t* south = g.latlon_row(jj + 1) + ii;
  const std::int16_t* north = g.latlon_row(jj + 2) + ii;
  const float zs = south[0] + tx * static_cast<float>(south[1] - south[0]);
  const float zn = north[0] + tx * static_cast<float>(north[1] - north[0]);
  return zs + ty * (zn - zs);
}

// Progress by whole 5 %: at most 21 reports.
class progress_steps {
public:
  progress_steps() : quiet_(quenth02.qbatch || ((quenth02.qgentrn || quenth02.qgenmap) && !quenth00.qgot_srtm)) {
    if (!quiet_) prg_bar(-2);
  }
  void column_done(int i, int n) {
    const int pct = static_cast<int>(std::lround(100.0 * i / n));
    if (pct / 5 <= last_) return;
    last_ = pct / 5;
    if (quiet_) {
      std::printf("Topographie : %3d%%\r", pct);
      std::fflush(stdout);
    } else {
      prg_bar(pct);
    }
  }

private:
  bool quiet_;
  int last_ = -1;
};

void put_le32(unsigned char* p, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) p[k] = static_cast<unsigned char>(v >> (8 * k));
}
void put_real32(unsigned char* p, float v) { put_le32(p, std::bit_cast<std::uint32_t>(v)); }

std::int16_t stored_height(float z) {
  long v = std::lround(std::clamp(z, 0.0f, 32767.0f));
  return static_cast<std::int16_t>(v);
}

void report_open_error(const std::string& file) {
  int st = s_error;
  error_message_qzk(st, loca_c.msg_tit, "open error " + keep_slashes(file), cmndta001.qline);
}

} // namespace

void resample_latlon(const terrain_grid& g, height_window& zp, float& altmax) {
  const trn001_t& t = trn001;
  const float t0 = elapsed_time();
  progress_steps progress;
  altmax = 0.0f;
  // Columns in groups: the progress of a group is told in column order, then
  // its cells are resampled in parallel, each thread a band of rows.
  constexpr int group = 64;
  float top = 0.0f;
  for (int i0 = 1; i0 <= zp.ni; i0 += group) {
    const int i1 = std::min(zp.ni, i0 + group - 1);
    for (int i = i0; i <= i1; ++i) progress.column_done(i, zp.ni);
#pragma omp parallel for schedule(static) reduction(max : top)
    for (int j = 1; j <= zp.nj; ++j) {
      const float y = t.ymin_r + (static_cast<float>(j) - 0.5f) * t.rns;
      float* row = zp.z.data() + static_cast<std::size_t>(j - 1) * zp.ni;
      for (int i = i0; i <= i1; ++i) {
        // The cell's centre, where the lookups place its height.
        const float x = t.xmin_r + (static_cast<float>(i) - 0.5f) * t.rew;
        float lat = 0.0f, lon = 0.0f;
        float z = no_grid_data;
        if (xytolatlon(x, y, lat, lon) == 1)
          z = grid_height(g, (lon - t.lonmin) / t.dlatlon, (lat - t.latmin) / t.dlatlon);
        row[i - 1] = z;
        top = std::max(top, z);
      }
    }
  }
  altmax = top;
  const float dt = elapsed_time() - t0;
  const double cells = static_cast<double>(zp.ni) * zp.nj;
  std::printf("DEM->UTM %g s, %g s per cell, %.0f cells\n", dt, cells > 0 ? dt / cells : 0.0, cells);
}

bool export_trn(const std::string& file, const height_window& zp) {
  platform::FileReplacement out;
  std::string why;
  if (file.empty() || !out.open(platform::host_path(file), &why)) {
    if (!why.empty()) std::printf("%s\n", escape_controls(why).c_str());
    report_open_error(file);
    return false;
  }
  float xo, yo;
  char zla;
  std::int8_t zlo;
  utm_get_ori(xo, yo, zla, zlo);
  const trn001_t& t = trn001;
  unsigned char h[trn_header_bytes] = {};
  put_le32(h + 0, static_cast<std::uint32_t>(zp.ni));
  put_le32(h + 4, static_cast<std::uint32_t>(zp.nj));
  put_real32(h + 8, utm000.ori);
  put_real32(h + 12, 90.0f);
  put_real32(h + 16, 90.0f);
  // The file's own east and south edges: the window's.
  put_real32(h + 20, xo - t.xmin_r);
  put_real32(h + 24, yo + t.ymin_r);
  h[28] = static_cast<unsigned char>(zlo);
  h[32] = static_cast<unsigned char>(zla);
  std::printf("Write %s %g %g %d %d %d %c\n", escape_controls(file).c_str(), xo - t.xmin_r, yo + t.ymin_r, zp.ni, zp.nj,
              zlo, zla);
  bool ok = out.write(h, sizeof h);
  std::vector<unsigned char> column(static_cast<std::size_t>(zp.nj) * 2);
  for (int i = 1; ok && i <= zp.ni; ++i) {
    for (int j = 1; j <= zp.nj; ++j) {
      const auto v = static_cast<std::uint16_t>(stored_height(zp(i, j)));
      column[static_cast<std::size_t>(j - 1) * 2] = static_cast<unsigned char>(v);
      column[static_cast<std::size_t>(j - 1) * 2 + 1] = static_cast<unsigned char>(v >> 8);
    }
    ok = out.write(column.data(), column.size());
  }
  if (!ok || !out.commit(&why)) {
    if (!why.empty()) std::printf("%s\n", escape_controls(why).c_str());
    report_open_error(file);
    return false;
  }
  return true;
}
