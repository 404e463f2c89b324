/*
 * Turns the route points in ppman into two shapes for draw_shapes: a stippled line strip through
 * them and a cross with arms PlaneSize long, centred on the last point. Next_TP_Reachable sets the
 * width of both shapes and the colour of the strip.
 */
#include "display/draw_deg_man.h"

#include "state/display_globals.h"
#include "state/flight_display.h"
#include "state/map_background.h"
#include "state/map_pointer.h"
#include "state/map_layer_inputs.h"
#include "state/map_view.h"
#include "state/reach_display.h"
#include "state/startup_state.h"

#include <algorithm>

namespace {

constexpr float reachable_width = 2.75f, unreachable_width = 1.5f;

} // namespace

map_shapes plan_deg_man() {
  map_shapes out;
  const int n = std::min(nman, route_capacity);
  // This return also keeps ppman[n - 1] below in range; an nman above route_capacity is cut to the
  // capacity.
  if (n <= 0) return out;
  const rgba range{ColRng[0], ColRng[1], ColRng[2], 1.0f};
  const bool reachable = Next_TP_Reachable != 0;
  const float width = reachable ? reachable_width : unreachable_width;
  map_shape route;
  route.kind = shape_kind::line_strip;
  route.width = width;
  route.stipple = route_line_stipple;
  const rgba colour = reachable ? range : rgba{0.0f, 0.0f, 0.0f, 1.0f};
  for (int i = 0; i < n; ++i) route.add(ppman[i][0], ppman[i][1], colour);
  out.push_back(std::move(route));

  map_shape cross;
  cross.kind = shape_kind::lines;
  cross.width = width;
  const float x = ppman[n - 1][0], y = ppman[n - 1][1];
  // The cross keeps the range colour even when the strip is drawn black.
  cross.add(x - PlaneSize, y, range), cross.add(x + PlaneSize, y, range);
  cross.add(x, y - PlaneSize, range), cross.add(x, y + PlaneSize, range);
  out.push_back(std::move(cross));
  return out;
}

void draw_deg_man() { draw_shapes(plan_deg_man()); }
