/*
 * Reports whether the platform finds the interface language French, as 1 or 0.
 */
#include "support/language.h"

#include "platform/dlg/ui_language.h"

int IsLanguageFrench() { return platform::ui_language_is_french() ? 1 : 0; }
