/*
 * Binds the settings file's key names to their integer fields and reads them. Each
 * read_key_binding call finds its row by exact name, stores the b2k code and appends it to
 * ctx.binding_codes, where repeated_binding can look for a code used twice. binding_codes_in_force
 * lists the current codes in table order, so indices from repeated_binding map back to rows of
 * key_binding_settings.
 */
#include "settings/settings_bindings.h"
#include "support/log.h"

#include "settings/settings_records.h"
#include "state/shared_mod.h"
#include "support/key_bindings.h"
#include "support/text.h"

#include <cstdio>
#include <string>
#include <unordered_map>

const std::vector<key_binding_setting>& key_binding_settings() {
  // The table is built on first use and kept. Its rows hold pointers to the fields, and their
  // order is the order of key_binding_names and binding_codes_in_force.
  static const std::vector<key_binding_setting> table = {
      {"Key Zoom In", &quenth00.keyzoomin, false},
      {"Key Zoom Out", &quenth00.keyzoomout, false},
      {"Key Zoom Preset", &quenth00.keyzoompre, false},
      {"Key Cunimb", &quenth00.keycunimb, false},
      {"Key Map", &quenth00.keymap, false},
      {"Key Show Next TP", &quenth00.keynexttp, false},
      {"Key Show Prev TP", &quenth00.keyprevtp, false},
      {"Key GoTo Next TP", &quenth00.keyvalnexttp, false},
      {"Key Reset Task", &quenth00.keyrsttsk, false},
      {"Key Therm Center", &quenth00.keythrcnt, false},
      {"Key Show Reach", &quenth00.keyshorch, false},
      {"Key Show FPL", &quenth00.keyfplview, false},
      {"Key Show GR", &quenth00.keyshoggr, false},
      {"Key Perf Degr Coeff Incr", &quenth00.keyfcoeff_p, false},
      {"Key Perf Degr Coeff Decr", &quenth00.keyfcoeff_m, false},
      {"Key Togg TE", &quenth00.keytogte, false},
      {"Key Help", &quenth00.keyhelp, false},
      {"Key Show Elev. Profile", &quenth00.keyshoprf, false},
      {"Key Pan Up", &quenth00.keypanu, false},
      {"Key Pan Down", &quenth00.keypand, false},
      {"Key Pan Left", &quenth00.keypanl, false},
      {"Key Pan Right", &quenth00.keypanr, false},
      {"Key Pass Help", &KeyPassHelp, true},
      {"Key Find Pass", &KeyPassFind, true},
  };
  return table;
}

std::vector<std::string_view> key_binding_names() {
  std::vector<std::string_view> names;
  for (const auto& b : key_binding_settings()) names.push_back(b.name);
  return names;
}

std::vector<int> binding_codes_in_force() {
  std::vector<int> codes;
  for (const auto& b : key_binding_settings()) codes.push_back(*b.code);
  return codes;
}

// Zeros are unbound and skipped. The first recurrence ends the scan: {5, 0, 7, 5} gives {0, 3},
// and {0, 0} gives none.
std::optional<repeated_codes> repeated_binding(const std::vector<int>& codes) {
  std::unordered_map<int, std::size_t> first_place;
  for (std::size_t k = 0; k < codes.size(); ++k) {
    if (codes[k] == 0) continue;
    const auto [at, fresh] = first_place.emplace(codes[k], k);
    if (!fresh) return repeated_codes{at->second, k};
  }
  return std::nullopt;
}

// Every code taken is listed for the duplicate test; the list has no fixed
// length, so the test covers every line however many there are.
void read_key_binding(settings_read_context& ctx, std::string_view key, std::string_view value) {
  const int code = b2k(value);
  std::printf("%s %s %d\n", escape_controls(key).c_str(), escape_controls(value).c_str(), code);
  // A name that is not in the table falls through the loop and is ignored.
  for (const auto& b : key_binding_settings()) {
    if (b.name != key) continue;
    // Ordinary keys take the code as it is, 0 included.
    if (!b.pass_key) {
      *b.code = code;
      ctx.binding_codes.push_back(code);
      if (key == "Key Show Next TP" || key == "Key Show Prev TP")
        std::printf("%s %d\n", escape_controls(key).c_str(), code);
      return;
    }
    // A pass key outside printable ASCII changes nothing: neither the field nor the duplicate
    // list.
    if (code < 32 || code > 126) return;
    std::string character(1, char(code));
    minusc(character);
    *b.code = static_cast<unsigned char>(character[0]);
    // The list gets the code as read, before minusc, while the field holds the byte that minusc
    // left, read as unsigned.
    ctx.binding_codes.push_back(code);
    return;
  }
}
