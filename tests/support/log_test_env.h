#pragma once
// A program folder of its own for each log and message test: a fresh run log
// under Logs/, the wall clock fixed at 2024-06-05 14:07:09, and a dialog
// script whose record tells which boxes were shown.

#include "platform/clock/clock.h"
#include "platform/dlg/script.h"
#include "support/display_hooks.h"
#include "support/log.h"
#include "support/program_state.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

namespace log_test {

inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::filesystem::path make_temp_folder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "brelvin_log_XXXXXX").string();
  return mkdtemp(pattern.data());
}

class LogTestEnv : public ::testing::Test {
protected:
  static constexpr platform::WallTime clock{2024, 6, 5, 14, 7, 9, 0};

  void SetUp() override {
    folder_ = make_temp_folder();
    std::filesystem::create_directory(folder_ / "Logs");
    cmndta000 = cmndta000_t{};
    cmndta000.app_path = folder_.string() + "/";
    cmndta000.app_name = "Brelvin";
    cmndta001 = cmndta001_t{};
    quendbg00 = quendbg00_t{};
    loca_c.msg_tit = "Brelvin";
    platform::set_fake_wall_time(&clock);
    log_message_f("CREATE " + run_log_path().string());
    script_ = (folder_ / "dialogs.txt").string();
    setenv("BRELVIN_DIALOG_SCRIPT", script_.c_str(), 1);
    script({});
  }

  void TearDown() override {
    unsetenv("BRELVIN_DIALOG_SCRIPT");
    set_upd_err_count_hook(nullptr);
    set_screen_message_hook(nullptr);
    platform::set_fake_wall_time(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  std::filesystem::path run_log_path() const { return folder_ / "Logs" / "Brelvin.log"; }
  std::filesystem::path error_log_path() const { return folder_ / "Logs" / "ErrorLog.txt"; }
  // Run log without the date line and the empty line that start it.
  std::string run_log_body() const { return read_file(run_log_path()).substr(21); }
  std::string error_log() const { return read_file(error_log_path()); }

  // The answers the next boxes get, one per line.
  void script(std::initializer_list<const char*> answers) const {
    std::ofstream out(script_, std::ios::binary | std::ios::trunc);
    for (const char* a : answers) out << a << '\n';
  }
  std::vector<platform::dlg::RecordedBox> boxes() const {
    return platform::dlg::read_dialog_record(script_);
  }

  std::filesystem::path folder_;
  std::string script_;
};

} // namespace log_test
