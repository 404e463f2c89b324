/*
 * Derives the wind from a measure's drift and, while a measure runs, copies it into wndspd and
 * wnddir.
 */
#include "analysis/gui/measure_wind.h"

#include "analysis/gui/analysis_state.h"
#include "state/flight_display.h"

#include <cmath>
#include <numbers>

namespace {
constexpr float ms_to_kmh = 3.6f;
}

measured_wind drift_wind(float x0, float y0, float t0, float x1, float y1, float t1) {
  measured_wind w;
  const float dt = t1 - t0;
  if (!(dt > 0.0f)) return w;
  const float dx = x1 - x0, dy = y1 - y0;
  w.known = true;
  w.speed = std::hypot(dx, dy) / dt * ms_to_kmh;
  // The wind blows from opposite the drift: dx = 10, dy = 0 gives atan2(-10, -0) = -90 degrees,
  // raised to 270, a wind from the west.
  float from = std::atan2(-dx, -dy) * 180.0f / std::numbers::pi_v<float>;
  if (from < 0.0f) from += 360.0f;
  w.from_deg = from >= 360.0f ? 0.0f : from;
  return w;
}

void update_measure_wind() {
  if (Measure == 0 || NPla < 0) return;
  const measured_wind w = drift_wind(XMs, YMs, TMs, XPla, YPla, TPla);
  if (!w.known) return;
  wndspd = w.speed;
  wnddir = w.from_deg;
}
