#pragma once
// A program folder of its own for each settings-file test: the shipped
// template in it, a run log under Logs/, a dialog script whose record tells
// which boxes were shown, the main program's start values, and web files
// recorded instead of fetched.

#include "platform/dlg/script.h"
#include "settings/settings_defaults.h"
#include "settings/settings_file.h"
#include "settings/web_files.h"
#include "support/log.h"
#include "support/program_state.h"
#include "tests/fixtures/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace settings_test {

struct fetched_file {
  std::string url, folder, cmt, locfile;
  bool ask;
};

inline std::vector<fetched_file> fetched;

inline void record_fetch(std::string_view url, std::string_view folder, std::string_view cmt,
                         std::string_view locfile, bool ask) {
  fetched.push_back({std::string(url), std::string(folder), std::string(cmt),
                     std::string(locfile), ask});
}

inline std::string source_file(std::string_view rel) {
  return std::string(BRELVIN_SOURCE_DIR) + "/" + std::string(rel);
}

class SettingsFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::filesystem::create_directory(dir.at("Logs"));
    cmndta000 = cmndta000_t{};
    cmndta000.app_path = dir.path() + "/";
    cmndta000.app_name = "Brelvin";
    cmndta001 = cmndta001_t{};
    quendbg00 = quendbg00_t{};
    loca_c.msg_tit = "Brelvin";
    log_message_f("CREATE " + dir.at("Logs/Brelvin.log"));
    script_ = dir.write("dialogs.txt", "");
    setenv("BRELVIN_DIALOG_SCRIPT", script_.c_str(), 1);
    std::filesystem::copy_file(source_file("data/Brelvin_default.ini"),
                               dir.at(settings_template_name));
    fetched.clear();
    set_web_file_fetcher(record_fetch);
    store_settings_defaults(program_kind::main_program);
  }

  void TearDown() override {
    unsetenv("BRELVIN_DIALOG_SCRIPT");
    set_web_file_fetcher(nullptr);
  }

  // Writes the settings file "Brelvin.ini" with these lines and reads it.
  int read(std::string_view lines) {
    return rd_local_ini(dir.write(settings_file_name, lines));
  }

  std::string settings_path() const { return dir.at(settings_file_name); }

  std::vector<platform::dlg::RecordedBox> boxes() const {
    return platform::dlg::read_dialog_record(script_);
  }

  testkit::ScratchFolder dir;
  std::string script_;
};

} // namespace settings_test
