#pragma once
// The main program's command line, read in two passes around the settings
// file: the first pass takes every option, the second lets -fma: and -wait
// override what the settings file said.

#include <string>
#include <vector>

// How the start goes on after a pass.
enum class start_verdict {
  go_on,
  stop_ok,    // -help: the usage was printed; an orderly end
  stop_fatal, // an unknown option or a missing flight-plan file: the message was given
};

// What the first pass gathered besides the records it sets.
struct first_pass_result {
  start_verdict verdict = start_verdict::go_on;
  std::string settings_file; // after -I; empty: "Brelvin.ini"
};

inline constexpr int usage_lines = 11;
extern const char* const usage_text[usage_lines];

// Prints the usage text on standard output.
void print_usage();

// args[0] is the program. Sets qfr, fcalc/qset_f, the debug flags, qbatch,
// qaat, qwait, qauto, qoffline and infile; prints "QAUTO, INFILE : ".
first_pass_result first_pass(const std::vector<std::string>& args);

// -fma:ALT (0..10000 m, in the altitude unit of the settings unless the text
// names one) and -wait; then finishminalt is rounded to whole metres.
void second_pass(const std::vector<std::string>& args);
