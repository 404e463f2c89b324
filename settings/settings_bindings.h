#pragma once
// The key bindings of the settings file: 22 command keys and the two pass
// keys, which take one printable character.

#include "settings/settings_read_context.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

struct key_binding_setting {
  std::string_view name; // the settings key, "Key Zoom In"
  int* code;             // where its key-binding code lives
  bool pass_key;         // a printable character, stored in lower case
};

// In the reader's order.
const std::vector<key_binding_setting>& key_binding_settings();
std::vector<std::string_view> key_binding_names();

// The codes held by the bindings now, in the table's order; the pass keys
// as stored (lower case).
std::vector<int> binding_codes_in_force();

// The map's duplicate test over a list of binding codes: the places of the
// first later code that repeats an earlier one (0 binds nothing and never
// counts); none when every code differs.
struct repeated_codes {
  std::size_t earlier = 0, later = 0;
};
std::optional<repeated_codes> repeated_binding(const std::vector<int>& codes);

// A line whose key begins with "Key" and whose value is not empty.
void read_key_binding(settings_read_context& ctx, std::string_view key, std::string_view value);
