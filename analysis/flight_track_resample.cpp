/*
 * Resamples a track's fixes, pp5_rows floats each with the time first, to one column per whole
 * second. ftr2igc checks the counts against the spans and puts fix 1 into column 1 at its
 * truncated second. It then walks the seconds in order with a fix index k that moves only a few
 * steps each time, and sample applies the chosen scheme between fix k and the next.
 */
#include "analysis/flight_track_resample.h"

#include "analysis/flight_track_fixes.h"
#include "support/log.h"
#include "support/parabola.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr int values = 4;

// Fixes count from 1; fix i's time is element (i - 1) * pp5_rows, and row r is the r-th element
// after it.
struct fix_view {
  std::span<const float> pp5;
  float t(int i) const { return pp5[static_cast<std::size_t>(i - 1) * pp5_rows]; }
  float v(int i, int row) const { return pp5[static_cast<std::size_t>(i - 1) * pp5_rows + static_cast<std::size_t>(row)]; }
};

float linear(const fix_view& f, int k, int row, float T) {
  // Example: fixes at 10 s and 14 s with T = 11 give w = 0.25; a zero or negative span returns
  // v(k) rather than divide by it.
  const float span = f.t(k + 1) - f.t(k);
  if (span <= 0.0f) return f.v(k, row);
  const float w = (T - f.t(k)) / span;
  return f.v(k, row) + w * (f.v(k + 1, row) - f.v(k, row));
}

float nearest(const fix_view& f, int k, int row, float T) {
  if (f.t(k + 1) == f.t(k)) return f.v(k, row); // equal times: the earlier fix
  // A tie goes to the later fix: fixes at 10 s and 12 s with T = 11 are both 1 s off, so v(k + 1)
  // is returned.
  return std::fabs(f.t(k + 1) - T) > std::fabs(f.t(k) - T) ? f.v(k, row) : f.v(k + 1, row);
}

// The first of the three fixes the parabola goes through.
int parabola_start(const fix_view& f, int k, int nrec, float T) {
  // The ends are pinned so that all three fixes exist. Inside, the outer fix nearer to T joins:
  // fixes at 8, 10, 12, 14 s with T = 10.5 put fix k + 2 3.5 s off and fix k - 1 2.5 s off, so the
  // window starts at k - 1.
  if (k == 1) return 1;
  if (k >= nrec - 1) return nrec - 2;
  return std::fabs(f.t(k + 2) - T) > std::fabs(f.t(k - 1) - T) ? k - 1 : k;
}

float parabolic(const fix_view& f, int k, int nrec, int row, float T) {
  const int k0 = parabola_start(f, k, nrec, T);
  const float x[3] = {0.0f, f.t(k0 + 1) - f.t(k0), f.t(k0 + 2) - f.t(k0)};
  if (!(x[1] > 0.0f && x[2] > x[1])) return linear(f, k, row, T);
  const float y[3] = {0.0f, f.v(k0 + 1, row) - f.v(k0, row), f.v(k0 + 2, row) - f.v(k0, row)};
  float a = 0.0f, b = 0.0f, c = 0.0f;
  parabo(x, y, a, b, c);
  const float X = T - f.t(k0);
  return a * X * X + b * X + c + f.v(k0, row);
}

float sample(const fix_view& f, int k, int nrec, int row, float T, int scheme) {
  if (k >= nrec) return f.v(nrec, row); // at or after the last fix
  switch (scheme) {
  case resample_previous: return f.v(k, row);
  case resample_nearest: return nearest(f, k, row, T);
  case resample_linear: return linear(f, k, row, T);
  // Fewer than three fixes leave no parabola window, so the straight line is used.
  default: return nrec < 3 ? linear(f, k, row, T) : parabolic(f, k, nrec, row, T);
  }
}

bool shown(int n, int ntot, int scheme) {
  return n % (scheme == resample_parabolic ? 200 : 2000) == 1 || ntot - n < 20;
}

} // namespace

int ftr2igc(int nrec, int ntot, std::span<const float> pp5, std::span<float> ppsec, int nsch_int, int nvar,
            bool qdbg) {
  if (nvar < values) {
    log_message_f("ftr2igc: " + std::to_string(nvar) + " rows per second, at least 4 needed: nothing resampled");
    return resample_refused;
  }
  // The size checks divide instead of multiply, so a large count cannot overflow the product.
  const std::size_t stride = static_cast<std::size_t>(nvar) + 1;
  if (nrec < 1 || ntot < 1 || pp5.size() / pp5_rows < static_cast<std::size_t>(nrec) ||
      ppsec.size() / stride < static_cast<std::size_t>(ntot)) {
    log_message_f("ftr2igc: " + std::to_string(nrec) + " fixes for " + std::to_string(ntot) +
                  " seconds do not fit the arrays given: nothing resampled");
    return resample_refused;
  }
  const fix_view f{pp5};
  auto cell = [&](int n, int row) -> float& {
    return ppsec[static_cast<std::size_t>(n - 1) * stride + static_cast<std::size_t>(row)];
  };
  const float t0 = std::trunc(f.t(1));
  cell(1, 0) = t0;
  for (int row = 1; row <= values; ++row) cell(1, row) = f.v(1, row);

  // With an unknown scheme, only the row-0 times of columns 2..ntot are written; their value rows
  // keep what the table held.
  const bool known = nsch_int >= resample_previous && nsch_int <= resample_parabolic;
  int k = 1;
  for (int n = 2; n <= ntot; ++n) {
    const float T = t0 + static_cast<float>(n - 1);
    cell(n, 0) = T;
    // Leaves k at the last fix not later than T, or at 1. Example: fixes at 0.4, 1.7, 2.9 s with T
    // = 1 step forward to k = 2, then back to k = 1, the span 0.4..1.7.
    if (T > f.t(k))
      while (k < nrec && f.t(k) < T) ++k;
    while (k > 1 && f.t(k) > T) --k;
    if (!known) continue;
    const bool show = qdbg && shown(n, ntot, nsch_int);
    if (show) std::printf("\n%g %g -- %g\n", f.t(k), k < nrec ? f.t(k + 1) : f.t(k), T);
    for (int row = 1; row <= values; ++row) {
      cell(n, row) = sample(f, k, nrec, row, T, nsch_int);
      if (show) std::printf("%g %g -- %g\n", f.v(k, row), k < nrec ? f.v(k + 1, row) : f.v(k, row), cell(n, row));
    }
  }
  return resample_done;
}
