#pragma once
// Helpers of the flight-computer tests: the serial chunk of one fix, the
// small fixture world whose projection turns landscape metres into it, and
// the flight computer, the task and the display values back at the start of
// a run.

#include "navigation/flight_computer.h"
#include "navigation/task_progress.h"
#include "navigation/task_progress_records.h"
#include "navigation/udp_telemetry.h"
#include "settings/settings_records.h"
#include "simulator/flight_plan_records.h"
#include "simulator/record_resets.h"
#include "state/flight_display.h"
#include "state/map_view.h"
#include "state/startup_state.h"
#include "terrain/utm.h"
#include "tests/fixtures/world_fixture.h"
#include "tools/mkworld/demo_places.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace flight_test {

// "DDMM.mmm,N" / "DDDMM.mmm,E" of an angle in degrees.
inline std::string minutes(double v, int degree_digits, char pos, char neg) {
  const long th = std::lround(std::fabs(v) * 60000.0);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%0*ld%02ld.%03ld,%c", degree_digits, th / 60000, th % 60000 / 1000, th % 1000,
                v < 0 ? neg : pos);
  return buf;
}

inline std::string hhmmss(long t) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02ld%02ld%02ld", t / 3600 % 100, t / 60 % 60, t % 60);
  return buf;
}

inline std::string gprmc(long t, double lat, double lon) {
  return "$GPRMC," + hhmmss(t) + ".00,A," + minutes(lat, 2, 'N', 'S') + "," + minutes(lon, 3, 'E', 'W') +
         ",60.0,90.0,210624,,,A*00\r\n";
}

inline std::string lxwp0(double z) {
  char buf[80];
  std::snprintf(buf, sizeof buf, "$LXWP0,Y,120.0,%.1f,-1.00,,,,,,90,270,15.0*00\r\n", z);
  return buf;
}

// The small fixture world with the projection of its landscape set up; the
// caller deletes it. A failure to project is reported here.
inline temp_world* projected_small_world() {
  auto* world = new temp_world(small_world());
  float w = 0.0f, h = 0.0f;
  EXPECT_EQ(utm_init((landscape_dir(world->options(), 3) / "Demo.trn").string(), w, h), 1);
  return world;
}

// The serial chunk of a fix at time t (s of the day), landscape (x, y) of the
// world's landscape, altitude z.
inline std::string fix_chunk(const temp_world& world, long t, double x, double y, double z) {
  double lat = 0, lon = 0;
  demo_latlon(world.options().landscape, x, y, lat, lon);
  return gprmc(t, lat, lon) + lxwp0(z);
}

// A fresh run: no fix yet, empty trajectory, the task not started.
inline void fresh_run() {
  reset_flight_computer();
  reset_flight_display();
  reset_startup_state();
  PresetView = 2;
  zoomf = 1.0f;
  LockView = 1;
  loca02.ntot = 0;
  my_task.condor_started = my_task.task_started = my_task.task_finished = false;
  my_task.tptim.fill(0.0f);
  my_task.aatx.fill(0.0f);
  my_task.aaty.fill(0.0f);
  my_task.qcyclewx = false;
  my_task.qdetasnear = true;
  lin000 = {};
  udpdata = {};
  task_progress = {};
}

// A fresh run for the task logic: the plan's records cleared, the start armed
// without arming by key, no start altitude, no wind, no finish minimum, a
// racing task.
inline void fresh_task_run() {
  init_read_fpl();
  init_wp();
  fresh_run();
  quenth00.start_armed = true;
  quenth00.qarmstart = quenth00.qignstartalt = quenth00.qwind = false;
  rd_fpl_4.finishminalt = rd_fpl_4.fimialt_eff = 0.0f;
  rd_fpl_6.qaat = false;
}

} // namespace flight_test
