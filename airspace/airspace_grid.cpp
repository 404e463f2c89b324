#include "airspace/airspace_grid.h"

#include "airspace/airspace_mod.h"
#include "airspace/airspace_records.h"
#include "settings/settings_records.h"
#include "simulator/coord_text.h"
#include "state/airspace_store.h"
#include "support/elapsed.h"
#include "support/fortran_format.h"
#include "support/geometry.h"
#include "support/log.h"
#include "support/messages.h"
#include "support/program_state.h"
#include "support/text.h"
#include "terrain/progress.h"
#include "terrain/utm.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <limits>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* grid_title = "airspace_grid";
constexpr int progress_airspace = -6;
constexpr long long max_cells_along = 1LL << 30; // keeps nx, ny and their products in range
// The total count stops here, so that a few huge boxes (each up to 2^60
// cells) cannot wrap it round; 4 x this still fits the trace's arithmetic.
constexpr long long max_counted_cells = std::numeric_limits<long long>::max() / 4;
static_assert(as_store_points < as_grid_max_edge, "every point index fits a cell's edge field");
constexpr int max_sizing_steps = 1000;           // g grows by 0.1 % at least per step

struct lim_view {
  float xmin, ymin, w, h;
};

lim_view box_of(int z) {
  const auto& lim = as0001.as_lim[z];
  float w = lim[lim_xmax] - lim[lim_xmin], h = lim[lim_ymax] - lim[lim_ymin];
  // A degenerate box (one point, a line, an empty clip) still gets a grid.
  if (!(w >= as_grid_min_box)) w = as_grid_min_box;
  if (!(h >= as_grid_min_box)) h = as_grid_min_box;
  return {lim[lim_xmin], lim[lim_ymin], w, h};
}

// Halves round away from zero (a side of 2.5 cells gets 3).
long long cells_along(float w, double g) {
  const double n = std::round(static_cast<double>(w) / g);
  if (!(n < static_cast<double>(max_cells_along))) return max_cells_along;
  return std::max(2LL, static_cast<long long>(n));
}

// Bytes the machine has; a budget beyond it is an allocation failure, never
// a request the allocator would have to refuse.
double physical_bytes() {
  const long pages = sysconf(_SC_PHYS_PAGES), page = sysconf(_SC_PAGESIZE);
  return pages > 0 && page > 0 ? static_cast<double>(pages) * static_cast<double>(page) : 1.0e12;
}

template <class V>
bool allocate(V& v, long long n, const char* text) {
  const double bytes = static_cast<double>(n) * sizeof(typename V::value_type);
  bool ok = n >= 0 && bytes < physical_bytes();
  if (ok) {
    try {
      V fresh(static_cast<std::size_t>(n));
      v.swap(fresh);
    } catch (const std::exception&) {
      ok = false;
    }
  }
  if (!ok) {
    int status = s_error;
    error_message_qzk(status, grid_title, text, cmndta001.qline);
  }
  return ok;
}

// The index of n entries, in the storage of the last one where that is large
// enough, else in fresh storage, neither filled: the build writes every cell
// 1..written, so only entry 0 and the spare entries past them are zeroed here.
bool allocate_index(long long n, long long written) {
  auto& v = airspace_mod.as_gr;
  as_grid_cells spare = take_spare_cell_index();
  if (v.capacity() < spare.capacity()) v.swap(spare);
  spare = {};
  const bool fits = n >= 0 && written >= 0 && written < n && static_cast<std::size_t>(n) <= v.capacity();
  if (fits) {
    v.resize(static_cast<std::size_t>(n));
  } else {
    v = {};
    if (!allocate(v, written >= 0 && written < n ? n : -1, "Allocate AS_GR failed")) return false;
  }
  v[0] = {as_cell_outside, 0};
  std::fill(v.begin() + written + 1, v.end(), as_grid_cell{as_cell_outside, 0});
  return true;
}

const float* zone_points(int z, int& np) {
  const auto& nb = airspace_mod.as_nb[z];
  np = nb[2];
  return airspace_mod.as_pp.data() + 2 * static_cast<std::size_t>(nb[1]);
}

struct zone_report {
  long long crossed = 0;
  std::vector<std::string> notes; // diagnostics, written in zone order after the build
};

std::string latlon_text(float x, float y) {
  float lat = 0, lon = 0;
  xytolatlon(x, y, lat, lon);
  std::string clat, clon;
  dms_oa(lat, 1, clat);
  dms_oa(lon, 2, clon);
  return clat + " " + clon;
}

// Per zone, what the cells of one row share: the node positions, and the
// outline edges whose y range meets the row's band. An edge outside the band
// crosses no side of the row's cells (the segment test rejects it on its
// boxes first), so the first crossing edge is found among these alone.
struct zone_scratch {
  std::vector<std::uint8_t> flags;
  std::vector<float> xs, ys;  // node x of i = 1..nx + 1, node y of j = 1..ny + 1, from index 0
  std::vector<int> band;      // edges e (points e, e + 1) meeting the current row's band, in order
};

void edges_in_band(const float* p, int np, float y_lo, float y_hi, std::vector<int>& band) {
  band.clear();
  for (int e = 0; e + 1 < np; ++e) {
    const float a = p[2 * e + 1], b = p[2 * e + 3];
    const float lo = std::min(a, b), hi = std::max(a, b);
    if (!(hi < y_lo || y_hi < lo)) band.push_back(e);
  }
}

// The first edge of the zone (as a point index) crossing the side from
// (x1, y1) to (x2, y2), among the band's edges.
int crossing_edge(const float* p, int first, const std::vector<int>& band, float x1, float y1, float x2, float y2) {
  for (const int e : band)
    if (seg_intersect(p[2 * e], p[2 * e + 1], p[2 * e + 2], p[2 * e + 3], x1, y1, x2, y2)) return first + e;
  return as_cell_no_edge;
}

// Entry 1 of crossed cell (i, j), whose corners 1..4 are inside as in[0..3]
// and whose entry 0 is already set.
void crossed_cell(int z, int i, int j, const bool (&in)[4], const float* p, int first, zone_scratch& w,
                  as_grid_cell& cell, zone_report& rep) {
  static constexpr int corner_di[4] = {0, 1, 1, 0}, corner_dj[4] = {0, 0, 1, 1};
  int found[4], nfound = 0;
  float sx = 0, sy = 0;
  for (int s = 0; s < 4; ++s) {
    const int t = (s + 1) % 4;
    if (in[s] == in[t]) continue;
    sx = w.xs[static_cast<std::size_t>(i - 1 + corner_di[s])];
    sy = w.ys[static_cast<std::size_t>(j - 1 + corner_dj[s])];
    const int e = crossing_edge(p, first, w.band, sx, sy, w.xs[static_cast<std::size_t>(i - 1 + corner_di[t])],
                                w.ys[static_cast<std::size_t>(j - 1 + corner_dj[t])]);
    if (e != as_cell_no_edge) found[nfound++] = e;
  }
  if (nfound == 0) {
    char line[160];
    std::snprintf(line, sizeof line, "zone %d cell %d %d: no crossing edge (%g %g) %d %d", z, i, j, sx, sy,
                  cell.corner(), cell.edge());
    rep.notes.push_back(line);
  } else if (nfound <= 2) {
    cell = {cell.corner(), found[0]};
  } else {
    cell = {cell.corner(), *std::min_element(found, found + nfound)};
    if (std::abs(found[0] - found[1]) > 1) rep.notes.push_back("3 SEGMENTS OR MORE ???" + latlon_text(sx, sy));
  }
}

void fill_zone(int z, zone_scratch& w, zone_report& rep) {
  const auto [offset, nx, ny] = airspace_mod.as_gr_dim[z];
  const std::size_t row = static_cast<std::size_t>(nx) + 1;
  w.flags.resize(row * (static_cast<std::size_t>(ny) + 1)); // the row scan writes every flag, 0 or 1
  as_grid_nodes_rowscan(z, nx, ny, w.flags.data());
  w.xs.resize(row);
  for (int i = 1; i <= nx + 1; ++i) w.xs[static_cast<std::size_t>(i - 1)] = as_grid_node_x(z, i);
  w.ys.resize(static_cast<std::size_t>(ny) + 1);
  for (int j = 1; j <= ny + 1; ++j) w.ys[static_cast<std::size_t>(j - 1)] = as_grid_node_y(z, j);
  int np = 0;
  const float* p = zone_points(z, np);
  const int first = airspace_mod.as_nb[z][1];

  for (int j = 1; j <= ny; ++j) {
    const std::uint8_t* south = w.flags.data() + row * static_cast<std::size_t>(j - 1);
    const std::uint8_t* north = south + row;
    auto* cells = airspace_mod.as_gr.data() + static_cast<std::size_t>(offset) + static_cast<std::size_t>(j - 1) * nx;
    bool band_ready = false;
    for (int i = 1; i <= nx; ++i) {
      // Corners 1..4: (i, j), (i + 1, j), (i + 1, j + 1), (i, j + 1).
      const unsigned corners = south[i - 1] + 2u * south[i] + 4u * north[i] + 8u * north[i - 1];
      if (corners == 0 || corners == 15) {
        cells[i] = {corners == 0 ? as_cell_outside : as_cell_inside, as_cell_no_edge};
        continue;
      }
      const bool in[4] = {(corners & 1u) != 0, (corners & 2u) != 0, (corners & 4u) != 0, (corners & 8u) != 0};
      cells[i] = {in[3] ? 4 : in[2] ? 3 : in[1] ? 2 : 1, as_cell_no_edge}; // the highest inside corner
      ++rep.crossed;
      if (!band_ready) {
        edges_in_band(p, np, w.ys[static_cast<std::size_t>(j - 1)], w.ys[static_cast<std::size_t>(j)], w.band);
        band_ready = true;
      }
      crossed_cell(z, i, j, in, p, first, w, cells[i], rep);
    }
  }
}

void report_warning(const std::string& text) {
  std::printf("%zu %s\n", text.size(), escape_controls(text).c_str());
  if (quendbg00.qdis_wrn) {
    log_message_f(text);
  } else {
    int status = s_warning;
    error_message_qzk(status, "Airspace pre-computing", text, cmndta001.qline);
  }
}

long long budget_of(int maxmeg) {
  if (maxmeg >= as_grid_min_mb) return maxmeg;
  report_warning(cmndta001.qfr ? "M\xE9moire de l'espace a\xE9rien port\xE9" "e \xE0 1 MB"
                               : "Airspace memory size raised to 1 MB");
  return as_grid_min_mb;
}

} // namespace

int as_grid_cells_along(float w, double g) { return static_cast<int>(cells_along(w, g)); }

float as_grid_node_x(int z, int i) {
  return as0001.as_lim[z][lim_xmin] + static_cast<float>(i - 1) * as0001.as_lim[z][7];
}
float as_grid_node_y(int z, int j) {
  return as0001.as_lim[z][lim_ymin] + static_cast<float>(j - 1) * as0001.as_lim[z][9];
}

as_grid_sizing size_airspace_grid(int nz, long long budget_mb) {
  as_grid_sizing s;
  const long long budget = std::max<long long>(budget_mb, as_grid_min_mb) * as_grid_cells_per_mb;
  for (int step = 0; step < max_sizing_steps; ++step) {
    s.cells = 0;
    s.largest = 0;
    s.smallest = 1000000;
    for (int z = 0; z < nz; ++z) {
      const lim_view b = box_of(z);
      const long long nx = cells_along(b.w, s.g), ny = cells_along(b.h, s.g);
      s.cells = std::min(s.cells + nx * ny, max_counted_cells); // nx * ny <= 2^60 < max_counted_cells
      s.largest = static_cast<int>(std::max<long long>({s.largest, nx, ny}));
      s.smallest = static_cast<int>(std::min<long long>({s.smallest, nx, ny}));
    }
    std::printf("%g %d %d %lld %lld %g\n", s.g, s.smallest, s.largest, s.cells, 4 * s.cells,
                4.0 * static_cast<double>(s.cells) / 1048576.0);
    if (s.cells <= budget) break;
    const double factor = std::sqrt(static_cast<double>(s.cells) / static_cast<double>(budget)) * 1.001;
    s.g *= factor;
    std::printf("%g %g\n", factor, s.g);
  }
  return s;
}

std::string as_grid_warning(double g, long long cells) {
  if (!(g > as_grid_warn_size)) return {};
  std::string num(trim_left(write_f(static_cast<float>(g), 10, 1)));
  while (num.find('.') != std::string::npos && (num.back() == '0' || num.back() == '.')) {
    const bool point = num.back() == '.';
    num.pop_back();
    if (point) break;
  }
  const std::string text = "Airspace grid size: " + num;
  const double ratio = g / as_grid_warn_size;
  const long long m = static_cast<long long>(4.0 * static_cast<double>(cells) * ratio * ratio / 1048576.0) + 1;
  return text + "/Increase airspace memory size to " + std::to_string(m) + " MB or above if possible";
}

void as_grid_nodes_reference(int z, int nx, int ny, std::uint8_t* flags) {
  int np = 0;
  const float* poly = zone_points(z, np);
  for (int j = 1; j <= ny + 1; ++j)
    for (int i = 1; i <= nx + 1; ++i) {
      const float p[2] = {as_grid_node_x(z, i), as_grid_node_y(z, j)};
      flags[static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(j - 1) * (nx + 1)] = wn_poly(p, poly, np) != 0;
    }
}

// Each edge that spans a node row adds its +1 (upward, node strictly left) or
// -1 (downward, node strictly right) to a run of nodes from the west end: the
// side test is monotone in x, so one binary search per edge and row finds the
// run. The side test is computed exactly as the winding number computes it.
// The row's flags are then written run by run between the runs' ends.
void as_grid_nodes_rowscan(int z, int nx, int ny, std::uint8_t* flags) {
  int np = 0;
  const float* poly = zone_points(z, np);
  std::vector<float> xs(static_cast<std::size_t>(nx) + 1);
  for (int i = 1; i <= nx + 1; ++i) xs[static_cast<std::size_t>(i - 1)] = as_grid_node_x(z, i);
  struct run {
    std::size_t end; // first node the edge does not count
    int s;
  };
  std::vector<run> runs;
  const std::size_t row = static_cast<std::size_t>(nx) + 1;
  for (int j = 1; j <= ny + 1; ++j) {
    runs.clear();
    const double y = as_grid_node_y(z, j);
    for (int e = 1; e <= np - 1; ++e) {
      const double xi = poly[2 * (e - 1)], yi = poly[2 * (e - 1) + 1];
      const double xj = poly[2 * e], yj = poly[2 * e + 1];
      const bool up = yi <= y && yj > y, down = !(yi <= y) && yj <= y;
      if (!up && !down) continue;
      auto counts = [&](double x) {
        const double left = (xj - xi) * (y - yi) - (x - xi) * (yj - yi);
        return up ? left > 0 : left < 0;
      };
      std::size_t lo = 0, hi = xs.size();
      while (lo < hi) {
        const std::size_t mid = (lo + hi) / 2;
        if (counts(xs[mid])) lo = mid + 1;
        else hi = mid;
      }
      if (lo > 0) runs.push_back({lo, up ? 1 : -1});
    }
    std::sort(runs.begin(), runs.end(), [](const run& a, const run& b) { return a.end < b.end; });
    int wn = 0;
    for (const run& r : runs) wn += r.s;
    std::uint8_t* out = flags + static_cast<std::size_t>(j - 1) * row;
    std::size_t from = 0;
    for (const run& r : runs) {
      std::memset(out + from, wn != 0, r.end - from);
      from = r.end;
      wn -= r.s;
    }
    std::memset(out + from, wn != 0, row - from);
  }
}

bool airspace_grid(int nbzon) {
  const float t0 = elapsed_time();
  prg_bar(progress_airspace);
  const int nz = std::clamp(nbzon, 0, std::min(static_cast<int>(airspace_mod.as_nb.size()), mxzon));
  auto fail = [] {
    airspace_mod.as_gr.clear();
    airspace_mod.as_gr.shrink_to_fit();
    drop_spare_cell_index();
    airspace_mod.as_gr_dim.clear();
    return false;
  };
  if (!allocate(airspace_mod.as_gr_dim, nz, "Allocate AS_GR_DIM failed")) return fail();

  const as_grid_sizing s = size_airspace_grid(nz, budget_of(as0003.as_maxmeg));
  const std::string warning = as_grid_warning(s.g, s.cells);
  if (!warning.empty()) report_warning(warning);

  // Offsets are 32-bit: a budget past them is one the memory cannot give.
  const long long entries = s.cells + as_grid_spare_cells + 1;
  if (!allocate_index(entries <= INT_MAX ? entries : -1, s.cells)) return fail();
  std::printf("ALLOCATE(AS_GR) %lld 0\n", 2 * s.cells + 2 * as_grid_spare_cells);

  long long offset = 0;
  for (int z = 0; z < nz; ++z) {
    const lim_view b = box_of(z);
    const int nx = as_grid_cells_along(b.w, s.g), ny = as_grid_cells_along(b.h, s.g);
    airspace_mod.as_gr_dim[z] = {static_cast<int>(offset), nx, ny};
    auto& lim = as0001.as_lim[z];
    const float dx = b.w / static_cast<float>(nx), dy = b.h / static_cast<float>(ny);
    lim[7] = dx;
    lim[8] = 1.0f / dx;
    lim[9] = dy;
    lim[10] = 1.0f / dy;
    lim[11] = b.xmin + 0.5f * b.w;
    lim[12] = b.ymin + 0.5f * b.h;
    lim[13] = 0.5f * std::hypot(b.w, b.h);
    offset += static_cast<long long>(nx) * ny;
  }

  // The zones are independent: a tenth of them at a time in parallel, the
  // progress reported between tenths on this thread.
  std::vector<zone_report> reports(static_cast<std::size_t>(nz));
  bool ok = true;
  int done = 0;
  for (int tenth = 1; tenth <= 10 && ok; ++tenth) {
    const int end = nz * tenth / 10;
#pragma omp parallel num_threads(std::max(1, quenth00.num_threads))
    {
      zone_scratch scratch;
#pragma omp for schedule(dynamic, 1)
      for (int z = done; z < end; ++z) {
        try {
          fill_zone(z, scratch, reports[static_cast<std::size_t>(z)]);
        } catch (const std::exception&) {
#pragma omp atomic write
          ok = false;
        }
      }
    }
    done = end;
    prg_bar(10 * tenth);
  }
  if (!ok) {
    int status = s_error;
    error_message_qzk(status, grid_title, "Allocate QTMP failed", cmndta001.qline);
    return fail();
  }
  for (int z = 0; z < nz; ++z) {
    const auto& [off, nx, ny] = airspace_mod.as_gr_dim[z];
    const auto& rep = reports[static_cast<std::size_t>(z)];
    for (const std::string& note : rep.notes) {
      if (note.rfind("3 SEGMENTS", 0) == 0) log_message_f(note);
      else std::printf("%s\n", escape_controls(note).c_str());
    }
    std::printf("%d %d %d %d %g %d\n", z, off, nx, ny,
                static_cast<double>(rep.crossed) / (static_cast<double>(nx) * ny), airspace_mod.as_nb[z][2]);
  }
  std::printf("%lld %lld\n", s.cells, offset);
  std::printf("airspace_grid %g\n", elapsed_time() - t0);
  return true;
}
