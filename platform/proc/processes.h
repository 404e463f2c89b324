#pragma once
// The running processes as /proc shows them, and this program's own executable.

#include <string>
#include <vector>

namespace platform {

struct ProcessEntry {
  int pid = 0;
  std::string name; // file name of its executable, or "<unknown>"
};

// Name used for a process whose executable cannot be read (another user's,
// or one that has just ended).
inline constexpr const char* unknown_process_name = "<unknown>";

// Every process of the system; false when the list itself cannot be read.
bool list_processes(std::vector<ProcessEntry>& out);

// File name of a process's executable, or "<unknown>".
std::string process_name(int pid);

// Full path of this program's executable; empty when it cannot be read.
std::string own_executable();

int own_pid();

} // namespace platform
