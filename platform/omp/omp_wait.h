#pragma once
// How the OpenMP threads wait between parallel loops. By default the runtime
// keeps an idle thread spinning for a while (some milliseconds) before it
// sleeps; beside the simulator, which wants the same processors, that
// spinning takes their time for nothing. The programs ask for passive waits:
// an idle thread sleeps at once.
//
// The runtime reads its environment once, when its library is loaded, before
// main runs, and the C library's own start then resets the environment to
// the one the process was given: no setting made inside the process reaches
// the runtime. So a program started without a wait policy starts itself
// again, at once, with OMP_WAIT_POLICY=passive added to its environment. It
// does so from its pre-initialisation (omp_wait_at_start.cpp, linked into
// each program), before any library initialises and before anything is
// opened or written, so the second start is the only one that does anything.

namespace platform::omp {

inline constexpr const char* wait_policy_variable = "OMP_WAIT_POLICY";

// Whether the environment envp (NULL-terminated) names the variable `name`.
bool environment_names(char* const* envp, const char* name);

// Starts this program again (same process, same arguments) with passive
// waits added to envp, unless envp already names a wait policy (one the
// user chose stands, and the second start finds its own). Returns only when
// it does not restart, or when the restart fails: then the runtime's default
// holds. Safe before the C library has initialised: it uses the stack,
// static storage and the execve system call alone.
void restart_with_passive_wait(char* const* argv, char* const* envp);

} // namespace platform::omp
