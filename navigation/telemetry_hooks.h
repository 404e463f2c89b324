#pragma once
// What the telemetry input hands on to other units, and the few records of
// other units it reads and writes.
//
// Hooks: each starts as a stand-in and the owning unit installs the real
// routine at start-up (tests install their own).
//
// Records: the flap table, the start gate and the task flags come from their
// owners' headers.

#include "navigation/task_progress_records.h"
#include "simulator/flap_data.h"

#include <array>
#include <string>

// Start-up error codes of the telemetry steps.
inline constexpr int udp_error = 101;  // the UDP sockets could not be opened
inline constexpr int nmea_error = 102; // the serial port could not be opened

struct telemetry_hooks_t {
  // The per-fix flight computer (navigation/flight_computer.h): one chunk of
  // serial text, NUL-terminated.
  void (*my_nmea)(const char* chunk);
  // The speed to fly after a datagram changed MacCready or ballast; hw is the
  // head wind along the track, m/s (the telemetry passes 0). The glider
  // model's update_fcalc from the start.
  void (*update_fcalc)(float hw);
  // Records a start-up error (udp_error, nmea_error) for the status screen,
  // which ends the run a few seconds later.
  void (*set_error)(int code);
  // Opens the user manual and returns at once.
  void (*display_manual)();
};
extern telemetry_hooks_t telemetry_hooks;

// Puts every hook back to its stand-in.
void reset_telemetry_hooks();

// The code the stand-in set_error recorded last; 0 when none.
int stand_in_error_status();

// ----- records held here until their owners define them ---------------------

inline constexpr int max_flaps = maxflap; // flap settings per glider

// Name of the active flap setting for the side bar, at most 10 characters.
extern std::string flap_c;
