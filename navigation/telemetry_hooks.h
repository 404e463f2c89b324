#pragma once
// What the telemetry input hands on to other units, and the few records of
// other units it reads and writes.
//
// Hooks: each starts as a stand-in and the owning unit installs the real
// routine at start-up (tests install their own).
//
// Records: the glider's flap table, the task flags and the start-gate time
// belong to the glider model, the per-fix flight computer and the task
// progress; they are held here until those units define them, and then this
// part of the header goes.

#include <array>
#include <string>

// Start-up error codes of the telemetry steps.
inline constexpr int udp_error = 101;  // the UDP sockets could not be opened
inline constexpr int nmea_error = 102; // the serial port could not be opened

struct telemetry_hooks_t {
  // The per-fix flight computer: one chunk of serial text, NUL-terminated.
  void (*my_nmea)(const char* chunk);
  // The speed to fly after a datagram changed MacCready or ballast; hw is the
  // head wind along the track, m/s (the telemetry passes 0).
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

inline constexpr int max_flaps = 20; // flap settings per glider

struct flaps_0_t {
  int nflap = 0;   // flap settings of the glider, 0..20
  int nfl_act = 0; // active flap setting, 1..nflap; 0 before the telemetry names one
};
extern flaps_0_t flaps_0;

struct flaps_c_t {
  std::array<std::string, max_flaps + 1> cflap; // names 1..20, 10 characters each
};
extern flaps_c_t flaps_c;

struct my_task_t {
  bool qflap = false;       // the glider has flap data
  bool initialized = false; // the flight computer has had its first fix
};
extern my_task_t my_task;

struct lin000_t {
  float t_gate = 0.0f; // start-gate time, hours of the day; below 0.001: none known
};
extern lin000_t lin000;

// Name of the active flap setting for the side bar, at most 10 characters.
extern std::string flap_c;
