#include "platform/omp/omp_wait.h"

#include <array>
#include <cstddef>
#include <unistd.h>

namespace platform::omp {

namespace {

// An environment longer than this is passed on as it is (no restart).
constexpr std::size_t max_restart_variables = 8192;
char passive_entry[] = "OMP_WAIT_POLICY=passive";
std::array<char*, max_restart_variables + 2> restart_environment;

// name=... in entry; plain loops, as the C library may not have started.
bool entry_names(const char* entry, const char* name) {
  while (*name && *entry == *name) ++entry, ++name;
  return *name == '\0' && *entry == '=';
}

} // namespace

bool environment_names(char* const* envp, const char* name) {
  for (; envp && *envp; ++envp)
    if (entry_names(*envp, name)) return true;
  return false;
}

void restart_with_passive_wait(char* const* argv, char* const* envp) {
  if (!argv || !envp || environment_names(envp, wait_policy_variable)) return;
  std::size_t n = 0;
  for (; envp[n]; ++n) {
    if (n == max_restart_variables) return;
    restart_environment[n] = envp[n];
  }
  restart_environment[n] = passive_entry;
  restart_environment[n + 1] = nullptr;
  // The executable's own path, not /proc/self/exe: the process keeps its
  // name (ps, the test drivers and the kernel's comm see the program).
  static char self[4096];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return;
  self[length] = '\0';
  execve(self, argv, restart_environment.data());
}

} // namespace platform::omp
