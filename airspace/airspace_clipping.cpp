/*
 * Decides which airspace points are stored and which zones are kept, in the maximum norm against
 * the as0002 work rectangle. add_point thins each point against the last stored one, with a
 * distance from get_min_dist, and store_point refuses a point past the span's capacity.
 * check_close then finishes an outline. in_map tests a zone's vertices against the terrain
 * coverage cells and falls back to box_touches_work_rectangle.
 */
#include "airspace/airspace_clipping.h"

#include "airspace/airspace_records.h"
#include "airspace/airspace_trace.h"
#include "terrain/terrain_records.h"
#include "terrain/terrain_window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

struct box {
  float xmin, xmax, ymin, ymax;
  bool holds(float x, float y) const { return x >= xmin && x <= xmax && y >= ymin && y <= ymax; }
};

box work_rectangle() { return {as0002.as_xmin, as0002.as_xmax, as0002.as_ymin, as0002.as_ymax}; }

// Coverage cell (1..n) of a coordinate; a grid without cells gives 1.
int coverage_cell(float v, float origin, float size, int n) {
  // A grid with no cells, or a size that is not positive (NaN included), maps every coordinate to
  // cell 1.
  if (n < 1 || !(size > 0.0f)) return 1;
  // Example: v = origin + 2.5 size gives trunc(2.5) + 1 = 3. A coordinate below the origin gives 1
  // or less and is clamped up to 1; one past the grid's end is clamped down to n.
  const double c = std::trunc((static_cast<double>(v) - origin) / size) + 1.0;
  return static_cast<int>(std::clamp(c, 1.0, static_cast<double>(n)));
}

constexpr float coarse_margin_step = 20000.0f; // m
constexpr float coarse_distances[] = {100.0f, 316.23f, 1000.0f, 3162.3f, 10000.0f};
constexpr float farthest_distance = 31623.0f;

} // namespace

float get_min_dist(float x, float y) {
  const box r = work_rectangle();
  if (r.holds(x, y)) return thin_distance;
  // The margins grow by 20 km per step. A point 30 km east of xmax fails the 20 km box and passes
  // the 40 km one, giving 316.23 m.
  for (int i = 0; i < 5; ++i) {
    const float m = coarse_margin_step * static_cast<float>(i + 1);
    if (box{r.xmin - m, r.xmax + m, r.ymin - m, r.ymax + m}.holds(x, y)) return coarse_distances[i];
  }
  return farthest_distance;
}

point_result store_point(float xx, float yy, int& npt, std::span<float[2]> pp) {
  if (npt < 0 || static_cast<std::size_t>(npt) >= pp.size()) return point_result::table_full;
  pp[npt][0] = xx;
  pp[npt][1] = yy;
  ++npt;
  return point_result::stored;
}

point_result add_point(float xx, float yy, int& npt, std::span<float[2]> pp, bool qnew) {
  // Thinning is skipped for the first point of the table, for a zone's first point (qnew) and for
  // an npt past the span; store_point then refuses the last of these.
  if (npt > 0 && !qnew && static_cast<std::size_t>(npt) <= pp.size()) {
    const float d_min = as0003.qcoarsedist ? get_min_dist(xx, yy) : thin_distance;
    const float px = pp[npt - 1][0], py = pp[npt - 1][1];
    const float d = std::max(std::fabs(xx - px), std::fabs(yy - py));
    // A point at exactly the limit counts as a duplicate. With the last point at (0, 0), a new
    // point (10, -12) inside the rectangle gives d = 12 <= 16 and is thinned.
    if (d <= d_min) {
      if (airspace_trace_is_open()) {
        char line[160];
        std::snprintf(line, sizeof line, "%d Duplicate point %g %g %g %g %g %g", npt - 1, xx, px, yy, py, d,
                      d_min);
        airspace_trace(line);
      }
      return point_result::thinned;
    }
  }
  return store_point(xx, yy, npt, pp);
}

bool check_close(int i1, int& npt, std::span<float[2]> pp) {
  const int i2 = npt - 1;
  // Fewer than three points, or a last index outside the span, leave the outline unchanged and
  // still report success.
  if (i1 < 0 || i2 - i1 <= 1 || static_cast<std::size_t>(i2) >= pp.size()) return true;
  const float d = std::max(std::fabs(pp[i2][0] - pp[i1][0]), std::fabs(pp[i2][1] - pp[i1][1]));
  // Example: first point (0, 0) and last point (30, 40) give d = 40 <= 50, so the last point is
  // overwritten instead of a point being added.
  if (d > close_distance) return store_point(pp[i1][0], pp[i1][1], npt, pp) == point_result::stored;
  pp[i2][0] = pp[i1][0];
  pp[i2][1] = pp[i1][1];
  return true;
}

bool in_map(int i1, int i2, std::span<const float[2]> pp) {
  if (i1 < 0 || i1 >= i2 || static_cast<std::size_t>(i2) >= pp.size()) return false;
  const box r = work_rectangle();
  box b{1.0e10f, -1.0e10f, 1.0e10f, -1.0e10f};
  // b grows point by point and decides the result only when no vertex has already returned true.
  for (int i = i1; i <= i2; ++i) {
    const float x = pp[i][0], y = pp[i][1];
    b.xmin = std::min(b.xmin, x);
    b.xmax = std::max(b.xmax, x);
    b.ymin = std::min(b.ymin, y);
    b.ymax = std::max(b.ymax, y);
    if (!r.holds(x, y)) continue;
    if (as0003.qshow_unreach_as) return true;
    const int nx1 = coverage_cell(x, trn001.xmin_r, trn002.dx_rect, trn002.nx_rect);
    const int ny1 = coverage_cell(y, trn001.ymin_r, trn002.dy_rect, trn002.ny_rect);
    if (is_in_rect(nx1, ny1)) return true;
  }
  return box_touches_work_rectangle(b.xmin, b.xmax, b.ymin, b.ymax);
}

bool box_touches_work_rectangle(float xmin, float xmax, float ymin, float ymax) {
  const box r = work_rectangle(), b{xmin, xmax, ymin, ymax};
  return b.holds(r.xmin, r.ymin) || b.holds(r.xmin, r.ymax) || b.holds(r.xmax, r.ymin) ||
         b.holds(r.xmax, r.ymax) || r.holds(b.xmin, b.ymin) || r.holds(b.xmin, b.ymax) ||
         r.holds(b.xmax, b.ymin) || r.holds(b.xmax, b.ymax);
}
