/*
 * Defines the published reach: its cell buffers, window, start point, extents, landing-area
 * arrivals and flags. The reset empties the buffers and zeroes everything else, leaving no grid
 * published and no buffers made.
 */
#include "state/reach_display.h"

std::vector<float> ppp_rch;
std::vector<int> n_rch;
namespace reachable_mod {
std::vector<int> l_connect;
}
rch001_t rch001;
posi00_t posi00;
int RchGri = 0;
float XDcnt = 0.0f, YDcnt = 0.0f;
std::array<float, 6> ppp_rch_lim{};
std::array<float, max_landing_areas + 1> apt_rch{};
int ReachDone = 0;
int RcDim1_00 = 0, RcDim2_00 = 0;
int RchAllocated = 0;

void reset_reach_display() {
  ppp_rch.clear();
  n_rch.clear();
  reachable_mod::l_connect.clear();
  rch001 = {};
  posi00 = {};
  RchGri = 0;
  XDcnt = YDcnt = 0.0f;
  ppp_rch_lim.fill(0.0f);
  apt_rch.fill(0.0f);
  ReachDone = 0;
  RcDim1_00 = RcDim2_00 = 0;
  RchAllocated = 0;
}
