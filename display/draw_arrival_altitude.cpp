/*
 * Turns the reach results for each landing area and marker into boxed number labels on the map.
 * plan_arrival reads one entry's code or margin from apt_rch, picks the number to show (a
 * straight-glide estimate for markers the grid misses, the decoded estimate band otherwise),
 * formats it in the altitude unit with an optional MacCready suffix and places it in map pixels.
 * draw_arrival_altitude runs it over every entry inside one label batch, with pixel-space matrices
 * pushed and restored around it.
 */
#include "display/draw_arrival_altitude.h"

#include "display/draw_apt.h"
#include "display/label_batch.h"
#include "display/projection.h"
#include "platform/wkit/text.h"
#include "reach/reach_records.h"
#include "state/display_globals.h"
#include "state/flight_display.h"
#include "state/landing_display.h"
#include "state/map_layout.h"
#include "state/map_view.h"
#include "state/reach_display.h"
#include "state/shared_mod.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int label_points = 16;
constexpr float max_label_height = 999999.0f; // m or ft; a larger number is shown as this
constexpr float least_wind = 0.5f; // km/h
constexpr rgba estimate_grey{0.66f, 0.66f, 0.66f, 1.0f};
constexpr rgba yellow{1.0f, 1.0f, 0.0f, 1.0f};

bool in_estimate_band(float v) { return v > arrival_estimate_low && v < arrival_estimate_high; }

rgba of(const float (&c)[3]) { return {c[0], c[1], c[2], 1.0f}; }

rgba band_colour(float v) {
  // The checks run in order, so the estimate band wins over the sign test: a coded value there is
  // negative but shows grey, not red.
  if (in_estimate_band(v)) return estimate_grey;
  if (v < 0.0f) return of(RedCol);
  if (v < static_cast<float>(SftyH)) return of(OrangeCol);
  if (v < static_cast<float>(SftyH) + 100.0f) return yellow;
  return of(GreenCol);
}

// A marker the grid does not reach: the number shown and the MacCready
// setting (m/s) that makes the glide, negative when none.
float marker_estimate(int i, float v, float& rq_mc) {
  const float dx = apt_pp[i][0] - XPla, dy = apt_pp[i][1] - YPla;
  const float d = std::hypot(dx, dy);
  if (!(d > 0.0f)) return v;
  const float dxu = -dx / d, dyu = dy / d; // the computing side's x runs westward
  // Height to spare above the marker after the ground clearance SftyG; the MacCready setting is
  // only sought when this is positive.
  const float H = ZPla - apt_pp[i][2] - static_cast<float>(SftyG);
  float l = v, G = d;
  if (in_estimate_band(v)) {
    l = arrival_estimate_high - v;
  } else if (v <= apt_outside_reach) {
    // Only values at or below apt_outside_reach get a worked-out straight glide: the distance is
    // stretched by the wind factor when the wind exceeds 0.5 km/h, then the height it costs at WGR
    // is taken from H.
    G = d * (WindSpeed > least_wind ? glide_help.wind_factor(dxu, dyu) : 1.0f);
    l = WGR > 0.0f ? H - G / WGR : H;
  }
  // G / H is the glide ratio the marker needs; in the other branches G stays the plain distance.
  if (H > 0.0f) rq_mc = glide_help.required_mc(dxu, dyu, G / H);
  return l;
}

bool area_shown(int i, float v) {
  // N_ArrHei 0 hides every area, and only 2 shows unselected ones; ArrHei 0 shows every height, a
  // positive ArrHei only margins below it, and a negative one none.
  if (N_ArrHei == 0 || (apt_sel[i] == 0 && N_ArrHei != 2)) return false;
  return ArrHei == 0 || (ArrHei > 0 && v < static_cast<float>(ArrHei));
}

} // namespace

std::optional<number_label> plan_arrival(int i) {
  if (i < 0 || i >= std::min(nb_apt, max_landing_areas)) return std::nullopt;
  // apt_rch is read one past the entry index.
  const float v = apt_rch[static_cast<std::size_t>(i) + 1];
  if (v <= arrival_none || !std::isfinite(v)) return std::nullopt;
  float rq_mc = -1.0f, shown = v;
  if (apt_di[i] == apt_marker_kind) {
    if (v < 0.0f) shown = marker_estimate(i, v, rq_mc);
  } else {
    if (!area_shown(i, v)) return std::nullopt;
    // Decodes the band: v = -100250 gives -100000 + 100250 = 250, drawn as "* 250m *".
    if (in_estimate_band(v)) shown = arrival_estimate_high - v;
  }
  const bool feet = NUnitAlt != 0;
  const float rounded = feet ? shown * FCvAlt + 0.5f : shown + 0.5f;
  if (!std::isfinite(rounded)) return std::nullopt; // a marker estimate may give no number
  // Held to a height no landscape reaches before the conversion to int.
  const int number = static_cast<int>(std::clamp(rounded, -max_label_height, max_label_height));
  char text[64];
  if (in_estimate_band(v)) std::snprintf(text, sizeof text, feet ? "* %dft *" : "* %dm *", number);
  else std::snprintf(text, sizeof text, feet ? "%dft" : "%dm", number);
  std::string t = text;
  if (rq_mc >= 0.0f) {
    // rq_mc is in m/s; times 3.6 gives km/h, then FCvV gives the speed unit.
    if (NUnitV != 0) std::snprintf(text, sizeof text, " | MC=%.1fkt", rq_mc * 3.6f * FCvV);
    else std::snprintf(text, sizeof text, " | MC=%.1f", rq_mc);
    t += text;
  }
  number_label l;
  l.text = std::move(t);
  l.box = band_colour(v);
  l.px = label_px((apt_pp[i][0] - xwMmin) / resol);
  l.py = label_px((apt_pp[i][1] - ywMmin) / resol);
  l.side = label_side::right;
  return l;
}

void draw_arrival_altitude() {
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  set2DIdentity(pixels_map);
  platform::wkit::set_font_size(label_points);
  const int n = std::clamp(nb_apt, 0, max_landing_areas);
  begin_label_batch();
  for (int i = 0; i < n; ++i)
    if (const std::optional<number_label> l = plan_arrival(i))
      if (number_label_may_show(l->px, l->py, MapWid, MapHeight)) draw_number_label(*l);
  end_label_batch();
  // Line width, smoothing and blending are reset after the batch, so later drawers start from
  // these states.
  glLineWidth(1.0f);
  glDisable(GL_LINE_SMOOTH);
  glDisable(GL_BLEND);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}
