#include "state/map_pointer.h"

float XW_Cur = 0.0f, YW_Cur = 0.0f;
int SelApt = no_apt_selected;

void reset_map_pointer() {
  XW_Cur = YW_Cur = 0.0f;
  SelApt = no_apt_selected;
}
