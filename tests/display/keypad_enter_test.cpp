// Keypad Enter as the global key listener hands it over: a command bound to
// it fires while the simulator's chat is closed, and while the chat is open
// the key only ends the chat (it sends the message there), like Enter.
// Enter itself always belongs to the chat: it sends the message, or opens the
// chat when it is the simulator's chat key.

#include "display/key_commands.h"

#include "platform/clock/clock.h"
#include "state/command_state.h"
#include "state/display_globals.h"
#include "state/startup_state.h"
#include "support/elapsed.h"
#include "support/modifier_keys.h"
#include "tests/fixtures/captured_stdout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

namespace wkit = platform::wkit;

// Virtual keys and scan codes; keypad Enter is Enter's scan code, extended.
struct kp_key {
  int vk, scan;
};
constexpr kp_key kp_enter{13, 28}, kp_keypad_enter{13, keypad_enter_scan}, kp_t{84, 20}, kp_backspace{8, 14};
constexpr int kp_bound_by_scan = -keypad_enter_scan; // a scan code binds written negative
constexpr int kp_bound_by_vk = 13;                    // Enter's virtual key: both Enter keys

class KeypadEnter : public ::testing::Test {
protected:
  void SetUp() override {
    now_ns_ = 5'000'000'000;
    platform::set_fake_monotonic_ns(&now_ns_);
    restart_elapsed_clocks();
    reset_key_commands();
    for (int vk : {91, 160, 161, 162, 163, 164, 165}) check_mod_keys(0, vk, key_event_released);
    for (int* k : {&KeyPresetView, &KeyZoomIn, &KeyZoomOut, &KeyMap, &KeyNextTP, &KeyPrevTP, &KeyGoToNxTP,
                   &KeyShoRch, &KeyFPLView, &KeyShoGGR, &KeyHelp, &KeyShoPrf, &KeyRstTsk, &KeyCunimb, &KeyThrCnt,
                   &KeyTogTE, &KeyFCoeff_P, &KeyFCoeff_M, &KeyPanU, &KeyPanD, &KeyPanL, &KeyPanR, &ScnAdvTP})
      *k = 0;
    Closing = 0;
  }
  void TearDown() override {
    KeyShoRch = 0;
    ScnChatO = 0;
    ChatActive = 0;
    platform::set_fake_monotonic_ns(nullptr);
    restart_elapsed_clocks();
  }
  // A short press and its release, 80 ms apart on the key's own clock.
  void tap(kp_key k) {
    for (const bool down : {true, false}) {
      wkit::KeyEvent e;
      e.vk = k.vk;
      e.scan = k.scan;
      e.time_ms = key_time_ms_ += 80;
      now_ns_ += 80'000'000;
      e.state = down ? wkit::key_press : wkit::key_release;
      if (k.scan >= 256) e.flags |= wkit::key_flag_extended;
      if (!down) e.flags |= wkit::key_flag_up;
      LowLevelKeyboardProc(e);
    }
  }

  int64_t now_ns_ = 0;
  unsigned key_time_ms_ = 900'000;
  testkit::captured_stdout trace_;
};

TEST_F(KeypadEnter, FiresWithoutTheChatLockAndEndsIt) {
  struct step {
    kp_key key;
    int shown, chat; // the reach layer (the bound command toggles it) and the lock after the key
  };
  struct row {
    const char* what;
    int chat_key; // the simulator's chat key, scan code (0 unknown)
    int binding;
    std::vector<step> steps;
  };
  const row rows[] = {
      {"bound by scan code, the chat closed", kp_t.scan, kp_bound_by_scan,
       {{kp_keypad_enter, 1, 0}, {kp_keypad_enter, 0, 0}}},
      {"bound by scan code, the chat open: it ends the chat, then fires", kp_t.scan, kp_bound_by_scan,
       {{kp_t, 0, 1}, {kp_keypad_enter, 0, 0}, {kp_keypad_enter, 1, 0}}},
      {"chat opened by Backspace", kp_t.scan, kp_bound_by_scan,
       {{kp_backspace, 0, 1}, {kp_keypad_enter, 0, 0}, {kp_keypad_enter, 1, 0}}},
      {"Enter is the chat key: keypad Enter still fires", kp_enter.scan, kp_bound_by_scan,
       {{kp_keypad_enter, 1, 0}, {kp_enter, 1, 1}, {kp_keypad_enter, 1, 0}, {kp_keypad_enter, 0, 0}}},
      {"no chat key known", 0, kp_bound_by_scan, {{kp_keypad_enter, 1, 0}}},
      {"bound by virtual key: keypad Enter fires, Enter sends the chat", kp_t.scan, kp_bound_by_vk,
       {{kp_enter, 0, 0}, {kp_keypad_enter, 1, 0}, {kp_t, 1, 1}, {kp_enter, 1, 0}, {kp_keypad_enter, 0, 0}}},
      {"bound by virtual key, Enter the chat key", kp_enter.scan, kp_bound_by_vk,
       {{kp_enter, 0, 1}, {kp_keypad_enter, 0, 0}, {kp_keypad_enter, 1, 0}}},
      {"bound by scan code: Enter is another key", kp_t.scan, kp_bound_by_scan, {{kp_enter, 0, 0}}},
  };
  for (const row& r : rows) {
    ScnChatO = r.chat_key;
    KeyShoRch = r.binding;
    ChatActive = 0;
    ShoRch = 0;
    for (std::size_t k = 0; k < r.steps.size(); ++k) {
      const step& s = r.steps[k];
      tap(s.key);
      EXPECT_EQ(ShoRch, s.shown) << r.what << ", key " << k + 1 << " (scan " << s.key.scan << ")";
      EXPECT_EQ(ChatActive, s.chat) << r.what << ", key " << k + 1 << " (scan " << s.key.scan << ")";
    }
  }
}

} // namespace
