/*
 * Defines the glider records and resets them for a new plan, keeping vne, the best-glide values
 * and the load factor.
 */
#include "simulator/glider_records.h"

ggg001_t ggg001;
ggg002_t ggg002;
gggmas_t gggmas;
gggpol_t gggpol;
misc00_t misc00;

void init_glider() {
  gggmas = gggmas_t{};
  ggg001 = ggg001_t{};
  ggg002.cgbias = 0.0f;
  ggg002.glseat = 1;
  ggg002.qbugwipers = false;

  gggpol_t fresh;
  fresh.vfmax_00 = gggpol.vfmax_00;
  fresh.fmax_00 = gggpol.fmax_00;
  fresh.gforce = gggpol.gforce;
  gggpol = fresh;
}
