#pragma once
// The mouse pointer over the map as the mouse code leaves it: its position
// in map pixels and metres, what lies under it (landing area, ground
// height, pass), the landing area a first click picked, the drags under way
// and the last right click in the other-pilots list. Main thread only.

inline constexpr int no_apt_selected = -1;
inline constexpr float no_cursor_alt = -1000.0f; // cur_alt: no height looked up

extern int xm, ym;           // pointer, map px: x from the map's left edge, y from the window's bottom
extern float XW_Cur, YW_Cur; // pointer, map X and Y, m
extern float xcur, ycur;     // pointer, map px (as xm, ym); -1 when none
extern int cur_apt;          // landing area under the pointer (highlighted); -1 none
extern int SelApt;           // landing area picked by a first click, or no_apt_selected
extern float cur_alt;        // ground height under the pointer, m; negative when none
extern int ialt, jalt;       // terrain cell of the last height look-up, counted from 1
extern int IsSaddle;         // pass test at the pointer: negative none, 0 no pass, 1 a pass

extern int cxp0, cyp0; // last pointer position of a left drag, px; both 0 when none runs
extern int czp0;       // start y of a middle drag, px; 0 when none

extern int CnbFavSel;        // list row of the last right click, -1 none
extern long long CnbFavTime; // CurrentTime of that click, s

// Start values (tests).
void reset_map_pointer();
