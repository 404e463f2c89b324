#include "state/map_layer_inputs.h"

int ShoCIR = 1;
int ShoGGR = 0;
int SaddleHelp = 0;
int IsSaddle = -1;
int nb_mkr = 0;

float ycur = -1.0f;
int cur_apt = -1;
float cur_alt = -1.0f;
int ialt = 0, jalt = 0;

void reset_map_layer_inputs() {
  ShoCIR = 1;
  ShoGGR = 0;
  SaddleHelp = 0;
  IsSaddle = -1;
  nb_mkr = 0;
  ycur = -1.0f;
  cur_apt = -1;
  cur_alt = -1.0f;
  ialt = jalt = 0;
}
