// The side bar's values in feet, knots and nautical miles: the units chosen
// the way the settings hand them over, the blocks' texts against values
// converted here by hand (1 m = 3.2808399 ft, 1 km = 0.5399568 NM,
// 1 km/h = 0.5399568 kt, 1 m/s = 1.9438444 kt).

#include "display/sidebar_values.h"

#include "settings/define_sidebar.h"
#include "settings/upd_prm.h"
#include "state/airspace_store.h"
#include "state/display_globals.h"
#include "state/flight_display.h"
#include "state/map_layout.h"
#include "state/reach_worker_state.h"
#include "state/sidebar_inputs.h"
#include "state/startup_state.h"
#include "state/task_tables.h"
#include "support/units.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr sb_rgb units_text_colour{0.0f, 0.25f, 0.5f};

std::vector<std::string> values_of(int code) {
  std::vector<std::string> v;
  for (const sidebar_line& l : block_lines(code, units_text_colour)) v.push_back(l.value);
  return v;
}

class SideBarUnits : public ::testing::Test {
protected:
  void SetUp() override {
    reset_display_globals();
    reset_flight_display();
    reset_sidebar_inputs();
    reset_startup_state();
    reset_map_layout();
    init_airspace();
  }
  void TearDown() override {
    set_units_c(units_metric, NUnitAlt, NUnitDis, NUnitV, NUnitV_Z);
    DefineUnits();
  }
};

TEST_F(SideBarUnits, ImperialBlocks) {
  set_units_c(units_imperial, NUnitAlt, NUnitDis, NUnitV, NUnitV_Z);
  DefineUnits();
  ZPla = 1000.0f, GPla = 250.0f;             // 3280 ft, 820 ft, 2460 ft above
  Vv_CPla = 100.0f, TAS = 120.0f, VPla = 150.0f; // km/h: 54.0, 64.8, 81.0 kt
  TPOK[1] = 1;                               // started: no start-speed colours
  Vz_CPla = 2.0f;                            // m/s: 3.89 kt
  MC = 1.5f;                                 // m/s: 2.92 kt
  WGR = 38.0f, VTrans = 140.0f;              // km/h: 75.6 kt
  dist_tot = 300.0f, dist_flown = 100.0f, dist_to_fly = 200.0f; // km: 162.0, 54.0, 108.0 NM
  WindDir = 270.0f, WindSpeed = 36.0f, WindUpperSpeed = 54.0f;  // km/h: 19.4 and 29.2 kt

  const struct {
    int code;
    std::vector<std::string> values;
  } blocks[] = {
      {sb_alt, {" 3280 ft", "  820 ft", " 2460 ft"}},
      {sb_spd, {"  54 kt", "  65 kt", "  81 kt"}},
      {sb_clmb, {"+3.9 kt"}},
      {sb_mc, {"+2.9 kt"}},
      {sb_grmc, {"38.0", "  76 kt"}},
      {sb_dist, {"162.0 NM", "54.0 NM", "108.0 NM"}},
      {sb_wnd, {"270.0", "19.4 kt", "29.2 kt"}},
  };
  for (const auto& b : blocks) EXPECT_EQ(values_of(b.code), b.values) << b.code;

  // The finish's lowest altitude, 500 m: 1640.4 ft, to the nearest foot.
  nb_tp = 3;
  AltLim[2] = 1;
  tp_min_alt[0][2] = 500.0f;
  EXPECT_EQ(values_of(sb_fmia), std::vector<std::string>{"1640 ft"});
}

TEST_F(SideBarUnits, AirspaceDistancesInNauticalMilesAndFeet) {
  set_units_c(units_imperial, NUnitAlt, NUnitDis, NUnitV, NUnitV_Z);
  DefineUnits();
  AS_hor_near = 2000.0f, AS_ver_near = 300.0f;
  AS_hdist = 1500.0f; // 0.810 NM
  AS_vdist = 200.0f;  // 656 ft
  std::string h, v;
  for (const status_line& l : status_lines()) {
    if (l.text == "AS H dist") h = l.value;
    if (l.text == "AS V dist") v = l.value;
  }
  EXPECT_EQ(h, "0.810 NM");
  EXPECT_EQ(v, "656 ft");
}

} // namespace
