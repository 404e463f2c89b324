#include "reach/pass_contours.h"

#include "state/pass_arrays.h"
#include "terrain/altitude.h"
#include "terrain/ground_height.h"
#include "terrain/terrain_records.h"

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

constexpr int node_half = 9;        // nodes from the cell - 9 to the cell + 9
constexpr int local_offset = 11;    // local index = window index - cell + 11
constexpr int interval_count = 9;   // the height range is cut into 9 intervals
constexpr float min_interval = 1.0f; // m; flatter ground has no contour lines
constexpr int max_lowerings = 5;
constexpr int level_count = 6;
constexpr float tag_scale = 10.0f;

struct node_field {
  int is0 = 0, js0 = 0;
  float z0 = 0.0f, zmin = 0.0f, zmax = 0.0f;
  float x(int i) const { return trn001.x_scn_mx - (dxy_c * static_cast<float>(trn001.i_00 - 1 + i) - dxy_c_s2); }
  float y(int j) const { return dxy_c * static_cast<float>(trn001.j_00 - 1 + j) - dxy_c_s2; }
};

// A crossing of level L on the edge from height a to height b: a node height
// equal to L counts on the edge where that node comes first.
bool crosses(float a, float b, float level) { return (a <= level && level < b) || (b < level && level <= a); }

void add_crossing(contour_crossings& c, float x, float y, int ii, int jj, int kind) {
  if (c.count >= contour_level_points) return;
  c.tmp_pp[c.count] = {x, y};
  c.ijk[c.count] = {ii, jj, kind};
  c.npc[kind][ii][jj] = c.count;
  ++c.count;
}

void find_crossings(const node_field& f, float level, contour_crossings& c) {
  c.count = 0;
  for (auto& plane : c.npc)
    for (auto& row : plane) row.fill(-1);
  for (auto& e : c.ijk) e = {0, 0, 0};
  c.qtouch.fill(false);
  for (int j = f.js0 - node_half; j <= f.js0 + node_half; ++j)
    for (int i = f.is0 - node_half; i <= f.is0 + node_half; ++i) {
      const float a = altitude::zp(i, j);
      const int ii = i - f.is0 + local_offset, jj = j - f.js0 + local_offset;
      if (i <= f.is0 + node_half - 1) {
        const float b = altitude::zp(i + 1, j);
        if (crosses(a, b, level)) {
          const float t = (level - a) / (b - a);
          add_crossing(c, f.x(i) - dxy_c * t, f.y(j), ii, jj, contour_edge_i);
        }
      }
      if (j <= f.js0 + node_half - 1) {
        const float b = altitude::zp(i, j + 1);
        if (crosses(a, b, level)) {
          const float t = (level - a) / (b - a);
          add_crossing(c, f.x(i), f.y(j) + dxy_c * t, ii, jj, contour_edge_j);
        }
      }
    }
}

// Rounded to the nearest integer, halves away from zero. Where the cell is
// the lowest (highest) node a level below (at or above) it has no scale: a
// level below holds no crossing, and one at the summit cell's own height,
// whose crossings lie on the edges falling from it, is the pass level: 0.
int level_tag(const node_field& f, float level) {
  if (f.z0 > level)
    return f.z0 > f.zmin ? static_cast<int>(std::lround(-(tag_scale * (f.z0 - level) / (f.z0 - f.zmin)))) : 0;
  return f.zmax > f.z0 ? static_cast<int>(std::lround(tag_scale * (level - f.z0) / (f.zmax - f.z0))) : 0;
}

// The contour store over all levels.
struct contour_store {
  int points = 0, lines = 0;
  bool full() const { return points >= pass_contour_points || lines >= pass_contour_lines; }
};

// Traces the line from crossing `start`; false when the store filled up.
bool trace_line(contour_crossings& c, int start, int tag, contour_store& st) {
  const int first = st.points;
  std::array<int, contour_max_neighbours> kvois{};
  auto take = [&](int p) {
    cntr_pp[st.points] = c.tmp_pp[p];
    c.qtouch[p] = true;
    ++st.points;
    std::printf("%s %d %g %g\n", st.points - first == 1 ? "N0" : "N1", p, c.tmp_pp[p][0], c.tmp_pp[p][1]);
  };
  take(start);
  int n = nbvois(start, c, kvois, contour_square_dim);
  int cur = -1;
  if (n >= 1 && st.points < pass_contour_points) {
    cur = kvois[0];
    take(cur);
  }
  while (cur >= 0 && st.points < pass_contour_points) {
    n = nbvois(cur, c, kvois, contour_square_dim);
    if (n <= 1) break;
    int next = -1;
    for (int k = 0; k < n && next < 0; ++k)
      if (!c.qtouch[kvois[k]]) next = kvois[k];
    if (next < 0) break;
    take(next);
    cur = next;
  }
  nbpt_cntr[st.lines] = {st.points - first, first, tag};
  ++st.lines;
  return !st.full();
}

// Links the crossings of one level into lines: a line starts at a free point
// with nv neighbours, searched from s onward through free points only.
// Searching for two neighbours continues where the search for one stopped, so
// lines that close on themselves never start.
bool link_level(contour_crossings& c, int tag, contour_store& st) {
  std::array<int, contour_max_neighbours> kvois{};
  int nv = 1, s = 0;
  for (;;) {
    int start = -1;
    for (; s < c.count && !c.qtouch[s]; ++s)
      if (nbvois(s, c, kvois, contour_square_dim) == nv) {
        start = s;
        break;
      }
    if (start < 0) {
      if (nv == 2) return true;
      nv = 2;
      continue;
    }
    if (!trace_line(c, start, tag, st)) return false;
    int free_points = 0;
    s = -1;
    for (int p = 0; p < c.count; ++p)
      if (!c.qtouch[p]) {
        ++free_points;
        if (s < 0) s = p;
      }
    if (free_points <= 1) return true;
  }
}

} // namespace

int nbvois(int ns, const contour_crossings& c, std::array<int, contour_max_neighbours>& kvois, int sqdim) {
  const int ii = c.ijk[ns][0], jj = c.ijk[ns][1], kind = c.ijk[ns][2];
  int n = 0;
  auto consider = [&](int k, int i, int j) {
    if (i < 1 || j < 1 || i > sqdim || j > sqdim) return;
    const int p = c.npc[k][i][j];
    if (p >= 0) kvois[n++] = p;
  };
  if (kind == contour_edge_i) {
    consider(contour_edge_j, ii, jj);
    consider(contour_edge_i, ii, jj + 1);
    consider(contour_edge_j, ii + 1, jj);
    if (jj > 1) {
      consider(contour_edge_i, ii, jj - 1);
      consider(contour_edge_j, ii, jj - 1);
      consider(contour_edge_j, ii + 1, jj - 1);
    }
  } else {
    consider(contour_edge_i, ii, jj);
    consider(contour_edge_i, ii, jj + 1);
    consider(contour_edge_j, ii + 1, jj);
    if (ii > 1) {
      consider(contour_edge_i, ii - 1, jj);
      consider(contour_edge_j, ii - 1, jj);
      consider(contour_edge_i, ii - 1, jj + 1);
    }
  }
  return n;
}

void find_level_crossings(int is0, int js0, float level, contour_crossings& c) {
  node_field f;
  f.is0 = is0, f.js0 = js0;
  find_crossings(f, level, c);
}

void contours(int is0, int js0) {
  for (auto& p : cntr_pp) p = {0.0f, 0.0f};
  for (auto& l : nbpt_cntr) l.fill(pass_no_line);
  nb_cntr = 0;
  if (is0 < 11 || is0 > trn001.ni_00 - 10 || js0 < 11 || js0 > trn001.nj_00 - 10) return;

  node_field f;
  f.is0 = is0, f.js0 = js0;
  f.z0 = altitude::zp(is0, js0);
  f.zmin = f.zmax = f.z0;
  for (int j = js0 - node_half; j <= js0 + node_half; ++j)
    for (int i = is0 - node_half; i <= is0 + node_half; ++i) {
      const float z = altitude::zp(i, j);
      if (z < f.zmin) f.zmin = z;
      if (z > f.zmax) f.zmax = z;
    }
  const float dz = (f.zmax - f.zmin) / static_cast<float>(interval_count);
  if (dz < min_interval) return;
  float l0 = f.z0 - dz / 2.0f;
  for (int n = 0; n < max_lowerings && l0 - dz >= f.zmin; ++n) l0 -= dz;
  if (l0 + dz > f.zmax) return;

  contour_store st;
  auto c = std::make_unique<contour_crossings>();
  for (int k = 0; k < level_count && !st.full(); ++k) {
    const float level = l0 + static_cast<float>(k) * dz;
    std::printf("level %d %g\n", k, level);
    find_crossings(f, level, *c);
    if (!link_level(*c, level_tag(f, level), st)) break;
  }
  nb_cntr = st.lines;
  std::printf("contours %d lines %d points\n", st.lines, st.points);
}
