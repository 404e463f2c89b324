// A real zenity box on the test display, answered with xdotool.
#include "platform/dlg/zenity.h"
#include "tests/fixtures/wait_until.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <spawn.h>
#include <sstream>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

using namespace platform::dlg;

bool on_path(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "";
  size_t start = 0;
  while (start <= dirs.size()) {
    const size_t colon = std::min(dirs.find(':', start), dirs.size());
    if (access((dirs.substr(start, colon - start) + "/" + program).c_str(), X_OK) == 0) return true;
    start = colon + 1;
  }
  return false;
}

// Runs a program and returns its standard output; quiet drops its standard
// error (a poll's "not found" each 100 ms).
std::string run(std::vector<std::string> args, bool quiet = false) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return {}; // no other child may hold it open
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  if (quiet) posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  std::string out;
  char buffer[256];
  for (ssize_t n; spawned == 0 && (n = read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, n);
  close(fds[0]);
  if (spawned == 0) waitpid(pid, nullptr, 0);
  return out;
}

// Keeps what this process and its children write on standard error while it
// lives, and passes it on when released, so that what zenity said can go into
// a failure message.
class KeptStderr {
public:
  KeptStderr() {
    file_ = memfd_create("kept-stderr", MFD_CLOEXEC);
    std::fflush(stderr);
    saved_ = file_ < 0 ? -1 : dup(STDERR_FILENO);
    if (saved_ >= 0) dup2(file_, STDERR_FILENO); // children inherit it
  }
  ~KeptStderr() { release(); }
  std::string release() {
    std::string text;
    if (saved_ < 0) return text;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
    char buffer[4096];
    off_t at = 0;
    for (ssize_t n; (n = pread(file_, buffer, sizeof buffer, at)) > 0; at += n) text.append(buffer, n);
    close(file_);
    for (size_t done = 0; done < text.size();) {
      const ssize_t n = write(STDERR_FILENO, text.data() + done, text.size() - done);
      if (n <= 0) break;
      done += n;
    }
    return text;
  }

private:
  int file_ = -1;
  int saved_ = -1;
};

// Ends this process's zenity child, if one still runs; true when there was one.
bool end_zenity_child() {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator("/proc", ec)) {
    const std::string pid = e.path().filename().string();
    if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(e.path() / "stat");
    std::string line;
    std::getline(stat, line); // pid (name) state ppid ...
    const size_t open = line.find('('), close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) continue;
    std::istringstream rest(line.substr(close + 1));
    char state = 0;
    pid_t ppid = 0;
    if (rest >> state >> ppid && ppid == getpid() && line.substr(open + 1, close - open - 1) == "zenity" &&
        state != 'Z') {
      kill(std::stoi(pid), SIGTERM);
      return true;
    }
  }
  return false;
}

// The window whose name starts with title, once it shows.
std::string find_window(const std::string& title) {
  std::string id;
  testkit::wait_until([&] { return !(id = run({"xdotool", "search", "--name", "^" + title}, true)).empty(); },
                      std::chrono::milliseconds(100));
  return id.substr(0, id.find('\n'));
}

class ZenityBox : public testing::Test {
protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') GTEST_SKIP() << "no display";
    ASSERT_TRUE(on_path("zenity")) << "zenity shows the boxes";
    ASSERT_TRUE(on_path("xdotool")) << "xdotool answers the boxes";
  }

  // Shows the box, then presses key in it; returns the reply and the window's title.
  Reply answer(const Request& request, const char* key, std::string& shown_title) {
    KeptStderr said;
    auto reply = std::async(std::launch::async, [&] { return zenity_show(request); });
    const std::string window = find_window("Brelvin dialog test");
    if (window.empty()) {
      const bool was_running = end_zenity_child();
      const Reply given_up = reply.get();
      // zenity's statuses 0 and 1 come back as buttons, any other in the note.
      ADD_FAILURE() << "the box did not appear; zenity "
                    << (was_running ? "was still running and was ended by the test" : "had ended by itself")
                    << "; the reply: button " << given_up.button << (given_up.by_default ? ", by default" : "")
                    << (given_up.note.empty() ? "" : ", " + given_up.note) << "; zenity wrote on standard error:\n"
                    << said.release();
      return {};
    }
    shown_title = run({"xdotool", "getwindowname", window});
    if (!shown_title.empty() && shown_title.back() == '\n') shown_title.pop_back();
    run({"xdotool", "windowfocus", "--sync", window});
    // A box just shown may not take keys yet: the key goes again until it answers.
    testkit::wait_until(
        [&] {
          if (reply.wait_for(std::chrono::seconds(0)) == std::future_status::ready) return true;
          run({"xdotool", "key", key});
          return false;
        },
        std::chrono::milliseconds(500));
    return reply.get();
  }
};

TEST_F(ZenityBox, ShownAndAnsweredFromTheTest) {
  Request question;
  question.title = "Brelvin dialog test \"&|; \xE9t\xE9";
  question.text = "C:\\folder & <b>not bold</b>/second\nline";
  question.buttons = Buttons::okcancel;
  question.icon = Icon::question;
  std::string title;
  const Reply ok = answer(question, "Return", title);
  EXPECT_EQ(title, "Brelvin dialog test \"&|; \xC3\xA9t\xC3\xA9");
  EXPECT_FALSE(ok.by_default) << ok.note;
  EXPECT_EQ(ok.button, 1);

  question.buttons = Buttons::yesnocancel;
  const Reply closed = answer(question, "Escape", title);
  EXPECT_FALSE(closed.by_default) << closed.note;
  EXPECT_NE(closed.button, 1);
}

} // namespace
