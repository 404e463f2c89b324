#pragma once
// A test's own program folder (run log, dialog script, fixed clock) with a
// work folder "work" inside it as the current folder, so messages name short
// relative paths and nothing lands beside the test program.

#include "tests/support/log_test_env.h"

#include <filesystem>
#include <string>

namespace env_test {

class WorkFolder : public log_test::LogTestEnv {
protected:
  void SetUp() override {
    LogTestEnv::SetUp();
    before_ = std::filesystem::current_path();
    work_ = (folder_ / "work").string();
    std::filesystem::create_directory(work_);
    std::filesystem::current_path(work_);
  }
  void TearDown() override {
    std::filesystem::current_path(before_);
    LogTestEnv::TearDown();
  }
  // A path inside the work folder.
  std::string work(const std::string& rel = "") const { return rel.empty() ? work_ : work_ + "/" + rel; }
  // Box texts as shown: each "/" of a message is a line break.
  std::vector<std::string> box_texts() const {
    std::vector<std::string> out;
    for (const auto& box : boxes()) out.push_back(box.text);
    return out;
  }

  std::filesystem::path before_;
  std::string work_;
};

} // namespace env_test
