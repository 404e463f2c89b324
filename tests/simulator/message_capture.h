#pragma once
// Messages of one test: a run log and an error log of their own, and boxes
// answered by a dialog script that records them.

#include "platform/dlg/script.h"
#include "support/log.h"
#include "support/program_state.h"
#include "tests/fixtures/scratch_folder.h"

#include <cstdlib>
#include <string>
#include <vector>

class message_capture {
public:
  message_capture() {
    folder_.write("Logs/.keep", "");
    cmndta000.app_path = folder_.path() + "/";
    cmndta000.app_name = "Brelvin";
    log_message_f("CREATE " + folder_.at("Logs/Brelvin.log"));
    setenv("BRELVIN_DIALOG_SCRIPT", folder_.at("dialogs.txt").c_str(), 1);
  }
  ~message_capture() { unsetenv("BRELVIN_DIALOG_SCRIPT"); }
  message_capture(const message_capture&) = delete;
  message_capture& operator=(const message_capture&) = delete;

  std::string run_log() const { return testkit::ScratchFolder::read(folder_.at("Logs/Brelvin.log")); }
  std::vector<platform::dlg::RecordedBox> boxes() const {
    return platform::dlg::read_dialog_record(folder_.at("dialogs.txt"));
  }

  // How often `what` occurs in the run log.
  int logged(const std::string& what) const {
    const std::string log = run_log();
    int n = 0;
    for (auto p = log.find(what); p != std::string::npos; p = log.find(what, p + 1)) ++n;
    return n;
  }

private:
  testkit::ScratchFolder folder_;
};
