/*
 * plan_GGR turns the distance to a point and the glider's height above it into a glide-ratio label
 * coloured against WGR. draw_GGR draws the label only where number_label_may_show allows.
 */
#include "display/draw_GGR.h"

#include "state/display_globals.h"
#include "state/flight_display.h"
#include "state/map_layout.h"
#include "state/map_view.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr float least_wind = 0.5f; // km/h
constexpr rgba green{0.0f, 1.0f, 0.0f, 1.0f};
constexpr rgba orange{1.0f, 0.5f, 0.0f, 1.0f};
constexpr rgba red{1.0f, 0.0f, 0.0f, 1.0f};
constexpr float largest_shown = 1.0e6f; // a glide without headway prints this, not an overflow

int whole(float v) { return static_cast<int>(std::fmin(v, largest_shown)); }

} // namespace

std::optional<number_label> plan_GGR(float Xt, float Yt, float Zt) {
  const float dx = Xt - XPla, dy = Yt - YPla;
  const float d = std::sqrt(dx * dx + dy * dy), H = ZPla - Zt;
  const bool wind = WindSpeed > least_wind;
  // The wind factor takes the unit direction to the point with x negated; it is 1 with no distance
  // or no wind.
  const float f = d > 0.0f && wind ? glide_help.wind_factor(-dx / d, dy / d) : 1.0f;
  // A point at or above the glider, or a ratio of 100 or more, gets no label; NaN fails these
  // tests too.
  if (!(H > 0.0f)) return std::nullopt;
  const float GR = d / H;
  if (!(GR < ggr_shown_below)) return std::nullopt;
  const float GRw = f * GR;
  char text[48];
  const char* name = LangFR != 0 ? "F" : "GR";
  if (wind) std::snprintf(text, sizeof text, "%s=%d(%d)", name, whole(GRw), whole(GR));
  else std::snprintf(text, sizeof text, "%s=%d", name, whole(GR));
  number_label l;
  l.text = text;
  // Green below 95% of WGR, orange below 105%, red from there: with WGR 40, a ratio of 37 is green
  // and 41 is orange.
  l.box = GRw < 0.95f * WGR ? green : GRw < 1.05f * WGR ? orange : red;
  l.px = label_px((Xt - xwMmin) / resol);
  l.py = label_px((Yt - ywMmin) / resol);
  l.side = label_side::left;
  return l;
}

void draw_GGR(float Xt, float Yt, float Zt) {
  if (const std::optional<number_label> l = plan_GGR(Xt, Yt, Zt))
    if (number_label_may_show(l->px, l->py, MapWid, MapHeight)) draw_number_label(*l);
}
