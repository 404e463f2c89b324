#pragma once
// Key-binding codes: flags x 10000 + key, where the flags are 1 CTRL,
// 2 SHIFT, 4 ALT, 8 LONG (held more than 900 ms), and the key is a virtual-key
// code (1..5000) or minus an adjusted scan code (-4999..-1; extended keys
// carry +256). Key 0 binds nothing. The settings file writes a code as text:
// "LONG+", "CTRL+", "SHFT+", "ALT+" in this order, then a quoted character
// ("A" with its quotes), SCNn for a scan code or ASCn for another key.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

inline constexpr int binding_flag_ctrl = 1;
inline constexpr int binding_flag_shift = 2;
inline constexpr int binding_flag_alt = 4;
inline constexpr int binding_flag_long = 8;
inline constexpr int key_name_size = 32; // display names fit 31 characters and the terminator

struct KeyBinding {
  int flags = 0;
  int key = 0; // -4999..5000 for every code written by the programs
};

// Takes a code apart; flags and key truncated toward zero, then a key above
// 5000 moves into the next flag value (9970 is CTRL with scan code 30).
KeyBinding decode_key_code(int32_t code);

// The text form of a code, into a field of field_len characters (cut to it).
void k2b(int32_t kkk, std::string& buff, int& lb, int field_len = 256);

// Reads the text form back. A text whose key does not read as a number, or
// whose code does not fit, is no key: 0, with a log line.
int32_t b2k(std::string_view buff);

// 1 when a released key (virtual key, adjusted scan code) matches the
// binding under the modifiers check_mods found, else 0.
int detect_key(int ThisKey, int pressedKey, int scancode);

// The display name of a binding: its prefixes, then the key's name for a
// scan code, else the character of the key's low byte. Writes at most
// key_name_size bytes including the terminator (an empty span gets nothing).
// Returns the length of the scan code's name (0 for an unknown scan code), or 1.
int get_key_name(int ThisKey, std::span<char> s);

// get_key_name for a code passed by reference, with a trace line.
int GetKeyNa(int& iv, std::span<char> keyn);
