/*
 * Opens, reads and closes the serial port that brings NMEA sentences, and hands each read to the
 * telemetry hooks. init_2 builds the device path from the configured port and opens it through
 * init_nmea only when the flight plan allows a PDA; init_nmea first closes any open port. One
 * static buffer serves both log text and received data, so a read overwrites the last log line.
 */
#include "navigation/nmea_input.h"

#include "navigation/communication_records.h"
#include "navigation/telemetry_hooks.h"
#include "platform/serial/serial_port.h"
#include "simulator/flight_plan_records.h"
#include "support/log.h"
#include "support/program_state.h"
#include "support/text.h"

#include <cstdio>
#include <string>

namespace {

platform::SerialPort hComm;
char buffer[nmea_buffer_size];

constexpr std::size_t port_name_len = 8;
constexpr std::size_t device_path_len = 16;

const char* step_name(platform::SerialStep step) {
  switch (step) {
  case platform::SerialStep::read_settings: return "GetCommState";
  case platform::SerialStep::write_settings: return "SetCommState";
  case platform::SerialStep::read_timeouts: return "GetCommTimeouts";
  default: return "SetCommTimeouts";
  }
}

void log_and_echo() {
  log_message(buffer);
  std::printf("\n%s\n", escape_controls(buffer).c_str());
}

} // namespace

void init_2() {
  std::printf("Enter INIT_2\n");
  const std::string port = fit_field(communic_c.cmprt, port_name_len);
  // The port name is cut to 8 characters and the prefixed device path to 15.
  const std::string device = fit_field("\\\\.\\" + port, device_path_len - 1);
  // The path is built first, but nothing is opened or logged unless allowpda is set.
  if (!rd_fpl_6.allowpda) return;
  std::printf("%zu %s\n", port.size(), escape_controls(port).c_str());
  log_message_f("INIT NMEA " + port);
  // Any nonzero result logs the failure in the configured language and reports nmea_error.
  if (init_nmea(device.c_str()) == 0) return;
  log_message_f(cmndta001.qfr ? "impossible d'initialiser NMEA" : "NMEA could not be inialized");
  telemetry_hooks.set_error(nmea_error);
}

int init_nmea(const char* device_path) {
  const std::string path = device_path ? device_path : "";
  std::snprintf(buffer, sizeof buffer, "init_nmea %zu %s", path.size(), path.c_str());
  log_and_echo();
  close_nmea();
  const platform::SerialOpenResult r = platform::open_serial(
      path, nmea_bits_per_second, nmea_interval_timeout_ms, nmea_total_timeout_ms, hComm);
  // A failed open returns 1, a later failed step its step's number, success 0.
  if (r.failed == platform::SerialStep::open) {
    std::snprintf(buffer, sizeof buffer, "CreateFileA %s %d", keep_slashes(r.device).c_str(), r.error);
    log_and_echo();
    return 1;
  }
  if (r.failed != platform::SerialStep::none) {
    std::printf("%s failed with error %d.\n", step_name(r.failed), r.error);
    return static_cast<int>(r.failed); // the port is closed again
  }
  std::printf("CreateFileA %s OK\n", escape_controls(r.device).c_str());
  std::printf("CreateFileA %s OK %d\n", escape_controls(r.device).c_str(), hComm.fd);
  std::fflush(stdout);
  return 0;
}

int read_NMEA() {
  if (!hComm.is_open()) return -1;
  // One byte is kept back for the terminator written below.
  const long n = platform::read_serial(hComm, buffer, nmea_buffer_size - 1);
  // A read error counts as no data; -1 is kept for a closed port.
  if (n < 0) return 0;
  buffer[n] = '\0';
  std::printf("before my_nmea_\n");
  telemetry_hooks.my_nmea(buffer);
  std::printf("after  my_nmea_\n");
  return static_cast<int>(n);
}

int nmea_port_fd() { return hComm.fd; }

void close_nmea() { platform::close_serial(hComm); }
