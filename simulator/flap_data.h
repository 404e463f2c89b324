#pragma once
// The glider data file of the sibling telemetry tool ("Murzol_data.txt"):
// per simulator version, a glider's never-exceed speed, water ballast,
// reference and maximum masses, and its flap settings with their speed
// limits and names, which the side bar shows.
//
// File: sections "[Version]", "[Condor 1]", "[Condor 2]", "[Condor 3]";
// blank and "#" lines skipped; in a simulator section, lines
//   name = vne, ballast, reference mass, maximum mass, speed 1, flap 1, speed 2, flap 2, ...
// with speeds in km/h and masses in kg.

#include "simulator/glider_records.h"

#include <array>
#include <string>
#include <string_view>

inline constexpr std::size_t flap_name_length = 10; // characters of a flap name kept

struct flaps_0_t {
  std::array<float, maxflap + 1> vflap{};    // entries 1..20; not used
  std::array<float, maxflap + 1> vflap100{}; // speed limit of flap setting k (1..20), m/s
  int nflap = 0;   // flap settings of the glider, 0..20
  int nflmax = 0;  // the flap setting with the longest name (the first of them)
  int lflmax = 0;  // length of that name, uncut
  int nfl_act = 0; // the current flap setting, from the telemetry
};
extern flaps_0_t flaps_0;

struct flaps_c_t {
  std::array<std::string, maxflap + 1> cflap; // name of flap setting k (1..20), 10 characters
};
extern flaps_c_t flaps_c;

// Reads the lines of `glider` (name matched case-sensitively, trailing blanks
// ignored) in the section of the active simulator version (condor_version),
// a version-3 simulator also taking "[Condor 2]" lines before its own; a
// later line replaces what an earlier one gave. Stores vne (ggg002),
// balmax, rmass and mmass (gggmas) and the flap table. nflap, nflmax and
// lflmax start at 0. An empty third field ends the reading; a field that
// should be a number and is not ends it with a log line. A reference mass
// not above 0 is not stored (the polar could not be scaled with it); flap
// settings beyond 20 are dropped with a log line.
void read_data(std::string_view file, std::string_view glider);
