#pragma once
// What a map layer draws, as plain data: each layer plans its primitives
// (points, colours, widths, stipples) in a pure function that tests read
// without a display, and draw_shapes sends them to GL. Blending, line
// smoothing and stipple are switched on only around a primitive that asks
// for them; the line width goes back to 1 after every primitive.

#include <vector>

struct rgba {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;
  friend bool operator==(const rgba&, const rgba&) = default;
};

// A point in the coordinates of the projection the layer draws in (map
// metres or map pixels) with its colour, so that colours blend along lines.
struct shape_vertex {
  float x = 0.0f, y = 0.0f;
  rgba colour;
  friend bool operator==(const shape_vertex&, const shape_vertex&) = default;
};

enum class shape_kind { lines, line_strip, line_loop, polygon, triangles, triangle_fan, triangle_strip, quads };

inline constexpr unsigned short solid_line = 0; // no stipple

struct map_shape {
  shape_kind kind = shape_kind::line_strip;
  float width = 1.0f;                  // px
  unsigned short stipple = solid_line; // pattern, factor stipple_factor
  int stipple_factor = 1;
  bool blend = true;
  bool smooth = true;                  // line smoothing
  std::vector<shape_vertex> points;

  void add(float x, float y, const rgba& c) { points.push_back({x, y, c}); }
  friend bool operator==(const map_shape&, const map_shape&) = default;
};

using map_shapes = std::vector<map_shape>;

// Sends the shapes in order in the current projection.
void draw_shapes(const map_shapes& shapes);

// A fill (polygon, triangles, fans, strips, quads) whose every point is
// opaque: under the usual blend function (source alpha, one minus source
// alpha, which usual_blending reads from GL) it hides what lies under it,
// blended or not.
bool opaque_fill_colours(const map_shape& s);
bool usual_blending();
