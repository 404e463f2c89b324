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

// Fix history rules, on the columns 1..ntot of quenthaler_mod::ppsec.
// Appends the fix (or overwrites the newest when not later); a full history
// (maxtrj) drops its oldest fix, and true comes back then.
bool store_fix(float ttt, float xxx, float yyy, float zzz);
// After the store: a fix more than 150 m/s from the one before on either
// axis is replaced by the straight-line extrapolation of the two before it
// (or dropped when there are not two), and a fix not later than the one
// before shortens the history by one. Says which of these it did.
enum class fix_check { kept, extrapolated, older_dropped, out_of_order };
fix_check check_fix_jump(float ttt);

// The state kept from one fix to the next goes back to the start of a run
// (tests): the next chunk is a first call again.
void reset_flight_computer();
