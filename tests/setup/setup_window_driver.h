#pragma once
// Driving the real settings program on the test display as a user would,
// with xdotool: its window is found through the process this one started,
// never by name, so other windows on the display do not matter.

#include "tests/fixtures/wait_until.h"

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace setup_driver {

namespace fs = std::filesystem;

// A command's output, or empty.
inline std::string output_of(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  return out;
}

// The process id of this process's child running Brelvin_Setup; 0 when none.
inline int setup_child() {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator("/proc", ec)) {
    const std::string pid = e.path().filename().string();
    if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(e.path() / "stat");
    std::string line;
    std::getline(stat, line); // pid (name) state ppid ...
    const std::size_t open = line.find('('), close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) continue;
    std::istringstream rest(line.substr(close + 1));
    char state = 0;
    int ppid = 0;
    if (rest >> state >> ppid && ppid == getpid() && line.substr(open + 1, close - open - 1) == "Brelvin_Setup")
      return std::stoi(pid);
  }
  return 0;
}

// The settings program's window as the user finds it: its id and height.
// Empty when found, else what the test saw. A program that shows no window
// is ended, so that the exchange waiting for it returns and its result (the
// program's exit status) is reported instead of the test hanging; the
// program's own output goes to this test's.
inline std::string find_form(std::string& id, int& height) {
  int pid = 0;
  const std::string cap = std::to_string(testkit::wait_cap.count()) + " s";
  testkit::wait_until([&] { return (pid = setup_child()) != 0; }, std::chrono::milliseconds(100));
  if (pid == 0) return "no form window: Brelvin_Setup was not seen running in " + cap;
  const std::string found = output_of("timeout " + std::to_string(testkit::wait_cap.count()) +
                                      " xdotool search --sync --onlyvisible --pid " + std::to_string(pid) + " 2>&1");
  std::istringstream words(found);
  id.clear();
  for (std::string w; id.empty() && words >> w;)
    if (w.find_first_not_of("0123456789") == std::string::npos) id = w;
  if (id.empty()) {
    const bool running = setup_child() == pid;
    if (running) kill(pid, SIGTERM);
    return "no form window: Brelvin_Setup (pid " + std::to_string(pid) + ") showed none in " + cap + " and " +
           (running ? "was ended by the test" : "has ended") + "; xdotool said: " + found;
  }
  std::istringstream shell(output_of("xdotool getwindowgeometry --shell " + id + " 2>&1"));
  for (std::string line; std::getline(shell, line);)
    if (line.rfind("HEIGHT=", 0) == 0) height = std::stoi(line.substr(7));
  return height > 0 ? "" : "no height for the form window " + id;
}

// A click at a point of the form given as the form file places things:
// pixels from its left and bottom edges.
inline void click(const std::string& id, int height, int x, int y) {
  const std::string at = std::to_string(x) + " " + std::to_string(height - y);
  std::system(("xdotool mousemove --window " + id + " " + at + " && sleep 0.3 && xdotool mousedown 1 && "
               "sleep 0.1 && xdotool mouseup 1 && sleep 0.3")
                  .c_str());
}

// What the user does in a Parameters run: the ground clearance set to 200 m,
// "Save as default settings" pressed first when asked, then OK. "done", or
// what kept it from being done.
inline std::string ground_clearance_200_then_ok(bool save_as_default_first = false) {
  std::string id;
  int height = 0;
  if (const std::string missing = find_form(id, height); !missing.empty()) return missing;
  click(id, height, 430, 681); // the ground clearance box (Pos 420,674)
  std::system("for i in 1 2 3 4 5 6 7 8; do xdotool key Delete BackSpace; done; xdotool type --delay 50 200");
  if (save_as_default_first) click(id, height, 370, 20); // Save as default settings (Pos 260,12, 220 wide)
  click(id, height, 70, 20); // OK (Pos 20,12)
  return "done";
}

} // namespace setup_driver
