#include "state/sidebar_pending.h"

float dd_TgtWP = 0.0f;
int Next_TP_Reachable = 0;
float zBf_Tgt = 0.0f, zBf_Fin = 0.0f;
float RchTim = 0.0f;
int PerfDegrPC = 0;
int ChatActive = 0;
int CloseToStart = 0;
int CnbError = 0;
int AheadProfile = 0;
int nman = -1;
std::vector<std::array<float, 2>> ppman;
platform::wkit::Font* Font = nullptr;
platform::wkit::Font* Font_C = nullptr;

void get_alt_lim(float, float, float, float& lo, float& hi) { lo = hi = -999.99f; }

void reset_sidebar_pending() {
  dd_TgtWP = zBf_Tgt = zBf_Fin = RchTim = 0.0f;
  Next_TP_Reachable = PerfDegrPC = ChatActive = CloseToStart = CnbError = AheadProfile = 0;
  nman = -1;
  ppman.clear();
}
