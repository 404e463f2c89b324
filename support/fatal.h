#pragma once
// The one way a program ends on an unrecoverable failure: flush both logs and
// the standard streams, then end the process at once with the program's fatal
// status (safe from any thread: no static destructors run).

// 9 in the main program, 32 in the settings program.
void set_fatal_status(int status);
int fatal_status();

[[noreturn]] void fatal_exit();
