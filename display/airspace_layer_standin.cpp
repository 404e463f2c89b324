/*
 * Gives draw_airspace an empty body, so no airspace is drawn.
 */
#include "display/airspace_layer_standin.h"

void draw_airspace() {}
