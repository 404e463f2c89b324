// The window's keys as the kit hands them on: SDL's key events to our
// virtual key, scan code, special-key code and flags, for the keys whose
// codes differ most between the systems (arrows and the navigation block,
// the keypad, the lock keys).
#include "platform/wkit/key_translate.h"

#include <gtest/gtest.h>

namespace {

namespace wkit = platform::wkit;

SDL_KeyboardEvent sdl_key(SDL_Scancode sc, Uint32 type, Uint16 mod = KMOD_NONE) {
  SDL_KeyboardEvent e{};
  e.type = type;
  e.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.keysym.scancode = sc;
  e.keysym.mod = mod;
  e.timestamp = 4321;
  return e;
}

TEST(WkitKeyTranslate, NavigationKeypadAndLockKeys) {
  struct key_case {
    const char* key;
    SDL_Scancode sdl;
    int vk, scan, special;
    char32_t character; // what the key types without the layout's help
  };
  constexpr int ext = 256;
  const key_case cases[] = {
      {"Up", SDL_SCANCODE_UP, 38, ext + 72, wkit::special_up, 0},
      {"Down", SDL_SCANCODE_DOWN, 40, ext + 80, wkit::special_down, 0},
      {"Left", SDL_SCANCODE_LEFT, 37, ext + 75, wkit::special_left, 0},
      {"Right", SDL_SCANCODE_RIGHT, 39, ext + 77, wkit::special_right, 0},
      {"PageUp", SDL_SCANCODE_PAGEUP, 33, ext + 73, wkit::special_page_up, 0},
      {"PageDown", SDL_SCANCODE_PAGEDOWN, 34, ext + 81, wkit::special_page_down, 0},
      {"Home", SDL_SCANCODE_HOME, 36, ext + 71, wkit::special_home, 0},
      {"End", SDL_SCANCODE_END, 35, ext + 79, wkit::special_end, 0},
      {"Insert", SDL_SCANCODE_INSERT, 45, ext + 82, wkit::special_insert, 0},
      {"Delete", SDL_SCANCODE_DELETE, 46, ext + 83, wkit::special_delete, 0},
      {"KP0", SDL_SCANCODE_KP_0, 96, 82, wkit::special_keypad_0, 0},
      {"KP1", SDL_SCANCODE_KP_1, 97, 79, wkit::special_keypad_0 + 1, 0},
      {"KP2", SDL_SCANCODE_KP_2, 98, 80, wkit::special_keypad_0 + 2, 0},
      {"KP3", SDL_SCANCODE_KP_3, 99, 81, wkit::special_keypad_0 + 3, 0},
      {"KP4", SDL_SCANCODE_KP_4, 100, 75, wkit::special_keypad_0 + 4, 0},
      {"KP5", SDL_SCANCODE_KP_5, 101, 76, wkit::special_keypad_0 + 5, 0},
      {"KP6", SDL_SCANCODE_KP_6, 102, 77, wkit::special_keypad_0 + 6, 0},
      {"KP7", SDL_SCANCODE_KP_7, 103, 71, wkit::special_keypad_0 + 7, 0},
      {"KP8", SDL_SCANCODE_KP_8, 104, 72, wkit::special_keypad_0 + 8, 0},
      {"KP9", SDL_SCANCODE_KP_9, 105, 73, wkit::special_keypad_9, 0},
      {"KP.", SDL_SCANCODE_KP_PERIOD, 110, 83, wkit::special_keypad_decimal, 0},
      {"KP/", SDL_SCANCODE_KP_DIVIDE, 111, ext + 53, wkit::special_keypad_divide, 0},
      {"KP*", SDL_SCANCODE_KP_MULTIPLY, 106, 55, wkit::special_keypad_multiply, 0},
      {"KP-", SDL_SCANCODE_KP_MINUS, 109, 74, wkit::special_keypad_subtract, 0},
      {"KP+", SDL_SCANCODE_KP_PLUS, 107, 78, wkit::special_keypad_add, 0},
      {"KPEnter", SDL_SCANCODE_KP_ENTER, 13, ext + 28, wkit::special_none, 13},
      {"CapsLock", SDL_SCANCODE_CAPSLOCK, 20, 58, wkit::special_caps_lock, 0},
      {"NumLock", SDL_SCANCODE_NUMLOCKCLEAR, 144, ext + 69, wkit::special_num_lock, 0},
      {"ScrollLock", SDL_SCANCODE_SCROLLLOCK, 145, 70, wkit::special_scroll_lock, 0},
      {"Pause", SDL_SCANCODE_PAUSE, 19, 69, wkit::special_pause, 0},
  };
  for (const key_case& c : cases) {
    SCOPED_TRACE(c.key);
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      const wkit::KeyEvent e = wkit::detail::translate_key(sdl_key(c.sdl, type), 0);
      EXPECT_EQ(e.vk, c.vk);
      EXPECT_EQ(e.scan, c.scan);
      EXPECT_EQ(e.special, c.special);
      EXPECT_EQ(e.character, c.character);
      EXPECT_EQ((e.flags & wkit::key_flag_extended) != 0, c.scan >= ext) << "the extended flag goes with +256";
      const bool up = type == SDL_KEYUP;
      EXPECT_EQ(e.state, up ? wkit::key_release : wkit::key_press);
      EXPECT_EQ((e.flags & wkit::key_flag_up) != 0, up);
      EXPECT_EQ(e.time_ms, 4321u) << "the key's own time";
    }
  }
}

// Ctrl comes with the key (the map's Ctrl zoom keys need it), and Alt
// raises the flag the global listener gives as well.
TEST(WkitKeyTranslate, ModifiersComeWithTheKey) {
  struct mod_case {
    Uint16 sdl_mod;
    int mods;
    bool alt_flag;
  } const cases[] = {
      {KMOD_LCTRL, wkit::mod_ctrl, false},  {KMOD_RCTRL, wkit::mod_ctrl, false},
      {KMOD_LSHIFT, wkit::mod_shift, false}, {KMOD_LALT, wkit::mod_alt, true},
      {KMOD_RALT, wkit::mod_altgr, true},    {KMOD_NUM | KMOD_CAPS, 0, false},
  };
  for (const mod_case& c : cases) {
    const wkit::KeyEvent e =
        wkit::detail::translate_key(sdl_key(SDL_SCANCODE_KP_MINUS, SDL_KEYUP, c.sdl_mod), 0);
    EXPECT_EQ(e.mods, c.mods) << c.sdl_mod;
    EXPECT_EQ((e.flags & wkit::key_flag_alt) != 0, c.alt_flag) << c.sdl_mod;
    EXPECT_EQ(e.special, wkit::special_keypad_subtract) << "a modifier leaves the key what it is";
  }
}

} // namespace
