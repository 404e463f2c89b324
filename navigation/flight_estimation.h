#pragma once
// Flight state from the last three fixes and the latest instrument values:
// ground speed and glide ratio, turn rate, true airspeed, wind, turn radii,
// where the thermal centre lies and whether the glider circles. Smoothed
// values use first-order filters whose time constants count fixes, not
// seconds: new = w * input + (1 - w) * old.
//
// Angles of the fixes are those of the landscape frame (x westward), so a
// positive turn rate is a clockwise turn seen from above. Offsets of the
// thermal centre are in map axes (east, north).

#include "navigation/udp_telemetry.h"

// Filter weights.
struct estimation_weights {
  float urf2 = 0.39346933f;  // 1 - e^(-1/2)
  float urf3 = 0.28346872f;  // 1 - e^(-1/3)
  float urf10 = 0.09516257f; // 1 - e^(-1/10)
  float urf05 = 1.0f;        // no smoothing
  float urf_th = 1.0f;       // thermal time constant
};
// The weights for a thermal time constant of thermtau fixes; at or below
// 0.1 the turn-rate average follows the latest turn rate.
estimation_weights estimation_weights_for(float thermtau);

// Filter state, all 0 at the start of a run.
struct estimation_filters {
  float v_ave = 0.0f;        // ground speed, m/s
  float omega_ave = 0.0f;    // turn rate, thermal time constant, degrees/s
  float omega05 = 0.0f;      // turn rate, weight urf05
  float wx30 = 0.0f, wy30 = 0.0f; // wind, landscape axes, m/s
  float bank05 = 0.0f, bank3 = 0.0f; // bank, radians
  float turnradius_3 = 0.0f; // m
};

struct estimation_inputs {
  float t[3], x[3], y[3]; // fixes n - 2, n - 1, n: time (s), landscape m
  udpdata_t udp;          // the latest instrument values
  float zzz = 0.0f;       // altitude of the fix, m MSL
  float thermalstemp = 0.0f; // the weather zone's thermals temperature, K
  float pressure = 101325.0f; // sea-level pressure, Pa
  float thermturnrate = 6.0f; // degrees/s above which the glider circles
  float vfmax = 25.0f;        // speed of best glide, m/s
};

struct estimation_result {
  float glide_ratio = 0.0f;   // over ground; -999 when not descending
  float dx_th = 0.0f, dy_th = 0.0f;     // thermal centre, smoothed radius, map m
  float dx_th_i = 0.0f, dy_th_i = 0.0f; // thermal centre, latest radius, map m
  float wind_kmh = 0.0f, wind_dir = 0.0f; // wind of this fix: km/h, degrees 0..360
  float signed_radius = 0.0f; // latest turn radius, m: minus for a turn rate of 0 or more
  float tas = 0.0f;           // true airspeed, m/s
  float fmulatm = 1.0f;       // airspeed factor of the altitude
  bool turning = false;
};

// One fix's step; moves the filters.
estimation_result estimate_flight_state(const estimation_inputs& in, const estimation_weights& w,
                                        estimation_filters& f);
