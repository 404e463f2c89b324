#pragma once
// The one way a program ends on an unrecoverable failure: a log message being
// written (on any thread) is let finish, both logs and the standard streams
// are flushed, then the process ends at once with the program's fatal status
// (safe from any thread: no static destructors run).

// 9 in the main program (the default), 32 in the settings program.
void set_fatal_status(int status);
int fatal_status();

[[noreturn]] void fatal_exit();

// From now on a fault the run cannot go on from (an invalid memory access, a
// bus error, an illegal or arithmetic instruction) ends it with
// "<program>: <what>" on standard error and the fatal status instead of a
// core dump. program must outlive the run (a literal).
void report_faults(const char* program);
