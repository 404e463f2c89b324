#pragma once
// The map's limits of the settings whose form inputs hold whole numbers. The
// form reader gives an integer input no limits but the int range, so the
// program sets these once the form is read: a value the map's reader would
// clamp or ignore is then refused in the form with its range message.

#include "setup/setup_records.h"

#include <array>

struct integer_limit {
  int brl_t::*input; // the item's input
  int min, max;      // both ends taken
};

inline constexpr int min_text_size = 6; // the text sizes the map draws
inline constexpr int max_text_size = 48;

// Preset views 1 to 5, trail points 1 to 60 and reach styles from 1 as the
// map reads them; it draws reach styles 1 to 6 (above 6 as 5).
inline constexpr std::array<integer_limit, 4> integer_limits = {{
    {&brl_t::nb__txtfontsize, min_text_size, max_text_size},
    {&brl_t::nb__presetview, 1, 5},
    {&brl_t::nb__cnbmaxpts, 1, 60},
    {&brl_t::nb__ndisreach, 1, 6},
}};

// Sets the limits above on the bound inputs.
void apply_integer_limits();
