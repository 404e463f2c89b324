#include "terrain/trn_window_fill.h"

#include "tests/terrain/terrain_load_files.h"

#include <gtest/gtest.h>

#include <omp.h>

#include <cstdint>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

std::vector<std::int16_t> scattered(std::size_t n, std::uint32_t seed) {
  std::vector<std::int16_t> v(n);
  for (std::int16_t& h : v) h = static_cast<std::int16_t>((seed = seed * 1664525u + 1013904223u) >> 16);
  return v;
}

} // namespace

TEST(TrnWindowFill, FastConversionMatchesThePlainOne) {
  struct Case {
    int n, m;
    std::size_t column, stride;
  } cases[] = {{8, 8, 8, 8}, {64, 64, 100, 70}, {13, 29, 31, 20}, {7, 5, 5, 7}, {1, 17, 17, 1}, {40, 3, 3, 41}};
  for (const Case& c : cases) {
    const std::vector<std::int16_t> tile = scattered(c.column * c.n, 7);
    std::vector<float> fast(c.stride * c.m, -1.0f), plain(c.stride * c.m, -1.0f);
    convert_tile(tile.data(), c.column, c.n, c.m, fast.data(), c.stride);
    convert_tile_plain(tile.data(), c.column, c.n, c.m, plain.data(), c.stride);
    EXPECT_EQ(fast, plain) << c.n << " x " << c.m;
  }
}

TEST(TrnWindowFill, ParallelNarrowingMatchesRowByRow) {
  struct Case {
    trn_cells from, to;
  } cases[] = {
      {{1, 1, 5000, 300}, {2, 2, 4992, 256}},  // whole landscape grown by one cell
      {{9, 4, 66, 2000}, {10, 5, 64, 1984}},   // tall and narrow: many rows set aside per band
      {{1, 1, 130, 130}, {1, 1, 128, 128}},    // at the grid's first cells: only the far side grown
      {{5, 5, 64, 64}, {5, 5, 64, 64}},        // nothing to narrow
  };
  for (int threads : {1, 2, 3, 8}) {
    omp_set_num_threads(threads);
    for (const Case& c : cases) {
      height_window a;
      a.assign(c.from.ni, c.from.nj);
      const std::vector<std::int16_t> h = scattered(a.z.size(), 3);
      std::copy(h.begin(), h.end(), a.z.begin());
      height_window b = a;
      narrow_trn_window(a, c.from, c.to);
      narrow_trn_window_plain(b, c.from, c.to);
      EXPECT_EQ(a.ni, c.to.ni);
      EXPECT_EQ(a.nj, c.to.nj);
      EXPECT_TRUE(a.z == b.z) << c.from.ni << " x " << c.from.nj << ", " << threads << " threads";
    }
  }
  omp_set_num_threads(1);
}

// A grid of which only the first columns are whole in the file: the rest
// of the window reads as 0, the cells read count whole columns from the
// start, altmax covers the inner rectangle only.
TEST(TrnWindowFill, ColumnsTheFileDoesNotHoldAreZero) {
  scratch_folder f;
  const int ni = 300, nj = 200;
  auto h = [](int i, int j) { return (i * 31 + j * 7) % 900 - 100; };
  write_grid_trn(f / "Grid.trn", ni, nj, h);
  // The same grid cut short in its 151st column, as if it shrank under the load.
  write_grid_trn(f / "Cut.trn", ni, nj, h);
  std::filesystem::resize_file(f / "Cut.trn", 36 + 2 * (150 * nj + 77));
  const int fd = open((f / "Grid.trn").c_str(), O_RDONLY), cut = open((f / "Cut.trn").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_GE(cut, 0);
  struct Case {
    int fd;
    long long claimed, whole_columns; // as the header size said, as the file holds
    trn_cells window, inner;
  } cases[] = {
      {fd, 300, 300, {1, 1, 300, 200}, {2, 2, 298, 198}},
      {fd, 120, 120, {1, 1, 300, 200}, {2, 2, 298, 198}},
      {fd, 120, 120, {100, 20, 66, 130}, {101, 21, 64, 128}}, // a window lower than the grid: columns read in parts
      {fd, 0, 0, {10, 10, 64, 64}, {10, 10, 64, 64}},
      {cut, 300, 150, {1, 1, 300, 200}, {2, 2, 298, 198}},
      {cut, 300, 150, {100, 20, 66, 130}, {101, 21, 64, 128}},
  };
  for (int threads : {1, 3}) {
    omp_set_num_threads(threads);
    for (const Case& c : cases) {
      const trn_grid_place place{c.fd, 36, ni, nj, c.claimed};
      height_window zp;
      zp.assign(c.window.ni, c.window.nj, -5.0f);
      const trn_window_result r = fill_trn_window(place, c.window, c.inner, zp);
      EXPECT_TRUE(r.memory_ok);
      EXPECT_EQ(r.cells_read, static_cast<std::size_t>(c.whole_columns) * nj);
      int wrong = 0, top = 0;
      for (int i = 1; i <= c.window.ni; ++i)
        for (int j = 1; j <= c.window.nj; ++j) {
          const int I = c.window.i0 + i - 1, J = c.window.j0 + j - 1;
          const int want = I <= c.whole_columns ? h(I, J) : 0;
          wrong += zp(i, j) != static_cast<float>(want);
          if (I >= c.inner.i0 && I < c.inner.i0 + c.inner.ni && J >= c.inner.j0 && J < c.inner.j0 + c.inner.nj)
            top = std::max(top, want);
        }
      EXPECT_EQ(wrong, 0) << c.whole_columns << " columns, " << threads << " threads";
      EXPECT_EQ(r.altmax, static_cast<float>(top)) << c.whole_columns << " columns";
    }
  }
  omp_set_num_threads(1);
  close(fd);
  close(cut);
}
