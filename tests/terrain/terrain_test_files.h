#pragma once
// Scratch folders and raw file writers for the terrain tests, and the program
// folder every terrain test runs with: its run log under Logs/, and a dialog
// script whose record tells which boxes were shown (no box ever waits for a
// person).

#include "platform/dlg/script.h"
#include "support/log.h"
#include "support/program_state.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <unistd.h>

inline std::filesystem::path make_scratch_dir(const std::string& stem) {
  std::string pattern = (std::filesystem::temp_directory_path() / (stem + "_XXXXXX")).string();
  return mkdtemp(pattern.data());
}

struct scratch_folder {
  std::filesystem::path dir = make_scratch_dir("brelvin_terrain");
  ~scratch_folder() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::string operator/(const std::string& file) const { return (dir / file).string(); }
};

inline void write_text(const std::string& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

class terrain_program_folder : public ::testing::Environment {
public:
  void SetUp() override {
    std::filesystem::create_directory(folder_.dir / "Logs");
    cmndta000.app_path = folder_.dir.string() + "/";
    cmndta000.app_name = "Brelvin";
    loca_c.msg_tit = "Brelvin";
    log_message_f("CREATE " + folder_ / "Logs/Brelvin.log");
    setenv("BRELVIN_DIALOG_SCRIPT", script_path().c_str(), 1);
    script({});
  }
  void TearDown() override {
    unsetenv("BRELVIN_DIALOG_SCRIPT");
    log_finish();
  }
  static std::string script_path() { return the->folder_ / "dialogs.txt"; }

  // The answers the next boxes get, one per line; the record starts afresh.
  static void script(std::initializer_list<const char*> answers) {
    std::filesystem::remove(platform::dlg::script_record_path(script_path()));
    std::ofstream out(script_path(), std::ios::binary | std::ios::trunc);
    for (const char* a : answers) out << a << '\n';
  }
  static std::vector<platform::dlg::RecordedBox> boxes() {
    return platform::dlg::read_dialog_record(script_path());
  }

  static std::string run_log() {
    std::ifstream in(the->folder_ / "Logs/Brelvin.log", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  static inline terrain_program_folder* the = nullptr;

private:
  scratch_folder folder_;
};

inline ::testing::Environment* const terrain_env =
    ::testing::AddGlobalTestEnvironment(terrain_program_folder::the = new terrain_program_folder);
