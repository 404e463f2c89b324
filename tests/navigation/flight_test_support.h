#pragma once
// Helpers of the flight-computer tests: the serial chunk of one fix, and the
// flight computer and its display values back at the start of a run.

#include "navigation/flight_computer.h"
#include "navigation/task_progress.h"
#include "navigation/task_progress_records.h"
#include "navigation/udp_telemetry.h"
#include "state/flight_display.h"
#include "state/map_view.h"
#include "state/startup_state.h"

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

} // namespace flight_test
