/*
 * Defines the pass arrays, which start cleared and are cleared again by reset_passes_pending;
 * find_saddle returns 1 and leaves the cell and height unchanged.
 */
#include "state/passes_pending.h"

#include <cstring>

float saddle_pp[saddle_side][saddle_side][3];
float saddle_cc[saddle_side][saddle_side][4];
float rdg_pp[2][3][2];
float val_pp[2][3][2];
int nn_hi[2], nn_lo[2];
float cntr_pp[contour_points][2];
int nbpt_cntr[contour_lines][3];
int nb_cntr = 0;

int find_saddle(int&, int&, float&) { return 1; }

void reset_passes_pending() {
  std::memset(saddle_pp, 0, sizeof saddle_pp);
  std::memset(saddle_cc, 0, sizeof saddle_cc);
  std::memset(rdg_pp, 0, sizeof rdg_pp);
  std::memset(val_pp, 0, sizeof val_pp);
  // Here nn_hi and nn_lo are plain pairs, cleared element by element.
  nn_hi[0] = nn_hi[1] = nn_lo[0] = nn_lo[1] = 0;
  std::memset(cntr_pp, 0, sizeof cntr_pp);
  std::memset(nbpt_cntr, 0, sizeof nbpt_cntr);
  nb_cntr = 0;
}
