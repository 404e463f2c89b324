/*
 * Defines the pointer read-out with its start values; reset_map_pointer repeats them, so after a
 * reset the state matches start-up.
 */
#include "state/map_pointer.h"

int xm = 0, ym = 0;
float XW_Cur = 0.0f, YW_Cur = 0.0f;
float xcur = -1.0f, ycur = -1.0f;
int cur_apt = -1;
int SelApt = no_apt_selected;
float cur_alt = -1.0f;
int ialt = 0, jalt = 0;
int IsSaddle = -1;
int cxp0 = 0, cyp0 = 0;
int czp0 = 0;
int CnbFavSel = -1;
long long CnbFavTime = 0;

void reset_map_pointer() {
  xm = ym = 0;
  XW_Cur = YW_Cur = 0.0f;
  xcur = ycur = -1.0f;
  cur_apt = -1;
  SelApt = no_apt_selected;
  // -1 is negative, so no height counts as looked up.
  cur_alt = -1.0f;
  ialt = jalt = 0;
  IsSaddle = -1;
  cxp0 = cyp0 = czp0 = 0;
  CnbFavSel = -1;
  CnbFavTime = 0;
}
