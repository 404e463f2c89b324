/*
 * Defines the change counter of the published reach buffers, starting at zero.
 */
#include "state/reach_generation.h"

unsigned reach_generation = 0;
