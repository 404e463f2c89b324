// Keys typed into the window, the clipboard, and the global key listener,
// with real key events from xdotool.

#include "platform/keys/key_names.h"
#include "platform/keys/keyboard_lend.h"
#include "platform/keys/xinput_listener.h"
#include "platform/proc/spawn.h"
#include "wkit_gui_support.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <chrono>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace {

using namespace wkit_test;

bool run_tool(const std::vector<std::string>& argv) { return platform::run_program(argv).succeeded(); }

// The server's keyboard layout, put back whatever the test does.
struct Layout {
  bool set = false;
  explicit Layout(const char* name) { set = run_tool({"setxkbmap", "-display", getenv("DISPLAY"), name}); }
  ~Layout() {
    if (set) run_tool({"setxkbmap", "-display", getenv("DISPLAY"), "us"});
  }
};

class KeyTest : public WindowTest {
protected:
  int id = 0;
  std::vector<wkit::KeyEvent> keys;
  bool focused = false;

  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(run_tool({"xdotool", "version"})) << "xdotool types the keys";
  }

  void open_focused() {
    id = open(300, 200);
    wkit::Callbacks cb;
    cb.key = [this](int, const wkit::KeyEvent& k) { keys.push_back(k); };
    cb.mouse_entry = [this](int, int state) { focused = focused || state == 0; };
    wkit::set_callbacks(id, cb);
    run_for(50);
    wkit::raise_window(id);
    ASSERT_TRUE(run_until([&] { return focused; })) << "the window got no focus";
  }

  // The presses among the keys seen, one per key sent (modifiers left out).
  std::vector<wkit::KeyEvent> presses_of(int vk_low, int vk_high) const {
    std::vector<wkit::KeyEvent> out;
    for (const auto& k : keys)
      if (k.state == wkit::key_press && k.vk >= vk_low && k.vk <= vk_high) out.push_back(k);
    return out;
  }
};

TEST_F(KeyTest, KeysCarryCodesAndTheCharacterTheLayoutTypes) {
  Layout de("de");
  if (!de.set) GTEST_SKIP() << "setxkbmap cannot set a German layout";
  open_focused();
  ASSERT_TRUE(run_tool({"xdotool", "key", "--delay", "20", "a", "shift+2", "ISO_Level3_Shift+q", "z"}));
  ASSERT_TRUE(run_until([&] { return presses_of('0', 'Z').size() >= 4; }));
  const auto p = presses_of('0', 'Z');
  struct Expect {
    int vk, scan;
    char32_t character;
    int mods;
  };
  const Expect expect[] = {
      {'A', 0x1E, U'a', 0},
      {'2', 0x03, U'"', wkit::mod_shift}, // a shifted digit
      {'Q', 0x10, U'@', wkit::mod_altgr},  // AltGr
      {'Z', 0x15, U'z', 0},                // the German Z sits where the US Y is
  };
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(p[i].vk, expect[i].vk) << i;
    EXPECT_EQ(p[i].scan, expect[i].scan) << i;
    EXPECT_EQ(p[i].character, expect[i].character) << i;
    EXPECT_EQ(p[i].mods & (wkit::mod_shift | wkit::mod_altgr), expect[i].mods) << i;
  }
  // Keys bound by scan code are named by what the layout types on them.
  EXPECT_EQ(platform::keys::scan_code_name(0x15), "Z");
  EXPECT_EQ(platform::keys::scan_code_name(0x2C), "Y");
  // A release carries what its press typed, and says it is one.
  for (const auto& k : keys)
    if (k.state == wkit::key_release && k.vk == 'Q') {
      EXPECT_EQ(k.character, U'@');
      EXPECT_TRUE(k.flags & wkit::key_flag_up);
    }
}

TEST_F(KeyTest, CharacterKeysAndSpecialKeysGoToTheirCallbacks) {
  id = open(300, 200);
  std::vector<char32_t> typed;
  std::vector<int> specials;
  bool focused_now = false;
  wkit::Callbacks cb;
  cb.keyboard = [&](int, const wkit::KeyEvent& k) {
    if (k.state == wkit::key_release) typed.push_back(k.character);
  };
  cb.system_key = [&](int, const wkit::KeyEvent& k) {
    if (k.state == wkit::key_release) specials.push_back(k.special);
  };
  cb.mouse_entry = [&](int, int state) { focused_now = focused_now || state == 0; };
  wkit::set_callbacks(id, cb);
  run_for(50);
  wkit::raise_window(id);
  ASSERT_TRUE(run_until([&] { return focused_now; }));
  ASSERT_TRUE(run_tool({"xdotool", "key", "--delay", "20", "c", "ctrl+k", "F8", "KP_Add", "Return", "Home"}));
  ASSERT_TRUE(run_until([&] { return specials.size() >= 4 && typed.size() >= 3; }));
  EXPECT_EQ(typed, (std::vector<char32_t>{U'c', U'k', 13})) << "Ctrl+K is still named k";
  EXPECT_EQ(specials, (std::vector<int>{wkit::special_ctrl, wkit::special_f1 + 7,
                                        wkit::special_keypad_add, wkit::special_home}));
}

TEST_F(WindowTest, ClipboardRoundTrip) {
  open();
  std::string error;
  const std::string text = "Zo\xEB \x80 12,5"; // Windows-1252
  ASSERT_TRUE(wkit::set_clipboard_text(text, &error)) << error;
  EXPECT_EQ(wkit::clipboard_text(), text);
}

TEST_F(KeyTest, ListenerSeesKeysSentToAnotherWindow) {
  std::vector<wkit::KeyEvent> global;
  id = open(200, 100);
  wkit::Callbacks cb;
  cb.global_key = [&](const wkit::KeyEvent& k) { global.push_back(k); };
  wkit::set_callbacks(id, cb);
  std::string error;
  ASSERT_EQ(wkit::start_global_keys(&error), platform::keys::ListenerStatus::ok) << error;
  run_for(50);

  // Another program's window has the focus.
  Display* d = XOpenDisplay(nullptr);
  ASSERT_NE(d, nullptr);
  const Window other = XCreateSimpleWindow(d, DefaultRootWindow(d), 300, 0, 100, 100, 0, 0, 0);
  XSelectInput(d, other, KeyPressMask | StructureNotifyMask);
  XMapWindow(d, other);
  for (XEvent e;;) {
    XNextEvent(d, &e);
    if (e.type == MapNotify) break;
  }
  XSetInputFocus(d, other, RevertToParent, CurrentTime);
  XSync(d, False);
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(d, &focus, &revert);
  ASSERT_EQ(focus, other);

  ASSERT_TRUE(run_tool({"xdotool", "key", "--delay", "20", "b", "Right"}));
  ASSERT_TRUE(run_until([&] { return global.size() >= 4; }));
  wkit::stop_global_keys();
  EXPECT_EQ(global[0].vk, 'B');
  EXPECT_EQ(global[0].scan, 0x30);
  EXPECT_EQ(global[0].state, wkit::key_press);
  EXPECT_EQ(global[1].state, wkit::key_release);
  EXPECT_TRUE(global[1].flags & wkit::key_flag_up);
  EXPECT_EQ(global[2].vk, 39); // Right arrow: an extended key
  EXPECT_EQ(global[2].scan, 256 + 0x4D);
  EXPECT_TRUE(global[2].flags & wkit::key_flag_extended);

  // The focused window still got its keys: nothing was grabbed.
  int presses = 0;
  testkit::wait_until([&] {
    while (XPending(d)) {
      XEvent e;
      XNextEvent(d, &e);
      presses += e.type == KeyPress;
    }
    return presses >= 2;
  });
  EXPECT_EQ(presses, 2);
  XDestroyWindow(d, other);
  XCloseDisplay(d);
}

// The X keys the bindings most often name, through the listener: the
// virtual key and the scan code a binding compares with, and the extended
// flag that goes with +256.
TEST_F(KeyTest, ListenerCodesOfNavigationKeypadAndLockKeys) {
  struct key_case {
    const char* keysym; // as xdotool names it (the keypad by its Num Lock-off sign)
    int vk, scan;
  } const cases[] = {
      {"Up", 38, 256 + 72},      {"Down", 40, 256 + 80},    {"Left", 37, 256 + 75},
      {"Right", 39, 256 + 77},   {"Prior", 33, 256 + 73},   {"Next", 34, 256 + 81},
      {"Home", 36, 256 + 71},    {"End", 35, 256 + 79},     {"Insert", 45, 256 + 82},
      {"Delete", 46, 256 + 83},  {"KP_Insert", 96, 82},     {"KP_End", 97, 79},
      {"KP_Down", 98, 80},       {"KP_Next", 99, 81},       {"KP_Left", 100, 75},
      {"KP_Begin", 101, 76},     {"KP_Right", 102, 77},     {"KP_Home", 103, 71},
      {"KP_Up", 104, 72},        {"KP_Prior", 105, 73},     {"KP_Delete", 110, 83},
      {"KP_Divide", 111, 256 + 53}, {"KP_Multiply", 106, 55}, {"KP_Subtract", 109, 74},
      {"KP_Add", 107, 78},       {"KP_Enter", 13, 256 + 28}, {"Num_Lock", 144, 256 + 69},
      {"Caps_Lock", 20, 58},     {"Scroll_Lock", 145, 70},   {"Pause", 19, 69},
  };
  std::vector<wkit::KeyEvent> global;
  id = open(200, 100);
  wkit::Callbacks cb;
  cb.global_key = [&](const wkit::KeyEvent& k) { global.push_back(k); };
  wkit::set_callbacks(id, cb);
  std::string error;
  ASSERT_EQ(wkit::start_global_keys(&error), platform::keys::ListenerStatus::ok) << error;
  run_for(50);
  for (const key_case& c : cases) {
    SCOPED_TRACE(c.keysym);
    global.clear();
    // Lock keys twice, so the server's lock state is as it was.
    const bool lock = std::string(c.keysym).ends_with("_Lock");
    std::vector<std::string> argv{"xdotool", "key", "--delay", "20", c.keysym};
    if (lock) argv.push_back(c.keysym);
    ASSERT_TRUE(run_tool(argv));
    const std::size_t events = lock ? 4 : 2;
    ASSERT_TRUE(run_until([&] { return global.size() >= events; }));
    for (std::size_t k = 0; k < 2; ++k) {
      const wkit::KeyEvent& e = global[k];
      EXPECT_EQ(e.vk, c.vk);
      EXPECT_EQ(e.scan, c.scan);
      EXPECT_EQ((e.flags & wkit::key_flag_extended) != 0, c.scan >= 256);
      EXPECT_EQ(e.state, k == 0 ? wkit::key_press : wkit::key_release);
    }
  }
  wkit::stop_global_keys();
}

// Keys the listener sees while a box of the program's own has the keyboard
// were typed into that box: none reaches the program, nor the release of a
// key pressed there, nor a key that waited in the queue through the box.
TEST_F(WindowTest, KeysTypedIntoTheProgramsOwnBoxNeverArrive) {
  const int id = open(200, 100);
  std::vector<wkit::KeyEvent> seen;
  wkit::Callbacks cb;
  cb.global_key = [&](const wkit::KeyEvent& k) { seen.push_back(k); };
  wkit::set_callbacks(id, cb);
  auto post = [](int vk, int scan, bool down) {
    wkit::KeyEvent k;
    k.vk = vk;
    k.scan = scan;
    k.state = down ? wkit::key_press : wkit::key_release;
    if (!down) k.flags = wkit::key_flag_up;
    wkit::post_global_key(k);
  };
  post(162, 29, true); // Ctrl down before the box, still waiting in the queue
  {
    const platform::keys::KeyboardLend box; // the loop waits for a box
    post('3', 4, true);
    post('3', 4, false);
    post('2', 3, true);
    post(162, 29, false);
  }
  post('2', 3, false); // released after the box closed: its press went to the box
  post('5', 6, true);
  post('5', 6, false);
  ASSERT_TRUE(run_until([&] { return !seen.empty() && seen.back().state == wkit::key_release; }));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].vk, '5');
  EXPECT_EQ(seen[0].mods, 0) << "Ctrl is up";
  EXPECT_EQ(seen[1].vk, '5');
  EXPECT_FALSE(wkit::key_state().is_down(162));
}

// A key event carries the X server's time of the key, not the time the
// program read it: the program is busy with a press until its release has
// reached the server and longer than the key was held, and still the hold it
// tells is the server's. The window and the global listener tell the same
// times for the same key.
TEST_F(KeyTest, KeyTimesAreTheServersNotWhenTheyWereRead) {
  // The server's times of the key, as a listener of the test's own reads them.
  std::mutex server_mutex;
  std::vector<platform::keys::RawKey> server_keys;
  auto server_time = [&](bool down) -> std::optional<unsigned> {
    std::lock_guard lock(server_mutex);
    for (const auto& k : server_keys)
      if (k.code.vk == 'Z' && k.down == down) return k.time_ms;
    return std::nullopt;
  };
  platform::keys::XInputListener server_view;
  std::string error;
  ASSERT_EQ(server_view.start(
                [&](const platform::keys::RawKey& k) {
                  std::lock_guard lock(server_mutex);
                  server_keys.push_back(k);
                },
                &error),
            platform::keys::ListenerStatus::ok)
      << error;

  std::vector<wkit::KeyEvent> global;
  std::chrono::milliseconds busy{0};
  id = open(300, 200);
  wkit::Callbacks cb;
  cb.key = [&](int, const wkit::KeyEvent& k) {
    keys.push_back(k);
    if (k.state != wkit::key_press || k.vk != 'Z') return;
    const auto start = std::chrono::steady_clock::now();
    testkit::wait_until([&] { return server_time(false).has_value(); });
    const std::chrono::milliseconds held{server_time(false).value_or(0) - server_time(true).value_or(0)};
    while (std::chrono::steady_clock::now() - start < held + std::chrono::milliseconds(200))
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    busy = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  };
  cb.mouse_entry = [this](int, int state) { focused = focused || state == 0; };
  cb.global_key = [&](const wkit::KeyEvent& k) { global.push_back(k); };
  wkit::set_callbacks(id, cb);
  ASSERT_EQ(wkit::start_global_keys(&error), platform::keys::ListenerStatus::ok) << error;
  run_for(50);
  wkit::raise_window(id);
  ASSERT_TRUE(run_until([&] { return focused; })) << "the window got no focus";

  ASSERT_TRUE(run_tool({"xdotool", "keydown", "z", "keyup", "z"}));
  auto z = [](const std::vector<wkit::KeyEvent>& from, int state) {
    for (const auto& k : from)
      if (k.vk == 'Z' && k.state == state) return k;
    return wkit::KeyEvent{};
  };
  ASSERT_TRUE(run_until([&] { return z(keys, wkit::key_release).vk && z(global, wkit::key_release).vk; }));
  wkit::stop_global_keys();
  server_view.stop();
  ASSERT_TRUE(server_time(true) && server_time(false));
  EXPECT_EQ(z(keys, wkit::key_press).time_ms, *server_time(true));
  EXPECT_EQ(z(keys, wkit::key_release).time_ms, *server_time(false));
  const unsigned held = z(keys, wkit::key_release).time_ms - z(keys, wkit::key_press).time_ms;
  EXPECT_LT(static_cast<long long>(held), static_cast<long long>(busy.count()))
      << "the time the program was busy with the press does not count";
  EXPECT_EQ(z(keys, wkit::key_press).time_ms, z(global, wkit::key_press).time_ms);
  EXPECT_EQ(z(keys, wkit::key_release).time_ms, z(global, wkit::key_release).time_ms);
}

} // namespace
