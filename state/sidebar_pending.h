#pragma once
// TEMPORARY: values the side bar reads that other work owns (the route to
// the target and the arrival heights of the reach run, the other-pilots
// service, the chat key, the start's nearness, the route profile ahead, the
// airspace limits at a point, and the window's two text faces). Declared
// here until those land; the lead removes this file at the merge and points
// the includes at the owners.

#include <array>
#include <vector>

namespace platform::wkit {
struct Font;
}

extern float dd_TgtWP;         // length of the route to the target, m
extern int Next_TP_Reachable;  // the target is reachable
extern float zBf_Tgt, zBf_Fin; // expected altitude at the target and at the finish, m
extern float RchTim;           // duration of the last reach computation, s
extern int PerfDegrPC;         // performance degradation, percent
extern int ChatActive;         // the chat key has blocked the key commands
extern int CloseToStart;       // the glider is near the start
extern int CnbError;           // the last fetch of other pilots failed
extern int AheadProfile;       // the route profile ahead of the glider is on
extern int nman;               // route points, -1 none
extern std::vector<std::array<float, 2>> ppman; // route points, map m; the first is the glider

extern platform::wkit::Font* Font;   // regular face ("arial.ttf")
extern platform::wkit::Font* Font_C; // bold face ("arialbd.ttf")

// Lower and upper altitude limits (m) that airspace leaves at map point
// (x, y) and altitude z; both -999.99 outside the terrain window. The
// stand-in answers as outside.
void get_alt_lim(float x, float y, float z, float& lo, float& hi);

void reset_sidebar_pending();
