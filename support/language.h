#pragma once
// The user's interface language.

// 1 when the user's interface language is French (LC_ALL, else LC_MESSAGES,
// else LANG, has the language "fr"), else 0. The file dialogs follow it even
// when the program runs in the other language.
int IsLanguageFrench();
