#pragma once
// Helpers of the telemetry tests: a run log and dialog record of the test's
// own, a pseudo-terminal standing in for the simulator's serial port, and
// free loopback ports.

#include "platform/dlg/script.h"
#include "platform/udp/udp_socket.h"
#include "support/log.h"
#include "support/program_state.h"
#include "tests/fixtures/scratch_folder.h"

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace telemetry_test {

// The run log and the boxes of one test.
class message_capture {
public:
  message_capture() {
    folder_.write("Logs/.keep", "");
    cmndta000.app_path = folder_.path() + "/";
    cmndta000.app_name = "Brelvin";
    log_message_f("CREATE " + folder_.at("Logs/Brelvin.log"));
    setenv("BRELVIN_DIALOG_SCRIPT", folder_.at("dialogs.txt").c_str(), 1);
  }
  ~message_capture() { unsetenv("BRELVIN_DIALOG_SCRIPT"); }
  message_capture(const message_capture&) = delete;
  message_capture& operator=(const message_capture&) = delete;

  std::string run_log() const { return testkit::ScratchFolder::read(folder_.at("Logs/Brelvin.log")); }
  std::vector<platform::dlg::RecordedBox> boxes() const {
    return platform::dlg::read_dialog_record(folder_.at("dialogs.txt"));
  }
  int logged(const std::string& what) const {
    const std::string log = run_log();
    int n = 0;
    for (auto p = log.find(what); p != std::string::npos; p = log.find(what, p + 1)) ++n;
    return n;
  }
  const testkit::ScratchFolder& folder() const { return folder_; }

private:
  testkit::ScratchFolder folder_;
};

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
