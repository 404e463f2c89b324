#pragma once
// What the map and its settings file keep of the settings the form edits as
// numbers, so that the form takes only values that come back as typed: the
// map's limits of the whole numbers, the altitudes' limits in metres, and
// the decimals the file and the map keep of the reals. The form reader gives
// an integer input no limits but the int range; the program sets these once
// the form is loaded, and a value past them is refused with its reason.

#include "setup/setup_records.h"

#include <array>

struct integer_limit {
  int brl_t::*input; // the item's input
  int min, max;      // both ends taken
};

inline constexpr int min_text_size = 6; // the text sizes the map draws
inline constexpr int max_text_size = 48;

// Preset views 1 to 5, trail points 1 to 60 and reach styles from 1 as the
// map reads them; it draws reach styles 1 to 6 (above 6 as 5) and the profile
// with an opacity of 0 to 100 %.
inline constexpr std::array<integer_limit, 5> integer_limits = {{
    {&brl_t::nb__txtfontsize, min_text_size, max_text_size},
    {&brl_t::nb__presetview, 1, 5},
    {&brl_t::nb__cnbmaxpts, 1, 60},
    {&brl_t::nb__ndisreach, 1, 6},
    {&brl_t::nb__degopa, 0, 100},
}};

// An altitude input: its limits in metres, both ends taken. The file keeps
// altitudes in whole metres or feet, so the input holds whole numbers of the
// unit shown (setup_callback.h shows the limits in that unit, rounded).
struct altitude_limit {
  int brl_t::*input;
  float min_m, max_m;
};

// In the order of setup_app::nb__alt. The map's reader holds the ground
// clearance to 30..1000 m and the finish's minimum altitude to 0..10000 m.
inline constexpr std::array<altitude_limit, 3> altitude_limits = {{
    {&brl_t::nb__sfty_g, 30.0f, 1000.0f},
    {&brl_t::nb__arralt, 0.0f, 5000.0f},
    {&brl_t::nb__finishminalt, 0.0f, 10000.0f},
}};

// A real the form edits: the decimals that the file and the map both keep,
// and, for a scale the map sizes by itself at 0, the largest scale the map
// also takes as 0 (at most 0.1: the map keeps hundredths of a scale).
struct real_rule {
  int brl_t::*input;
  int decimals;
  float automatic_up_to; // 0: the value has no automatic size
};

inline constexpr float automatic_scale_up_to = 0.1f;

inline constexpr std::array<real_rule, 5> real_rules = {{
    {&brl_t::nb__planescale, 2, automatic_scale_up_to},
    {&brl_t::nb__windscale, 2, automatic_scale_up_to},
    {&brl_t::nb__widtsk, 2, 0.0f},
    {&brl_t::nb__as_near_fact, 2, 0.0f},
    {&brl_t::nb__cvradkm, 2, 0.0f},
}};

// The rule of input n, nullptr when it has none.
const real_rule* real_rule_of(int n);

// r rounded to `decimals` places, as a 32-bit real.
float kept_decimals(float r, int decimals);

// Sets the integer limits above on the bound inputs, and shows the loaded
// reals as the file and the map keep them (a scale the map takes as
// automatic as 0).
void apply_setting_limits();
