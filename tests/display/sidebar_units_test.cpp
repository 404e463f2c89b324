// The side bar's values in feet, knots and nautical miles: the units chosen
// the way the settings hand them over, the blocks' texts against values
// converted here by hand (1 m = 3.2808399 ft, 1 km = 0.5399568 NM,
// 1 km/h = 0.5399568 kt, 1 m/s = 1.9438444 kt). The height margins over the
// target and the finish also in metres, and in feet with kilometres.

#include "display/sidebar_values.h"

#include "settings/define_sidebar.h"
#include "settings/upd_prm.h"
#include "state/airspace_store.h"
#include "state/display_globals.h"
#include "state/flight_display.h"
#include "state/map_layout.h"
#include "state/reach_worker_state.h"
#include "state/shared_mod.h"
#include "state/sidebar_inputs.h"
#include "state/startup_state.h"
#include "state/task_tables.h"
#include "support/units.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr sb_rgb units_text_colour{0.0f, 0.25f, 0.5f};

std::vector<std::string> values_of(int code) {
  std::vector<std::string> v;
  for (const sidebar_line& l : block_lines(code, units_text_colour)) v.push_back(l.value);
  return v;
}

// Start 1 .. finish 4 along the map's x axis, 10 km legs; turnpoint 2 the
// target with its limits 800 m to 2500 m (optimised floor 900 m), the
// finish's floor 1000 m (optimised 1100 m); 12 km of route to the target.
void margins_task() {
  nb_tp = 5;
  for (std::size_t i = 0; i < 5; ++i) {
    tp_pp_o[0][i] = tp_pp[0][i] = 10000.0f * static_cast<float>(i);
    tp_pp_o[1][i] = tp_pp[1][i] = 0.0f;
    tp_pp[2][i] = 301.0f;
    WP_nam[i] = "TP" + std::to_string(i);
    AltLim[i] = 0;
    tp_max_alt[i] = 0.0f;
  }
  AltLim[2] = 3;
  tp_min_alt[0][2] = 800.0f, tp_min_alt[1][2] = 900.0f, tp_max_alt[2] = 2500.0f;
  tp_min_alt[0][4] = 1000.0f, tp_min_alt[1][4] = 1100.0f;
  Tgt_WP = Next_WP = 2;
  XPla = 20000.0f, YPla = 0.0f; // on turnpoint 2: no straight-line line
  dd_TgtWP = 12000.0f;
  Next_TP_Reachable = 1;
  zBf_Tgt = 1300.0f, zBf_Fin = 1250.0f;
  opt_ddh = 0;
  TEZ = 0;
}

// The target block's limits and values after the name, then the finish margin.
std::vector<std::string> margin_texts() {
  std::vector<std::string> t;
  const std::vector<sidebar_line> lines = nxtp_lines(units_text_colour);
  for (std::size_t k = 1; k < lines.size(); ++k) t.push_back(lines[k].value.empty() ? lines[k].label : lines[k].value);
  for (const sidebar_line& l : block_lines(sb_ddhf, units_text_colour)) t.push_back(l.value);
  return t;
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
    opt_ddh = 0;
    TEZ = 0;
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

TEST_F(SideBarUnits, HeightMarginsInMetresAndFeet) {
  struct row {
    const char* what;
    std::function<void()> set;
    std::vector<std::string> metric, imperial, feet_and_km;
  };
  const row rows[] = {
      // 500 m over turnpoint 2 (1640.4 ft), 250 m over the finish (820.2 ft);
      // limits 800 m (2624.7 ft) to 2500 m (8202.1 ft); 12 km = 6.48 NM.
      {"above both", [] {},
       {"[800-2500]", "12.0 km", "500 m", "250 m"},
       {"[2625-8202]", "6.5 NM", "1640 ft", "820 ft"},
       {"[2625-8202]", "12.0 km", "1640 ft", "820 ft"}},
      // 100 m short (-328.1 ft), no route found; the finish 350 m short (-1148.3 ft).
      {"below, out of reach", [] { zBf_Tgt = 700.0f, zBf_Fin = 650.0f, Next_TP_Reachable = 0; },
       {"[800-2500]", "12.0 km", "(-100 m)", "-350 m"},
       {"[2625-8202]", "6.5 NM", "(-328 ft)", "-1148 ft"},
       {"[2625-8202]", "12.0 km", "(-328 ft)", "-1148 ft"}},
      // Against the optimised floors: 400 m (1312.3 ft) and 150 m (492.1 ft);
      // with the total energy the second margin is 35.69 m lower: slowing
      // from 40 m/s to 30 m/s gives (40^2 - 30^2) / (2 x 9.80665) m, so
      // 364.3 m (1195.2 ft). The optimised limit 900 m is 2952.8 ft.
      {"optimised floors, total energy", [] { opt_ddh = 1, TEZ = 1, VFmax = 30.0f, VPla_mps = 40.0f; },
       {"[800-2500]", "(Opt)[900-2500]", "12.0 km", "400 m", "364 m", "150 m"},
       {"[2625-8202]", "(Opt)[2953-8202]", "6.5 NM", "1312 ft", "1195 ft", "492 ft"},
       {"[2625-8202]", "(Opt)[2953-8202]", "12.0 km", "1312 ft", "1195 ft", "492 ft"}},
      // At the start (the glider on it) the margin is below its ceiling 1500 m: 10 m over (32.8 ft);
      // no floor set, so the ground 301 m (987.5 ft) and no ceiling.
      {"at the start", [] { Tgt_WP = Next_WP = 1, XPla = 10000.0f, tp_max_alt[1] = 1500.0f, zBf_Tgt = 1510.0f; },
       {"[301(G)-Unl.]", "12.0 km", "10 m", "250 m"},
       {"[988(G)-Unl.]", "6.5 NM", "33 ft", "820 ft"},
       {"[988(G)-Unl.]", "12.0 km", "33 ft", "820 ft"}},
  };
  const struct {
    const char* name;
    int units;
    std::vector<std::string> row::*want;
  } systems[] = {{"metric", units_metric, &row::metric},
                 {"imperial", units_imperial, &row::imperial},
                 {"feet and km", units_australian, &row::feet_and_km}};
  for (const auto& u : systems) {
    set_units_c(u.units, NUnitAlt, NUnitDis, NUnitV, NUnitV_Z);
    DefineUnits();
    for (const row& r : rows) {
      margins_task();
      r.set();
      EXPECT_EQ(margin_texts(), r.*u.want) << r.what << ", " << u.name;
    }
  }
}

} // namespace
