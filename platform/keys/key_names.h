#pragma once
// Display names of keys by adjusted scan code (set-1, +256 for an extended
// key), for the key bindings shown in the map and the settings program.
// Character keys are named by what they show on a US keyboard.

#include <string_view>

namespace platform::keys {

inline constexpr int max_key_name_len = 31; // every name fits a 32-byte text

// The key's name, or an empty text for a scan code no key has.
std::string_view scan_code_name(int scan);

} // namespace platform::keys
