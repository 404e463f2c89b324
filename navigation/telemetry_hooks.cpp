/*
 * Sets up the telemetry hook table with the flight computer's my_nmea, the glider model's
 * update_fcalc, stand_in_set_error, which records the code and prints it, and
 * stand_in_display_manual, which only logs a line. reset_telemetry_hooks puts these four back and
 * clears the recorded code.
 */
#include "navigation/telemetry_hooks.h"

#include "navigation/flight_computer.h"
#include "simulator/speed_to_fly.h"
#include "support/log.h"

#include <cstdio>

namespace {

int g_error_status = 0;

void stand_in_set_error(int code) {
  g_error_status = code;
  std::printf("\n\n\nERROR : %d\n", code);
  std::fflush(stdout);
}

void stand_in_display_manual() { log_message_f("The user manual cannot be opened yet"); }

} // namespace

telemetry_hooks_t telemetry_hooks{my_nmea, update_fcalc, stand_in_set_error,
                                  stand_in_display_manual};

void reset_telemetry_hooks() {
  telemetry_hooks = {my_nmea, update_fcalc, stand_in_set_error, stand_in_display_manual};
  g_error_status = 0;
}

int stand_in_error_status() { return g_error_status; }

std::string flap_c;
