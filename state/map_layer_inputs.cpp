/*
 * Defines the map-layer toggles; their reset also restores the pointer state.
 */
#include "state/map_layer_inputs.h"

int ShoCIR = 1;
int ShoGGR = 0;
int SaddleHelp = 0;
int nb_mkr = 0;

void reset_map_layer_inputs() {
  ShoCIR = 1;
  ShoGGR = 0;
  SaddleHelp = 0;
  nb_mkr = 0;
  reset_map_pointer();
}
