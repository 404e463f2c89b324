// Every benchmark answers its boxes as the tests do: from a dialog script of
// its own (empty, so each box takes its default answer at once, and is
// recorded), never a box on the screen that waits for a person while the
// clock runs. A script the caller names in the environment is kept.

#include "tests/fixtures/scratch_folder.h"

#include <cstdlib>

namespace {

class ScriptedBoxes {
public:
  ScriptedBoxes() {
    const char* given = std::getenv("BRELVIN_DIALOG_SCRIPT");
    if ((given && *given) || folder_.path().empty()) return;
    setenv("BRELVIN_DIALOG_SCRIPT", folder_.write("dialogs.txt", "").c_str(), 1);
    own_ = true;
  }
  ~ScriptedBoxes() {
    if (own_) unsetenv("BRELVIN_DIALOG_SCRIPT");
  }
  ScriptedBoxes(const ScriptedBoxes&) = delete;
  ScriptedBoxes& operator=(const ScriptedBoxes&) = delete;

private:
  testkit::ScratchFolder folder_;
  bool own_ = false;
};

const ScriptedBoxes scripted_boxes;

} // namespace
