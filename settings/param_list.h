#pragma once
// Packing the settings and the flight plan's options into the integer
// hand-over array that the display side copies into its globals
// (settings/upd_prm.h). Only integers cross: flags as 0/1, reals scaled by
// 1, 100 or 1000 and rounded half away from zero (or truncated where a word
// says so), colours as 0xRRGGBB, key bindings as their codes. A word nobody
// writes stays 0.

#include <array>
#include <cstdint>

inline constexpr int maxopt = 200;
using opt_array = std::array<int32_t, maxopt + 1>; // words 0..200

// The weather of one flight-plan zone as wx_list packs it for upd_wx.
inline constexpr int wx_list_size = 23;
using wx_array = std::array<int32_t, wx_list_size>; // words 0..22

// Word numbers read outside the copiers: the window the display start-up opens.
inline constexpr int opt_window_width = 37;  // negative: full screen; 0: default size
inline constexpr int opt_window_height = 38;
inline constexpr int opt_window_left = 59;   // below -99999: centred
inline constexpr int opt_window_top = 60;
inline constexpr int opt_next_tp_key = 80;
inline constexpr int opt_wind_shading = 144; // the flight set-up may put a period here

// Zeroes the array, then packs every setting (words of both packers
// included), with the wind from get_wind.
void param_list(opt_array& c_opt);

// Packs the flight-plan dependent words and the settings that go with them,
// leaving every other word as it is (callers pass a zeroed array). Also makes
// the task's date the date of the sun shading (annee, mois, jour of relsh001).
void param_list_2(opt_array& c_opt);

// Truncated toward zero, and real times k rounded half away from zero, as
// the hand-over packs reals; a value outside the 32-bit range is held at its
// end, a NaN gives 0.
int32_t pack_truncated(float x);
int32_t pack_rounded(float x, float k);
