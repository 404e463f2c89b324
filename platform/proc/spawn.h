#pragma once
// Starting other programs with an argument vector: no shell ever sees the
// arguments, so blanks, quotes and ";" in them reach the program unchanged.

#include <string>
#include <vector>

namespace platform {

struct RunResult {
  bool started = false;  // the program could be started
  bool exited = false;   // it ended by itself (not killed by a signal)
  int exit_code = -1;    // its exit status, when exited
  int signal = 0;        // the signal that ended it, else 0
  std::string output;    // its standard output, when captured (first 1 MiB)
  std::string error;     // why it could not be started or waited for

  // Ended by itself with status 0.
  bool succeeded() const { return exited && exit_code == 0; }
};

// Most output kept by run_program; the rest is read and dropped.
inline constexpr size_t max_captured_output = 1 << 20;

// Starts argv[0] (looked up on PATH when it holds no "/") with the arguments
// and waits for it to end. With capture_output its standard output comes back
// in RunResult::output, else it shares ours.
RunResult run_program(const std::vector<std::string>& argv, bool capture_output = false);

// Starts a program in a session of its own and returns without waiting; it is
// reaped in the background when it ends.
bool start_program(const std::vector<std::string>& argv, std::string* error = nullptr);

// Opens a document or folder with the desktop's program for it (xdg-open).
bool open_document(const std::string& path, std::string* error = nullptr);

} // namespace platform
