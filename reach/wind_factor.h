#pragma once
// The wind factor of a glide: how much more (or less) height a glider loses
// per metre of ground track along one direction than in calm air. Every glide
// of the reach, the task progress, the line crossing and the profiles scales
// its height loss (fcalc_inv per metre) by it.

// Factor for the unit ground-track direction (dxu, dyu) in landscape axes,
// from the wind of wnd000 and the speed to fly of loca00. With the polar
// adjusted for the wind, update_fcalc first stores the speed to fly and glide
// ratio for this track's head wind into loca00 (main thread only). 1000000
// where the glider makes no headway.
float fmod_f(float dxu, float dyu);

// The same factor from explicit values, writing nothing shared: for the
// reach's own threads, which carry their own speed to fly.
inline constexpr float no_headway_factor = 1000000.0f;
float wind_factor(float dxu, float dyu, float wnd, float cos_wd, float sin_wd, float vtrans,
                  bool exact_drift);
