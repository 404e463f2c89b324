/*
 * Stores the start values of the settings records in three layers that must run in order.
 * store_base_defaults resets whole records to their value-initialised state and then sets the few
 * fields whose base value differs. store_live_map_defaults then overwrites chosen fields of those
 * same records, and store_main_program_defaults overwrites further fields for the main program
 * only. A layer run out of order would be undone, because the base layer's record resets (quenth00
 * = quenth00_t{} and the like) wipe every field the later layers set. store_settings_defaults runs
 * the layers, then init_units, and sets nvers and qnav last so that no reset can clear them.
 */
#include "settings/settings_defaults.h"

#include "airspace/airspace_records.h"
#include "navigation/communication_records.h"
#include "settings/settings_records.h"
#include "simulator/flight_plan_records.h"
#include "simulator/glider_records.h"
#include "state/shared_mod.h"
#include "support/program_state.h"
#include "support/units.h"
#include "terrain/landing_zones.h"
#include "terrain/terrain_records.h"

namespace {

constexpr int airspace_class_e = 4;

void store_base_airspace_defaults() {
  // fill clears every slot first, so any slot past 13 starts off, and slots 0..13 are then
  // switched on.
  as0001.qseltyp.fill(false);
  for (int i = 0; i <= 13; ++i) as0001.qseltyp[i] = true; // the base set keeps class E on
  as0002 = as0002_t{};
  as0003 = as0003_t{};
  // Airspace checking is off in the base set. The live-map layer turns it back on.
  as0003.qcheckas = false;
  as000c = as000c_t{};
}

} // namespace

void store_base_defaults() {
  quenth00 = quenth00_t{};
  quenth01 = quenth01_t{};
  quenth02 = quenth02_t{};
  loca00 = loca00_t{};
  relsh001 = relsh001_t{};
  mapmap00 = mapmap00_t{};
  mapmap01 = mapmap01_t{};
  brelvin01 = brelvin01_t{};
  wnd000 = wnd000_t{};
  // The base values of the two wind flags. The live-map layer swaps both of them.
  wnd000.qexactwnddrift = true;
  wnd000.qadjpolarforwind = false;

  trn002.qshow_unreach = false;
  lz0000.quse.fill(true);
  store_base_airspace_defaults();
  // The ports are zero and the address and port name are empty in the base set. Only the
  // main-program layer gives them real values.
  communic_0.udp_port = 0;
  communic_0.fwd_port = 0;
  communic_c.fwd_addr.clear();
  communic_c.cmprt.clear();
  cnb_00 = cnb_00_t{};
  cnb_c0 = cnb_c0_t{};
  opt_ddh = 0;
  opt_sect = 0;
  cmndta001.nauto_upd = 1;
  quendbg00.qdis_wrn = false;
  // The base value of the turnpoint separation. The TP_separation key replaces it only with a
  // positive number.
  rd_fpl_4.tp_septhr = 1500.0f;
  misc00 = misc00_t{};
}

// Writes into records that store_base_defaults has just reset, so it must run after that function.
void store_live_map_defaults() {
  quenth00.txtfontsize = 14;
  loca00.thermtau = 15.0f;
  loca00.thermturnrate = 6.0f;
  quenth00.qcnb = true;
  quenth00.max_gri = 8;
  quenth00.min_gri = 2;
  loca00.fcoeff = 1.0f;
  wnd000.qexactwnddrift = false;
  wnd000.qadjpolarforwind = true;
  quenth01.toolbar_list = default_toolbar_list;
  quenth01.sidebar_list = default_sidebar_list;
  KeyPassHelp = 104; // "h"
  KeyPassFind = 106; // "j"
  as0002.as_ver_near = 100.0f;
  as0002.as_hor_near = 1000.0f;
  as0003.qcheckas = true;
  as0001.qseltyp[airspace_class_e] = false;
  rd_fpl_4.finishminalt = 0.0f;
  rd_fpl_4.pressure = 101325.0f;
  rd_fpl_6.qaat = false;
  cmndta000.text_editor = "notepad";
}

// Runs only for the main program, after the live-map layer, whose values it partly overrides (the
// wind flags are untouched here).
void store_main_program_defaults() {
  quenth00.aheadproflength = 20000.0f;
  brelvin01.max_retries = 5;
  quenth00.displaymap = 2;
  quenth00.qwait = false;
  quenth02.qbatch = false;
  loca00.nbcup = 0;
  communic_0.udp_port = 55278;
  communic_0.fwd_port = 0;
  communic_c.fwd_addr = "127.0.0.1";
  communic_c.cmprt = "COM7";
  // Speed factors from m/s (km/h, kt, mph, ft/min) and the polar's start state.
  misc00.fconv_def = {3.6f, 1.9438444f, 2.2369363f, 6.0132294f, 0.0f, 0.0f, 0.0f};
  misc00.qpolar = true;
  gggpol.fmulatm = 1.0f;
}

void store_settings_defaults(program_kind kind) {
  store_base_defaults();
  store_live_map_defaults();
  if (kind == program_kind::main_program) store_main_program_defaults();
  init_units();
  // The file's own version is read into nvers_f, a different field, so reading a settings file
  // never replaces this running version.
  quenth00.nvers =
      kind == program_kind::main_program ? main_program_version : settings_program_version;
  quenth00.qnav = true;
}
