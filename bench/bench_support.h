#pragma once
// Shared by the benchmarks: the small sizes of the CTest runs, the program
// folder with its log, and standard output kept out of the report.

#include "support/log.h"
#include "support/program_state.h"
#include "tests/fixtures/scratch_folder.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace bench {

// Whether BRELVIN_BENCH_SMALL asks for the small sizes (the CTest runs).
inline bool small() { return std::getenv("BRELVIN_BENCH_SMALL") != nullptr; }

// A scratch folder as the program folder, with the log in Logs/bench.log.
struct program_folder : testkit::ScratchFolder {
  program_folder() {
    if (path().empty()) return;
    std::error_code ec;
    std::filesystem::create_directory(at("Logs"), ec);
    cmndta000.app_path = path() + "/";
    log_message_f("CREATE " + at("Logs/bench.log"));
  }
};

// While it lives, standard output (the trace lines that would bury the
// figures) goes to /dev/null.
class quiet_stdout {
public:
  quiet_stdout() {
    std::fflush(stdout);
    saved_ = dup(STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, STDOUT_FILENO), close(null);
  }
  ~quiet_stdout() {
    std::fflush(stdout);
    if (saved_ >= 0) dup2(saved_, STDOUT_FILENO), close(saved_);
  }
  quiet_stdout(const quiet_stdout&) = delete;
  quiet_stdout& operator=(const quiet_stdout&) = delete;

private:
  int saved_ = -1;
};

} // namespace bench
