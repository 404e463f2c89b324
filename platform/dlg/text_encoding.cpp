#include "platform/dlg/text_encoding.h"

#include <cerrno>
#include <iconv.h>

namespace platform::dlg {
namespace {

// Runs iconv over the whole text. With lenient set, an unconvertible input
// byte becomes "?"; otherwise the conversion fails.
bool convert(const char* to, const char* from, std::string_view text, bool lenient,
             std::string& out) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  out.clear();
  char* in = const_cast<char*>(text.data());
  size_t in_left = text.size();
  char buffer[1024];
  bool ok = true;
  while (in_left > 0) {
    char* dst = buffer;
    size_t dst_left = sizeof buffer;
    const size_t r = iconv(cd, &in, &in_left, &dst, &dst_left);
    out.append(buffer, sizeof buffer - dst_left);
    if (r != static_cast<size_t>(-1)) continue;
    if (errno == E2BIG) continue;
    if (!lenient) {
      ok = false;
      break;
    }
    out.push_back('?'); // EILSEQ or a cut sequence at the end
    ++in;
    --in_left;
  }
  iconv_close(cd);
  return ok;
}

} // namespace

std::string cp1252_to_utf8(std::string_view text) {
  std::string out;
  if (!convert("UTF-8", "WINDOWS-1252", text, true, out)) return std::string(text);
  return out;
}

bool utf8_to_cp1252(std::string_view text, std::string& out) {
  if (convert("WINDOWS-1252", "UTF-8", text, false, out)) return true;
  out.assign(text);
  return false;
}

} // namespace platform::dlg
