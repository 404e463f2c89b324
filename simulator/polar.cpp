#include "simulator/polar.h"

#include "simulator/glider_file_lines.h"
#include "support/fortran_format.h"
#include "support/log.h"
#include "support/text.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

constexpr int pol_values = 8;         // values of a glider's line
constexpr std::size_t log_cut = 256;  // a log line about the file is cut here
constexpr float min_switch_speed = 0.0001f; // m/s; a switch speed below it means none

// Stores value number n (1..8) of a glider's line, converted to m/s units.
void store_pol_value(int n, float v) {
  const float k = kmh_per_ms;
  switch (n) {
  case 1: gggmas.rmass = v; break;
  case 2: gggpol.pol_a00 = v * k * k; break;
  case 3: gggpol.pol_b00 = v * k; break;
  case 4: gggpol.pol_c00 = v; break;
  case 5: gggpol.pol_d00 = v * k * k; break;
  case 6: gggpol.pol_v00 = v / k; break;
  case 7: gggpol.vmin_00 = v / k; break;
  case 8: gggpol.vvzm_00 = v / k; break;
  default: break;
  }
}

// The values of the glider's line; false at a bad or a ninth value.
bool read_pol_values(std::string val) {
  int n = 0;
  while (!trim_right(val).empty()) {
    std::string item;
    extract_comma(val, item);
    float v = 0.0f;
    if (++n > pol_values || read_free(item, v) != io_ok) return false;
    store_pol_value(n, v);
  }
  return true;
}

// Speed of best glide and best glide ratio of a parabolic reference polar,
// kept as they were when the polar has none (c/a not positive, or no sink
// at that speed).
void derive_best_glide() {
  const gggpol_t& p = gggpol;
  if (p.pol_a00 == 0.0f || !(p.pol_c00 / p.pol_a00 > 0.0f)) return;
  const float vf = std::sqrt(p.pol_c00 / p.pol_a00);
  const float vz = p.pol_a00 * vf * vf + p.pol_b00 * vf + p.pol_c00;
  if (vz == 0.0f) return;
  gggpol.vfmax_00 = vf;
  gggpol.fmax_00 = std::fabs(vf / vz);
}

bool scaling_logged = false; // update_pol: the failure is logged once

} // namespace

int read_pol(std::string_view polfile, std::string_view glna) {
  std::printf("READ_POL %s : %s\n", escape_controls(polfile).c_str(), escape_controls(trim_right(glna)).c_str());
  std::ifstream in{std::string(polfile), std::ios::binary};
  if (!in) return pol_error;

  int result = pol_not_found;
  std::string line;
  while (next_glider_line(in, line)) {
    if (glider_line_skipped(line)) continue;
    std::string key, val;
    extract_key_val(line, key, val);
    if (!same_text(fit_field(key, glider_key_len), glna)) continue;
    std::printf("%s\n", escape_controls(line).c_str());
    if (read_pol_values(val)) {
      result = pol_read;
    } else {
      log_message_f(log_text(polfile));
      log_message_f("*** VPOL : ERROR *** " + keep_slashes(line));
      result = pol_error;
    }
    break;
  }
  in.close();
  if (result == pol_not_found)
    log_message_f(log_text(fit_field(std::string(trim_right(glna)) + " not found in file: " + std::string(polfile),
                                     log_cut)));

  derive_best_glide();
  if (gggpol.pol_v00 < min_switch_speed) {
    gggpol.pol_v00 = no_second_branch;
    std::printf("pol_v00 %g\n", gggpol.pol_v00);
  }
  std::printf("found=%s result=%d rmass=%g a=%g b=%g c=%g d=%g\n", result != pol_not_found ? "T" : "F", result,
              gggmas.rmass, gggpol.pol_a00, gggpol.pol_b00, gggpol.pol_c00, gggpol.pol_d00);
  std::printf("vmin=%g vvzm=%g vfmax=%g km/h fmax=%g\n", gggpol.vmin_00 * kmh_per_ms, gggpol.vvzm_00 * kmh_per_ms,
              gggpol.vfmax_00 * kmh_per_ms, gggpol.fmax_00);
  std::printf("EXIT READ_POL %d\n", result);
  return result;
}

bool scale_polar(gggpol_t& p, gggmas_t& m) {
  m.cmass = m.rmass + m.fmass + m.wmass;
  if (!(m.rmass > 0.0f) || !(m.cmass > 0.0f)) return false;
  const float fm = std::sqrt(m.cmass / m.rmass);

  const float a1 = p.pol_a00 / fm, b1 = p.pol_b00, c1 = p.pol_c00 * fm;
  p.pol_d = p.pol_d00 / fm;
  p.pol_v = p.pol_v00 * fm;
  p.vmin = p.vmin_00 * fm;
  p.vvzm = p.vvzm_00 * fm;
  if (a1 != 0.0f) p.v_vzmin = -0.5f * b1 / a1; // a polar of zeros has no minimum sink

  p.pol_a[1] = a1;
  p.pol_b[1] = b1;
  p.pol_c[1] = c1;
  p.pol_a[2] = a1 + p.pol_d;
  p.pol_b[2] = b1 - 2.0f * p.pol_d * p.pol_v;
  p.pol_c[2] = c1 + p.pol_d * p.pol_v * p.pol_v;
  return true;
}

void update_pol() {
  if (scale_polar(gggpol, gggmas)) {
    scaling_logged = false;
  } else if (!scaling_logged) {
    scaling_logged = true;
    log_message_f("Glider polar: no reference mass, the polar is not scaled");
  }
}

void update_wl() { gggmas.cmass = gggmas.rmass + gggmas.fmass + gggmas.wmass; }

void init_fconv() {
  misc00.fconv_def = {kmh_per_ms, 1.9438444f, 2.2369363f, 6.0132294f, 0.0f, 0.0f, 0.0f};
}

void atmo_condor(float z, float t_00, float p_00, float& t_c, float& p_c) {
  t_c = (2.0f * t_00 - atmo::lapse_rate * z) * 0.5f;
  p_c = t_c > 0.0f ? p_00 * std::exp(-atmo::grav * z / (atmo::r_air * t_c)) : p_00;
}
