#pragma once
// The timer tick: the one periodic routine of the live map. Each tick walks
// the start-up stages (flight plan, flight set-up, simulator flying, serial
// port, UDP socket, first data), polls the telemetry, starts and watches the
// workers, refreshes the shadings, tests whether the simulator stopped, and
// redraws. In the analysis mode (NavAid 0) it only redraws. Main thread,
// inside the event loop.

// The routines of other units the tick calls; tests put their own in.
struct tick_steps_t {
  int (*fpl_ready)();
  void (*read_fpl_and_init)();
  int (*condor_running)();
  void (*init_2)();
  void (*init_3)();
  int (*read_NMEA)();
  int (*udp_read)(int& airspeed);
};
extern tick_steps_t tick_steps;
void reset_tick_steps();

inline constexpr float fpl_test_period_s = 2.0f;   // flight-plan test while waiting
inline constexpr float setup_delay_s = 6.0f;       // from finding the plan to the set-up
inline constexpr float condor_test_period_s = 2.0f;
inline constexpr float udp_step_delay_s = 2.0f;    // from the serial step to the UDP step
inline constexpr float serial_period_s = 0.4f;     // shortest time between two serial reads
inline constexpr int first_data_bytes = 20;        // a serial read above this is position data
inline constexpr long long error_exit_delay_s = 10;
inline constexpr long long sun_shading_period_s = 720;
inline constexpr long long cnb_fetch_pause_s = 9;  // after the last fetch ended

inline constexpr const char* MsgCndrStp = "Condor has stopped\nDo you want to exit ?";

void timer_callback();

// The tick's own state back to its start values (tests).
void reset_timer_tick();
