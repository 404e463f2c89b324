#include "platform/proc/processes.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>

namespace platform {
namespace {

// Target of a /proc link; a replaced executable reads "<path> (deleted)".
std::string read_link(const std::string& link) {
  std::string buf(4096, '\0');
  const ssize_t n = readlink(link.c_str(), buf.data(), buf.size());
  if (n <= 0 || static_cast<size_t>(n) >= buf.size()) return std::string();
  buf.resize(static_cast<size_t>(n));
  constexpr std::string_view deleted = " (deleted)";
  if (buf.size() > deleted.size() && buf.ends_with(deleted)) buf.resize(buf.size() - deleted.size());
  return buf;
}

bool parse_pid(const char* name, int& pid) {
  if (!*name) return false;
  long value = 0;
  for (const char* p = name; *p; ++p) {
    if (*p < '0' || *p > '9') return false;
    value = value * 10 + (*p - '0');
    if (value > 0x7FFFFFFF) return false;
  }
  pid = static_cast<int>(value);
  return pid > 0;
}

} // namespace

std::string process_name(int pid) {
  const std::string exe = read_link("/proc/" + std::to_string(pid) + "/exe");
  if (exe.empty()) return unknown_process_name;
  const size_t slash = exe.rfind('/');
  return slash == std::string::npos ? exe : exe.substr(slash + 1);
}

bool list_processes(std::vector<ProcessEntry>& out) {
  out.clear();
  DIR* dir = opendir("/proc");
  if (!dir) return false;
  while (const dirent* entry = readdir(dir)) {
    int pid = 0;
    if (parse_pid(entry->d_name, pid)) out.push_back({pid, process_name(pid)});
  }
  closedir(dir);
  return true;
}

std::string own_executable() { return read_link("/proc/self/exe"); }

int own_pid() { return static_cast<int>(getpid()); }

} // namespace platform
