/*
 * Forwards each grid build request to the installed builder, which is an empty function until one
 * is set.
 */
#include "airspace/airspace_grid_hook.h"

namespace {

void no_grid(int) {}

airspace_grid_fn grid_hook = no_grid;

} // namespace

void set_airspace_grid_hook(airspace_grid_fn hook) { grid_hook = hook ? hook : no_grid; }

void call_airspace_grid(int nbzon) { grid_hook(nbzon); }
