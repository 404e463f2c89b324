#include "platform/proc/spawn.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>

extern char** environ;

namespace platform {
namespace {

std::vector<char*> argument_pointers(const std::vector<std::string>& argv) {
  std::vector<char*> out;
  out.reserve(argv.size() + 1);
  for (const std::string& a : argv) out.push_back(const_cast<char*>(a.c_str()));
  out.push_back(nullptr);
  return out;
}

std::string describe(const char* what, int err) { return std::string(what) + ": " + std::strerror(err); }

// Starts the program; on success pid holds the child.
bool spawn(const std::vector<std::string>& argv, const posix_spawn_file_actions_t* actions,
           const posix_spawnattr_t* attr, pid_t& pid, std::string& error) {
  if (argv.empty() || argv[0].empty()) {
    error = "no program given";
    return false;
  }
  std::vector<char*> args = argument_pointers(argv);
  const int rc = posix_spawnp(&pid, argv[0].c_str(), actions, attr, args.data(), environ);
  if (rc != 0) {
    error = describe(("cannot start " + argv[0]).c_str(), rc);
    return false;
  }
  return true;
}

void wait_for(pid_t pid, RunResult& result) {
  int status = 0;
  pid_t rc;
  do {
    rc = waitpid(pid, &status, 0);
  } while (rc < 0 && errno == EINTR);
  if (rc < 0) {
    result.error = describe("waitpid", errno);
    return;
  }
  if (WIFEXITED(status)) {
    result.exited = true;
    result.exit_code = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.signal = WTERMSIG(status);
    result.error = "ended by signal " + std::to_string(result.signal);
  }
}

void read_all(int fd, std::string& out) {
  char buf[8192];
  for (;;) {
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    const size_t room = max_captured_output - std::min(out.size(), max_captured_output);
    out.append(buf, std::min(static_cast<size_t>(n), room));
  }
}

} // namespace

RunResult run_program(const std::vector<std::string>& argv, bool capture_output) {
  RunResult result;
  pid_t pid = 0;
  if (!capture_output) {
    result.started = spawn(argv, nullptr, nullptr, pid, result.error);
    if (result.started) wait_for(pid, result);
    return result;
  }
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    result.error = describe("pipe", errno);
    return result;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  result.started = spawn(argv, &actions, nullptr, pid, result.error);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (result.started) {
    read_all(fds[0], result.output);
    wait_for(pid, result);
  }
  close(fds[0]);
  return result;
}

bool start_program(const std::vector<std::string>& argv, std::string* error) {
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
#ifdef POSIX_SPAWN_SETSID
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
#endif
  pid_t pid = 0;
  std::string why;
  const bool ok = spawn(argv, nullptr, &attr, pid, why);
  posix_spawnattr_destroy(&attr);
  if (!ok) {
    if (error) *error = why;
    return false;
  }
  // A reaper that cannot be made (no thread left) fails the start, rather
  // than end the program with an uncaught exception.
  try {
    std::thread([pid] {
      int status = 0;
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::system_error& e) {
    if (error) *error = std::string("cannot watch the started program: ") + e.what();
    return false;
  }
  return true;
}

bool open_document(const std::string& path, std::string* error) {
  return start_program({"xdg-open", path}, error);
}

} // namespace platform
