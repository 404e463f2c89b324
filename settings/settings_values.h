#pragma once
// Value helpers of the settings reader and writer.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// The first item of a value read as a number in free form; false for a text
// that is not a number, and for an empty number text. member changes only
// on success.
bool int_value(std::string_view text, int& member);
bool real_value(std::string_view text, float& member);

// Clamps to lo..hi; a value that is no number becomes hi.
float clamp_real(float v, float lo, float hi);

// The nearest integer, halves away from zero; the integer part. Both stay
// within the int range whatever the value.
int nearest_int(double v);
int truncated_int(double v);

// True when the first item of the value names no number in the mathematical
// sense: "NaN", "Inf" or "Infinity", in any case, with or without a sign.
bool names_no_number(std::string_view text);

// Limits that keep derived integers in range for any value a file may hold.
inline constexpr int max_restart_minutes = 1 << 20; // keyboard-hook restart period

bool starts_with_http(std::string_view text);

// Reads a comma-separated list into entries[1..capacity], each cut to
// item_length characters, and returns the count; later entries are cleared.
// An empty item ends the list; items beyond the capacity are dropped with
// one log line.
int take_list(std::string_view value, std::string* entries, int capacity,
              std::size_t item_length);

template <std::size_t N>
int take_list(std::string_view value, std::array<std::string, N>& entries, int capacity,
              std::size_t item_length) {
  static_assert(N >= 1);
  if (capacity > int(N) - 1) capacity = int(N) - 1;
  return take_list(value, entries.data(), capacity, item_length);
}

// Derived colours: the same hue with the value turned over (100 - v), or the
// opposite hue; fitted to the displayable range.
enum class companion { inverted_value, opposite_hue };
int companion_colour(int colour, companion kind);
