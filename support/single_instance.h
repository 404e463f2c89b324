#pragma once
// The single-instance guard of the main program, the process names it
// compares, and the console.

#include <string>
#include <string_view>

// Stores the program folder in app_path and returns when no other process
// runs this program's executable file name; otherwise shows "Another instance
// of <name> is already running" and ends the program with the fatal status.
void check_other_instance();

// 1 when another process's executable has exactly this file name (letter
// case counts), 0 when none has, -1 when the process list cannot be read.
int other_instance(std::string_view exename);

// File name of the process's executable, or "<unknown>".
void GetProcessNameAndID(int processID, std::string& processName);

// There is no console window of our own to hide here; only logs that.
void HideConsole();
