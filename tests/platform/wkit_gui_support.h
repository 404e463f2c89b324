#pragma once
// Shared by the window kit's display tests: a window on the test display
// and a way to run the loop for a while.

#include "platform/wkit/window.h"
#include "tests/fixtures/wait_until.h"
#include "tests/fixtures/window_kit_start.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

namespace wkit_test {

namespace wkit = platform::wkit;

// Runs the loop until done() holds (checked every 10 ms); true when it did.
// The cap only ends a test whose event never comes. The kit's timer is used
// for the checks.
inline bool run_until(const std::function<bool()>& done,
                      std::chrono::milliseconds cap = std::chrono::milliseconds(testkit::wait_cap)) {
  const auto give_up = std::chrono::steady_clock::now() + cap;
  bool ok = false;
  std::string error;
  wkit::start_timer(10, [&] {
    if (done()) ok = true;
    if (ok || std::chrono::steady_clock::now() > give_up) wkit::break_main_loop();
  }, &error);
  wkit::main_loop();
  wkit::stop_timer();
  return ok;
}

// Runs the loop for about ms, for what comes by itself (a first frame).
inline void run_for(int ms) {
  run_until([] { return false; }, std::chrono::milliseconds(ms));
}

class WindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    START_WINDOW_KIT_OR_SKIP();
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
