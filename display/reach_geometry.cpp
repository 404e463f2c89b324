/*
 * Turns the reach grid into vertex lists for the map: quads for reachable runs or height bands,
 * grey quads for unreachable cells in view, the lattice's outline, and segments where heights
 * change sign between neighbours. The grid is read every step cells along each axis, and each cell
 * holds x, y and a height z. Cells along a row merge into runs, so one quad covers each stretch of
 * equal key.
 */
#include "display/reach_geometry.h"

namespace {

// Appends four corners counter-clockwise from (x0, y0), eight floats in all.
void add_quad(vertex_list& v, float x0, float x1, float y0, float y1) {
  v.insert(v.end(), {x0, y0, x1, y0, x1, y1, x0, y1});
}

void add_segment(vertex_list& v, float x0, float y0, float x1, float y1) {
  v.insert(v.end(), {x0, y0, x1, y1});
}

// Zero on either side is not a sign change.
bool opposite(float a, float b) { return (a > 0.0f && b < 0.0f) || (a < 0.0f && b > 0.0f); }

// Runs of lattice cells that share a key along each row; a run ends at the
// near edge of the cell that ends it, or at the far edge of the row's last
// cell.
template <class Key, class Emit>
void row_runs(const reach_grid_view& g, int j, Key key, Emit emit) {
  const float hx = g.half_x(), hy = g.half_y();
  int open = 0;
  // y starts at the row's first cell and is taken again from the cell that opens each run.
  float x_start = 0.0f, y = g.cell(0, j)[1], x_last = 0.0f;
  for (int i = 0; i <= g.n1 - g.step; i += g.step) {
    const float* c = g.cell(i, j);
    const int k = key(c[2]);
    if (k != open) {
      // Example: with hx 50 and cells at x 0, 100, 200 keyed 1, 1, 0, the run closes at 200 - 50 =
      // 150, the third cell's near edge.
      if (open != 0) emit(open, x_start, c[0] - hx, y - hy, y + hy);
      open = k, x_start = c[0] - hx, y = c[1];
    }
    x_last = c[0];
  }
  if (open != 0) emit(open, x_start, x_last + hx, y - hy, y + hy);
}

void plan_outline(const reach_grid_view& g, vertex_list& v) {
  const float hx = g.half_x(), hy = g.half_y();
  const float* first = g.cell(0, 0);
  const float* row_end = g.cell(g.n1 - 1, 0);
  const float* last = g.cell(g.n1 - 1, g.n2 - 1);
  const float* top_first = g.cell(0, g.n2 - 1);
  // The outline takes the four corner cells at full index rather than stepped ones, widened by
  // half a cell.
  v = {first[0] - hx, first[1] - hy, row_end[0] + hx, row_end[1] - hy,
       last[0] + hx,  last[1] + hy,  top_first[0] - hx, top_first[1] + hy};
}

void plan_boundary(const reach_grid_view& g, vertex_list& v) {
  const float hx = g.half_x(), hy = g.half_y();
  // Strict bounds leave out the last stepped row and column, since each cell is compared with its
  // neighbour one step to the right and one step above.
  for (int j = 0; j < g.n2 - g.step; j += g.step)
    for (int i = 0; i < g.n1 - g.step; i += g.step) {
      const float* c = g.cell(i, j);
      // A vertical segment on the cell's right edge where its right neighbour's height has the
      // opposite sign; the next test adds a horizontal one on its top edge.
      if (opposite(c[2], g.cell(i + g.step, j)[2])) add_segment(v, c[0] + hx, c[1] - hy, c[0] + hx, c[1] + hy);
      if (opposite(c[2], g.cell(i, j + g.step)[2])) add_segment(v, c[0] - hx, c[1] + hy, c[0] + hx, c[1] + hy);
    }
}

void plan_bands(const reach_grid_view& g, int style, int safety_height, reach_cells_picture& p) {
  // Indexed by the band's integer value; a run is emitted only for a nonzero key, so the null
  // first slot is never used.
  vertex_list* lists[] = {nullptr, &p.orange, &p.yellow, &p.green};
  const auto key = [&](float z) { return static_cast<int>(band_of(z, style, safety_height)); };
  // A run of one band: from the first cell's near edge to the last cell's
  // far edge, the cells' own edges.
  const float hx = g.half_x(), hy = g.half_y();
  for (int j = 0; j <= g.n2 - g.step; j += g.step) {
    int open = 0;
    float x_start = 0.0f, x_last = 0.0f;
    const float y = g.cell(0, j)[1];
    for (int i = 0; i <= g.n1 - g.step; i += g.step) {
      const float* c = g.cell(i, j);
      const int k = key(c[2]);
      if (k != open) {
        // Unlike row_runs, a run here closes at the far edge of its own last cell.
        if (open != 0) add_quad(*lists[open], x_start, x_last + hx, y - hy, y + hy);
        open = k, x_start = c[0] - hx;
      }
      x_last = c[0];
    }
    if (open != 0) add_quad(*lists[open], x_start, x_last + hx, y - hy, y + hy);
  }
}

} // namespace

bool reach_grid_view::usable() const {
  // At least two stepped cells are needed along each axis; the heights must hold three floats per
  // cell and the state array, when given, one per cell.
  if (ppp == nullptr || step <= 0 || n1 <= step || n2 <= step) return false;
  const std::size_t cells = static_cast<std::size_t>(n1) * static_cast<std::size_t>(n2);
  return ppp_size >= 3 * cells && (state == nullptr || state_size >= cells);
}

reach_band band_of(float z, int style, int safety_height) {
  const float h = static_cast<float>(safety_height);
  // The negated test also sends NaN to none.
  if (!(z > 0.0f)) return reach_band::none;
  if (z < h) return reach_band::orange;
  if (z < h + reach_band_width) return reach_band::yellow;
  // Example, with a safety height of 300 and band width W: z 200 is orange, z from 300 to just
  // under 300 + W is yellow, and anything higher is green only in the all-bands style.
  return style == reach_style_all_bands ? reach_band::green : reach_band::none;
}

reach_cells_picture plan_reach_cells(const reach_grid_view& g, int style, int safety_height, bool done) {
  reach_cells_picture p;
  if (!g.usable()) return p;
  if (done && style == reach_style_green) {
    for (int j = 0; j <= g.n2 - g.step; j += g.step)
      row_runs(g, j, [](float z) { return z > 0.0f ? 1 : 0; },
               [&](int, float x0, float x1, float y0, float y1) { add_quad(p.reachable, x0, x1, y0, y1); });
  }
  if (done && style > reach_style_green) plan_bands(g, style, safety_height, p);
  // The outline and boundary are planned even before the computation is done; only the fills wait
  // for it.
  plan_outline(g, p.outline);
  plan_boundary(g, p.boundary);
  return p;
}

vertex_list plan_grey_runs(const reach_grid_view& g, const reach_view& view, int style, bool done) {
  vertex_list v;
  if (!done || (style != reach_style_grey && style != reach_style_grey_bands) || !g.usable()) return v;
  const float hx = g.half_x(), hy = g.half_y();
  for (int j = 0; j <= g.n2 - g.step; j += g.step) {
    bool open = false;
    float x_start = 0.0f, y = 0.0f, x_last = 0.0f;
    bool any = false;
    for (int i = 0; i <= g.n1 - g.step; i += g.step) {
      const float* c = g.cell(i, j);
      // Cells outside the view are skipped without closing an open run, so a run continues across
      // them.
      if (c[0] < view.x_min || c[0] > view.x_max || c[1] < view.y_min || c[1] > view.y_max) continue;
      if (!(c[2] > 0.0f)) {
        if (!open) open = true, x_start = c[0] - hx, y = c[1];
      } else if (open) {
        add_quad(v, x_start, c[0] - hx, y - hy, y + hy);
        open = false;
      }
      x_last = c[0], any = true;
    }
    // A run still open at the row's end closes at the far edge of the last in-view cell.
    if (open && any) add_quad(v, x_start, x_last + hx, y - hy, y + hy);
  }
  return v;
}
