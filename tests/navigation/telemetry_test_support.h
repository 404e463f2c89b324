#pragma once
// Helpers of the telemetry tests: a run log and dialog record of the test's
// own, a pseudo-terminal standing in for the simulator's serial port, and
// free loopback ports.

#include "platform/dlg/script.h"
#include "platform/udp/udp_socket.h"
#include "tests/fixtures/message_capture.h"
#include "support/program_state.h"
#include "tests/fixtures/scratch_folder.h"

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace telemetry_test {

using message_capture = ::message_capture;

// A pseudo-terminal: the test writes to the master, the program reads the
// slave as its serial port.
class pseudo_terminal {
public:
  pseudo_terminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0) slave_ = ptsname(master_);
  }
  ~pseudo_terminal() { close_master(); }
  pseudo_terminal(const pseudo_terminal&) = delete;
  pseudo_terminal& operator=(const pseudo_terminal&) = delete;

  bool ok() const { return master_ >= 0 && !slave_.empty(); }
  const std::string& slave() const { return slave_; }
  bool write(const std::string& bytes) const {
    return ::write(master_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  }
  void close_master() {
    if (master_ >= 0) ::close(master_);
    master_ = -1;
  }

private:
  int master_ = -1;
  std::string slave_;
};

// A loopback port that was free a moment ago.
inline int free_udp_port() {
  platform::UdpSocket s;
  if (!platform::udp_open(s) || !platform::udp_bind(s, 0, platform::loopback_ipv4)) return 0;
  const int port = platform::udp_local_port(s);
  platform::udp_close(s);
  return port;
}

// Restores an environment variable at the end of a test.
class env_guard {
public:
  explicit env_guard(const char* name) : name_(name) {
    if (const char* v = std::getenv(name)) old_ = v, had_ = true;
  }
  ~env_guard() {
    if (had_) setenv(name_, old_.c_str(), 1);
    else unsetenv(name_);
  }
  env_guard(const env_guard&) = delete;
  env_guard& operator=(const env_guard&) = delete;

private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

} // namespace telemetry_test
