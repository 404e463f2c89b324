#pragma once
// Texts of the weather's level indices (thermal strength, width, ...), shown
// by the side bar and the flight-plan box. A level outside its table shows
// "?".

#include <array>
#include <span>
#include <string_view>

inline constexpr std::array<std::string_view, 5> ThStr = {"Very weak", "Weak", "Moderate", "Strong", "Very strong"};
inline constexpr std::array<std::string_view, 5> ThWid = {"Very narrow", "Narrow", "Normal", "Wide", "Very wide"};

inline constexpr std::array<std::string_view, 4> Var_4 = {"None", "Low", "Medium", "High"};
inline constexpr std::array<std::string_view, 6> Var_6 = {"None", "Very low", "Low", "Medium", "High", "Very high"};
inline constexpr std::array<std::string_view, 5> Turbu = {"None", "Slight", "Light", "Moderate", "Severe"};
inline constexpr std::array<std::string_view, 5> Activ = {"None", "Very low", "Low", "Normal", "High"};
inline constexpr std::array<std::string_view, 4> StBug = {"None", "Low", "Moderate", "High"};

inline constexpr std::string_view unknown_level = "?";

// The text of level `index` (its whole part) in `table`, or "?" when the
// index lies outside the table or is not a number.
std::string_view level_text(std::span<const std::string_view> table, float index);
