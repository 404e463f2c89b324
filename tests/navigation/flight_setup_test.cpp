#include "navigation/flight_setup.h"

#include "display/flight_plan_box.h"
#include "display/key_commands.h"
#include "display/sidebar_values.h"
#include "navigation/display_trajectory.h"
#include "platform/wkit/key_event.h"
#include "state/command_state.h"
#include "state/map_view.h"
#include "state/map_layout.h"

#include "airspace/airspace_records.h"
#include "analysis/recorded_flight_records.h"
#include "navigation/task_progress_records.h"
#include "settings/define_sidebar.h"
#include "settings/settings_defaults.h"
#include "settings/settings_records.h"
#include "simulator/condor_install.h"
#include "simulator/flap_data.h"
#include "simulator/flight_plan_records.h"
#include "simulator/weather_zones.h"
#include "state/display_globals.h"
#include "state/display_hooks.h"
#include "state/flight_display.h"
#include "state/shared_mod.h"
#include "state/startup_state.h"
#include "state/task_tables.h"
#include "support/program_state.h"
#include "support/units.h"
#include "terrain/ground_height.h"
#include "terrain/landing_zones.h"
#include "terrain/reach_guard.h"
#include "terrain/terrain_records.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/fixtures/world_fixture.h"
#include "tests/fixtures/message_capture.h"
#include "tests/navigation/installed_world.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string fmt_km(float km) {
  char b[32];
  std::snprintf(b, sizeof b, "%.1f km", km);
  return b;
}

// What the set-up handed to the display side through its hooks.
struct landing_area_call {
  int nba, na;
  std::string label;
  float x, y, z;
  int d, s;
  bool operator==(const landing_area_call&) const = default;
};
struct display_calls {
  int maps = 0;
  std::string map, trn;
  int wid = 0, hei = 0;
  float xx = 0.0f, yy = 0.0f;
  std::vector<landing_area_call> areas;
};
display_calls calls;

void record_hooks() {
  calls = {};
  set_UpdMap_hook([](std::string_view map, std::string_view trn, int wid, int hei, float xx, float yy) {
    ++calls.maps;
    calls.map = map, calls.trn = trn, calls.wid = wid, calls.hei = hei, calls.xx = xx, calls.yy = yy;
  });
  set_add_apt_hook([](int nba, int na, std::string_view label, float x, float y, float z, int d, int s) {
    calls.areas.push_back({nba, na, std::string(label), x, y, z, d, s});
  });
}

bool failed_status(int st) { return WIFEXITED(st) && WEXITSTATUS(st) != 0; }

class flight_setup_test : public ::testing::Test {
protected:
  void TearDown() override {
    set_UpdMap_hook(nullptr);
    set_add_apt_hook(nullptr);
  }

  // A world of the given versions, its installation found as at start-up.
  void make_world(bool v2, bool v3) {
    world_options o;
    o.condor2 = v2;
    o.condor3 = v3;
    world_ = std::make_unique<temp_world>(o);
    ASSERT_TRUE(world_->ok()) << world_->error();
    ASSERT_NO_FATAL_FAILURE(flight_test::install_world(*world_));
    record_hooks();
  }

  fs::path plan(int version) const { return pilot_dir(world_->options(), version) / "FlightPlan.fpl"; }

  // Replaces one line of a world file.
  static void edit(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = testkit::ScratchFolder::read(file.string());
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  }

  bool boxed(const std::string& what) const {
    for (const auto& box : messages_.boxes())
      if (box.text.find(what) != std::string::npos) return true;
    return false;
  }

  message_capture messages_;
  std::unique_ptr<temp_world> world_;
};

TEST_F(flight_setup_test, Version3PlanReadyForTheMap) {
  make_world(false, true);
  relsh001.autoupdatewindshading = true;
  as0003.qcheckas = as0003.qcheckas_trj = as0003.qshowas = false;
  loca00.nbcup = 1;
  quenth01.cupfile[1] = (data_dir(world_->options()) / "Outlanding.cup").string();
  read_fpl_and_init();

  EXPECT_TRUE(loca_c.infile.ends_with("\\Flightplan.fpl")) << loca_c.infile;
  EXPECT_EQ(inst00.cndrvers, 3);
  ASSERT_EQ(calls.maps, 1);
  EXPECT_TRUE(calls.trn.ends_with("/Condor3/Landscapes/Demo/Demo.trn")) << calls.trn;
  EXPECT_TRUE(calls.map.ends_with("/Demo/Demo.bmp")) << calls.map;
  EXPECT_EQ(calls.wid, 1024);
  EXPECT_EQ(calls.hei, 768);
  EXPECT_EQ(calls.xx, 92160.0f);
  EXPECT_EQ(calls.yy, 69120.0f);
  EXPECT_EQ(NbSideBarBlocks, 18); // the default side bar
  EXPECT_FALSE(my_task.qflap); // no "FLAP" in the side bar

  // Landing areas 1..nb_lnd go to display entries 0..nb_lnd - 1.
  const int nb = lz0000.nb_lnd;
  ASSERT_GT(nb, 1);
  ASSERT_EQ(static_cast<int>(calls.areas.size()), nb);
  for (int n = 1; n <= nb; ++n) {
    const landing_area_call& c = calls.areas[static_cast<std::size_t>(n - 1)];
    const airport& a = lz0000.apt[n];
    EXPECT_EQ(c.nba, nb);
    EXPECT_EQ(c.na, n - 1);
    EXPECT_EQ(c.label, a.nam + " (" + std::to_string(std::lround(a.z)) + " m)");
    EXPECT_EQ(c.x, trn001.x_scn_mx - a.x);
  }
  bool home_seen = false;
  for (const auto& c : calls.areas) {
    home_seen |= c.label == "Demo Field (220 m)";
    EXPECT_FALSE(c.label.starts_with("Far Away")); // outside the terrain window
    EXPECT_FALSE(c.label.starts_with("Demo Field Farm")); // a duplicate of the home field
  }
  EXPECT_TRUE(home_seen);
  EXPECT_EQ(nb, 4 + 12); // the other airfields and the other landable fields

  EXPECT_EQ(quenth00.mxeng, 220 + 300); // aerotow start
  EXPECT_EQ(as000c.aspfile, "C:\\Condor3\\Landscapes\\Demo\\Demo.air");
  EXPECT_TRUE(as0003.qcheckas && as0003.qcheckas_trj && as0003.qshowas);
  EXPECT_TRUE(trn002.qshow_unreach); // the plan has a penalty zone
  EXPECT_EQ(rd_fpl_4.cloudbase, 1750); // 24 C over 10 C
  EXPECT_EQ(rd_ftr_2.nwp, rd_fpl_0.nb_wp);

  // The first saddle is a 500 m cylinder: its aim point lies on the circle.
  EXPECT_NEAR(std::hypot(my_task.tpx_o[2] - rd_fpl_1.tpx[2], my_task.tpy_o[2] - rd_fpl_1.tpy[2]), 500.0f, 0.1f);
  for (int n = 1; n < rd_fpl_0.nb_wp; ++n) {
    EXPECT_GT(tp_pp_o[2][n], 0.0f) << n; // ground height under the aim point
    EXPECT_GE(tp_min_alt[1][n], tp_pp_o[2][n]) << n;
    EXPECT_GT(tp_dist_o[n], 0.0f) << n;
  }
  EXPECT_LT(cunimb.latmin_cnb, cunimb.latmax_cnb);
  EXPECT_LT(cunimb.lonmin_cnb, cunimb.lonmax_cnb);
  EXPECT_EQ(quenthaler_mod::ppsec.fixes(), fix_history_size);
  EXPECT_EQ(loca02.nvar, 4);
  EXPECT_EQ(loca02.ntot, 0); // the plan allows the PDA
  EXPECT_EQ(loca00.nb_trj, fix_history_size);

  // The drifting zone moves 1 m/s: the shading follows every 180 s.
  EXPECT_TRUE(relsh001.autoupdatewindshading);
  EXPECT_EQ(AutoUpdateWindShading, 180);
  EXPECT_EQ(CondorV3, 1);
  EXPECT_STREQ(WX_nam, "Default");
  EXPECT_TRUE(messages_.boxes().empty());

  // A second call from a changed state comes back to the same one.
  const display_calls first = calls;
  const auto aim = tp_pp_o;
  quenthaler_mod::ppsec(0, 5) = 123.0f;
  loca02.ntot = 5;
  calls = {};
  read_fpl_and_init();
  EXPECT_EQ(calls.areas, first.areas);
  EXPECT_EQ(calls.maps, 1);
  EXPECT_EQ(calls.trn, first.trn);
  EXPECT_EQ(tp_pp_o, aim);
  EXPECT_EQ(quenthaler_mod::ppsec(0, 5), 0.0f);
  EXPECT_EQ(loca02.ntot, 0);
}

TEST_F(flight_setup_test, Version2PlanSwitchesAirspaceOnOnlyWithPenaltyZones) {
  make_world(true, false);
  edit(plan(2), "PZCount=1", "PZCount=0");
  as0003.qcheckas = as0003.qcheckas_trj = as0003.qshowas = false;
  trn002.qshow_unreach = false;
  read_fpl_and_init();
  EXPECT_EQ(inst00.cndrvers, 2);
  EXPECT_TRUE(calls.trn.ends_with("/Condor2/Landscapes/Demo/Demo.trn")) << calls.trn;
  EXPECT_EQ(as000c.aspfile, "");
  EXPECT_FALSE(as0003.qcheckas || as0003.qcheckas_trj || as0003.qshowas);
  EXPECT_FALSE(trn002.qshow_unreach);
  EXPECT_EQ(CondorV3, 0);

  edit(plan(2), "PZCount=0", "PZCount=1");
  read_fpl_and_init();
  EXPECT_TRUE(as0003.qcheckas && as0003.qcheckas_trj && as0003.qshowas);
  EXPECT_TRUE(trn002.qshow_unreach);
}

TEST_F(flight_setup_test, WithoutThePdaTheTakeoffIsTheFirstFix) {
  make_world(false, true);
  edit(plan(3), "AllowPDA=1", "AllowPDA=0");
  relsh001.autoupdatewindshading = true;
  edit(plan(3), "MoveSpeed=1.00", "MoveSpeed=0.00");
  read_fpl_and_init();
  EXPECT_TRUE(calls.areas.empty());
  EXPECT_EQ(quenth00.ndisreach, 0);
  EXPECT_EQ(loca02.ntot, 3);
  EXPECT_EQ(quenthaler_mod::ppsec(0, 1), 0.0f);
  EXPECT_EQ(quenthaler_mod::ppsec(1, 1), rd_fpl_1.tpx[0]);
  EXPECT_EQ(quenthaler_mod::ppsec(2, 1), rd_fpl_1.tpy[0]);
  // No zone moves: the automatic shading update goes off.
  EXPECT_FALSE(relsh001.autoupdatewindshading);
  EXPECT_EQ(AutoUpdateWindShading, 0);
}

// The side bar of the still glider: what the set-up knows, never a zero
// read as a value.
TEST_F(flight_setup_test, WithoutThePdaTheSideBarShowsTheTakeoffAndTheTask) {
  make_world(false, true);
  edit(plan(3), "AllowPDA=1", "AllowPDA=0");
  reset_flight_display(); // the program's start values
  read_fpl_and_init();
  ASSERT_GE(nb_tp, 2);
  FCvAlt = FCvDis = 1.0f;
  std::strcpy(CUnitDis, "km");
  still_glider_at_takeoff();
  update_baro_data(ntrj - 1);

  const float ground = z_ground_p(rd_fpl_1.tpx[0], rd_fpl_1.tpy[0], altitude::zp);
  ASSERT_GT(ground, 10.0f) << "the fixture's take-off lies on the terrain, above the sea";
  const std::vector<sidebar_line> gnd = block_lines(sb_gnd, sb_black);
  ASSERT_EQ(gnd.size(), 1u);
  EXPECT_EQ(std::stoi(gnd[0].value), static_cast<int>(ground)) << gnd[0].value;

  const std::vector<sidebar_line> dist = block_lines(sb_dist, sb_black);
  ASSERT_EQ(dist.size(), 3u);
  EXPECT_EQ(dist[0].value, fmt_km(rd_fpl_4.dist_tot * 0.001f)) << "Task";
  EXPECT_EQ(dist[2].value, fmt_km(rd_fpl_4.dist_tot * 0.001f)) << "Remain";
  bool dist_line = false;
  const float to_start = std::hypot(rd_fpl_1.tpx[1] - rd_fpl_1.tpx[0], rd_fpl_1.tpy[1] - rd_fpl_1.tpy[0]);
  for (const sidebar_line& l : nxtp_lines(sb_black))
    if (l.label == "Dist") {
      dist_line = true;
      EXPECT_EQ(l.value, fmt_km(to_start * 0.001f));
    }
  EXPECT_TRUE(dist_line);

  // Landscape x runs west, so east is its decrease.
  const double east = -(rd_fpl_1.tpx[1] - rd_fpl_1.tpx[0]), north = rd_fpl_1.tpy[1] - rd_fpl_1.tpy[0];
  double bearing = std::atan2(east, north) * 180.0 / M_PI;
  if (bearing < 0.0) bearing += 360.0;
  const int shown = std::stoi(tphd_lines().bearing);
  EXPECT_LE(std::abs(shown - static_cast<int>(std::lround(bearing)) % 360), 1) << "bearing to the start " << bearing;

  for (const status_line& l : status_lines()) EXPECT_EQ(l.text.find("AIRSPACE"), std::string::npos) << l.text;
}

// The key mapping is read by the set-up, after the start's hand-over: the
// simulator's chat key (T in the fixture world) must lock the configured
// keys from the first flight on, without the Parameters command.
TEST_F(flight_setup_test, TheSimulatorsChatKeyLocksTheKeysFromTheSetUpOn) {
  make_world(false, true);
  reset_display_globals();
  reset_key_commands();
  reset_command_state();
  reset_startup_state(); // a confirmed stop (Closing) silences every key
  reset_map_view();
  reset_map_layout(); // no window laid out: nothing holds the zoom the keys change
  read_fpl_and_init();
  constexpr int vk_t = 84, scan_t = 20, vk_5 = 53, scan_5 = 6, vk_enter = 13, scan_enter = 28;
  EXPECT_EQ(ScnChatO, scan_t);
  KeyZoomIn = vk_5;
  zoomf = 1.0f;
  const auto tap = [](int vk, int scan) {
    for (const bool down : {true, false}) {
      platform::wkit::KeyEvent e;
      e.vk = vk;
      e.scan = scan;
      e.state = down ? platform::wkit::key_press : platform::wkit::key_release;
      if (!down) e.flags |= platform::wkit::key_flag_up;
      LowLevelKeyboardProc(e);
    }
  };
  tap(vk_t, scan_t);
  EXPECT_EQ(ChatActive, 1);
  tap(vk_5, scan_5);
  EXPECT_EQ(zoomf, 1.0f) << "a digit typed in the chat";
  tap(vk_enter, scan_enter);
  EXPECT_EQ(ChatActive, 0);
  tap(vk_5, scan_5);
  EXPECT_NE(zoomf, 1.0f) << "the binding acts again after Enter";
}

TEST_F(flight_setup_test, FlapDataWhenTheSideBarShowsFlaps) {
  make_world(false, true);
  quenth01.sidebar_list += ",FLAP";
  read_fpl_and_init();
  EXPECT_TRUE(my_task.qflap);
  EXPECT_EQ(flaps_0.nflap, 6); // the version-3 line
  EXPECT_EQ(gggmas.rmass, 400.0f);
  // The side bar is laid out after the flaps are known: the FLAP item counts.
  ASSERT_EQ(NbSideBarBlocks, 19);
  EXPECT_EQ(SideBarBlocks[18], sb_flap);

  // Not in the program folder: the sibling tool's settings folder beside it.
  const fs::path sibling = data_dir(world_->options()).parent_path() / "Murzol" / "Settings";
  fs::create_directories(sibling);
  fs::rename(data_dir(world_->options()) / "Murzol_data.txt", sibling / "Murzol_data.txt");
  flaps_0 = {};
  read_fpl_and_init();
  EXPECT_TRUE(my_task.qflap);
  EXPECT_EQ(flaps_0.nflap, 6);

  fs::remove(sibling / "Murzol_data.txt");
  read_fpl_and_init();
  EXPECT_FALSE(my_task.qflap);
  EXPECT_TRUE(boxed("Murzol_data.txt: not found"));
  EXPECT_EQ(NbSideBarBlocks, 18) << "no flaps: the FLAP item is dropped";
}

TEST_F(flight_setup_test, MapOfTheFirstSuffixThatExists) {
  make_world(false, true);
  const fs::path folder = landscape_dir(world_->options(), 3);
  std::ofstream(folder / "Demo_b.bmp") << "BM";
  mapmap01.nb_suff = 2;
  mapmap00.mapsuffix[1] = "_a      ";
  mapmap00.mapsuffix[2] = "_b      ";
  read_fpl_and_init();
  EXPECT_EQ(quenth01.mapf_00, "C:\\Condor3\\Landscapes\\Demo\\Demo_b.bmp");
  EXPECT_TRUE(calls.map.ends_with("/Demo/Demo_b.bmp")) << calls.map;

  fs::remove(folder / "Demo_b.bmp"); // neither suffix: the plain map
  read_fpl_and_init();
  EXPECT_EQ(quenth01.mapf_00, "C:\\Condor3\\Landscapes\\Demo\\Demo.bmp");
  mapmap01 = {};
  mapmap00 = {};
}

TEST_F(flight_setup_test, MissingKeyMappingIsAnErrorAndTheSetUpGoesOn) {
  make_world(false, true);
  fs::remove(pilot_dir(world_->options(), 3) / "controls.ini");
  read_fpl_and_init();
  EXPECT_TRUE(boxed("controls.ini NOT FOUND"));
  EXPECT_GE(messages_.logged("controls.ini NOT FOUND"), 1);
  EXPECT_EQ(calls.maps, 1);
  EXPECT_STREQ(WX_nam, "Default");
}

TEST_F(flight_setup_test, WaitsForARunningReach) {
  make_world(false, true);
  const int lists_before = SideBarListVersion;
  reach_run_begin();
  auto setup = std::async(std::launch::async, [] { read_fpl_and_init(); });
  EXPECT_EQ(setup.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
  // The set-up is blocked before it reads anything: the side-bar list is untouched.
  EXPECT_EQ(SideBarListVersion, lists_before) << "the plan and the glider were read under a running reach";
  reach_run_end();
  setup.get();
  EXPECT_EQ(SideBarListVersion, lists_before + 1);
}

// The set-up that ends the program runs in a child process: what its hooks
// do reaches the test only through a file.
std::string map_handed_over_mark;

// Hostile plan values through the whole set-up, each refused or left out
// with its message while the map is handed over all the same. Each once
// stopped the sanitizer build's map (a signed overflow on the way to the
// cloud base or the engine height, a float beyond the int range) or passed
// silently: a turnpoint 2970 km off the 92 km landscape gave "Task 8151.7 km",
// one at 1e12 m "Task 2828427520.0 km"; a zone corner at 1e12 m or 3e38 m was
// taken without a word.
TEST_F(flight_setup_test, HostilePlanValuesAreRefusedOrLeftOutWithTheirMessage) {
  make_world(false, true);
  const std::string original = testkit::ScratchFolder::read(plan(3).string());
  using edits = std::vector<std::pair<std::string, std::string>>;
  const struct {
    edits lines;
    std::string message;
    bool boxed; // else a log line
    std::function<bool()> holds;
  } rows[] = {
      {{{"ThermalsTemp=24.00", "ThermalsTemp=1e9"}}, "thermal temperature out of range", false,
       [] { return rd_fpl_wz1.thermalstemp[0] == 0.0f; }},
      {{{"ThermalsDew=10.00", "ThermalsDew=-1e9"}}, "dew point out of range", false,
       [] { return rd_fpl_wz1.thermalsdew[0] == 0.0f && CloudBase == 3000; }},
      {{{"ThermalsInversionheight=2200.00", "ThermalsInversionheight=3e9"}}, "inversion height out of range", false,
       [] { return ThermalsInversionheight == 0.0f; }},
      {{{"TPPosZ0=220.00", "TPPosZ0=2147483500"}}, "turnpoint height out of range", false,
       [] { return rd_fpl_1.tpz[0] == 0.0f && mxeng == 300; }},
      {{{"StartType=1", "StartType=0"}, {"StartHeight=1000", "StartHeight=2147483647"}}, "start height out of range",
       false, [] { return mxeng >= 220 && mxeng < 100000; }},
      {{{"TPPosX1=70000.00", "TPPosX1=2970000"}},
       "Task left out: turnpoint 1 (2970000 m, 17000 m) lies far outside the landscape", true,
       [] { return rd_fpl_0.nb_wp == 0 && rd_fpl_4.dist_tot == 0.0f && nb_tp == 0; }},
      {{{"TPPosX1=70000.00", "TPPosX1=1e12"}}, "Task left out: turnpoint 1 (999999995904 m, 17000 m)", true,
       [] {
         for (int n = 0; n < tp_count; ++n)
           if (!(std::fabs(rd_fpl_1.tpdist[n]) < 3.0e6f)) return false;
         return rd_fpl_0.nb_wp == 0;
       }},
      {{{"PZPos1X0=45000.00", "PZPos1X0=1e12"}},
       "penalty zone 0 left out: corner 1 (999999995904 m, 6000 m) lies far outside the landscape", false,
       [] { return rd_fpl_0.nb_pz == 1; }}, // left out where it becomes airspace
      {{{"Polygon2X=40000.00", "Polygon2X=3e38"}},
       "weather zone 1 left out: point 2 (300000000549775575777803994281145270272 m, 60000 m)", false,
       [] { return rd_fpl_wz2.pointcount[1] == 0 && relsha00.wxz_xmax[1] == 0.0f && rd_fpl_0.nb_wp == 6; }},
      {{{"PZPos0Y0=6000.00", "PZPos0Y0=100000"},
        {"PZPos1Y0=6000.00", "PZPos1Y0=100000"},
        {"PZPos2Y0=12000.00", "PZPos2Y0=106000"},
        {"PZPos3Y0=12000.00", "PZPos3Y0=106000"}},
       "penalty zone 0 lies wholly outside the landscape: not shown", false, [] { return true; }},
  };
  for (const auto& row : rows) {
    std::string text = original;
    for (const auto& [from, to] : row.lines) {
      const auto at = text.find(from + "\r\n");
      ASSERT_NE(at, std::string::npos) << from;
      text.replace(at, from.size(), to);
    }
    std::ofstream(plan(3), std::ios::binary | std::ios::trunc) << text;
    const int logged = messages_.logged(row.message);
    const std::size_t boxes = messages_.boxes().size();
    calls = {};

    read_fpl_and_init();
    if (row.boxed) {
      ASSERT_EQ(messages_.boxes().size(), boxes + 1) << row.message;
      EXPECT_NE(messages_.boxes().back().text.find(row.message), std::string::npos) << messages_.boxes().back().text;
    } else {
      EXPECT_EQ(messages_.logged(row.message), logged + 1) << row.message;
    }
    EXPECT_TRUE(row.holds()) << row.message;
    EXPECT_EQ(calls.maps, 1) << row.message << ": the map is handed over all the same";
    EXPECT_EQ(calls.wid, 1024);
    const fpl_layout box = flight_plan_layout(900, 14); // every value of the box made into text
    EXPECT_FALSE(box.lines.empty());
  }
}

TEST_F(flight_setup_test, HalfSetUpsEndTheProgram) {
  const struct {
    const char* what;
    void (*spoil)(const world_options& o);
    const char* message;
  } cases[] = {
      {"no flight plan", [](const world_options& o) { fs::remove(pilot_dir(o, 3) / "FlightPlan.fpl"); },
       "Not found"},
      {"no polar file", [](const world_options& o) { fs::remove(data_dir(o) / "Polars_data.txt"); },
       "Polars_data.txt: Error"},
      {"glider not in the polar file",
       [](const world_options& o) { std::ofstream(data_dir(o) / "Polars_data.txt") << "Other = 300, -1, 1, -1\n"; },
       "Demo 18m not found in file: "},
      {"unreadable polar", [](const world_options& o) { std::ofstream(data_dir(o) / "Polars_data.txt") << "Demo 18m = x\n"; },
       "Polars_data.txtError reading"},
      {"no terrain", [](const world_options& o) { fs::remove(landscape_dir(o, 3) / "Demo.trn"); }, "Error loading"},
  };
  map_handed_over_mark = messages_.folder().at("map_handed_over");
  for (const auto& c : cases) {
    make_world(false, true);
    c.spoil(world_->options());
    set_UpdMap_hook([](std::string_view, std::string_view, int, int, float, float) {
      std::ofstream(map_handed_over_mark) << "UpdMap\n";
    });
    EXPECT_EXIT(read_fpl_and_init(), failed_status, "") << c.what;
    EXPECT_TRUE(boxed(c.message)) << c.what;
    EXPECT_FALSE(fs::exists(map_handed_over_mark)) << c.what << ": the map was handed over before the end";
    fs::remove(map_handed_over_mark);
  }
}

TEST(landing_area_label, NameAndElevationInTheDisplayUnit) {
  units = units_t{};
  unitc = unitc_t{};
  EXPECT_EQ(landing_area_label("Airfield   ", 452.4f), "Airfield (452 m)");
  const std::string long_name(36, 'N');
  EXPECT_EQ(landing_area_label(long_name, 452.0f).size(), 44u);
  units.fcvalt = 3.2808399f;
  unitc.cunitalt = "ft  ";
  EXPECT_EQ(landing_area_label("Airfield", 452.0f), "Airfield (1483 ft)");
  const struct {
    float metres;
    const char* label;
  } high[] = {{3047.0f, "Col (9997 ft)"}, {3048.0f, "Col (10000 ft)"}, {4810.0f, "Col (15781 ft)"}};
  for (const auto& c : high) EXPECT_EQ(landing_area_label("Col", c.metres), c.label);
  units = units_t{};
  unitc = unitc_t{};
}

TEST(wind_shading_period, TimeToMove180Metres) {
  EXPECT_EQ(wind_shading_period(false, 0.0f), 0.0f);
  EXPECT_EQ(wind_shading_period(true, 20.0f), 9.0f);
  EXPECT_EQ(wind_shading_period(true, 50.0f), 5.0f);
  EXPECT_EQ(wind_shading_period(true, 1.0f), 180.0f);
}

} // namespace
