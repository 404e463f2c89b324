/*
 * Defines both text-face pointers, null until the display start loads them.
 */
#include "state/display_fonts.h"

platform::wkit::Font* Font = nullptr;
platform::wkit::Font* Font_C = nullptr;
