/*
 * Both routines have empty bodies, so calling them changes nothing.
 */
#include "analysis/gui/analysis_pending.h"

void get_gnd_prof(int) {}
void analysis_reach() {}
