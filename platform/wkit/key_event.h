#pragma once
// A key as the window kit reports it: the key model's codes, the flags the
// global key listener also gives, and the character the key produces in
// the current keyboard layout.

namespace platform::wkit {

inline constexpr int key_press = 1, key_release = 2;

// Flags, bit for bit as the global key listener reports them.
inline constexpr int key_flag_extended = 0x01; // scan code carries +256
inline constexpr int key_flag_alt = 0x20;      // an Alt key is down
inline constexpr int key_flag_up = 0x80;       // release

// Modifiers held when the key went down or up.
inline constexpr int mod_shift = 1, mod_ctrl = 2, mod_alt = 4, mod_altgr = 8;

// Keys that produce no character, and the keypad, go to the system-key
// callback under these codes.
enum SpecialKey {
  special_none = 0,
  special_f1 = 1, // F1..F12 are 1..12
  special_f12 = 12,
  special_left = 13,
  special_up = 14,
  special_right = 15,
  special_down = 16,
  special_page_up = 17,
  special_page_down = 18,
  special_home = 19,
  special_end = 20,
  special_insert = 21,
  special_delete = 22,
  special_caps_lock = 23,
  special_shift = 24,
  special_ctrl = 25,
  special_alt = 26,
  special_num_lock = 27,
  special_scroll_lock = 28,
  special_pause = 29,
  special_keypad_divide = 30,
  special_keypad_multiply = 31,
  special_keypad_add = 32,
  special_print_screen = 33,
  special_keypad_subtract = 34,
  special_keypad_decimal = 35,
  special_keypad_0 = 36, // keypad 0..9 are 36..45
  special_keypad_9 = 45,
  special_system = 46, // the Windows key
  special_menu = 47,   // the context-menu key
};

// KeyEvent::time_ms of a key without the server's time: no hold is measured
// to or from it.
inline constexpr unsigned key_time_unknown = 0;

struct KeyEvent {
  int vk = 0;    // Windows virtual-key code, 0 unknown
  int scan = 0;  // set-1 scan code, +256 for an extended key
  int flags = 0; // key_flag_*
  int state = key_press;
  bool repeat = false;     // a press the keyboard repeats while the key is held
  char32_t character = 0;  // what the key types; 8, 9, 13, 27 for Backspace, Tab,
                           // Enter, Escape; with Ctrl or Alt the key's own character
  int special = special_none;
  int mods = 0;          // mod_*
  int x = 0, y = 0;      // pointer in the client area
  unsigned time_ms = 0;  // when the key went down or up, not when it was read or handled:
                         // the X server's milliseconds (wraps after 49 days), for the
                         // window's keys and the global keys alike; key_time_unknown
                         // for a window key the server gave no time (a dead key's press)
};

} // namespace platform::wkit
