// The loaded window, bit for bit: checksums of the windows that loads of
// generated landscapes give, taken once from the plain single-threaded load
// and kept here. A faster load must give the same bits, whatever the thread
// count.

#include "settings/thread_count.h"
#include "terrain/altitude.h"
#include "terrain/geogra.h"
#include "tests/terrain/terrain_load_files.h"

#include <gtest/gtest.h>

#include <bit>
#include <cinttypes>
#include <cstdint>

namespace {

// FNV-1a over 32-bit words: the window's size, its place, altmax and every
// height's bits.
std::uint64_t window_checksum() {
  std::uint64_t h = 14695981039346656037ull;
  auto mix = [&h](std::uint32_t v) { h = (h ^ v) * 1099511628211ull; };
  const trn001_t& t = trn001;
  for (int v : {altitude::zp.ni, altitude::zp.nj, t.i_00, t.j_00, t.ni_00, t.nj_00}) mix(static_cast<std::uint32_t>(v));
  mix(std::bit_cast<std::uint32_t>(trn002.altmax));
  const float* z = altitude::zp.z.data();
  for (std::size_t k = 0, n = altitude::zp.z.size(); k < n; ++k) h = (h ^ std::bit_cast<std::uint32_t>(z[k])) * 1099511628211ull;
  return h;
}

// A lat/lon grid over 45.0..45.5 N, 8.5..9.5 E in cells of 30", its heights
// curved (so the interpolation's every term counts), a few below 0.
lat_lon_grid curved_grid() {
  lat_lon_grid g;
  g.lonmin = 8.5, g.lonmax = 9.5, g.latmin = 45.0, g.latmax = 45.5, g.cell = 1.0 / 120.0;
  g.columns = 120, g.rows = 60;
  for (int r = 0; r < g.rows; ++r)
    for (int k = 0; k < g.columns; ++k)
      g.heights.push_back(static_cast<std::int16_t>((k * k * 7 + r * 31 + k * r) % 2311 - 20));
  return g;
}

void set_task(float x, float y) {
  rd_fpl_0.nb_wp = 2;
  rd_fpl_1.tpx[0] = x, rd_fpl_1.tpy[0] = y, rd_fpl_1.tprad[0] = 500;
  rd_fpl_1.tpx[1] = x + 3000, rd_fpl_1.tpy[1] = y + 2000, rd_fpl_1.tprad[1] = 500;
}

} // namespace

TEST(TerrainWindowBits, LoadsGiveTheWindowsOfThePlainLoad) {
  scratch_folder f;
  std::string err;
  landscape_options demo;
  ASSERT_TRUE(write_landscape_trn(f / "Demo.trn", demo, err)) << err;
  // 5000 x 5000 cells of scattered heights, some below 0.
  landscape_options big;
  big.columns = big.rows = 5000;
  std::vector<std::int16_t> heights(std::size_t(5000) * 5000);
  std::uint32_t r = 12345;
  for (std::int16_t& v : heights) v = static_cast<std::int16_t>((r = r * 1664525u + 1013904223u) >> 20) - 200;
  ASSERT_TRUE(write_trn(f / "Big.trn", big, heights, err)) << err;
  write_grid_trn(f / "Low.trn", 300, 200, [](int i, int j) { return (i * 37 + j * j) % 700 - 350; });
  ASSERT_TRUE(write_dem(f / "Curved.dem", curved_grid(), err)) << err;
  ASSERT_TRUE(write_asc(f / "Curved.asc", curved_grid(), err)) << err;

  struct Case {
    const char* file;
    float task_x, task_y; // 0: no task, the whole landscape
    std::uint64_t sum;
  } cases[] = {
      {"Demo.trn", 0, 0, 0xb5eaba0f9909a8d5},
      {"Demo.trn", 30000, 20000, 0xe504c79a97cc7155},
      {"Big.trn", 0, 0, 0x79bd6f2d8d8e6ad5},
      {"Big.trn", 200000, 150000, 0xf9ad9b1a73e97d41},
      {"Low.trn", 0, 0, 0xfe3bf94eb5b16ad5},
      {"Curved.dem", 0, 0, 0x4ddf68b693f46559},
      {"Curved.asc", 0, 0, 0x4ddf68b693f46559},
  };
  for (int threads : {1, 3}) {
    quenth00.num_threads = threads;
    init_mp(threads);
    for (const Case& c : cases) {
      plain_settings();
      if (c.task_x > 0) set_task(c.task_x, c.task_y);
      trn00c.trnfile = f / c.file;
      ASSERT_EQ(geogra(), terrain_loaded) << c.file;
      const std::uint64_t sum = window_checksum();
      EXPECT_EQ(sum, c.sum) << c.file << " task at " << c.task_x << " with " << threads << " threads: 0x"
                            << std::hex << sum;
    }
  }
  quenth00.num_threads = 1;
  init_mp(1);
}
