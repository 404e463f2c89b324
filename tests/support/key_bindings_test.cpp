#include "support/key_bindings.h"

#include "platform/clock/clock.h"
#include "platform/keys/key_state.h"
#include "support/modifier_keys.h"
#include "support/elapsed.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace keys = platform::keys;

TEST(KeyBindings, TextFormRoundTrips) {
  struct Case {
    int code;
    const char* text;
  } const cases[] = {
      {65, "\"A\""},
      {10065, "CTRL+\"A\""},
      {9970, "CTRL+SCN30"},
      {-328, "SCN328"},
      {13, "ASC13"},
      {34, "\"\"\""},
      {126, "\"~\""},
      {127, "ASC127"},
      {33, "ASC33"},
      {80030, "LONG+ASC30"},
      {150065, "LONG+CTRL+SHFT+ALT+\"A\""},
      {5000, "ASC5000"},
      {5001, "CTRL+SCN4999"},
      {-4999, "SCN4999"},
      {30000 - 59, "CTRL+SHFT+SCN59"},
  };
  for (const Case& c : cases) {
    std::string buff;
    int lb = 0;
    k2b(c.code, buff, lb);
    EXPECT_EQ(buff, c.text) << c.code;
    EXPECT_EQ(lb, static_cast<int>(buff.size()));
    EXPECT_EQ(b2k(buff), c.code) << buff;
  }
}

TEST(KeyBindings, DecodingAndTextsWithoutAKey) {
  const KeyBinding b = decode_key_code(5001);
  EXPECT_EQ(b.flags, 1);
  EXPECT_EQ(b.key, -4999);
  std::string buff;
  int lb = 0;
  k2b(20000, buff, lb); // SHIFT with key 0: the prefixes are dropped
  EXPECT_EQ(buff, "0");
  EXPECT_EQ(b2k(buff), 0);
  k2b(150065, buff, lb, 10); // cut to the field
  EXPECT_EQ(buff, "LONG+CTRL+");
  EXPECT_EQ(lb, 10);
  // Plain numbers are read as they stand; prefixes out of order are not prefixes.
  EXPECT_EQ(b2k("-30   "), -30);
  EXPECT_EQ(b2k("CTRL+65"), 10065);
  EXPECT_EQ(b2k("SCN30 trailing"), -30);
}

TEST(KeyBindings, UndefinedTextsAreNoKeyWithALogLine) {
  // A modifier without a key used to read as a code no press could match.
  for (const char* text : {"SHFT+CTRL+ASC13", "F1", "ASCx", "SCN", "", "CTRL+99999999999", "2147483647+", "CTRL+,",
                           "ALT+0", "LONG+ASC0"}) {
    testing::internal::CaptureStdout();
    const int32_t code = b2k(text);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0) << text;
    EXPECT_NE(out.find("not understood"), std::string::npos) << text;
  }
  EXPECT_EQ(b2k("ALT+2147483647"), 0); // the code would not fit
}

TEST(KeyBindings, DisplayNames) {
  struct Case {
    int code;
    const char* name;
    int ret;
  } const cases[] = {
      {112, "p", 1}, // a positive key shows the character of its code
      {65, "A", 1},
      {10065, "CTRL+A", 1},
      {-59, "F1", 2},
      {-328, "Up", 2},
      {-284, "Num Enter", 9},
      {-72, "Num 8", 5},
      {-338, "Insert", 6},
      {80000 - 87, "LONG+F11", 3},
      {150000 - 348, "LONG+CTRL+SHFT+ALT+Right Window", 13}, // cut at 31 characters
      {70000, "CTRL+SHFT+ALT+", 1},                           // key 0: prefixes only
      {-84, "", 0},                                           // a scan code no key has
  };
  for (const Case& c : cases) {
    char name[key_name_size + 8];
    std::fill(std::begin(name), std::end(name), 'x');
    EXPECT_EQ(get_key_name(c.code, name), c.ret) << c.code;
    EXPECT_STREQ(name, c.name) << c.code;
  }
  char small[6];
  get_key_name(10000 - 328, small);
  EXPECT_STREQ(small, "CTRL+");
  int code = -328;
  char name[key_name_size];
  EXPECT_EQ(GetKeyNa(code, name), 2);
  EXPECT_STREQ(name, "Up");
}

namespace {

// Drives the modifier state as the key listener does: every event through
// check_mod_keys, and at a release check_mods with the press time.
struct KeyEvents : ::testing::Test {
  keys::KeyStateTable system;
  int64_t now_ns = 0;

  void SetUp() override {
    now_ns = platform::monotonic_ns() + 1'000'000'000;
    platform::set_fake_monotonic_ns(&now_ns);
    keys::set_key_state_source(&system);
    for (int vk : {91, 160, 161, 162, 163, 164, 165}) check_mod_keys(0, vk, key_event_released);
  }
  void TearDown() override {
    keys::set_key_state_source(nullptr);
    platform::set_fake_monotonic_ns(nullptr);
    for (int vk : {91, 160, 161, 162, 163, 164, 165}) check_mod_keys(0, vk, key_event_released);
  }
  void down(int scan, int vk) { check_mod_keys(scan, vk, 0); }
  void up(int scan, int vk) { check_mod_keys(scan, vk, key_event_released); }
  // Presses and releases a key held for ms milliseconds.
  void tap(int scan, int vk, int ms) {
    down(scan, vk);
    const int pressed = elapsed_ms();
    now_ns += int64_t(ms) * 1'000'000;
    up(scan, vk);
    check_mods(vk, pressed);
  }
};

} // namespace

TEST_F(KeyEvents, LongPressIsMoreThan900Milliseconds) {
  tap(6, '5', 900);
  EXPECT_EQ(is_long, 0);
  EXPECT_EQ(detect_key('5', '5', 6), 1);
  EXPECT_EQ(detect_key(80000 + '5', '5', 6), 0);
  tap(6, '5', 901);
  EXPECT_EQ(is_long, 1);
  EXPECT_EQ(detect_key('5', '5', 6), 0);
  EXPECT_EQ(detect_key(80000 + '5', '5', 6), 1);
  EXPECT_EQ(detect_key(80000 - 6, '5', 6), 1); // by scan code
}

TEST_F(KeyEvents, ModifiersMustMatchTheBindingExactly) {
  down(29, 162); // left Ctrl held
  EXPECT_EQ(Ctrl + ModKey + LCtrl_Down, 3);
  tap(6, '5', 100);
  EXPECT_EQ(is_ctrl, 1);
  EXPECT_EQ(detect_key('5', '5', 6), 0);
  EXPECT_EQ(detect_key(10000 + '5', '5', 6), 1);
  up(29, 162);
  down(54, 161); // right Shift, reported by the system only
  system.set(161, true);
  up(54, 161);
  EXPECT_EQ(Shift, 0);
  tap(328, 38, 100);
  EXPECT_EQ(is_shft, 1);
  EXPECT_EQ(detect_key(20000 - 328, 38, 328), 1);
  EXPECT_EQ(detect_key(-328, 38, 328), 0);
}

TEST_F(KeyEvents, AltGrIsNotCtrlForItself) {
  // The system reports the left Ctrl down along with AltGr.
  system.set(162, true);
  testing::internal::CaptureStdout();
  down(312, 165);
  // Only the modifier is traced, never a key's codes.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "ATLGR DOWN 1\n");
  EXPECT_EQ(AltGr_Down + Alt, 2);
  const int pressed = elapsed_ms();
  up(312, 165);
  check_mods(165, pressed);
  EXPECT_EQ(is_ctrl, 0);
  EXPECT_EQ(detect_key(10000 - 312, 165, 312), 0);
  EXPECT_EQ(detect_key(-312, 165, 312), 1);
  tap(6, '5', 10); // any other key counts the reported Ctrl
  EXPECT_EQ(is_ctrl, 1);
}

TEST(ModifierKeys, DerivedFlagsAndCaptureModifiers) {
  check_mod_keys(42, 160, 0);
  check_mod_keys(285, 163, 0);
  EXPECT_EQ(CtrlShift, 1);
  check_mod_keys(91 + 256, 91, 0);
  EXPECT_EQ(WinKey_Down, 1);
  check_mod_keys(42, 160, key_event_released);
  check_mod_keys(285, 163, key_event_released);
  EXPECT_EQ(CtrlShift + ModKey, 0); // the Windows key is no modifier
  check_mod_keys(91 + 256, 91, key_event_released);
  for (int vk = 158; vk <= 166; ++vk) EXPECT_EQ(is_key_mod(0, vk, 0), vk >= 160 && vk <= 164 ? 1 : 0) << vk;
}
