#pragma once
// A serial port by its Windows name ("COM7"), as the simulator under Wine
// sees it. The port is opened raw (no line editing, echo or character
// translation: bytes arrive as the device sends them, as on a Windows port)
// with the given speed and 8 data bits, no parity, one stop bit. Reads are
// bounded by two time-outs kept with the port and waited for with poll.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

struct SerialPort {
  int fd = -1;              // -1: not open
  int interval_ms = 0;      // longest silence between two bytes of one read, ms
  int total_ms = 0;         // longest wait of one read, ms
  bool is_open() const { return fd >= 0; }
};

// The steps of opening a port, in order; a failure names its step.
enum class SerialStep : int {
  none = 0,             // port open and configured
  open = 1,             // opening the device
  read_settings = 2,    // reading the line settings
  write_settings = 3,   // writing the line settings
  read_timeouts = 4,    // reading the descriptor's mode for the time-outs
  write_timeouts = 5,   // switching the descriptor to non-blocking reads
};

struct SerialOpenResult {
  SerialStep failed = SerialStep::none;
  int error = 0;       // the system's error number of the failing step
  std::string device;  // the host device tried
  bool refused = false; // not a serial port's name: never opened
};

// Host device of a port name. "COMn" (any case, n 1..256, optionally after
// "\\.\") is the prefix's dosdevices/comn link when it exists (Wine's own
// mapping), else /dev/ttyS(n-1). Any other name is taken as a host path.
std::string serial_device(std::string_view port_name, const std::string& prefix);

// Opens port_name (resolved with serial_device against the Wine prefix) for
// reading and writing; only "COMn" and the terminal devices /dev/tty*,
// /dev/pts/* and /dev/serial/* are opened, any other name is refused (step
// open, refused set). Sets the speed (bits per second; 4800, 9600, 19200,
// 38400, 57600 or 115200), 8N1 and raw mode, keeps flow control as the
// device had it, and stores the read time-outs. A failure after the open
// closes the port again.
SerialOpenResult open_serial(std::string_view port_name, int bits_per_second, int interval_ms,
                             int total_ms, SerialPort& port);

// Reads at most cap bytes: waits up to total_ms for the first byte, then
// returns once interval_ms pass without a byte, total_ms have passed or cap
// bytes came. Returns the count (0 when nothing came in time) or -1 when the
// read failed (error in *error: the device hung up or reported an error).
long read_serial(const SerialPort& port, char* buf, std::size_t cap, int* error = nullptr);

void close_serial(SerialPort& port);

} // namespace platform
