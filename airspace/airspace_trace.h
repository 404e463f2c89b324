#pragma once
// The airspace debug trace: with the -d option the reader writes one line per
// event (class and type records, names, airway widening, thinned points, kept
// and removed zones, zone limits) into "<airspace file name>_DBG.txt" in the
// current folder. Nothing is written while it is closed.

#include <string>
#include <string_view>

// The trace file's name for an airspace file: its name without the folder,
// cut before its last ".txt" (else its last ".air"; with neither, nothing is
// kept), then "_DBG.txt". "C:\x\Demo.air" gives "Demo_DBG.txt".
std::string airspace_trace_name(std::string_view aspfile);

// Creates (or replaces) the trace file; false, with one log line, when it
// cannot be created.
bool airspace_trace_open(std::string_view aspfile);
bool airspace_trace_is_open();
// One line, when the trace is open.
void airspace_trace(std::string_view line);
void airspace_trace_close();
