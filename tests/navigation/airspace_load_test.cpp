/*
 * Checks load_airspace, which reads the file named in as000c.aspfile, fills the zone store and the
 * AS_ globals, reports progress and menu changes through hooks, and waits for a running reach
 * computation to stop first. SetUp writes a tiny terrain file only to set up the projection, makes
 * the whole default landscape the work rectangle, switches airspace display and checking on and
 * installs hooks that record into the file-scope vectors below. Several tests call SetUp again
 * inside a loop to reset these globals between cases, while messages_ and its boxes stay for the
 * whole test.
 */
#include "navigation/airspace_load.h"

#include "airspace/airspace_mod.h"
#include "airspace/airspace_records.h"
#include "airspace/zone_activity.h"
#include "settings/settings_records.h"
#include "simulator/flight_plan_records.h"
#include "state/airspace_store.h"
#include "state/display_hooks.h"
#include "platform/dlg/script.h"
#include "support/program_state.h"
#include "support/units.h"
#include "terrain/progress.h"
#include "terrain/reach_guard.h"
#include "terrain/terrain_records.h"
#include "terrain/utm.h"
#include "tests/fixtures/message_capture.h"
#include "tools/mkworld/airspace_file.h"
#include "tools/mkworld/landscape.h"
#include "tests/fixtures/wait_until.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <cstdint>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Each (menu id, checked) pair passed to the check-menu hook, in call order.
std::vector<std::pair<int, int>> menu_checks;
void record_check(int id, int checked) { menu_checks.emplace_back(id, checked); }

std::vector<int> progress;
int runs_at_first_progress = -1;
// The number of active reach runs is noted at the first report only, so a test can show the build
// started after the run ended.
void record_progress(int p) {
  if (progress.empty()) runs_at_first_progress = reach_runs_active();
  progress.push_back(p);
}

// One point line of the airspace file from landscape coordinates.
std::string dp(double x, double y) { return "DP " + airspace_coord_text(x, y) + "\n"; }

// A closed rectangular zone of class D from (x, y) to (x + w, y + h), landscape m.
std::string box_zone(const std::string& name, double x, double y, double w, double h) {
  // The first point is repeated to close the outline.
  return "AC D\nAN " + name + "\nAL GND\nAH FL100\n" + dp(x, y) + dp(x + w, y) + dp(x + w, y + h) + dp(x, y + h) +
         dp(x, y);
}

class airspace_load_test : public ::testing::Test {
protected:
  void SetUp() override {
    landscape_options o; // the Demo projection; the grid itself is not read
    // A 2 by 2 grid of zero heights is enough, as only the projection is used.
    o.columns = o.rows = 2;
    std::string err;
    ASSERT_TRUE(write_trn(messages_.folder().at("demo.trn"), o, std::vector<std::int16_t>(4), err)) << err;
    float w = 0, h = 0;
    ASSERT_EQ(utm_init(messages_.folder().at("demo.trn"), w, h), 1);

    // A default landscape gives the full extent: cell size times columns and rows.
    const landscape_options whole;
    const float width = whole.cell * static_cast<float>(whole.columns);
    as0002.as_xmin = as0002.as_ymin = 0.0f;
    as0002.as_xmax = width;
    as0002.as_ymax = whole.cell * static_cast<float>(whole.rows);
    as0003 = as0003_t{};
    as0003.qshowas = as0003.qcheckas = true;
    trn001.x_scn_mx = width;
    rd_fpl_0.nb_pz = 0;
    rd_fpl_5.qas_disa.fill(false);
    quendbg00 = quendbg00_t{};
    quenth00.qnav = true;
    cmndta001.qfr = false;
    init_units();

    AS_Loaded = 0;
    AS_Nbzon = 0;
    ShoAS = AS_Chk = 1;
    menu_checks.clear();
    progress.clear();
    runs_at_first_progress = -1;
    set_check_menu_entry_hook(record_check);
    set_prg_bar_hook(record_progress);
  }
  // Hooks are cleared so later tests do not record into these vectors, and the store is released
  // so the next load starts empty.
  void TearDown() override {
    set_check_menu_entry_hook(nullptr);
    set_prg_bar_hook(nullptr);
    release_airspace_mod();
    init_airspace();
    AS_Nbzon = AS_Loaded = 0;
  }

  void use_file(const std::string& text) { as000c.aspfile = messages_.folder().write("test.air", text); }

  message_capture messages_;
};

TEST_F(airspace_load_test, LoadsOnceWithProgressAndASecondCallDoesNothing) {
  use_file(demo_airspace_text());
  load_airspace();
  ASSERT_EQ(AS_Loaded, 1);
  ASSERT_GT(AS_Nbzon, 3);
  EXPECT_EQ(AS_Nbzon, as0001.nb_zon);
  EXPECT_FLOAT_EQ(AS_Col[0][1], 127.0f / 255.0f) << "class colours derived from the pens";
  // A successful load leaves the menu check untouched.
  EXPECT_TRUE(menu_checks.empty());
  EXPECT_EQ(ShoAS, 1);
  EXPECT_EQ(AS_Chk, 1);

  // Progress: the airspace stage, then at most one report per tenth, rising to 100.
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.front(), -6);
  EXPECT_LE(progress.size(), 11u);
  // Starting at 2 skips the first two reports, so only reports after the first percentage are each
  // in a higher tenth than the one before.
  for (std::size_t n = 2; n < progress.size(); ++n) EXPECT_GT(progress[n] / 10, progress[n - 1] / 10);
  EXPECT_EQ(progress.back(), 100);

  // Loaded: the store, the file and the states are left alone.
  const int zones = AS_Nbzon;
  AS_Act[0] = 0;
  // The second call must not read this empty file: AS_Loaded is still 1.
  use_file("");
  progress.clear();
  load_airspace();
  EXPECT_EQ(AS_Nbzon, zones);
  EXPECT_EQ(as0001.nb_zon, zones);
  EXPECT_EQ(AS_Act[0], 0);
  EXPECT_TRUE(progress.empty());
}

TEST_F(airspace_load_test, ALoadWithoutZonesSwitchesAirspaceOff) {
  // 400 zones over the landscape need 2.7e9 cells of 30 m, more than the index can hold.
  std::string too_big;
  // An unlimited memory budget makes the index size, not the budget, the cause of failure.
  for (int k = 0; k < 400; ++k) too_big += box_zone("BIG " + std::to_string(k), 100, 100, 89900, 67900);
  const struct {
    const char* what;
    std::string text;
    bool file;
    int budget_mb;
  } cases[] = {
      {"no zone in the work rectangle", box_zone("FAR", 400000, 400000, 5000, 5000), true, 64},
      {"a missing file", "", false, 64},
      {"an index that cannot be built", too_big, true, INT_MAX},
  };
  // SetUp resets the flags and clears menu_checks for each case, but the boxes of messages_
  // collect over all three, which is why the build failure is counted once after the loop.
  for (const auto& c : cases) {
    SetUp();
    if (c.file)
      use_file(c.text);
    else
      as000c.aspfile = messages_.folder().at("missing.air");
    as0003.as_maxmeg = c.budget_mb;
    load_airspace();
    EXPECT_EQ(AS_Loaded, 0) << c.what;
    EXPECT_EQ(AS_Nbzon, 0) << c.what;
    EXPECT_EQ(as0001.nb_zon, 0) << c.what;
    EXPECT_EQ(ShoAS, 0) << c.what;
    EXPECT_EQ(AS_Chk, 0) << c.what;
    EXPECT_FALSE(as0003.qshowas) << c.what;
    EXPECT_FALSE(as0003.qcheckas) << c.what;
    EXPECT_FALSE(as0003.qcheckas_trj) << c.what;
    // The failed load calls the hook once, unchecking the show-airspace entry.
    EXPECT_EQ(menu_checks, (std::vector<std::pair<int, int>>{{menu_show_airspace, 0}})) << c.what;
  }
  int build_failures = 0;
  for (const auto& box : messages_.boxes()) {
    build_failures += box.text.find("Allocate AS_GR failed") != std::string::npos;
    EXPECT_EQ(box.text.find("no file selected"), std::string::npos) << "a named file is not a missing choice";
  }
  EXPECT_EQ(build_failures, 1);
}

TEST_F(airspace_load_test, ACoarseGridWarnsInABoxOrInTheLog) {
  // One zone over the landscape needs 6e5 cells of 100 m; 1 MB holds 262144.
  for (bool disabled : {false, true}) {
    SetUp();
    // The log and the dialog record persist across iterations, so they are removed before each one
    // is counted.
    std::filesystem::remove(messages_.folder().at("Logs/Brelvin.log"));
    std::filesystem::remove(platform::dlg::script_record_path(messages_.folder().at("dialogs.txt")));
    use_file(box_zone("WIDE", 100, 100, 89900, 67900));
    as0003.as_maxmeg = 1;
    quendbg00.qdis_wrn = disabled;
    load_airspace();
    // One 100 m grid of 6e5 cells does not fit 1 MB, yet the load succeeds; only the warning
    // differs.
    ASSERT_EQ(AS_Loaded, 1) << "a coarse grid is built all the same";
    int boxed = 0;
    for (const auto& box : messages_.boxes()) boxed += box.text.find("Airspace grid size:") != std::string::npos;
    EXPECT_EQ(boxed, disabled ? 0 : 1) << "warnings disabled: " << disabled;
    EXPECT_EQ(messages_.logged("Airspace grid size:"), disabled ? 1 : 0);
    // Releases this iteration's load so the next SetUp starts from nothing; the fixture's TearDown
    // runs again at the end.
    TearDown();
  }
}

TEST_F(airspace_load_test, AReloadStartsEveryZoneActiveAndWithoutState) {
  use_file(demo_airspace_text());
  load_airspace();
  ASSERT_EQ(AS_Loaded, 1);
  AS_Act[1] = 0;
  // Zone 1 is switched off and triggers are raised so the reload below has state to clear.
  set_as_act(1, 0);
  trig_as(-1, 0);
  trig_as(2, 1);
  trig_as(0, 100);
  ASSERT_EQ(cur_zon, 1);

  // Clearing the flag is what lets the second call load again.
  AS_Loaded = 0; // the new-terrain command asks for a reload
  load_airspace();
  ASSERT_EQ(AS_Loaded, 1);
  for (int k = 0; k < AS_Nbzon; ++k) {
    EXPECT_EQ(AS_Act[k], 1) << k;
    EXPECT_EQ(AS_Trig[k], 0) << k;
    EXPECT_EQ(airspace_mod.as_act[static_cast<std::size_t>(k)], 1) << k;
  }
  EXPECT_EQ(cur_zon, 0);
  EXPECT_EQ(AS_IN, 0);
}

TEST_F(airspace_load_test, WaitsForTheReachRunToStop) {
  // A run reads the arrays a load replaces: the load asks it to stop and
  // builds nothing until it has ended.
  use_file(demo_airspace_text());
  // The run is begun on this thread; the worker polls every 5 ms for the cancel request, then
  // waits 50 ms before ending it, so load_airspace must block that long.
  reach_run_begin();
  std::thread run([] {
    testkit::wait_until([] { return reach_cancel_requested(); }, std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    reach_run_end();
  });
  load_airspace();
  run.join();
  EXPECT_EQ(AS_Loaded, 1);
  // No progress was reported while the run was still active, and the cancel request is left set
  // afterwards.
  EXPECT_EQ(runs_at_first_progress, 0);
  EXPECT_TRUE(reach_cancel_requested());
}

} // namespace
