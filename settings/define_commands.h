#pragma once
// The toolbar's vocabulary and its list: the 24 keywords with their codes
// and label lines, and define_commands, which turns the "Commands" list
// (quenth01.toolbar_list) into the button table (state/toolbar_table.h).
// No drawing here, so the settings program links it too.

#include <array>
#include <string_view>

struct toolbar_word {
  std::string_view keyword; // as written in the list, case counts
  int cmd;
  std::string_view line1, line2; // label lines, at most 9 characters; line2 may be empty
};

inline constexpr int toolbar_word_count = 24;
extern const std::array<toolbar_word, toolbar_word_count> toolbar_words;

inline constexpr std::size_t toolbar_list_cut = 256; // characters of the list that are read
inline constexpr std::size_t toolbar_item_size = 16; // an item is cut to this before it is compared

// The code of a keyword (blanks around it ignored), or 0.
int toolbar_command_code(std::string_view item);

// Rebuilds the table from the first 256 characters of the list: one button
// per item up to the first empty one (so nothing after two adjacent commas
// counts); an item that is no keyword gives an inert button. The first 50
// items are kept; more give one warning in the log. Traces to standard output.
void define_commands();
