#pragma once
// The glider's performance model: the reference polar of the flight's glider
// from the polar data file, its scaling to the current mass, and the small
// atmosphere model of the netto and air-density computations.
//
// Inside the model speeds are m/s and vertical speeds m/s with climb
// positive (a sink rate is negative); masses kg, heights m, temperatures K,
// pressures Pa. The polar data file gives speeds in km/h.
//
// The polar has two branches: vz = a1 v^2 + b1 v + c1 up to the switch speed
// pol_v, and above it branch 1 plus pol_d (v - pol_v)^2, expanded into a2, b2,
// c2, so both meet with the same value and slope at pol_v.

#include "simulator/glider_records.h"

#include <string_view>

inline constexpr float kmh_per_ms = 3.6f; // km/h in one m/s (fconv_def entry 0)
inline constexpr float no_second_branch = 1000.0f; // pol_v00 of a polar without a switch speed, m/s

// Results of read_pol.
inline constexpr int pol_read = 1;       // the glider's line was found and all its values read
inline constexpr int pol_error = 0;      // the file did not open, or a bad or ninth value
inline constexpr int pol_not_found = -1; // the glider is not in the file

// Polar data file: "name = mass, a, b, c, d, switch speed, minimum speed,
// speed of minimum sink" (mass kg; a, d in m/s per (km/h)^2, b in m/s per
// km/h, c in m/s; speeds km/h). Blank and "#" lines are skipped; the name is
// matched case-sensitively, trailing blanks ignored; the first matching line
// wins. Values missing from the line keep what the records held. Fills the
// reference polar of gggpol and rmass of gggmas, then the speed of best
// glide and best glide ratio (kept when the polar gives none) and pol_v00.
int read_pol(std::string_view polfile, std::string_view glna);

// The current polar from the reference one and the masses, into copies of
// the records: cmass, every current member of pol. False, with the current
// polar left as it was, when there is no reference mass (no polar read) or
// no positive mass to fly: the scaling has no finite factor then. Safe from
// any thread on its own copies.
bool scale_polar(gggpol_t& pol, gggmas_t& mas);

// scale_polar on the global records; main thread only. A polar that cannot
// be scaled is logged once until one can be again.
void update_pol();

// cmass = rmass + fmass + wmass.
void update_wl();

// Speed factors from m/s: km/h, kt, mph, ft/min.
void init_fconv();

// Named constants of the atmosphere model.
namespace atmo {
inline constexpr float t_0 = 288.15f;       // K
inline constexpr float p_0 = 101325.0f;     // Pa
inline constexpr float rho_0 = 1.2247922f;  // kg/m^3
inline constexpr float rgaz = 8.3144617f;   // J/(mol K)
inline constexpr float mair = 0.02896f;     // kg/mol
inline constexpr float grav = 9.80665f;     // m/s^2
inline constexpr float lapse_rate = 0.0065f; // K/m
inline constexpr float r_air = 287.0f;      // J/(kg K) of the column formula
} // namespace atmo

// Air column from the reference level to z (m above it): t_c the column's
// mean temperature (K), p_c the pressure at z (Pa), from t_00 (K) and p_00
// (Pa) at the reference level. A column whose mean temperature is not above
// 0 K (no weather read) has no pressure drop: p_c = p_00.
void atmo_condor(float z, float t_00, float p_00, float& t_c, float& p_c);
