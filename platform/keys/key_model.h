#pragma once
// The one key model of both programs. A key is named the way the settings
// file's key bindings store it: by its Windows virtual-key code and by its
// set-1 keyboard scan code. Extended keys (the ones a keyboard sends with an
// E0 prefix: arrows, the navigation block, keypad Enter and "/", right Ctrl
// and right Alt, the Windows and menu keys, Num Lock, Print Screen) carry
// 256 on top of their scan code, as the global key listener reports them.
// Right Shift is the exception: it keeps its plain scan code 54.
//
// Virtual keys follow the US layout for every key position; the keypad gives
// its Num Lock-on keys (96..105, 110). Virtual keys are not unique: Enter and
// keypad Enter are both 13. Scan codes are unique per key.

namespace platform::keys {

struct KeyCode {
  int vk = 0;   // Windows virtual-key code, 1..254; 0 unknown
  int scan = 0; // set-1 scan code, +256 for an extended key; 0 unknown
};

inline constexpr int extended_scan = 256; // added to the scan code of an extended key

// SDL2 scancode numbers (USB HID usage ids); no SDL include needed.
KeyCode from_sdl_scancode(int sdl_scancode);

// X11 keycode on an evdev server (evdev code + 8).
KeyCode from_x11_keycode(int x11_keycode);

// The simulator's key codes (DirectInput numbering: extended keys carry bit
// 0x80) to our scan codes: code >= 128 becomes code - 128 + 256. Num Lock
// and Pause are the one pair the simple rule swaps, so they are set right
// here. Codes outside 0..255 are no key (0).
int directinput_to_scan(int code);

// The virtual key Windows gives a key under the user's layout, from the
// table's (the US layout's) and the character the key types unshifted there
// (0 when unknown): a letter key gives the letter's capital wherever it sits,
// so A on an AZERTY keyboard is 65; a key in a US letter position that types
// no letter gives the punctuation code of what it types (the AZERTY comma,
// where the US M is, is 188), or 0, never the letter of its position; every
// other key keeps the table's.
int layout_vk(int table_vk, int unshifted_char);

// The accent a dead key puts on the next letter, as the Windows-1252
// character that names the key ("^" for the circumflex key of a French
// keyboard), from its X key symbol (dead_grave 0xFE50 ...); 0 for a key
// symbol that is no dead key or whose accent has no such character.
int dead_key_character(unsigned long keysym);

} // namespace platform::keys
