#pragma once
// The wind factor of a glide: how much more (or less) height a glider loses
// per metre of ground track along one direction than in calm air. Every glide
// of the reach, the task progress, the line crossing and the profiles scales
// its height loss by it.
//
// With the polar adjusted for the wind (the live map's default), the speed to
// fly and the glide ratio belong to the direction: they come back with the
// factor, and callers multiply by the returned fcalc_inv. Nothing shared is
// written, so any thread may call these.

#include "settings/settings_records.h"
#include "simulator/glider_records.h"

inline constexpr float no_headway_factor = 1000000.0f;

struct glide_over_wind {
  float factor = 1.0f;     // height lost per metre of ground track = fcalc_inv * factor
  float vtrans = 0.0f;     // speed to fly along this direction, m/s
  float fcalc_inv = 0.0f;  // inverse working glide ratio along this direction
};

// What a glide over the wind depends on, copied once (a reach run takes one
// copy at its start; the main thread reads the shared records).
struct glide_wind_inputs {
  float wnd = 0.0f, cos_wd = 0.0f, sin_wd = 0.0f; // wind speed and the direction it blows towards
  bool exact_drift = false;                       // account for the crab angle
  bool adjust_polar = true;                       // speed to fly for each track's head wind
  float vtrans = 25.0f, fcalc_inv = 0.05f;        // calm-air speed to fly and glide ratio
  gggpol_t pol{};
  gggmas_t mas{};
  float fcoeff = 1.0f;
  float macready = 0.0f;
};

// The inputs from the shared records (main thread).
glide_wind_inputs current_glide_wind_inputs();

// The factor, speed to fly and glide ratio for the unit ground-track
// direction (dxu, dyu) in landscape axes.
glide_over_wind fmod_f(float dxu, float dyu, const glide_wind_inputs& in);
glide_over_wind fmod_f(float dxu, float dyu); // from the shared records

// The factor alone for a known along-track airspeed: vtrans over the ground
// speed, or no_headway_factor where the glider makes no headway.
float wind_factor(float dxu, float dyu, float wnd, float cos_wd, float sin_wd, float vtrans,
                  bool exact_drift);
