#pragma once
// The glider of the flight plan: identity, masses, options, the polar and the
// speed conversion factors. Speeds inside the model are m/s, vertical speeds
// m/s with climb positive (a sink rate is negative), masses kg.

#include <array>
#include <string>

inline constexpr int maxflap = 20; // flap settings per glider

struct ggg001_t {
  std::string glider;  // type name of the plan, 32 characters; key into the polar and flap files
  std::string glclass; // 32 characters
  std::string glskin;  // 32 characters
};
inline ggg001_t ggg001;

struct ggg002_t {
  float vne = 0.0f;     // never-exceed speed from the glider data file; kept across resets
  float cgbias = 0.0f;  // from the plan
  int glseat = 0;       // seat; 1 after a reset
  bool qbugwipers = false;
};
inline ggg002_t ggg002;

// Masses, kg.
struct gggmas_t {
  float rmass = 0.0f;  // reference mass of the polar
  float mmass = 0.0f;  // maximum mass, from the glider data file
  float cmass = 0.0f;  // current flying mass
  float wmass = 0.0f;  // water ballast, from the telemetry
  float fmass = 0.0f;  // fixed additional mass
  float balmax = 0.0f; // maximum water ballast
};
inline gggmas_t gggmas;

// The polar: sink rate vz = a v^2 + b v + c (v airspeed m/s, vz m/s) for
// branch 1 up to pol_v, branch 2 above it. Branch arrays use entries 1 and 2;
// the reserved triples entries 1..3.
struct gggpol_t {
  std::array<float, 4> vap{}, vzp{}, vap00{}, vzp00{}; // reserved
  std::array<float, 3> pol_a{}, pol_b{}, pol_c{};      // current polar, branches 1 and 2
  float pol_d = 0.0f;    // current curvature of the second branch
  float pol_v = 0.0f;    // current switch speed, m/s
  float calage = 0.0f;   // MacCready setting, m/s
  float pol_a00 = 0.0f, pol_b00 = 0.0f, pol_c00 = 0.0f; // reference polar at the reference mass
  float pol_d00 = 0.0f;  // reference curvature of the second branch
  float pol_v00 = 0.0f;  // reference switch speed, m/s; 1000: no second branch
  float vmin_00 = 0.0f;  // reference minimum speed, m/s
  float vvzm_00 = 0.0f;  // reference speed of minimum sink, m/s
  float vfmax_00 = 0.0f; // speed of best glide of the reference polar, m/s; kept across resets
  float fmax_00 = 0.0f;  // best glide ratio of the reference polar; kept across resets
  float v_vzmin = 0.0f;  // speed of minimum sink of the current first branch, m/s
  float h_wnd = 0.0f;    // reserved
  float fmulatm = 0.0f;  // air-density factor; 1 from start-up
  float vmin = 0.0f;     // current minimum speed, m/s
  float vvzm = 0.0f;     // current speed of minimum sink, m/s
  float gforce = 0.0f;   // load factor; kept across resets
};
inline gggpol_t gggpol;

// Speed conversion factors from m/s (entry 0: km/h, the only one used) and
// the polar scaling switch.
struct misc00_t {
  std::array<float, 7> fconv_def{}; // entries 0..6
  bool qpolar = false;              // the polar is scaled by the glider's mass alone
};
inline misc00_t misc00;
