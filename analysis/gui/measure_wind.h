#pragma once
// The wind a measure derives: over whole circles the air carries the glider
// back to where it started, so the drift from the measure's start to the
// current point over the elapsed time is the wind. Map X grows eastward, y
// northward (m); times in s.

struct measured_wind {
  bool known = false;   // false before any time has passed
  float speed = 0.0f;   // km/h
  float from_deg = 0.0f; // direction it blows from, 0..360, clockwise from north
};
measured_wind drift_wind(float x0, float y0, float t0, float x1, float y1, float t1);

// While a measure runs, wndspd and wnddir follow the current point.
void update_measure_wind();
