/*
 * Runs the live map's periodic work. timer_callback stamps CurrentTime (epoch seconds) and s.ttt
 * (elapsed seconds), then advance walks the start-up stages in a fixed order: flight plan found,
 * set-up after a delay, simulator flying, serial step, UDP step after a delay, first position
 * data. Each stage is gated by its own flags and times in the file-level tick_state s and returns
 * early, usually with a wait message, until it passes. flying then polls the workers and the
 * periodic jobs. end_of_tick uses ReDraw, the ending and ErrorStatus to decide between skipping,
 * redrawing and exiting. External routines go through tick_steps so that tests can swap them.
 */
#include "navigation/gui/timer_tick.h"

#include "navigation/display_trajectory.h"
#include "navigation/flight_plan_wait.h"
#include "navigation/flight_setup.h"
#include "navigation/gui/display_start.h"
#include "navigation/gui/stop_exit.h"
#include "navigation/map_view.h"
#include "navigation/navigation_start.h"
#include "navigation/nmea_input.h"
#include "navigation/tick_hooks.h"
#include "navigation/udp_settings.h"
#include "navigation/udp_telemetry.h"
#include "platform/clock/clock.h"
#include "platform/dlg/dlg.h"
#include "platform/wkit/window.h"
#include "simulator/condor_state.h"
#include "simulator/weather_zones.h"
#include "state/airspace_store.h"
#include "state/display_globals.h"
#include "state/display_hooks.h"
#include "state/flight_display.h"
#include "state/flight_hooks.h"
#include "state/map_background.h"
#include "state/map_pointer.h"
#include "state/map_view.h"
#include "state/reach_display.h"
#include "state/startup_state.h"
#include "state/task_tables.h"
#include "support/elapsed.h"
#include "support/fatal.h"
#include "support/log.h"

#include <cstdio>

namespace {

// Starting the poll times this far back makes the first comparison against each period pass at
// once.
constexpr float start_time = -1000.0f; // "long ago" for the periodic tests
// A UDP read of more than this many bytes sets GotUDP in flying.
constexpr int redraw_datagram_bytes = 10;

constexpr tick_steps_t real_steps{fpl_ready, read_fpl_and_init, condor_running, init_2, init_3, read_NMEA, udp_read};

struct tick_state {
  float ttt = 0.0f;
  float t_fpl = start_time, t_run = start_time, t_nmea = start_time;
  float ttt_00 = 0.0f;
  int init0 = 0, init1 = 0, init2 = 0, init3 = 0;
  int UDP_Received = 0;
};
tick_state s;

// How the tick ends.
enum class ending { normal, redraw };

// Every call sets message slot 4 and forces a redraw; only the stdout copy is deduplicated.
ending wait_text(const char* format, int seconds) {
  char text[screen_text_size];
  std::snprintf(text, sizeof text, format, seconds);
  // Standard output keeps each stage's wait, once.
  static const char* last_format = nullptr;
  if (format != last_format) {
    std::printf("%s\n", text);
    std::fflush(stdout);
    last_format = format;
  }
  set_message(4, text);
  ReDraw = 1;
  return ending::redraw;
}

int whole(float seconds) { return static_cast<int>(seconds); }

void restart_key_listener() {
  // KbdAutoRst is the restart period in seconds, and 0 turns restarts off. With KbdAutoRst 60 and
  // KbdTime 1000, the hook restarts on the first tick after CurrentTime reaches 1061.
  if (KbdAutoRst == 0 || KbdAutoRst + KbdTime >= CurrentTime) return;
  tick_hooks.StartKbdHook();
  KbdTime = CurrentTime;
  set_message(0, "Keyboard hook restarted");
}

void lazy_airspace_load() {
  // Airspace is loaded once (AS_Loaded), and only when it is shown or checked. Computing is set
  // for the duration of the load.
  if ((ShoAS == 0 && AS_Chk == 0) || AS_Loaded != 0) return;
  Computing = 1;
  tick_hooks.load_airspace();
  Computing = 0;
  if (ThisWin != 0) platform::wkit::set_cursor(ThisWin, platform::wkit::cursor_arrow);
}

void flight_setup() {
  tick_steps.read_fpl_and_init();
  get_wz(WZCount, WZPointCount, WZpp, WZ_Vx, WZ_Vy, BorderWidth, CondorStartTime);
  FPLInfoBox = 1;
  FPLViewTime = elapsed_ms();
  // GotFPL 2 marks the set-up as done; advance treats 1 as found but not yet set up.
  GotFPL = 2;
  Initialized = 1;
  Computed = 1;
  StartNav();
  set_ortho(); // the new flight's view, before the airspace load draws its progress frames
  lazy_airspace_load();
  post_redisplay();
}

void refresh_shading(const char* message, long long& last) {
  set_message(0, message);
  ShadingDone = 0;
  Computing = 1;
  RecomputeShading = 1;
  tick_hooks.load_relief();
  Computing = 0;
  // last is taken by reference, so the same routine stamps SunShadingTime or WindShadingTime.
  last = CurrentTime;
  post_redisplay();
}

// Position output is off: the map shows the take-off as a still glider,
// and the views centre on it.
void still_glider() {
  still_glider_at_takeoff();
  tick_hooks.update_baro_data(ntrj - 1);
}

void request_exit() {
  WeAreClosing = 1;
  Closing = 1;
  Do_Exit(0);
}

void simulator_stopped_test() {
  // A StopWait below -1 turns this test off. TimeCondorStopped is stamped the first time the
  // simulator is seen stopped. With StopWait 5, the exit or the question comes on the first tick
  // at least 5 s later.
  if (Initialized == 0 || CondorStarted == 0 || WeAreClosing != 0 || StopWait < -1) return;
  if (tick_steps.condor_running() != condor_stopped) return;
  if (TimeCondorStopped == 0) TimeCondorStopped = CurrentTime;
  if (CurrentTime - TimeCondorStopped < StopWait) return;
  // Do_Exit never returns, so without ConfirmStop the question below is never reached.
  if (ConfirmStop == 0) request_exit();
  const platform::dlg::Reply reply = platform::dlg::message_box(
      AppName, MsgCndrStp, platform::dlg::Buttons::okcancel, platform::dlg::Icon::question, 1);
  if (reply.button == 1) request_exit();
  // After a Cancel, the question is not asked again until position data sets CondorStarted once
  // more.
  CondorStarted = 0;
}

// Steps 15 on: data flows.
ending flying(int c) {
  GotUDP = s.UDP_Received > redraw_datagram_bytes ? 1 : 0;
  lazy_airspace_load();
  // Sun shading is redone every 720 s. Wind shading is redone every AutoUpdateWindShading seconds,
  // and only in wind mode.
  if (ReliefShading == 3 && SunShadingTime + sun_shading_period_s < CurrentTime)
    refresh_shading("Map=Sun", SunShadingTime);
  if (ReliefShading == 2 && AutoUpdateWindShading != 0 && AutoUpdateWindShading + WindShadingTime < CurrentTime)
    refresh_shading("Map=Wind", WindShadingTime);
  tick_hooks.merge_cnb_list();
  // A new fetch of the pilot list starts only when the previous fetch thread is done and 9 s have
  // passed since CnbTime.
  if (Cunimb != 0 && CnbTime + cnb_fetch_pause_s < CurrentTime && ThreadCNBDone != 0)
    tick_hooks.start_cnb_worker();

  // Position data with an idle reach worker starts a new computation; otherwise TWait counts the
  // seconds since the last stage mark.
  if (c > first_data_bytes && ThreadDone != 0) {
    CondorStarted = 1;
    tick_hooks.start_reach_worker(c, s.ttt); // it takes the position snapshot itself
  } else {
    TWait = whole(s.ttt - s.ttt_00);
  }

  tick_hooks.watch_reach_worker(s.ttt);
  if (tick_hooks.publish_reach()) ReDraw = 1; // the side bar's arrivals come with it

  simulator_stopped_test();

  // Once the trajectory has three points, the preset view saved in PresetViewOld is restored. This
  // happens only once per run.
  if (s.init3 == 0 && ntrj >= 3) {
    s.init3 = 1;
    PresetView = PresetViewOld;
    PresetViewOld = -1;
    return ending::redraw;
  }
  return ending::normal;
}

// Steps 4 to 15; returns how the tick ends.
ending advance() {
  // The plan is polled every 2 s. With an error and no plan, control falls through to the error
  // return at 572.
  if (WaitForFPL != 0 && GotFPL == 0) {
    if (s.ttt > s.t_fpl + fpl_test_period_s) {
      GotFPL = tick_steps.fpl_ready();
      s.t_fpl = s.ttt;
      TWait = whole(s.ttt);
    }
    if (GotFPL == 0 && ErrorStatus == 0) return wait_text("Waiting for Condor start: %d", TWait);
  }
  if (ErrorStatus != 0) return ending::normal;
  if (GotFPL == 0) return wait_text("Waiting for Condor start: %d", TWait);

  // The set-up waits 6 s from the poll that found the plan: a plan found at ttt 10 is set up on
  // the first tick after ttt 16.
  if (GotFPL == 1 && s.ttt > s.t_fpl + setup_delay_s) flight_setup();

  if (CondorReady == 0) {
    if (s.ttt > s.t_run + condor_test_period_s) {
      s.t_run = s.ttt;
      TWait = whole(s.ttt);
      CondorReady = tick_steps.condor_running() == condor_flying ? 1 : 0;
    }
    if (CondorReady == 0) return wait_text("Waiting for Condor ready: %d", TWait);
  }
  // The serial step needs the flight set-up (it tells whether position
  // output is allowed): a simulator already flying waits for it.
  if (GotFPL != 2) {
    ReDraw = 1;
    return ending::redraw;
  }

  // init_2 runs once and marks ttt_00, so that init_3 follows only after udp_step_delay_s more
  // seconds.
  if (s.init0 == 0) {
    tick_steps.init_2();
    TWait = 0;
    s.init0 = 1;
    GotFPL = 2;
    s.ttt_00 = s.ttt;
  }
  if (s.init1 == 0) {
    if (s.ttt <= s.ttt_00 + udp_step_delay_s) {
      TWait = whole(s.ttt - s.ttt_00);
      return ending::redraw;
    }
    tick_steps.init_3();
    s.init1 = 1;
    s.ttt_00 = s.ttt;
  }

  int c = 0;
  int airspeed = 0;
  if (ErrorStatus != 0) {
    if (PDA != 0 && Initialized != 0) ReDraw = 0;
  } else {
    // With a forward port, UDP is read on every tick. Without one, it is read alongside the serial
    // read, at most every 0.4 s.
    if (IsUDP != 0 && IsFwdPort != 0) s.UDP_Received = tick_steps.udp_read(airspeed);
    if (PDA != 0) {
      if (s.ttt > s.t_nmea + serial_period_s) {
        if (IsUDP != 0 && IsFwdPort == 0) s.UDP_Received = tick_steps.udp_read(airspeed);
        c = tick_steps.read_NMEA();
        s.t_nmea = s.ttt;
      } else if (Initialized != 0) {
        ReDraw = 0;
      }
    }
  }
  // With position output off, the still glider stands in and c is set to 100, above
  // first_data_bytes, so the first-data and flying stages go ahead.
  if (PDA == 0) {
    still_glider();
    c = 100;
  }
  // The first data clears the wait and temporary messages and ends this tick with a redraw, so
  // flying starts on the next tick.
  if (c > first_data_bytes && s.init2 == 0) {
    s.init2 = 1;
    s.ttt_00 = s.ttt;
    GotNMEA = 1;
    ReDraw = 1;
    WaitTime = 0;
    WaitMsg[0] = '\0';
    MsgTime = 0;
    TmpMsg[0] = '\0';
    return ending::redraw;
  }
  if (GotNMEA == 0) {
    TWait = whole(s.ttt - s.ttt_00);
    return wait_text("Waiting for NMEA data: %d", TWait);
  }
  return flying(c);
}

void end_of_tick(ending e) {
  // In an error state every tick redraws, and after 10 s of error the program closes with the
  // fatal status.
  if (ErrorStatus != 0) {
    ReDraw = 1;
    if (ErrorTime + error_exit_delay_s < CurrentTime) WeAreClosing = 1;
  }
  // A tick ends with no redraw only when nothing asked for one and there is no error.
  if (ReDraw == 0 && e != ending::redraw && ErrorStatus == 0) return;
  if (WeAreClosing != 0) {
    std::printf("Exit requested by user\n");
    std::fflush(stdout);
    Do_Exit(ErrorStatus != 0 ? fatal_status() : 0);
  }
  if (Initialized != 0) set_ortho();
  post_redisplay();
  ReDraw = 0;
}

} // namespace

// Starts with the real routines; reset_tick_steps puts them back after a test swapped them.
tick_steps_t tick_steps = real_steps;
void reset_tick_steps() { tick_steps = real_steps; }

void reset_timer_tick() { s = tick_state{}; }

void timer_callback() {
  CurrentTime = platform::epoch_seconds();
  s.ttt = elapsed_time();
  // The analysis mode shows an opened flight: no flight set-up, telemetry
  // or worker may overwrite it, so its tick only redraws.
  if (NavAid == 0) {
    end_of_tick(ending::redraw);
    return;
  }
  restart_key_listener();
  end_of_tick(advance());
}
