#include "terrain/trn_window_fill.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <unistd.h>
#include <vector>

#include <omp.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// A block read at once is at most this many cells (2 bytes each): per
// thread well below the 64 MB a load may take beside its window, with 32
// threads too. As many columns as fit, so that each window row gets a long
// piece at a time; the block is turned in bands of rows that stay in cache.
constexpr long long block_cells = 1024 * 1024;
constexpr int max_block_columns = 1024; // a multiple of 8
constexpr int band_rows = 64;

// Reads n bytes at offset; the bytes read (fewer when the file ends).
std::size_t read_at(int fd, long long offset, char* to, std::size_t n) {
  std::size_t got = 0;
  while (got < n) {
    const ssize_t r = pread(fd, to + got, n - got, static_cast<off_t>(offset + static_cast<long long>(got)));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    got += static_cast<std::size_t>(r);
  }
  return got;
}

// How a block lies in its buffer: n columns (from grid column c0, from 0),
// column c from c * column; window row r (from the block's first) at r + first.
struct block_layout {
  long long c0 = 0;
  int n = 0;
  long long r0 = 0; // grid row of the block's first row, from 0
  int m = 0;        // rows wanted
  std::size_t column = 0;
  std::size_t first = 0;
};

// The block's n columns into buf; how many of them, from the first, the
// file gave whole. A buffer column as long as a grid column is read in one
// piece, whole columns at a time; otherwise each column's rows on their own.
int read_block(const trn_grid_place& g, const block_layout& b, std::int16_t* buf) {
  char* to = reinterpret_cast<char*>(buf);
  constexpr long long cell = sizeof(std::int16_t);
  if (b.column == static_cast<std::size_t>(g.nj)) {
    const std::size_t got = read_at(g.fd, g.offset + b.c0 * g.nj * cell, to, b.column * b.n * cell);
    return static_cast<int>(got / (b.column * cell));
  }
  const std::size_t bytes = static_cast<std::size_t>(b.m) * cell;
  for (int c = 0; c < b.n; ++c)
    if (read_at(g.fd, g.offset + ((b.c0 + c) * g.nj + b.r0) * cell, to + b.column * cell * c, bytes) != bytes) return c;
  return b.n;
}

void to_native_order(std::int16_t* tile, std::size_t cells) {
  if constexpr (std::endian::native == std::endian::big)
    for (std::size_t k = 0; k < cells; ++k) {
      const auto u = static_cast<std::uint16_t>(tile[k]);
      tile[k] = static_cast<std::int16_t>(static_cast<std::uint16_t>(u << 8 | u >> 8));
    }
}

std::int16_t block_max(const std::int16_t* rows, std::size_t column, int c_from, int c_to, int r_from, int r_to) {
  std::int16_t top = 0;
  for (int c = c_from; c < c_to; ++c) {
    const std::int16_t* col = rows + c * column;
    for (int r = r_from; r < r_to; ++r) top = std::max(top, col[r]);
  }
  return top;
}

} // namespace

void convert_tile_plain(const std::int16_t* tile, std::size_t column, int n, int m, float* out, std::size_t stride) {
  for (int j = 0; j < m; ++j)
    for (int c = 0; c < n; ++c) out[static_cast<std::size_t>(j) * stride + c] = tile[c * column + j];
}

void convert_tile(const std::int16_t* tile, std::size_t column, int n, int m, float* out, std::size_t stride) {
#if defined(__SSE2__)
  // Blocks of 8 columns by 8 rows: transposed as 16-bit lanes, then widened
  // to 32-bit integers and converted, 4 reals at a time.
  const int n8 = n & ~7, m8 = m & ~7;
  for (int j = 0; j < m8; j += 8) {
    float* o = out + static_cast<std::size_t>(j) * stride;
    for (int c = 0; c < n8; c += 8) {
      const std::int16_t* t = tile + c * column + j;
      __m128i a[8];
      for (int k = 0; k < 8; ++k) a[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + k * column));
      const __m128i t0 = _mm_unpacklo_epi16(a[0], a[1]), t1 = _mm_unpackhi_epi16(a[0], a[1]);
      const __m128i t2 = _mm_unpacklo_epi16(a[2], a[3]), t3 = _mm_unpackhi_epi16(a[2], a[3]);
      const __m128i t4 = _mm_unpacklo_epi16(a[4], a[5]), t5 = _mm_unpackhi_epi16(a[4], a[5]);
      const __m128i t6 = _mm_unpacklo_epi16(a[6], a[7]), t7 = _mm_unpackhi_epi16(a[6], a[7]);
      const __m128i u0 = _mm_unpacklo_epi32(t0, t2), u1 = _mm_unpackhi_epi32(t0, t2);
      const __m128i u2 = _mm_unpacklo_epi32(t1, t3), u3 = _mm_unpackhi_epi32(t1, t3);
      const __m128i u4 = _mm_unpacklo_epi32(t4, t6), u5 = _mm_unpackhi_epi32(t4, t6);
      const __m128i u6 = _mm_unpacklo_epi32(t5, t7), u7 = _mm_unpackhi_epi32(t5, t7);
      const __m128i row[8] = {_mm_unpacklo_epi64(u0, u4), _mm_unpackhi_epi64(u0, u4), _mm_unpacklo_epi64(u1, u5),
                              _mm_unpackhi_epi64(u1, u5), _mm_unpacklo_epi64(u2, u6), _mm_unpackhi_epi64(u2, u6),
                              _mm_unpacklo_epi64(u3, u7), _mm_unpackhi_epi64(u3, u7)};
      for (int k = 0; k < 8; ++k) {
        float* r = o + static_cast<std::size_t>(k) * stride + c;
        _mm_storeu_ps(r, _mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpacklo_epi16(row[k], row[k]), 16)));
        _mm_storeu_ps(r + 4, _mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpackhi_epi16(row[k], row[k]), 16)));
      }
    }
  }
  // The edges the blocks leave.
  if (n8 < n) convert_tile_plain(tile + n8 * column, column, n - n8, m8, out + n8, stride);
  if (m8 < m) convert_tile_plain(tile + m8, column, n, m - m8, out + static_cast<std::size_t>(m8) * stride, stride);
#else
  convert_tile_plain(tile, column, n, m, out, stride);
#endif
}

trn_window_result fill_trn_window(const trn_grid_place& g, const trn_cells& w, const trn_cells& inner,
                                  height_window& zp) {
  trn_window_result res;
  // Whole grid columns are read when the window takes at least half of each
  // (one read per block); else each column's part.
  const bool whole_columns = 2LL * w.nj >= g.nj && g.nj <= block_cells / 8;
  const long long column_cells = whole_columns ? g.nj : w.nj;
  const int columns =
      static_cast<int>(std::clamp<long long>(block_cells / std::max(1LL, column_cells) / 8 * 8, 8, max_block_columns));
  const int rows = whole_columns ? w.nj : std::max(1, static_cast<int>(std::min<long long>(w.nj, block_cells / columns)));
  const std::size_t column = whole_columns ? static_cast<std::size_t>(g.nj) : static_cast<std::size_t>(rows);
  const int row_blocks = (w.nj + rows - 1) / rows;
  const int column_blocks = (w.ni + columns - 1) / columns;
  const long long blocks = static_cast<long long>(row_blocks) * column_blocks;
  const std::size_t stride = static_cast<std::size_t>(w.ni);
  // The first column (from 0, in the grid) the file does not hold whole.
  long long first_missing = g.whole_columns;
  std::int16_t top = 0;
  bool memory_ok = true;

#pragma omp parallel reduction(max : top) reduction(min : first_missing) reduction(&& : memory_ok)
  {
    std::unique_ptr<std::int16_t[]> buf(new (std::nothrow) std::int16_t[column * columns]);
    if (!buf) memory_ok = false;
#pragma omp for schedule(static)
    for (long long t = 0; t < blocks; ++t) {
      if (!buf) continue;
      const int k0 = static_cast<int>(t / row_blocks) * columns, j0 = static_cast<int>(t % row_blocks) * rows;
      block_layout b;
      b.c0 = w.i0 - 1 + k0;
      b.r0 = w.j0 - 1 + j0;
      b.m = std::min(rows, w.nj - j0);
      b.column = column;
      b.first = whole_columns ? static_cast<std::size_t>(b.r0) : 0;
      const int n = std::min(columns, w.ni - k0);
      // Columns the file does not hold whole read as 0.
      b.n = static_cast<int>(std::clamp<long long>(g.whole_columns - b.c0, 0, n));
      if (b.n > 0) {
        const int got = read_block(g, b, buf.get());
        if (got < b.n) first_missing = std::min(first_missing, b.c0 + got);
      }
      std::fill(buf.get() + column * b.n, buf.get() + column * n, std::int16_t{0});
      to_native_order(buf.get(), column * b.n);
      const std::int16_t* first_row = buf.get() + b.first;
      for (int r = 0; r < b.m; r += band_rows)
        convert_tile(first_row + r, column, n, std::min(band_rows, b.m - r),
                     zp.z.data() + static_cast<std::size_t>(j0 + r) * stride + k0, stride);
      // The inner rectangle's part of this block, for altmax.
      const int c_from = std::max(0, inner.i0 - w.i0 - k0), c_to = std::min(n, inner.i0 + inner.ni - w.i0 - k0);
      const int r_from = std::max(0, inner.j0 - w.j0 - j0), r_to = std::min(b.m, inner.j0 + inner.nj - w.j0 - j0);
      if (c_from < c_to && r_from < r_to) top = std::max(top, block_max(first_row, column, c_from, c_to, r_from, r_to));
    }
  }
  // A read that came back short (the file shrank under the load): from
  // that column on, as from the end of a file, every height is 0.
  if (first_missing < g.whole_columns) {
    const long long k_from = std::max<long long>(0, first_missing - (w.i0 - 1));
    for (int j = 0; j < w.nj && k_from < w.ni; ++j)
      std::fill(zp.z.begin() + static_cast<std::ptrdiff_t>(j * stride + k_from),
                zp.z.begin() + static_cast<std::ptrdiff_t>((j + 1) * stride), 0.0f);
    if (first_missing < inner.i0 - 1 + inner.ni) {
      top = 0;
      for (int j = inner.j0 - w.j0; j < inner.j0 - w.j0 + inner.nj; ++j)
        for (int i = inner.i0 - w.i0; i < inner.i0 - w.i0 + inner.ni; ++i)
          top = std::max(top, static_cast<std::int16_t>(zp.z[j * stride + i]));
    }
  }
  res.memory_ok = memory_ok;
  res.cells_read = static_cast<std::size_t>(first_missing) * static_cast<std::size_t>(g.nj);
  res.altmax = top;
  return res;
}

namespace {

// Bands of fewer rows than this are not worth a thread.
constexpr int min_band_rows = 64;
// Rows set aside at the bands' starts beyond this many reals: one band.
constexpr std::size_t max_set_aside = std::size_t(4) << 20;

void finish_narrowing(height_window& zp, const trn_cells& to) {
  zp.z.resize(static_cast<std::size_t>(to.ni) * static_cast<std::size_t>(to.nj));
  zp.ni = to.ni;
  zp.nj = to.nj;
}

} // namespace

void narrow_trn_window_plain(height_window& zp, const trn_cells& from, const trn_cells& to) {
  const std::size_t di = static_cast<std::size_t>(to.i0 - from.i0), dj = static_cast<std::size_t>(to.j0 - from.j0);
  const std::size_t nf = static_cast<std::size_t>(from.ni), nt = static_cast<std::size_t>(to.ni);
  float* z = zp.z.data();
  for (std::size_t j = 0; j < static_cast<std::size_t>(to.nj); ++j)
    std::memmove(z + j * nt, z + (j + dj) * nf + di, sizeof(float) * nt);
  finish_narrowing(zp, to);
}

void narrow_trn_window(height_window& zp, const trn_cells& from, const trn_cells& to) {
  const long long di = to.i0 - from.i0, dj = to.j0 - from.j0;
  const long long nf = from.ni, nt = to.ni, rows = to.nj;
  if (di == 0 && dj == 0 && nf == nt) return finish_narrowing(zp, to);
  const int bands = static_cast<int>(std::min<long long>(omp_get_max_threads(), rows / min_band_rows));
  if (bands <= 1) return narrow_trn_window_plain(zp, from, to);
  auto source = [&](long long j) { return (j + dj) * nf + di; }; // row j's old place; never below j nt
  auto band_start = [&](int b) { return rows * b / bands; };
  // Band b writes from its first row's new place on: the rows before it
  // whose old place reaches there are set aside (they run up to its start).
  std::vector<long long> aside_from(static_cast<std::size_t>(bands));
  std::size_t aside_reals = 0;
  for (int b = 1; b < bands; ++b) {
    long long r = band_start(b);
    while (r > 0 && source(r - 1) + nt > band_start(b) * nt) --r;
    aside_from[static_cast<std::size_t>(b)] = r;
    aside_reals += static_cast<std::size_t>((band_start(b) - r) * nt);
  }
  if (aside_reals > max_set_aside) return narrow_trn_window_plain(zp, from, to);
  float* z = zp.z.data();
  std::vector<float> aside(aside_reals);
  std::vector<const float*> from_row(static_cast<std::size_t>(rows), nullptr); // old place, or its copy
  for (long long j = 0; j < rows; ++j) from_row[static_cast<std::size_t>(j)] = z + source(j);
  float* put = aside.data();
  for (int b = 1; b < bands; ++b)
    for (long long r = aside_from[static_cast<std::size_t>(b)]; r < band_start(b); ++r, put += nt) {
      std::memcpy(put, z + source(r), sizeof(float) * static_cast<std::size_t>(nt));
      from_row[static_cast<std::size_t>(r)] = put;
    }
#pragma omp parallel for schedule(static, 1) num_threads(bands)
  for (int b = 0; b < bands; ++b)
    for (long long j = band_start(b); j < band_start(b + 1); ++j)
      std::memmove(z + j * nt, from_row[static_cast<std::size_t>(j)], sizeof(float) * static_cast<std::size_t>(nt));
  finish_narrowing(zp, to);
}
