#pragma once
// Shared by the window kit's display tests: a window on the test display
// and a way to run the loop for a while.

#include "platform/wkit/window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

namespace wkit_test {

namespace wkit = platform::wkit;

inline bool have_display(std::string* why) {
  std::string error;
  if (wkit::init(&error)) return true;
  *why = "no display for the window kit: " + error;
  return false;
}

// Runs the loop until done() holds (checked every 10 ms) or the time is up;
// true when done() held. The kit's timer is used for the checks.
inline bool run_until(const std::function<bool()>& done, int timeout_ms = 3000) {
  const auto start = std::chrono::steady_clock::now();
  bool ok = false;
  std::string error;
  wkit::start_timer(10, [&] {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start).count();
    if (done()) ok = true;
    if (ok || ms > timeout_ms) wkit::break_main_loop();
  }, &error);
  wkit::main_loop();
  wkit::stop_timer();
  return ok;
}

inline void run_for(int ms) {
  run_until([] { return false; }, ms);
}

class WindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string why;
    if (!have_display(&why)) GTEST_SKIP() << why;
  }
  void TearDown() override { wkit::shutdown(); }

  int open(int width = 400, int height = 300, wkit::WindowStyle style = {}) {
    std::string error;
    const int id = wkit::create_window("kit test", 50, 60, width, height, style, &error);
    EXPECT_NE(id, 0) << error;
    return id;
  }
};

} // namespace wkit_test
