#include "platform/serial/serial_port.h"

#include "platform/fs/host_path.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace platform {

namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\0')) s.remove_suffix(1);
  return s;
}

// n of "COMn" (1..256), else 0.
int com_number(std::string_view name) {
  if (name.size() < 4 || name.size() > 6) return 0;
  for (int i = 0; i < 3; ++i)
    if ((name[i] | 0x20) != "com"[i]) return 0;
  int n = 0;
  for (char c : name.substr(3)) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n >= 1 && n <= 256 ? n : 0;
}

speed_t speed_code(int bits_per_second) {
  switch (bits_per_second) {
  case 9600: return B9600;
  case 19200: return B19200;
  case 38400: return B38400;
  case 57600: return B57600;
  case 115200: return B115200;
  default: return B4800;
  }
}

// A failure after the open closes the port again: nothing is left half set up.
SerialOpenResult failure(SerialStep step, std::string device, SerialPort& port) {
  const int error = errno;
  if (port.fd >= 0) ::close(port.fd);
  port.fd = -1;
  return {step, error, std::move(device)};
}

// Only what names a serial port is opened read-write: "COMn" (Wine's own
// mapping) or a terminal device; never a path through "..".
bool is_serial_device_name(std::string_view port_name, const std::string& device) {
  std::string_view name = trim(port_name);
  if (name.starts_with("\\\\.\\")) name.remove_prefix(4);
  if (com_number(name) != 0) return true;
  if (device.find("/../") != std::string::npos || device.ends_with("/..")) return false;
  if (device.starts_with("/dev/tty")) return true;
  for (std::string_view prefix : {"/dev/pts/", "/dev/serial/"})
    if (device.starts_with(prefix) && device.size() > prefix.size()) return true;
  return false;
}

} // namespace

std::string serial_device(std::string_view port_name, const std::string& prefix) {
  std::string_view name = trim(port_name);
  if (name.starts_with("\\\\.\\")) name.remove_prefix(4);
  const int n = com_number(name);
  if (n == 0) return std::string(name);
  const std::string link = prefix + "/dosdevices/com" + std::to_string(n);
  std::error_code ec;
  if (std::filesystem::exists(std::filesystem::symlink_status(link, ec))) return link;
  return "/dev/ttyS" + std::to_string(n - 1);
}

SerialOpenResult open_serial(std::string_view port_name, int bits_per_second, int interval_ms,
                             int total_ms, SerialPort& port) {
  std::string device = serial_device(port_name, wine_prefix());
  if (!is_serial_device_name(port_name, device)) {
    port.fd = -1;
    return {SerialStep::open, EACCES, std::move(device), true};
  }

  port.fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (port.fd < 0) return failure(SerialStep::open, device, port);
  ioctl(port.fd, TIOCEXCL); // not shared, like the port the simulator writes to

  termios tio{};
  if (tcgetattr(port.fd, &tio) != 0) return failure(SerialStep::read_settings, device, port);
  const speed_t speed = speed_code(bits_per_second);
  cfsetispeed(&tio, speed);
  cfsetospeed(&tio, speed);
  tio.c_cflag &= ~(CSIZE | PARENB | CSTOPB);
  tio.c_cflag |= CS8 | CREAD | CLOCAL;
  // Raw bytes: no line editing, echo, signals or translations; flow control
  // (IXON, IXOFF, CRTSCTS) stays as the device had it.
  tio.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | INPCK);
  tio.c_oflag &= ~OPOST;
  tio.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  if (tcsetattr(port.fd, TCSANOW, &tio) != 0) return failure(SerialStep::write_settings, device, port);

  const int flags = fcntl(port.fd, F_GETFL);
  if (flags < 0) return failure(SerialStep::read_timeouts, device, port);
  if (fcntl(port.fd, F_SETFL, flags | O_NONBLOCK) != 0) return failure(SerialStep::write_timeouts, device, port);
  port.interval_ms = std::max(interval_ms, 0);
  port.total_ms = std::max(total_ms, 0);
  return {SerialStep::none, 0, std::move(device)};
}

long read_serial(const SerialPort& port, char* buf, std::size_t cap, int* error) {
  using clock = std::chrono::steady_clock;
  auto fail = [&](int e) {
    if (error) *error = e;
    return -1L;
  };
  if (!port.is_open()) return fail(EBADF);
  const auto start = clock::now();
  std::size_t got = 0;
  while (got < cap) {
    const long spent =
        std::chrono::duration_cast<std::chrono::milliseconds>(clock::now() - start).count();
    long wait = std::max(0L, port.total_ms - spent);
    if (got > 0) {
      if (wait == 0) break;
      wait = std::min<long>(wait, port.interval_ms);
    }
    pollfd p{port.fd, POLLIN, 0};
    const int r = poll(&p, 1, static_cast<int>(wait));
    if (r < 0) {
      if (errno == EINTR) continue;
      return fail(errno);
    }
    if (r == 0) break; // silence: the read is complete
    if (p.revents & POLLIN) {
      const ssize_t n = ::read(port.fd, buf + got, cap - got);
      if (n > 0) {
        got += static_cast<std::size_t>(n);
        continue;
      }
      if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
      if (got > 0) break; // keep what came before the hang-up; the next read reports it
      return fail(n == 0 ? EIO : errno);
    }
    if (got > 0) break;
    return fail(EIO); // hang-up or error without data
  }
  return static_cast<long>(got);
}

void close_serial(SerialPort& port) {
  if (port.fd >= 0) {
    ioctl(port.fd, TIOCNXCL); // the next open of the device may come from anyone
    ::close(port.fd);
  }
  port.fd = -1;
}

} // namespace platform
