#include "navigation/airspace_load.h"

#include "airspace/airspace_reader.h"
#include "settings/display_setters.h"
#include "state/airspace_store.h"
#include "state/display_hooks.h"

#include <cstdio>

namespace {

constexpr int moving_map = 1; // the reader's mode: penalty zones and the cell index

void print_banner() {
  std::printf("*******************************\nload_airspace %d \n*******************************\n", AS_Loaded);
}

// States of the previous load name zones that may no longer exist.
void clear_zone_states() {
  for (int k = 0; k < as_store_zones; ++k) {
    AS_Act[k] = 1;
    AS_Trig[k] = as_trig_none;
  }
  cur_zon = 0;
  AS_IN = AS_NEAR = 0;
}

void switch_airspace_off() {
  ShoAS = 0;
  set_as_show(0);
  check_menu_entry(menu_show_airspace, 0);
  AS_Chk = 0;
  int off = 0;
  set_as_chk(off);
}

} // namespace

void load_airspace() {
  print_banner();
  if (AS_Loaded == 1) return; // the reader waits for a reach run before it frees the zones

  init_airspace();
  AS_Nbzon = 0;
  clear_zone_states();
  std::printf("inav,AS_Nbzon,mxz,mxp %d %d %d %d\n", moving_map, AS_Nbzon, as_store_zones, as_store_points);
  if (read_airspace(moving_map, AS_SP, AS_SB, AS_Nbzon, AS_Zon, AS_Pt)) {
    set_airspace_col();
    AS_Loaded = 1;
    std::printf("NB Zones %d\n", AS_Nbzon);
  } else {
    AS_Nbzon = 0;
    switch_airspace_off();
  }
  print_banner();
}
