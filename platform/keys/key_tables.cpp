#include "platform/keys/key_tables.h"

#include <linux/input-event-codes.h>

#include <array>

namespace platform::keys {
namespace {

constexpr int E = extended_scan;

// The US-layout virtual keys the Windows keyboard driver gives each position.
constexpr LayoutKey kLayout[] = {
    // Function row
    {KEY_ESC, 41, {27, 0x01}},
    {KEY_F1, 58, {112, 0x3B}},
    {KEY_F2, 59, {113, 0x3C}},
    {KEY_F3, 60, {114, 0x3D}},
    {KEY_F4, 61, {115, 0x3E}},
    {KEY_F5, 62, {116, 0x3F}},
    {KEY_F6, 63, {117, 0x40}},
    {KEY_F7, 64, {118, 0x41}},
    {KEY_F8, 65, {119, 0x42}},
    {KEY_F9, 66, {120, 0x43}},
    {KEY_F10, 67, {121, 0x44}},
    {KEY_F11, 68, {122, 0x57}},
    {KEY_F12, 69, {123, 0x58}},
    {KEY_SYSRQ, 70, {44, E + 0x37}}, // Print Screen
    {KEY_SCROLLLOCK, 71, {145, 0x46}},
    {KEY_PAUSE, 72, {19, 0x45}}, // sent as E1 1D 45; reported as plain 0x45
    // Digit row
    {KEY_GRAVE, 53, {192, 0x29}},
    {KEY_1, 30, {49, 0x02}},
    {KEY_2, 31, {50, 0x03}},
    {KEY_3, 32, {51, 0x04}},
    {KEY_4, 33, {52, 0x05}},
    {KEY_5, 34, {53, 0x06}},
    {KEY_6, 35, {54, 0x07}},
    {KEY_7, 36, {55, 0x08}},
    {KEY_8, 37, {56, 0x09}},
    {KEY_9, 38, {57, 0x0A}},
    {KEY_0, 39, {48, 0x0B}},
    {KEY_MINUS, 45, {189, 0x0C}},
    {KEY_EQUAL, 46, {187, 0x0D}},
    {KEY_BACKSPACE, 42, {8, 0x0E}},
    // Top letter row
    {KEY_TAB, 43, {9, 0x0F}},
    {KEY_Q, 20, {81, 0x10}},
    {KEY_W, 26, {87, 0x11}},
    {KEY_E, 8, {69, 0x12}},
    {KEY_R, 21, {82, 0x13}},
    {KEY_T, 23, {84, 0x14}},
    {KEY_Y, 28, {89, 0x15}},
    {KEY_U, 24, {85, 0x16}},
    {KEY_I, 12, {73, 0x17}},
    {KEY_O, 18, {79, 0x18}},
    {KEY_P, 19, {80, 0x19}},
    {KEY_LEFTBRACE, 47, {219, 0x1A}},
    {KEY_RIGHTBRACE, 48, {221, 0x1B}},
    // Middle letter row (the ISO key left of Enter is the US backslash position)
    {KEY_CAPSLOCK, 57, {20, 0x3A}},
    {KEY_A, 4, {65, 0x1E}},
    {KEY_S, 22, {83, 0x1F}},
    {KEY_D, 7, {68, 0x20}},
    {KEY_F, 9, {70, 0x21}},
    {KEY_G, 10, {71, 0x22}},
    {KEY_H, 11, {72, 0x23}},
    {KEY_J, 13, {74, 0x24}},
    {KEY_K, 14, {75, 0x25}},
    {KEY_L, 15, {76, 0x26}},
    {KEY_SEMICOLON, 51, {186, 0x27}},
    {KEY_APOSTROPHE, 52, {222, 0x28}},
    {KEY_BACKSLASH, 49, {220, 0x2B}},
    {KEY_ENTER, 40, {13, 0x1C}},
    // Bottom letter row
    {KEY_LEFTSHIFT, 225, {160, 0x2A}},
    {KEY_102ND, 100, {226, 0x56}},
    {KEY_Z, 29, {90, 0x2C}},
    {KEY_X, 27, {88, 0x2D}},
    {KEY_C, 6, {67, 0x2E}},
    {KEY_V, 25, {86, 0x2F}},
    {KEY_B, 5, {66, 0x30}},
    {KEY_N, 17, {78, 0x31}},
    {KEY_M, 16, {77, 0x32}},
    {KEY_COMMA, 54, {188, 0x33}},
    {KEY_DOT, 55, {190, 0x34}},
    {KEY_SLASH, 56, {191, 0x35}},
    {KEY_RIGHTSHIFT, 229, {161, 0x36}}, // never marked extended
    // Space row
    {KEY_LEFTCTRL, 224, {162, 0x1D}},
    {KEY_LEFTMETA, 227, {91, E + 0x5B}},
    {KEY_LEFTALT, 226, {164, 0x38}},
    {KEY_SPACE, 44, {32, 0x39}},
    {KEY_RIGHTALT, 230, {165, E + 0x38}},
    {KEY_RIGHTMETA, 231, {92, E + 0x5C}},
    {KEY_COMPOSE, 101, {93, E + 0x5D}}, // menu key
    {KEY_RIGHTCTRL, 228, {163, E + 0x1D}},
    // Navigation block and arrows
    {KEY_INSERT, 73, {45, E + 0x52}},
    {KEY_HOME, 74, {36, E + 0x47}},
    {KEY_PAGEUP, 75, {33, E + 0x49}},
    {KEY_DELETE, 76, {46, E + 0x53}},
    {KEY_END, 77, {35, E + 0x4F}},
    {KEY_PAGEDOWN, 78, {34, E + 0x51}},
    {KEY_UP, 82, {38, E + 0x48}},
    {KEY_LEFT, 80, {37, E + 0x4B}},
    {KEY_DOWN, 81, {40, E + 0x50}},
    {KEY_RIGHT, 79, {39, E + 0x4D}},
    // Keypad
    {KEY_NUMLOCK, 83, {144, E + 0x45}},
    {KEY_KPSLASH, 84, {111, E + 0x35}},
    {KEY_KPASTERISK, 85, {106, 0x37}},
    {KEY_KPMINUS, 86, {109, 0x4A}},
    {KEY_KP7, 95, {103, 0x47}},
    {KEY_KP8, 96, {104, 0x48}},
    {KEY_KP9, 97, {105, 0x49}},
    {KEY_KPPLUS, 87, {107, 0x4E}},
    {KEY_KP4, 92, {100, 0x4B}},
    {KEY_KP5, 93, {101, 0x4C}},
    {KEY_KP6, 94, {102, 0x4D}},
    {KEY_KP1, 89, {97, 0x4F}},
    {KEY_KP2, 90, {98, 0x50}},
    {KEY_KP3, 91, {99, 0x51}},
    {KEY_KPENTER, 88, {13, E + 0x1C}},
    {KEY_KP0, 98, {96, 0x52}},
    {KEY_KPDOT, 99, {110, 0x53}},
};

constexpr int kEvdevCount = 256; // evdev codes 0..247 reach X11 keycodes 8..255
constexpr int kSdlCount = 512;   // SDL_NUM_SCANCODES

struct Lookup {
  std::array<KeyCode, kEvdevCount> by_evdev{};
  std::array<KeyCode, kSdlCount> by_sdl{};
};

constexpr Lookup make_lookup() {
  Lookup l;
  for (const LayoutKey& k : kLayout) {
    l.by_evdev[k.evdev] = k.code;
    l.by_sdl[k.sdl] = k.code;
  }
  // A USB ISO keyboard's key left of Enter; X11 folds it into the backslash position.
  l.by_sdl[50] = l.by_evdev[KEY_BACKSLASH];
  return l;
}

constexpr Lookup kLookup = make_lookup();

} // namespace

std::span<const LayoutKey> layout_keys() { return kLayout; }

KeyCode from_sdl_scancode(int sdl_scancode) {
  if (sdl_scancode < 0 || sdl_scancode >= kSdlCount) return {};
  return kLookup.by_sdl[sdl_scancode];
}

KeyCode from_x11_keycode(int x11_keycode) {
  const int evdev = x11_keycode - 8;
  if (evdev < 0 || evdev >= kEvdevCount) return {};
  return kLookup.by_evdev[evdev];
}

int directinput_to_scan(int code) {
  constexpr int num_lock = 0x45, pause = 0xC5; // the simulator's numbering
  if (code == num_lock) return E + 0x45;
  if (code == pause) return 0x45;
  if (code < 0 || code > 255) return 0;
  return code >= 128 ? code - 128 + E : code;
}

namespace {

// Windows' codes of the US punctuation keys, by their character; 0 for others.
int punctuation_vk(int c) {
  switch (c) {
  case ';': return 186;
  case '=': return 187;
  case ',': return 188;
  case '-': return 189;
  case '.': return 190;
  case '/': return 191;
  case '`': return 192;
  case '[': return 219;
  case '\\': return 220;
  case ']': return 221;
  case '\'': return 222;
  default: return 0;
  }
}

} // namespace

int dead_key_character(unsigned long keysym) {
  switch (keysym) {
  case 0xFE50: return '`';  // dead_grave
  case 0xFE51: return 0xB4; // dead_acute
  case 0xFE52: return '^';  // dead_circumflex
  case 0xFE53: return '~';  // dead_tilde
  case 0xFE54: return 0xAF; // dead_macron
  case 0xFE57: return 0xA8; // dead_diaeresis
  case 0xFE58: return 0xB0; // dead_abovering, printed as a degree sign
  case 0xFE5B: return 0xB8; // dead_cedilla
  default: return 0;
  }
}

int layout_vk(int table_vk, int unshifted_char) {
  if (unshifted_char >= 'a' && unshifted_char <= 'z') return unshifted_char - 'a' + 'A';
  if (unshifted_char >= 'A' && unshifted_char <= 'Z') return unshifted_char;
  const bool us_letter_position = table_vk >= 'A' && table_vk <= 'Z';
  if (!us_letter_position || unshifted_char == 0) return table_vk;
  return punctuation_vk(unshifted_char);
}

} // namespace platform::keys
