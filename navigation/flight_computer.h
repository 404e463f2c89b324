#pragma once
// The per-fix flight computer: the computing side's entry for each chunk of
// serial text. From the first "$GPRMC," and the first "$LXWP0," sentence of
// the chunk it takes the time, position and altitude, appends the fix to the
// fix history, tests the nearness of airspace, follows the weather zone and
// its wind, runs the flight-state estimation and the task progress, and
// hands the fix's values to the display side; the first complete fix also
// sends the flight summary. A chunk that lacks a sentence, or whose fields
// do not read, changes nothing but the log (a lone "$GPRMC," still sets the
// sun's hour). Main thread only.
//
// The serial text is the only source of position and altitude; the
// instrument values are the latest UDP telemetry, as they stand.

#include <string>

// One chunk, NUL-terminated; at most its first 1024 characters are used.
void my_nmea(const char* chunk);

// The state kept from one fix to the next goes back to the start of a run
// (tests): the next chunk is a first call again.
void reset_flight_computer();
