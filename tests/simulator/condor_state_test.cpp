/*
 * Tests reading the simulator's state from its log and its key codes from the controls file.
 * condor_running reads the log of the version held in inst00.cndrvers, using instpath3 for version
 * 3, and the tests expect condor_no_log, condor_not_started, condor_flying or condor_stopped
 * depending on which markers appear. read_controls_ini fills the global keydef_cndr and warns in a
 * box when no chat key is mapped. Each test resets inst00 or keydef_cndr before relying on it.
 */
#include "simulator/condor_install.h"
#include "simulator/condor_state.h"

#include "tests/fixtures/scratch_folder.h"
#include "tests/fixtures/world_fixture.h"
#include "tests/fixtures/message_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Log lines carrying the entry, leaving and shutdown markers the state is judged by.
const std::string entered = "10:00:00 ENTERED SIMULATION AT 10:00:00";
const std::string left = "11:00:00 LEAVING SIMULATION AT 11:00:00";
const std::string shut = "11:05:00 SHUTTING DOWN CONDOR.";

// The later of entry and leaving decides, a shutdown anywhere means stopped, an empty log means
// not started, and a line holding both markers counts only as entered.
TEST(SimulatorState, LogMarkersInEveryOrder) {
  temp_world w(small_world());
  ASSERT_TRUE(w.ok()) << w.error();
  inst00 = {};
  inst00.cndrvers = 3;
  inst00.instpath3 = install_dir(w.options(), 3).string();
  struct log_case {
    std::vector<std::string> lines;
    int result;
  } cases[] = {
      {{}, condor_not_started},
      {{entered}, condor_flying},
      {{entered, "x", left}, condor_stopped},
      {{entered, left, entered}, condor_flying},
      {{left}, condor_stopped},
      {{shut, entered}, condor_stopped},                          // shutting down wins over a later entry
      {{entered, left, entered, shut}, condor_stopped},
      {{"ENTERED SIMULATION AT 1 LEAVING SIMULATION AT 2"}, condor_flying}, // counts as entered only
  };
  world_options o = w.options();
  for (const log_case& c : cases) {
    o.log_lines = c.lines;
    std::string error;
    // The log is rewritten for every case, so no lines stay from the case before.
    ASSERT_TRUE(write_simulator_log(o, 3, &error)) << error;
    EXPECT_EQ(condor_running(), c.result) << c.lines.size();
  }
}

// cndrvers 0 gives no log, as does version 2 without an install folder; version 3 with the world's
// log reads as not started until the log is removed.
TEST(SimulatorState, NoLogWithoutAnActiveFolder) {
  temp_world w(small_world());
  ASSERT_TRUE(w.ok()) << w.error();
  inst00 = {};
  inst00.instpath3 = install_dir(w.options(), 3).string();
  EXPECT_EQ(condor_running(), condor_no_log); // cndrvers 0
  inst00.cndrvers = 2;                          // no folder for version 2
  EXPECT_EQ(condor_running(), condor_no_log);
  inst00.cndrvers = 3;
  EXPECT_EQ(condor_running(), condor_not_started);
  std::filesystem::remove(log_file(w.options(), 3));
  EXPECT_EQ(condor_running(), condor_no_log);
}

// Section headers the tests use as the keyboard section and another device's section; each must
// fill its line for the section to be recognised.
const std::string kbd = "[{6F1D2B61-D5A0-11CF-BFC7-444553540000}]\r\n";
const std::string mouse = "[{6F1D2B60-D5A0-11CF-BFC7-444553540000}]\r\n";

// Controls text, whether version-3 codes apply, and the key codes expected afterwards.
struct controls_case {
  std::string text;
  bool qc3;
  keydef_cndr_t expect;
};

// Only codes inside the keyboard section count; a code of 2999 or less ends the section, and an
// empty or non-numeric value or a line without a code leaves the field at 0.
TEST(KeyMapping, KeyboardSectionOnly) {
  const controls_case cases[] = {
      // The chat code inside the keyboard section; the same code under another device is ignored.
      {mouse + "3074=55\r\n" + kbd + "3074=31\r\n3042=201\r\n3043=209\r\n3044=199\r\n3030=34\r\n3023=17\r\n",
       true, {0, 0, 31, 34, 209, 201, 199, 17}},
      {kbd + "3074=31\r\n" + mouse + "3042=7\r\n", true, {0, 0, 31, 0, 0, 0, 0, 0}},
      // A code up to 2999 ends the section.
      {kbd + "3074=31\r\n2500=12\r\n3042=7\r\n", true, {0, 0, 31, 0, 0, 0, 0, 0}},
      // An empty value, a value that is no number, a line that is no code.
      {kbd + "3074=31\r\n3042=\r\n3043=x\r\nnote\r\n3044=5\r\n", true, {0, 0, 31, 0, 0, 0, 5, 0}},
      // Version 2 codes: 3040 is the chat, the turnpoint codes are not read.
      {kbd + "3040=20\r\n3071=34\r\n3042=7\r\n3074=31\r\n", false, {0, 0, 20, 34, 0, 0, 0, 0}},
      // A header must match whole.
      {"[{6F1D2B61-D5A0-11CF-BFC7-444553540000}] extra\r\n3074=31\r\n", true, {}},
  };
  testkit::ScratchFolder dir;
  for (const controls_case& c : cases) {
    // Cleared each time, so a field left unread shows as 0 rather than as the value of the
    // previous case.
    keydef_cndr = {};
    const auto file = dir.write("controls.ini", c.text);
    message_capture messages;
    // 0 means the file was read; the fourth argument heads the warning text.
    EXPECT_EQ(read_controls_ini(file, c.qc3, false, "Condor command(s) not mapped to a keyboard key:", " "),
              0);
    const auto boxes = messages.boxes();
    const keydef_cndr_t& k = keydef_cndr;
    const keydef_cndr_t& e = c.expect;
    EXPECT_EQ(k.scnchato, e.scnchato) << c.text;
    EXPECT_EQ(k.scngrst, e.scngrst) << c.text;
    EXPECT_EQ(k.scnprtp, e.scnprtp) << c.text;
    EXPECT_EQ(k.scnnxtp, e.scnnxtp) << c.text;
    EXPECT_EQ(k.scnadvtp, e.scnadvtp) << c.text;
    EXPECT_EQ(k.scnbugw, e.scnbugw) << c.text;
    // Without a chat key the user is warned.
    ASSERT_EQ(boxes.size(), e.scnchato == 0 ? 1u : 0u) << c.text;
    if (!boxes.empty()) {
      EXPECT_EQ(boxes[0].icon, "warning");
      EXPECT_EQ(boxes[0].title, "Brelvin");
      EXPECT_EQ(boxes[0].text, "Condor command(s) not mapped to a keyboard key:\n- Message\n");
    }
  }
}

// A missing file returns a positive status and still warns that the chat key is unmapped, while
// codes set before the call stay as they were.
TEST(KeyMapping, MissingFileKeepsTheCodesAndReportsItsStatus) {
  keydef_cndr = {};
  keydef_cndr.scnnxtp = 201;
  message_capture messages;
  EXPECT_GT(read_controls_ini("C:\\nonexistent\\controls.ini", true, false, "Not mapped:", " "), 0);
  ASSERT_EQ(messages.boxes().size(), 1u);
  EXPECT_EQ(messages.boxes()[0].text, "Not mapped:\n- Message\n");
  EXPECT_EQ(keydef_cndr.scnnxtp, 201);
}

} // namespace
