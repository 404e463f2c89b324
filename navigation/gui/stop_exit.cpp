/*
 * Ends the live map. check_stop only raises WeAreClosing and Closing after the user answers OK.
 * Do_Exit tears down in order: key hook and UDP, then the timer and the window, then it leaves the
 * main loop, waits a bounded time for the workers, and closes the statistics and logs. Last, _Exit
 * ends the process without running atexit handlers or static destructors.
 */
#include "navigation/gui/stop_exit.h"

#include "navigation/gui/display_start.h"
#include "navigation/tick_hooks.h"
#include "navigation/udp_telemetry.h"
#include "platform/dlg/dlg.h"
#include "platform/wkit/window.h"
#include "state/display_globals.h"
#include "state/reach_statistics.h"
#include "state/startup_state.h"
#include "support/log.h"

#include <cstdio>
#include <cstdlib>

namespace dlg = platform::dlg;

void check_stop() {
  const char* text = LangFR != 0 ? "Voulez-vous vraiment arr\xEAter ?" : "Do you really want to stop ?";
  const dlg::Reply reply = dlg::message_box(AppName, text, dlg::Buttons::okcancel, dlg::Icon::question, 1);
  if (reply.by_default) log_message_f("{I}" + std::string(AppName) + ": " + reply.note);
  // Button 1 is OK; any other reply leaves both flags untouched.
  if (reply.button != 1) return;
  std::printf("Stop requested\n");
  std::fflush(stdout);
  WeAreClosing = 1;
  Closing = 1;
}

void cleanup_kbd_udp() {
  if (KbdHookEnabled != 0) {
    log_message_f("Release Hook");
    long error = 0;
    // A failed release is only logged; the flag is still cleared, so the release is not tried
    // again.
    if (!tick_hooks.stop_kbd_hook(error)) {
      char line[64];
      std::snprintf(line, sizeof line, "Error: %ld", error);
      log_message_f(line);
    }
    KbdHookEnabled = 0;
  }
  log_message_f("Close UDP");
  udp_close();
}

void Do_Exit(int status) {
  log_message_f("\nCleanup started");
  cleanup_kbd_udp();
  std::printf("Close window\n");
  platform::wkit::stop_timer();
  if (ThisWin != 0) platform::wkit::destroy_window(ThisWin);
  ThisWin = 0;
  log_message_f("Exit main loop");
  platform::wkit::break_main_loop();
  tick_hooks.stop_workers(worker_stop_timeout_ms);
  close_reach_statistics();
  log_message_f("Exiting");
  log_finish();
  std::fflush(stdout);
  std::fflush(stderr);
  // _Exit does not flush stdio buffers, which is why both streams are flushed just before it.
  std::_Exit(status);
}
