/*
 * Turns three consecutive fixes and the latest instrument values into one step of flight state,
 * moving the caller's filter state in place. Ground speed and turn rate come from the two fix
 * pairs, true airspeed from the instrument airspeed scaled by a pressure ratio at the fix
 * altitude, wind from ground velocity minus the air velocity along the heading, and turn radii
 * from the bank angle. Each call moves every filter once, so calls must come once per fix, in time
 * order.
 */
#include "navigation/flight_estimation.h"

#include "simulator/polar.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float rad2deg = 57.2957763f;
constexpr float gravity = 9.80665f;           // m/s2
constexpr float min_track_speed = 1.0f;       // m/s; slower fixes have no track
constexpr float min_bank = 0.01f;             // radians; less is wings level
constexpr float max_turn_radius = 1234.0f;    // m, latest radius
constexpr float max_thermal_radius = 500.0f;  // m, smoothed radius

// With w = 1 the input passes through unchanged; with urf2 (about 0.393) a step from 0 to 10 gives
// about 3.93.
float filter(float w, float input, float old) { return w * input + (1.0f - w) * old; }

// |tas^2 / g / tan(bank)|, 0 when wings level or beyond the limit.
float turn_radius(float tas, float bank, float limit) {
  // A bank at or under 0.01 rad would make tan nearly zero and the radius huge, so it counts as no
  // turn.
  if (std::fabs(bank) <= min_bank) return 0.0f;
  const float r = std::fabs(tas * tas / gravity / std::tan(bank));
  // For example, tas 30 m/s and bank 0.5 rad (tan about 0.546) give 900 / 9.81 / 0.546, about 168
  // m, under both limits. A radius past the limit, or one that is not finite, becomes 0.
  return r > limit || !std::isfinite(r) ? 0.0f : r;
}

} // namespace

estimation_weights estimation_weights_for(float thermtau) {
  estimation_weights w;
  // w = 1 - e^(-1/tau): a tau of 3 gives about 0.283.
  w.urf_th = thermtau > 0.1f ? 1.0f - std::exp(-1.0f / thermtau) : 1.0f;
  return w;
}

estimation_result estimate_flight_state(const estimation_inputs& in, const estimation_weights& w,
                                        estimation_filters& f) {
  estimation_result r;
  const udpdata_t& u = in.udp;
  // Times of the history always grow; a zero step still must not divide.
  const float dt = in.t[2] - in.t[1];
  const float dx2 = in.x[2] - in.x[1], dy2 = in.y[2] - in.y[1];
  const float dx1 = in.x[1] - in.x[0], dy1 = in.y[1] - in.y[0];
  const float d = std::hypot(dx2, dy2);
  const float v = dt > 0.0f ? d / dt : 0.0f;
  float dxu = 0.0f, dyu = 0.0f;
  // Below 1 m/s the unit track stays zero, so both thermal-centre offsets come out 0 for this fix.
  if (v > min_track_speed) dxu = dx2 / d, dyu = dy2 / d;

  f.v_ave = filter(w.urf2, v, f.v_ave);
  // Defined only while the variometer shows sink: 20 m/s ground speed at -1 m/s gives 20.
  r.glide_ratio = u.vz_cndr < 0.0f ? -f.v_ave / u.vz_cndr : -999.0f;

  // The turn between the two fix pairs, the short way round.
  float th2 = std::atan2(dy2, dx2) * rad2deg, th1 = std::atan2(dy1, dx1) * rad2deg;
  // When the two angles straddle the ±180 seam, one is moved into 0..360 before subtracting: th1
  // 170 and th2 -170 become 170 and 190, so dth is 20.
  if (th1 > 0.0f && th2 < 0.0f) th2 += 360.0f;
  else if (th2 > 0.0f && th1 < 0.0f) th1 += 360.0f;
  float dth = th2 - th1;
  // Any difference still past ±180 is wrapped, so dth lies in -180..180.
  if (dth > 180.0f) dth -= 360.0f;
  else if (dth < -180.0f) dth += 360.0f;
  const float omega = dt > 0.0f ? dth / dt : 0.0f;
  f.omega_ave = filter(w.urf_th, omega, f.omega_ave);
  f.omega05 = filter(w.urf05, omega, f.omega05);

  float t_c = 0.0f, p_c = 0.0f;
  atmo_condor(in.zzz, in.thermalstemp, in.pressure, t_c, p_c);
  // p_c is the pressure atmo_condor gives for the fix altitude; a p_c of 0 or less keeps the
  // factor at 1.
  r.fmulatm = p_c > 0.0f ? std::sqrt(in.pressure / p_c) : 1.0f;
  r.tas = r.fmulatm * u.vv_cndr;

  // Wind = ground velocity - air velocity, the air velocity from the heading.
  const float c = (90.0f - u.compass) * std::numbers::pi_v<float> / 180.0f;
  // The horizontal part of the airspeed, with vz_co taken off and clamped at 0 so the root never
  // sees a negative.
  const float h = std::sqrt(std::max(r.tas * r.tas - u.vz_co * u.vz_co, 0.0f));
  // The compass heading is turned into a math angle; the x component is negated because landscape
  // x grows westward.
  const float ax = -std::cos(c) * h, ay = std::sin(c) * h;
  const float wx = u.vx_co - ax, wy = u.vy_co - ay;
  f.wx30 = filter(w.urf10, wx, f.wx30);
  f.wy30 = filter(w.urf10, wy, f.wy30);
  r.wind_kmh = std::hypot(wx, wy) * 3.6f;
  // Direction from atan2 of the wind vector plus 90 degrees, brought into 0..360 when negative.
  r.wind_dir = std::atan2(wy, wx) * rad2deg + 90.0f;
  if (r.wind_dir < 0.0f) r.wind_dir += 360.0f;

  f.bank05 = filter(w.urf05, u.bank, f.bank05);
  f.bank3 = filter(w.urf3, u.bank, f.bank3);
  // The latest radius follows bank05 and may reach 1234 m; the smoothed radius from bank3 is
  // capped at 500 m.
  const float radius = turn_radius(r.tas, f.bank05, max_turn_radius);
  f.turnradius_3 = turn_radius(r.tas, f.bank3, max_thermal_radius);

  // The turn rate's sign, 0 counted as negative, picks the side of the centre; the offset is the
  // unit track with its axes swapped, scaled by the radius.
  const float s = f.omega_ave > 0.0f ? 1.0f : -1.0f;
  r.dx_th = s * dyu * f.turnradius_3;
  r.dy_th = s * dxu * f.turnradius_3;
  const float s05 = f.omega05 > 0.0f ? 1.0f : -1.0f;
  r.dx_th_i = s05 * dyu * radius;
  r.dy_th_i = s05 * dxu * radius;

  // Circling needs both a smoothed turn rate above thermturnrate and an airspeed above half the
  // best-glide speed.
  r.turning = std::fabs(f.omega_ave) > in.thermturnrate && u.vv_cndr > 0.5f * in.vfmax;
  r.signed_radius = std::signbit(f.omega05) ? radius : -radius;
  return r;
}
