#pragma once
// The statistics file "Brelvin_Stats.csv": opened with its header at
// start-up, one line per reach run, closed at exit. Lines are written whole
// under a lock, so the reach may append from its worker.

#include <string>
#include <string_view>

inline constexpr const char* reach_statistics_file_name = "Brelvin_Stats.csv";
inline constexpr const char* reach_statistics_header = "t,Z,D,G,90m,180m,360m,720m";

// Creates (or empties) the file in the current folder and writes the header;
// in French every "," becomes ";" and every "." becomes ",". False when the
// file cannot be written (the run goes on without it).
bool open_reach_statistics(bool french);

// The header as written for the language.
std::string reach_statistics_header_for(bool french);

// Appends one line (a line feed is added) and flushes it; nothing while
// the file is closed.
void append_reach_statistics(std::string_view line);

bool reach_statistics_open();

// Flushes and closes the file; harmless when it is not open.
void close_reach_statistics();
