#pragma once
// The elevation colours of the shaded relief: the table the program folder's
// AltCol.txt gives, or a built-in one when that file gives none.
//
// AltCol.txt: an optional first line whose first token is "[RGB]" (colours
// are red, green, blue) or "[HVC]" (hue in degrees, value and chroma in
// hundredths, fitted to the displayable range); without either the first
// line is already a colour line, red, green, blue. Colour lines: an
// elevation (m MSL) and three integers, blanks or commas between them;
// reading stops at the end or at the first line that does not read so.
// Elevations ascend from 0 (sea level) to above the highest ground.

#include <array>
#include <string>

inline constexpr int max_alt_colours = 100; // colour lines kept; later ones are ignored with a log line

struct alt_colour_table {
  int n = 0;                                  // entries in use, 0..100
  std::array<float, max_alt_colours> zc{};    // elevation of each entry, m MSL
  std::array<int, max_alt_colours> rc{}, gc{}, bc{}; // colour levels 0..255
};

// How the last read went.
enum class alt_colour_source {
  file,     // the file gave at least one colour line
  built_in, // the file is missing, unreadable or holds no colour line
};

// Reads the table from `path`. With no colour line the built-in table is
// given instead, and the first such read (until a file reads again) warns
// the user once. More than 100 colour lines: the first 100 are kept and one
// log line tells so. Levels outside 0..255 are held to that range.
alt_colour_source read_alt_colours(const std::string& path, alt_colour_table& table);

// The built-in table: sea level to 9000 m.
const alt_colour_table& default_alt_colours();
