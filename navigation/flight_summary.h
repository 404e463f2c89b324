#pragma once
// The one-line summary of the glide settings in force, sent to the display
// side with the input file and the terrain folder on the first fix of a run:
// "MC=1.5;WB=120;GR=38;W=15kph-270;DH=300/150 m;TE" (the wind part with a
// wind set, ";TE" with the total-energy compensation).

#include <string>

// The line from the glider, wind, safety-height, unit and language records.
std::string summary_line();

// Writes the line to standard output and hands it, the input file's path and
// the terrain file's folder to the display side.
void send_summary();
