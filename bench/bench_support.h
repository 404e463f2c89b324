#pragma once
// Shared by the benchmarks: the small sizes of the CTest runs, a scratch
// folder of their own, the program folder with its log, and standard output
// kept out of the report.

#include "support/log.h"
#include "support/program_state.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace bench {

// Whether BRELVIN_BENCH_SMALL asks for the small sizes (the CTest runs).
inline bool small() { return std::getenv("BRELVIN_BENCH_SMALL") != nullptr; }

// A fresh folder under the temporary folder, removed with everything in it;
// dir is empty when it could not be made.
struct temp_folder {
  std::filesystem::path dir;
  temp_folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brelvin_bench_XXXXXX").string();
    if (mkdtemp(pattern.data())) dir = pattern;
  }
  ~temp_folder() {
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
  temp_folder(const temp_folder&) = delete;
  temp_folder& operator=(const temp_folder&) = delete;
};

// A temp folder as the program folder, with the log in Logs/bench.log.
struct program_folder : temp_folder {
  program_folder() {
    if (dir.empty()) return;
    std::error_code ec;
    std::filesystem::create_directory(dir / "Logs", ec);
    cmndta000.app_path = dir.string() + "/";
    log_message_f("CREATE " + (dir / "Logs" / "bench.log").string());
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
