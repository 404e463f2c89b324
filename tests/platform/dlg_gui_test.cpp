// A real zenity box on the test display, answered with xdotool.
#include "platform/dlg/zenity.h"
#include "tests/fixtures/wait_until.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <future>
#include <spawn.h>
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

// Runs a program and returns its standard output.
std::string run(std::vector<std::string> args) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return {}; // no other child may hold it open
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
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

// The window whose name starts with title, once it shows.
std::string find_window(const std::string& title) {
  std::string id;
  testkit::wait_until([&] { return !(id = run({"xdotool", "search", "--name", "^" + title})).empty(); },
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
    auto reply = std::async(std::launch::async, [&] { return zenity_show(request); });
    const std::string window = find_window("Brelvin dialog test");
    EXPECT_FALSE(window.empty()) << "the box did not appear";
    if (window.empty()) return {};
    shown_title = run({"xdotool", "getwindowname", window});
    if (!shown_title.empty() && shown_title.back() == '\n') shown_title.pop_back();
    run({"xdotool", "windowfocus", "--sync", window});
    run({"xdotool", "key", key});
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
