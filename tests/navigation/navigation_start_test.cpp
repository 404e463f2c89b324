// The window rules of the display start, the status screen's text size, the
// navigation start's windows and the wait for a newer flight plan.
#include "navigation/flight_plan_wait.h"
#include "navigation/gui/frame.h"
#include "navigation/navigation_start.h"
#include "navigation/tick_hooks.h"
#include "navigation/task_progress_records.h"
#include "navigation/window_placement.h"
#include "settings/settings_records.h"
#include "simulator/condor_install.h"
#include "state/display_globals.h"
#include "state/map_background.h"
#include "support/program_state.h"
#include "support/versioned_files.h"
#include "tests/fixtures/captured_stdout.h"
#include "tests/fixtures/world_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// -999999 leaves the position unset, and the window is centred. A zero size gives a height of 720
// and a width of 912 or half the screen, whichever is larger: 1600 gives 912 at x 344, and 2560
// gives 1280. A position off the screen, 15000 or -20000, becomes 0, and a negative width asks for
// full screen.
TEST(window_placement_test, SizesAndPositions) {
  struct {
    int w, h, x, y, sw, sh;
    window_request expected;
  } cases[] = {
      {0, 0, -999999, -999999, 1600, 900, {false, 344, 90, 912, 720}},   // half the width is below 912
      {0, 0, -999999, -999999, 2560, 1440, {false, 640, 360, 1280, 720}},
      {1024, 768, -999999, -999999, 1920, 1080, {false, 448, 156, 1024, 768}}, // centred
      {1024, 768, 15000, 40, 1920, 1080, {false, 0, 40, 1024, 768}},
      {1024, 768, 100, -20000, 1920, 1080, {false, 100, 0, 1024, 768}},
      {2000, 1200, -999999, -999999, 1920, 1080, {false, 0, 0, 2000, 1200}}, // larger than the screen
      {-1, 500, 10, 10, 1920, 1080, {true, 0, 0, 0, 0}},
      {800, 0, 5, 6, 1920, 1080, {false, 5, 6, 800, 720}},
  };
  for (const auto& c : cases) {
    const window_request r = place_window(c.w, c.h, c.x, c.y, c.sw, c.sh);
    EXPECT_EQ(r.full_screen, c.expected.full_screen) << c.w << " x " << c.h;
    // A full-screen request carries no position or size to compare.
    if (r.full_screen) continue;
    EXPECT_EQ(r.x, c.expected.x) << c.w << " x " << c.h << " at " << c.x;
    EXPECT_EQ(r.y, c.expected.y) << c.w << " x " << c.h << " at " << c.y;
    EXPECT_EQ(r.width, c.expected.width);
    EXPECT_EQ(r.height, c.expected.height);
  }
}

TEST(status_screen_test, TextSizeAndColour) {
  EXPECT_EQ(status_text_points(464, 1000), 144);
  EXPECT_EQ(status_text_points(464, 0), 1) << "a window of width 0 still gets a 1-point text";
  EXPECT_EQ(status_text_points(0, 36), 72);
  // The pulse repeats every 100 steps. At 50, red falls from 0.5 to 0 and green reaches 0.75, and
  // at 100 it is back at its start.
  const rgb start = pulse_colour(0), top = pulse_colour(50), wrapped = pulse_colour(100);
  EXPECT_FLOAT_EQ(start.r, 0.5f);
  EXPECT_FLOAT_EQ(top.r, 0.0f);
  EXPECT_FLOAT_EQ(top.g, 0.75f);
  EXPECT_FLOAT_EQ(wrapped.b, start.b);
  EXPECT_EQ(error_line(101), "UDP could not be intialised");
  EXPECT_EQ(error_advice(101), "Please check UDP ports");
  EXPECT_EQ(error_line(102), "NMEA could not be intialised");
  EXPECT_EQ(error_advice(102), "Please check COM port");
}

TEST(navigation_start_test, WindowsOfTheTask) {
  // Going by the centres below, the terrain spans x 10000 to 50000 and y 2000 to 40000.
  const map_box terrain{50000.0f, 10000.0f, 2000.0f, 40000.0f};
  {
    const float x[] = {10000.0f, 15000.0f, 12000.0f}, y[] = {20000.0f, 23000.0f, 21000.0f};
    const task_windows w = compute_task_windows(x, y, 3, terrain);
    // Worked margins: a 5000 m span gets 2400 m, and a single point gets 1800 to 4200. A 100000 m
    // span gets 30000 m on both axes, 130000 by 70000, and no turnpoint gives 40000 plus 30%.
    EXPECT_FLOAT_EQ(w.turnpoints.xmax - w.turnpoints.xmin, 7400.0f); // 5 km + 2.4 km
    EXPECT_FLOAT_EQ(w.turnpoints.ymax - w.turnpoints.ymin, 5400.0f);
    EXPECT_FLOAT_EQ(w.xcen, 12500.0f);
    EXPECT_FLOAT_EQ(w.world.xmin, 2000.0f);
    EXPECT_FLOAT_EQ(w.world.ymax, 31000.0f);
  }
  {
    const float x[] = {0.0f, 100000.0f}, y[] = {0.0f, 40000.0f};
    const task_windows w = compute_task_windows(x, y, 2, terrain);
    EXPECT_FLOAT_EQ(w.turnpoints.xmax - w.turnpoints.xmin, 130000.0f);
    EXPECT_FLOAT_EQ(w.turnpoints.ymax - w.turnpoints.ymin, 70000.0f);
    EXPECT_FLOAT_EQ(w.world.xmin, -100000.0f);
    EXPECT_FLOAT_EQ(w.world.ymax, 140000.0f);
  }
  {
    const float x[] = {3000.0f}, y[] = {4000.0f};
    const task_windows w = compute_task_windows(x, y, 1, terrain);
    EXPECT_FLOAT_EQ(w.turnpoints.xmin, 1800.0f);
    EXPECT_FLOAT_EQ(w.turnpoints.xmax, 4200.0f);
    EXPECT_FLOAT_EQ(w.world.xmin, -5000.0f);
  }
  {
    // No turnpoint: the terrain window, never an inverted box.
    const task_windows w = compute_task_windows(nullptr, nullptr, 0, terrain);
    EXPECT_FLOAT_EQ(w.xcen, 30000.0f);
    EXPECT_FLOAT_EQ(w.ycen, 21000.0f);
    EXPECT_LT(w.world.xmin, w.world.xmax);
    EXPECT_LT(w.turnpoints.ymin, w.turnpoints.ymax);
    EXPECT_FLOAT_EQ(w.turnpoints.xmax - w.turnpoints.xmin, 40000.0f + 0.3f * 40000.0f);
  }
}

// The map image the navigation start asks for: the host path of the flight
// set-up, never the flight plan's Windows name; none when there is no file.
TEST(navigation_start_test, TheSimulatorMapIsLoadedFromItsHostPath) {
  // static, because a lambda without captures can only reach locals that are not on the stack. It
  // is cleared so each run starts empty.
  static std::vector<std::string> loads;
  loads.clear();
  set_load_map_hook([](const char* name) { loads.emplace_back(name); });
  reset_display_globals();
  reset_map_background();
  quenth01.mapfile = "C:\\Condor3\\Landscapes\\Demo\\Demo.bmp";
  ReliefShading = 0;
  MapFile = "/home/pilot/.wine/drive_c/Condor3/Landscapes/Demo/Demo.bmp";
  StartNav();
  // The load receives MapFile, the host path, and not the Windows path in quenth01.mapfile. With
  // MapFile empty, no load is asked for.
  EXPECT_EQ(loads, std::vector<std::string>{MapFile});
  MapFile.clear();
  StartNav();
  EXPECT_EQ(loads.size(), 1u) << "no map file, nothing to load";
  set_load_map_hook(nullptr);
}

TEST(flight_plan_wait_test, NewerPlanWinsAndVersionTwoOnEqualTimes) {
  world_options o = small_world();
  o.condor2 = o.condor3 = true;
  // A temporary world with pilot folders for both simulator versions, found by
  // check_condor_install under the world's prefix.
  temp_world world(o);
  ASSERT_TRUE(world.ok()) << world.error();
  world.use_prefix();
  inst00 = inst00_t{};
  ASSERT_GT(check_condor_install(""), 0);
  ASSERT_TRUE(inst00.qc2 && inst00.qc3);
  const fs::path p2 = pilot_dir(world.options(), 2) / "FlightPlan.fpl", p3 = pilot_dir(world.options(), 3) / "FlightPlan.fpl";
  const auto t = fs::last_write_time(p3);
  const long long t_secs = modified_date(p3.string());
  ASSERT_GT(t_secs, 0);
  // Both plans carry the same modification time. On that tie version 2 wins, and infile points
  // into its Pilots folder.
  fs::last_write_time(p2, t);
  // A plan written in exactly the start second still counts as new. Once t_start passes both
  // plans, 10 s later, fpl_ready returns 0.
  my_tsk2.t_start = t_secs; // written exactly at the start second: counts as new
  testkit::begin_stdout_capture();
  EXPECT_EQ(fpl_ready(), 1);
  EXPECT_EQ(condor_version, 2);
  EXPECT_NE(loca_c.infile.find("Condor\\Pilots"), std::string::npos) << loca_c.infile;

  // Version 3's plan, 5 s newer, now wins.
  fs::last_write_time(p3, t + std::chrono::seconds(5));
  EXPECT_EQ(fpl_ready(), 1);
  EXPECT_EQ(condor_version, 3);

  my_tsk2.t_start = t_secs + 10;
  EXPECT_EQ(fpl_ready(), 0);
  testkit::end_stdout_capture();

  // One version: the named file.
  inst00.qc2 = false;
  loca_c.infile = p3.string();
  my_tsk2.t_start = t_secs + 5;
  testkit::begin_stdout_capture();
  EXPECT_EQ(fpl_ready(), 1);
  testkit::end_stdout_capture();
}

} // namespace
