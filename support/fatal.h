#pragma once
// The one way a program ends on an unrecoverable failure: a log message being
// written (on any thread) is let finish, both logs and the standard streams
// are flushed, then the process ends at once with the program's fatal status
// (safe from any thread: no static destructors run).

// 9 in the main program (the default), 32 in the settings program.
void set_fatal_status(int status);
int fatal_status();

[[noreturn]] void fatal_exit();
