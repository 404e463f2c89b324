#pragma once
// Speed to fly, the working glide ratio, the required MacCready setting and
// the netto climb, from the glider's polar (simulator/polar.h).
//
// Speeds m/s, vertical speeds m/s with climb positive, heights m, times s.
// A head wind is the wind component along the direction of flight, positive
// against the glider.
//
// The reach worker and every thread of its parallel loop need the speed to
// fly for their own head wind: speed_to_fly is a pure function of copies of
// the glider records and writes nothing shared. Only update_fcalc, on the
// main thread, publishes its results as the current ones.

#include "simulator/glider_records.h"

#include <array>

// What the speed to fly gives for one head wind and MacCready setting.
struct fcalc_values {
  float vfmax = 0.0f;     // speed of best glide at the current mass
  float vmin = 0.0f;      // minimum speed at the current mass
  float vtrans = 0.0f;    // the speed to fly
  float fcalc = 0.0f;     // working glide ratio: fcoeff times the calm-air glide ratio at vtrans
  float fcalc_inv = 0.0f; // 1 / fcalc
};

// The speed to fly V and its sink rate vz on a polar already scaled to the
// current mass (scale_polar): the tangent from (hw, mc) to branch 2, or to
// branch 1 when branch 2's answer lies below the switch speed; the speed of
// minimum sink where no tangent exists.
void branch_speed_to_fly(const gggpol_t& pol, float hw, float mc, float& v, float& vz);

// The speed to fly for head wind hw and MacCready mc (m/s) from copies of
// the glider records, with the performance factor fcoeff. False, and `out`
// untouched, when the polar gives no finite glide ratio (no reference mass,
// a sink of 0 at the speed to fly, fcoeff not above 0): the caller keeps its
// previous values. Writes nothing shared; callable from any thread.
bool speed_to_fly(gggpol_t pol, gggmas_t mas, float fcoeff, float hw, float mc, fcalc_values& out);

// Main thread: rescales the polar of the global records and stores the
// speed to fly for head wind hw and the MacCready setting calage into
// loca00 (vfmax, fcalc, fcalc_inv, vtrans) and gggpol (vmin). Values that
// cannot be computed are kept, with one log line until they can again.
void update_fcalc(float hw);

// Main thread: the MacCready setting (m/s) at which the glider, flying
// toward the landing point along the unit vector (dxu, dyu) in the current
// wind, just makes the required glide ratio rqgr (distance over the height
// available above the point), to within 0.025. -1 when the MacCready
// setting is 0, when the point is out of reach even at MacCready 0, and when
// no setting is found in 50 steps.
inline constexpr float rq_mc_none = -1.0f;
void get_rq_mc(float dxu, float dyu, float rqgr, float& rqmc);

// Netto check at fix nc1 of the fix history (fixes nc1 - 1 .. nc1 + 3 with
// increasing times). val entries 1..9:
//   1 true airspeed tas, km/h       2 tas / fmul, km/h
//   3 total-energy climb vz_cmp (kinetic energy taken in the air)
//                                   4 vz_cmp / fmul
//   5 polar sink vzpol at tas       6 glide ratio -tas / vz_cmp (999 at vz_cmp 0)
//   7 polar glide ratio -tas / vzpol (999 at vzpol 0)
//   8 vzpol / fmul                  9 netto climb vz_cmp - vzpol
// fmul is the air-density factor times the mass factor. Main thread; writes
// fmulatm, gforce and the current polar. False, with val untouched, when the
// fixes are missing, two of the fix times used are equal or out of order, or
// the glider has no reference mass (logged once).
inline constexpr float glide_ratio_level = 999.0f;
bool get_netto(int nc1, std::array<float, 10>& val);

// Height (m) gained by slowing from speed s1 to s0 (m/s): (s1^2 - s0^2) / 2g
// when s1 > s0, else 0.
float dZ_TE(float s0, float s1);
