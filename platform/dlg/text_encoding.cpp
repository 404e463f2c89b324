/*
 * Adapts the shared Windows-1252 helpers to dialog texts, and converts UTF-8 answers back only
 * when every character fits.
 */
#include "platform/dlg/text_encoding.h"

#include "platform/fs/cp1252.h"

namespace platform::dlg {

std::string cp1252_to_utf8(std::string_view text) { return platform::cp1252_to_utf8(text); }

bool utf8_to_cp1252(std::string_view text, std::string& out) {
  // Assigned first, so every false return leaves the input in out.
  out.assign(text);
  if (!is_valid_utf8(text)) return false;
  std::string converted;
  for (size_t pos = 0; pos < text.size();) {
    const int byte = unicode_to_cp1252(next_utf8(text, pos));
    if (byte < 0) return false;
    converted.push_back(static_cast<char>(byte));
  }
  out = std::move(converted);
  return true;
}

} // namespace platform::dlg
