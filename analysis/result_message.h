#pragma once
// The one-line result of a checked flight: the time NOT OK against the
// flight time, the check's parameters, and the time near the slope and in
// airspace when there was any. Shown in the window's title bar, written to
// the log and closing the summary file.

#include "analysis/check_report_values.h"

#include <string>
#include <string_view>

// The message (at most 256 characters), inname being the flight file's name
// without folder. Records read: loca00, quenth00 (qwind, qtez), wnd000,
// units, unitc, as0003, cmndta001.
std::string result_message_text(const check_report_values& v, std::string_view inname);

// Builds the message and hands it on: the console; unless qbatch the
// display (with infile and the terrain folder); the log and, when it is
// open, the summary file, which it closes.
std::string report_result_message(const check_report_values& v, std::string_view inname);
