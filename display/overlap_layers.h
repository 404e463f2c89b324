#pragma once
// Paint order kept while drawing in a few batches: things drawn one after
// another (labels, symbols) are given layers such that each lies in a
// higher layer than every earlier one it may touch. Drawing the layers in
// turn, each as one batch in any order within it, then gives the picture
// of drawing them one by one: two things in one layer share no pixel.

#include <vector>

// A rectangle that holds every pixel a thing may change, in the units of
// the projection it is drawn in; x0 <= x1, y0 <= y1.
struct paint_box {
  float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
  friend bool operator==(const paint_box&, const paint_box&) = default;
};

// Boxes that share a point (edges touching included) may share a pixel.
inline bool may_touch(const paint_box& a, const paint_box& b) {
  return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

// The layer (0 up) of each box, in the order given: the lowest above the
// layers of every earlier box it may touch. `cell` (> 0, same units) sizes
// the grid that finds the neighbours; about a box's size is best.
std::vector<int> overlap_layers(const std::vector<paint_box>& boxes, float cell);
