#include "platform/reg/registry_file.h"

#include "platform/fs/cp1252.h"
#include "platform/fs/host_path.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace platform {
namespace {

// A registry file larger than this is not read (a real user.reg is well under
// a megabyte).
constexpr std::streamoff max_registry_file_bytes = 64 << 20;

char32_t fold(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  return c;
}

bool equal_ignoring_case(const std::u32string& a, const std::u32string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (fold(a[i]) != fold(b[i])) return false;
  return true;
}

int digit_value(char c, int base) {
  int v = -1;
  if (c >= '0' && c <= '9') v = c - '0';
  else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
  return v < base ? v : -1;
}

// Reads an escaped text from pos up to an unescaped terminator; pos ends just
// after it. False when the line ends first.
bool decode_escaped(std::string_view line, size_t& pos, char terminator, std::u32string& out) {
  while (pos < line.size()) {
    const char c = line[pos];
    if (c == terminator) {
      ++pos;
      return true;
    }
    if (c != '\\') {
      out += next_utf8(line, pos);
      continue;
    }
    if (++pos >= line.size()) return false;
    const char e = line[pos++];
    switch (e) {
      case 'a': out += U'\a'; break;
      case 'b': out += U'\b'; break;
      case 'e': out += char32_t{27}; break;
      case 'f': out += U'\f'; break;
      case 'n': out += U'\n'; break;
      case 'r': out += U'\r'; break;
      case 't': out += U'\t'; break;
      case 'v': out += U'\v'; break;
      case 'x': {
        char32_t v = 0;
        int n = 0;
        for (int d; n < 4 && pos < line.size() && (d = digit_value(line[pos], 16)) >= 0; ++n, ++pos)
          v = v * 16 + static_cast<char32_t>(d);
        out += n > 0 ? v : U'x';
        break;
      }
      default:
        if (digit_value(e, 8) >= 0) {
          char32_t v = static_cast<char32_t>(e - '0');
          for (int n = 1, d; n < 3 && pos < line.size() && (d = digit_value(line[pos], 8)) >= 0; ++n, ++pos)
            v = v * 8 + static_cast<char32_t>(d);
          out += v;
        } else {
          out += static_cast<unsigned char>(e);
        }
    }
  }
  return false;
}

std::u32string from_cp1252(std::string_view text) {
  std::u32string out;
  for (char c : text) out += cp1252_to_unicode(static_cast<unsigned char>(c));
  return out;
}

std::string to_cp1252(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) {
    if (c == 0) break; // a string value ends at its first NUL
    const int b = unicode_to_cp1252(c);
    out += b < 0 ? '?' : static_cast<char>(b);
  }
  return out;
}

enum class LineValue { none, text, other };

// Parses a value line: name, "=", data. Returns none for a malformed line.
LineValue parse_value_line(std::string_view line, std::u32string& name, RegValue& value) {
  size_t pos = 0;
  if (line[0] == '@') {
    pos = 1;
  } else {
    pos = 1;
    if (!decode_escaped(line, pos, '"', name)) return LineValue::none;
  }
  if (pos >= line.size() || line[pos] != '=') return LineValue::none;
  std::string_view data = line.substr(pos + 1);
  value.expandable = false;
  if (data.starts_with("str(")) {
    const size_t colon = data.find("):");
    if (colon == std::string_view::npos) return LineValue::none;
    value.expandable = data.substr(4, colon - 4) == "2";
    data.remove_prefix(colon + 2);
  }
  if (data.empty() || data[0] != '"') return LineValue::other;
  size_t dpos = 1;
  std::u32string text;
  if (!decode_escaped(data, dpos, '"', text)) return LineValue::none;
  value.text = to_cp1252(text);
  return LineValue::text;
}

} // namespace

RegStatus find_registry_value(std::string_view file_text, std::string_view key,
                              std::string_view name, RegValue& value) {
  while (!key.empty() && key.back() == '\\') key.remove_suffix(1);
  const std::u32string wanted_key = from_cp1252(key);
  const std::u32string wanted_name = from_cp1252(name);
  bool in_key = false;
  bool seen_key = false;
  size_t start = 0;
  while (start < file_text.size()) {
    size_t end = file_text.find('\n', start);
    if (end == std::string_view::npos) end = file_text.size();
    std::string_view line = file_text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    if (line[0] == '[') {
      if (in_key) return RegStatus::no_value;
      size_t pos = 1;
      std::u32string section;
      in_key = decode_escaped(line, pos, ']', section) && equal_ignoring_case(section, wanted_key);
      seen_key = seen_key || in_key;
      continue;
    }
    if (!in_key || (line[0] != '"' && line[0] != '@')) continue;
    std::u32string line_name;
    RegValue line_value;
    const LineValue kind = parse_value_line(line, line_name, line_value);
    if (kind == LineValue::none || !equal_ignoring_case(line_name, wanted_name)) continue;
    if (kind == LineValue::other) return RegStatus::not_text;
    value = std::move(line_value);
    return RegStatus::ok;
  }
  return seen_key ? RegStatus::no_value : RegStatus::no_key;
}

RegStatus read_registry_value(const std::string& file, std::string_view key,
                              std::string_view name, RegValue& value) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return RegStatus::no_file;
  const std::streamoff size = in.tellg();
  if (size < 0 || size > max_registry_file_bytes) return RegStatus::no_file;
  in.seekg(0);
  std::string text(static_cast<size_t>(size), '\0');
  if (!in.read(text.data(), size)) return RegStatus::no_file;
  return find_registry_value(text, key, name, value);
}

std::string user_registry_file() { return wine_prefix() + "/user.reg"; }
std::string machine_registry_file() { return wine_prefix() + "/system.reg"; }

RegStatus read_user_value(std::string_view key, std::string_view name, RegValue& value) {
  return read_registry_value(user_registry_file(), key, name, value);
}

RegStatus read_classes_value(std::string_view key, std::string_view name, RegValue& value) {
  const std::string classes_key = "Software\\Classes\\" + std::string(key);
  const RegStatus user = read_registry_value(user_registry_file(), classes_key, name, value);
  if (user == RegStatus::ok || user == RegStatus::not_text) return user;
  const RegStatus machine = read_registry_value(machine_registry_file(), classes_key, name, value);
  if (machine == RegStatus::ok || machine == RegStatus::not_text) return machine;
  // A key present in either hive is an open key, whichever lacks the value.
  if (user == RegStatus::no_value || machine == RegStatus::no_value) return RegStatus::no_value;
  if (user == RegStatus::no_key || machine == RegStatus::no_key) return RegStatus::no_key;
  return RegStatus::no_file;
}

bool environment_value(std::string_view name, std::string& value) {
  const std::string key(name);
  if (const char* env = std::getenv(key.c_str())) {
    value = env;
    return true;
  }
  for (const char* section : {"Volatile Environment", "Environment"}) {
    RegValue found;
    if (read_user_value(section, name, found) == RegStatus::ok) {
      value = std::move(found.text);
      return true;
    }
  }
  return false;
}

} // namespace platform
