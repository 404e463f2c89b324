/*
 * Plans the terrain window's outline as one grey stippled line loop through the corners of
 * xwrk1..xwrk2 by ywrk1..ywrk2, then draws it.
 */
#include "display/draw_border.h"

#include "state/map_inputs.h"

map_shapes plan_border() {
  constexpr rgba grey{0.7f, 0.7f, 0.7f, 1.0f};
  map_shape s;
  s.kind = shape_kind::line_loop;
  s.width = 1.5f;
  s.stipple = border_stipple;
  s.smooth = false;
  s.add(xwrk1, ywrk1, grey), s.add(xwrk2, ywrk1, grey), s.add(xwrk2, ywrk2, grey), s.add(xwrk1, ywrk2, grey);
  return {s};
}

void draw_border() { draw_shapes(plan_border()); }
