#pragma once
// A program folder of its own (its name holds a blank) for the configuration
// and exchange tests: the shipped settings template, a run log under Logs/,
// a dialog script whose record tells which boxes were shown, and the main
// program's start settings. The tests run from another folder, "work", as a
// program started from elsewhere would.

#include "platform/dlg/script.h"
#include "settings/settings_defaults.h"
#include "state/display_globals.h"
#include "support/log.h"
#include "support/program_state.h"
#include "support/units.h"
#include "tests/fixtures/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace program_folder_test {

class ProgramFolderTest : public ::testing::Test {
protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    prog_ = root_.at("prog folder");
    fs::create_directories(prog_ + "/Logs");
    fs::create_directories(root_.at("work"));
    fs::copy_file(std::string(BRELVIN_SOURCE_DIR) + "/data/Brelvin_default.ini",
                  prog("Brelvin_default.ini"));
    cmndta000 = cmndta000_t{};
    cmndta000.app_path = prog_ + "/";
    cmndta000.app_name = "Brelvin";
    cmndta001 = cmndta001_t{};
    quendbg00 = quendbg00_t{};
    loca_c.msg_tit = "Brelvin";
    log_message_f("CREATE " + prog("Logs/Brelvin.log"));
    script_ = root_.write("dialogs.txt", "");
    setenv("BRELVIN_DIALOG_SCRIPT", script_.c_str(), 1);
    store_settings_defaults(program_kind::main_program);
    init_units();
    reset_display_globals();
    before_ = fs::current_path();
    fs::current_path(root_.at("work"));
  }

  void TearDown() override {
    std::filesystem::current_path(before_);
    unsetenv("BRELVIN_DIALOG_SCRIPT");
  }

  // A path in the program folder.
  std::string prog(const std::string& rel) const { return prog_ + "/" + rel; }

  // The answers the next boxes get, one per line; the record starts afresh.
  void script(const std::string& answers) const {
    std::filesystem::remove(platform::dlg::script_record_path(script_));
    root_.write("dialogs.txt", answers);
  }
  std::vector<platform::dlg::RecordedBox> boxes() const {
    return platform::dlg::read_dialog_record(script_);
  }
  // The texts of the message boxes shown (not the file choosers).
  std::vector<std::string> box_texts() const {
    std::vector<std::string> out;
    for (const auto& b : boxes())
      if (b.kind == "message") out.push_back(b.text);
    return out;
  }

  // Names in the program folder, sorted.
  std::vector<std::string> program_folder_files() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(prog_))
      out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }

  testkit::ScratchFolder root_;
  std::string prog_;
  std::string script_;
  std::filesystem::path before_;
};

} // namespace program_folder_test
