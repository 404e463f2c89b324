#pragma once
// The one glide model of the reach: a straight ground track at the speed to
// fly, losing height at the working glide ratio corrected for the wind, with
// a clearance over the terrain. Landscape metres; heights m MSL.

#include "reach/wind_factor.h"
#include "terrain/altitude.h"

// The next step (m) of a glide followed over the terrain: h and hp the
// heights above ground here and at the previous point, s the last step, c the
// clearance, eps the trend's guard (0.001 for ligne_droite, 0.1 for the
// reach's direct glides). At most s + 90 and 540; 90 near the ground.
float adaptive_step(float h, float hp, float s, float c, float eps);

// What a straight glide reads.
struct glide_settings {
  float sfty_g = 150.0f, sfty_h = 300.0f;
  bool qwind = false;
  glide_wind_inputs wind;
  bool qcheckas_trj = false;
  bool qnav = true;
  bool qdbg_l_1 = false;
};
glide_settings current_glide_settings(); // from the shared records (main thread)

// Glide from (xx0, yy0) at zz0 towards (xxta, yyta) over zp. True when the
// target is reached with the clearance. zg: ground at the last point
// evaluated (z_outside_window when the glide left the terrain); dhg: height
// above it. With qupd, a glide that ends normally writes its last point and
// altitude back. qhit is always true in this system and is not used.
bool ligne_droite(bool qupd, bool qhit, float& xx0, float& yy0, float& zz0, float xxta, float yyta,
                  const height_window& zp, float& zg, float& dhg, const glide_settings& gs);
bool ligne_droite(bool qupd, bool qhit, float& xx0, float& yy0, float& zz0, float xxta, float yyta,
                  const height_window& zp, float& zg, float& dhg);
