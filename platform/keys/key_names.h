#pragma once
// Display names of keys by adjusted scan code (set-1, +256 for an extended
// key), for the key bindings shown in the map and the settings program.
// A character key is named by what it types in the user's layout, as far as
// a source tells it ("A" on the AZERTY key where the US Q is, ")" where the
// US "-" is); without a source, and for every other key, by a US keyboard.

#include <string>

namespace platform::keys {

inline constexpr int max_key_name_len = 31; // every name fits a 32-byte text

// What the key of this scan code types unshifted in the user's layout: a
// Windows-1252 character, 0 when unknown. The window kit installs one while
// its video system is up; nullptr removes it.
using KeyCharacterSource = int (*)(int scan);
void set_key_character_source(KeyCharacterSource source);

// The key's name, or an empty text for a scan code no key has.
std::string scan_code_name(int scan);

// The virtual key the user's layout gives the key of this scan code, as the
// global key listener reports it (layout_vk of the table's and of what the
// source says the key types); 0 for a scan code no key has.
int layout_vk_of_scan(int scan);

} // namespace platform::keys
