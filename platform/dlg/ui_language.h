#pragma once
// The user's interface language, from the locale of the session.

namespace platform {

// True when the first of LC_ALL, LC_MESSAGES and LANG that is set and not
// empty names French ("fr", "fr_FR.UTF-8", "fr_CA@euro", ...).
bool ui_language_is_french();

} // namespace platform
