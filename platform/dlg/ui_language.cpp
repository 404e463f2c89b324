/*
 * Decides from the environment whether the session's locale is French.
 */
#include "platform/dlg/ui_language.h"

#include <cstdlib>
#include <string_view>

namespace platform {

bool ui_language_is_french() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') continue;
    std::string_view locale(value);
    // Only the first variable that is set decides: "fr_CA@euro" is cut to "fr".
    return locale.substr(0, locale.find_first_of("_.@")) == "fr";
  }
  return false;
}

} // namespace platform
