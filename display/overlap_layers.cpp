/*
 * Assigns paint layers in one greedy pass over the boxes in order, using a uniform grid to find
 * the earlier boxes that may touch each one. A box is added to every cell it covers only after its
 * own layer is chosen, so it never meets itself and every later box sees it.
 */
#include "display/overlap_layers.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr int grid_side_limit = 256; // cells along a side; a wider spread gets coarser cells

struct grid {
  float x0 = 0.0f, y0 = 0.0f, cell = 1.0f;
  int nx = 1, ny = 1;
  std::vector<std::vector<int>> boxes_in; // per cell, indices of the boxes placed over it

  int column(float x) const { return index((x - x0) / cell, nx); }
  int row(float y) const { return index((y - y0) / cell, ny); }
  // Out-of-range and NaN positions land on the edge cells.
  static int index(float v, int n) { return v >= 0.0f ? (v < static_cast<float>(n) ? static_cast<int>(v) : n - 1) : 0; }
};

grid grid_over(const std::vector<paint_box>& boxes, float cell) {
  grid g;
  // The bounds start from the first box, so the list must be nonempty; overlap_layers checks that
  // before calling.
  float x1 = boxes[0].x1, y1 = boxes[0].y1;
  g.x0 = boxes[0].x0, g.y0 = boxes[0].y0;
  for (const paint_box& b : boxes) {
    g.x0 = std::min(g.x0, b.x0), g.y0 = std::min(g.y0, b.y0);
    x1 = std::max(x1, b.x1), y1 = std::max(y1, b.y1);
  }
  const float spread = std::max(x1 - g.x0, y1 - g.y0);
  // Cells grow so that no side exceeds 256 of them: a spread of 5120 with cell 10 gives cells of
  // 20, and the floor keeps the cell above zero.
  g.cell = std::max({cell, spread / grid_side_limit, 1.0e-6f});
  g.nx = grid::index((x1 - g.x0) / g.cell, grid_side_limit) + 1;
  g.ny = grid::index((y1 - g.y0) / g.cell, grid_side_limit) + 1;
  g.boxes_in.resize(static_cast<std::size_t>(g.nx) * static_cast<std::size_t>(g.ny));
  return g;
}

} // namespace

std::vector<int> overlap_layers(const std::vector<paint_box>& boxes, float cell) {
  std::vector<int> layer(boxes.size(), 0);
  if (boxes.empty()) return layer;
  grid g = grid_over(boxes, cell);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const paint_box& b = boxes[i];
    const int c0 = g.column(b.x0), c1 = g.column(b.x1), r0 = g.row(b.y0), r1 = g.row(b.y1);
    int l = 0;
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c)
        for (int j : g.boxes_in[static_cast<std::size_t>(r) * g.nx + c])
          if (layer[j] >= l && may_touch(b, boxes[j])) l = layer[j] + 1;
    // Example: touching earlier boxes in layers 0 and 2 put this box in layer 3.
    layer[i] = l;
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) g.boxes_in[static_cast<std::size_t>(r) * g.nx + c].push_back(static_cast<int>(i));
  }
  return layer;
}
