/*
 * Converts key-binding codes between their packed integer form, the text the settings file stores
 * and a display name, and matches a code against a key press. Every function first splits the code
 * with decode_key_code. k2b and b2k are inverse text conversions that share the kPrefixes table,
 * so prefixes are written and read in the same fixed order. detect_key compares a binding with the
 * modifier state held in is_ctrl, is_shft, is_alt and is_long.
 */
#include "support/key_bindings.h"

#include "platform/keys/key_names.h"
#include "support/fortran_format.h"
#include "support/log.h"
#include "support/modifier_keys.h"
#include "support/text.h"
#include "support/value_texts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

// Largest key kept positive; a decoded key above it becomes a negative scan code under the next
// flag value.
constexpr int kMaxKey = 5000;

struct Prefix {
  int flag;
  std::string_view text;
};

// The one order prefixes are written and read in.
constexpr Prefix kPrefixes[] = {
    {binding_flag_long, "LONG+"},
    {binding_flag_ctrl, "CTRL+"},
    {binding_flag_shift, "SHFT+"},
    {binding_flag_alt, "ALT+"},
};

std::string prefixes_of(int flags) {
  std::string out;
  for (const Prefix& p : kPrefixes)
    if (flags & p.flag) out += p.text;
  return out;
}

std::string decimal(int n) {
  std::string text;
  int len = 0;
  i2b(n, text, len, 16);
  return text;
}

} // namespace

KeyBinding decode_key_code(int32_t code) {
  KeyBinding b;
  // Division truncates toward zero: -20030 gives flags -2 and key -30, while 9970 gives 0 and
  // 9970, which the step below turns into 1 and -30.
  b.flags = code / 10000;
  b.key = code - 10000 * b.flags;
  if (b.key > kMaxKey) {
    b.flags += 1;
    b.key -= 10000;
  }
  return b;
}

void k2b(int32_t kkk, std::string& buff, int& lb, int field_len) {
  const KeyBinding b = decode_key_code(kkk);
  std::printf("%d %d\n", b.flags, b.key);
  // Key 0 is written as a lone "0", with no prefixes even when flags are set.
  if (b.key == 0) {
    buff.assign(1, '0');
  } else {
    buff = prefixes_of(b.flags);
    if (b.key < 0) {
      buff += "SCN";
      buff += decimal(-b.key);
    } else if (b.key >= 34 && b.key <= 126) {
      buff += '"';
      buff += static_cast<char>(b.key);
      buff += '"';
    } else {
      buff += "ASC";
      buff += decimal(b.key);
    }
  }
  // A negative field_len keeps the whole text; lb is always the length after any cut.
  if (field_len >= 0 && static_cast<int>(buff.size()) > field_len) buff.resize(field_len);
  lb = static_cast<int>(buff.size());
}

int32_t b2k(std::string_view buff) {
  constexpr size_t kField = 128;
  std::string_view field = buff.substr(0, std::min(buff.size(), kField));
  int64_t flags = 0;
  // Each prefix is matched at most once and only in table order: in "SHFT+CTRL+A" the "CTRL+" is
  // left unread, so the key fails to read and the result is 0.
  for (const Prefix& p : kPrefixes) {
    if (field.starts_with(p.text)) {
      field.remove_prefix(p.text.size());
      flags += p.flag;
    }
  }
  int64_t key = 0;
  bool read = true;
  // A quote, one character, a quote: that character's byte is the key, and anything after the
  // closing quote is ignored.
  if (field.size() >= 3 && field[0] == '"' && field[2] == '"') {
    key = static_cast<unsigned char>(field[1]);
  } else {
    int64_t sign = 1;
    std::string_view number = field;
    if (field.starts_with("ASC")) {
      number = field.substr(3);
    } else if (field.starts_with("SCN")) {
      number = field.substr(3);
      sign = -1;
    }
    int value = 0;
    read = read_free(number, value) == io_ok;
    key = sign * value;
  }
  // Computed in 64 bits so that an out-of-range value is caught below; "CTRL+SCN30" gives 10000 -
  // 30 = 9970, which decode_key_code turns back into CTRL with scan code 30.
  const int64_t code = key + flags * 10000;
  // A modifier without a key ("CTRL+,", "ALT+0") names no key any press can match.
  if (flags != 0 && key == 0) read = false;
  if (!read || code < std::numeric_limits<int32_t>::min() || code > std::numeric_limits<int32_t>::max()) {
    std::string line = "Key binding not understood, no key: ";
    line += keep_slashes(trim_right(buff));
    log_message_f(line);
    return 0;
  }
  std::printf("%s %d\n", escape_controls(trim_right(buff)).c_str(), static_cast<int>(code));
  return static_cast<int32_t>(code);
}

int detect_key(int ThisKey, int pressedKey, int scancode) {
  const KeyBinding b = decode_key_code(ThisKey);
  // A scan-code binding stores minus the scan code, so it is compared with -scancode.
  const bool key_matches = b.key == pressedKey || b.key == -scancode;
  // Each modifier must be held exactly as bound: a CTRL binding does not fire while CTRL and SHIFT
  // are both held.
  const bool flags_match = ((b.flags & binding_flag_ctrl) != 0) == (is_ctrl != 0) &&
                           ((b.flags & binding_flag_shift) != 0) == (is_shft != 0) &&
                           ((b.flags & binding_flag_alt) != 0) == (is_alt != 0) &&
                           ((b.flags & binding_flag_long) != 0) == (is_long != 0);
  const int ret = (key_matches && flags_match) ? 1 : 0;
  if (ret) std::printf("detect_key : ThisKey pressedKey scancode ret %d %d %d %d\n", ThisKey, pressedKey, scancode, ret);
  return ret;
}

int get_key_name(int ThisKey, std::span<char> s) {
  const KeyBinding b = decode_key_code(ThisKey);
  std::printf("get_key_name %d ", b.key);
  std::string name = prefixes_of(b.flags);
  int ret = 1;
  if (b.key < 0) {
    const std::string scan_name = platform::keys::scan_code_name(-b.key);
    ret = static_cast<int>(scan_name.size());
    name += scan_name;
    std::printf("%d %s\n", -b.key, escape_controls(scan_name).c_str());
  } else {
    // Only the low byte is shown: key 321 shows as 321 & 255 = 65.
    const char c = static_cast<char>(b.key & 0xFF);
    if (c != '\0') name += c; // key 0 names nothing after its prefixes
    std::printf("\n%s\n", escape_controls(std::string(1, c != '\0' ? c : ' ')).c_str());
  }
  if (s.empty()) return ret;
  // The copy is limited by both the span and key_name_size, with one byte kept for the terminator.
  const size_t room = std::min(s.size(), static_cast<size_t>(key_name_size)) - 1;
  const size_t n = std::min(name.size(), room);
  std::memcpy(s.data(), name.data(), n);
  s[n] = '\0';
  return ret;
}

int GetKeyNa(int& iv, std::span<char> keyn) {
  std::printf("%d\n", iv);
  return get_key_name(iv, keyn);
}
