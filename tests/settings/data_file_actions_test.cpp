// The Setup menu's data files: waypoint files, the airspace file and the
// landing-area list file.
#include "settings/data_file_actions.h"

#include "airspace/airspace_records.h"
#include "settings/settings_records.h"
#include "support/program_state.h"
#include "terrain/landing_zones.h"
#include "tests/fixtures/message_capture.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The fixture clears the shared records before each test and lays out six landing areas. Areas 2
// and 6 share the name "Bravo", so a lookup by name can match two areas.
class data_file_actions_test : public ::testing::Test {
protected:
  void SetUp() override {
    quenth01 = {};
    loca00 = {};
    as000c = {};
    lz0000 = {};
    cmndta001.qfr = false;
    // Six areas: names with trailing blanks, classes 0..4, the first three selected.
    const char* names[] = {"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Bravo"};
    lz0000.nb_lnd = 6;
    for (int n = 1; n <= 6; ++n) {
      airport& a = lz0000.apt[static_cast<std::size_t>(n)];
      a.nam = std::string(names[n - 1]) + "    ";
      // Classes cycle through 0 to 4, so area 6 gets (6 − 1) % 5 = 0, the same class as area 1.
      a.dif = (n - 1) % 5;
      a.sel = n <= 3;
    }
  }
  // The answers go into dialogs.txt, and each dialog or warning box takes the next line in order.
  void script(const std::string& lines) const { messages.folder().write("dialogs.txt", lines); }
  std::string at(const std::string& rel) const { return messages.folder().at(rel); }
  static std::string read(const std::string& path) { return testkit::ScratchFolder::read(path); }

  message_capture messages;
};

TEST_F(data_file_actions_test, AddCupAppendsAndRefusesRepeatsAndTheEleventh) {
  // Each refusal's warning box takes the line after its choice.
  script("text /data/cup/alps.cup\n"
         "text /data/cup/alps.cup\nok\n"     // equal
         "text /data/cup/alps.cup.old\nok\n" // contains a stored path
         "text cup/alps\nok\n"               // contained in one
         "text /data/cup/jura.cup\n");
  // The five calls use up the script: the first stores alps.cup, the next three are refused and
  // each warning takes an "ok", and the fifth stores jura.cup.
  for (int k = 0; k < 5; ++k) add_cup();
  EXPECT_EQ(loca00.nbcup, 2);
  EXPECT_EQ(quenth01.cupfile[1], "/data/cup/alps.cup");
  EXPECT_EQ(quenth01.cupfile[2], "/data/cup/jura.cup");
  const auto boxes = messages.boxes();
  // Eight boxes in all: five dialogs, plus one warning for each of the three refusals.
  ASSERT_EQ(boxes.size(), 8u); // five dialogs, three refusals
  EXPECT_EQ(boxes[0].title, "Brelvin: Add a cup file");
  EXPECT_EQ(boxes[0].patterns, std::vector<std::string>{"*.cup"});
  EXPECT_EQ(boxes[2].text, "/data/cup/alps.cupFile already stored");
  EXPECT_EQ(boxes[2].icon, "warning");
  EXPECT_EQ(boxes[7].initial.rfind("/data/cup/", 0), 0u) << "starts in the last file's folder";

  // Ten stored: refused before any dialog, in French too.
  loca00.nbcup = 10;
  cmndta001.qfr = true;
  add_cup();
  const auto after = messages.boxes();
  ASSERT_EQ(after.size(), 9u);
  EXPECT_EQ(after.back().kind, "message");
  EXPECT_EQ(after.back().text, "Nombre maximum de fichiers .cup atteint (10)");
  EXPECT_EQ(loca00.nbcup, 10);
}

TEST_F(data_file_actions_test, ChangeAspReplacesTheFileUnlessCancelled) {
  as000c.aspfile = "/maps/old/air.txt";
  // The first change_asp is cancelled and its warning takes the "ok", so the file is kept. The
  // second change_asp takes the new path, which makes three boxes in all.
  script("cancel\nok\ntext /maps/new/air.air\n"); // a cancel shows its own warning
  change_asp();
  EXPECT_EQ(as000c.aspfile, "/maps/old/air.txt");
  change_asp();
  EXPECT_EQ(as000c.aspfile, "/maps/new/air.air");
  const auto boxes = messages.boxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].title, "Brelvin: Airspace (.txt)");
  EXPECT_EQ(boxes[0].patterns, (std::vector<std::string>{"*.txt", "*.air"}));
  // The dialog opens in the folder of the file currently stored.
  EXPECT_EQ(boxes[0].initial.rfind("/maps/old/", 0), 0u);
}

TEST_F(data_file_actions_test, WriteListAppendsTxtAndWritesTheSelectedNames) {
  const struct {
    const char *chosen, *written;
  } cases[] = {
      {"sel", "sel.txt"},
      {"sel.txt", "sel.txt"},
      {"SEL.TXT", "SEL.TXT.txt"},
      {"a.txt.bak", "a.txt.bak.txt"},
  };
  // Each case writes the names of the selected areas 1 to 3, one per line, with the trailing
  // blanks of SetUp removed. It also stores the final path in listfile.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen);
    script("text " + at(c.chosen) + "\n");
    write_list();
    EXPECT_EQ(quenth01.listfile, at(c.written));
    EXPECT_EQ(read(at(c.written)), "Alpha\nBravo\nCharlie\n");
  }
  EXPECT_EQ(messages.boxes().front().title, "Brelvin: LA list");
}

TEST_F(data_file_actions_test, WriteListIntoAMissingFolderWarnsAndKeepsTheSetting) {
  quenth01.listfile = "before.txt";
  // The dialog takes the path and the warning box takes the "ok"; the missing folder is never
  // created.
  script("text " + at("nowhere/list") + "\nok\n");
  write_list();
  EXPECT_EQ(quenth01.listfile, "before.txt");
  EXPECT_FALSE(fs::exists(at("nowhere")));
  const auto boxes = messages.boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].icon, "warning");
  EXPECT_EQ(boxes[1].text.rfind(at("nowhere/list.txt") + ": cannot be written", 0), 0u) << boxes[1].text;
}

TEST_F(data_file_actions_test, WriteListFailureWarnsAndKeepsTheOldFileAndSetting) {
  // The name is taken by a folder: no file can replace it, whoever runs the test.
  const std::string taken = at("taken");
  // A folder already sits at the chosen path, so no file can be written there.
  messages.folder().write("taken/list.txt/old.txt", "Old\n");
  quenth01.listfile = "before.txt";
  script("text " + taken + "/list.txt\nok\n");
  write_list();
  EXPECT_EQ(quenth01.listfile, "before.txt");
  EXPECT_TRUE(fs::is_directory(taken + "/list.txt"));
  EXPECT_EQ(read(taken + "/list.txt/old.txt"), "Old\n");
  // The failed write leaves only the original folder behind, with no second file beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(taken), fs::directory_iterator()), 1) << "nothing left beside it";
  const auto boxes = messages.boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].icon, "warning");
  EXPECT_EQ(boxes[1].text.rfind(taken + "/list.txt: cannot be written", 0), 0u) << boxes[1].text;

  // A cancelled dialog writes nothing and keeps the setting.
  script("cancel\nok\n");
  write_list();
  EXPECT_EQ(quenth01.listfile, "before.txt");
}

TEST_F(data_file_actions_test, ReadListSelectsNamedAreasAndCopiesBack) {
  const struct {
    const char* name;
    const char* content;
    std::vector<int> sel;
    std::array<int, 5> use;
  } cases[] = {
      {"dups", "Echo\nEcho\nNowhere\n", {0, 0, 0, 0, 1, 0}, {0, 0, 0, 0, 1}},
      {"both_bravos", "Bravo\r\n", {0, 1, 0, 0, 0, 1}, {1, 1, 0, 0, 0}},
      {"leading", " Alpha\nalpha\nDelta   \n", {0, 0, 0, 1, 0, 0}, {0, 0, 0, 1, 0}},
      {"empty", "", {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Everything starts selected, so the results show that areas not in the list get cleared.
    for (int n = 1; n <= 6; ++n) lz0000.apt[static_cast<std::size_t>(n)].sel = true;
    lz0000.quse.fill(true);
    const std::string file = messages.folder().write(c.name + std::string(".txt"), c.content);
    script("text " + file + "\n");
    std::vector<int> sel(6, -1);
    std::array<int, 5> use{};
    // sel receives each area's selection, and use marks the classes that have a selected area. For
    // example, Echo is area 5 with class 4, so only use[4] is 1.
    read_za_list(1, sel, use);
    EXPECT_EQ(quenth01.listfile, file);
    EXPECT_EQ(sel, c.sel);
    EXPECT_EQ(use, c.use);
  }
  EXPECT_EQ(messages.boxes().front().title, "Brelvin: Load LA list");
}

TEST_F(data_file_actions_test, ReadListCancelledOrUnreadableChangesNothing) {
  quenth01.listfile = messages.folder().write("kept.txt", "Echo\n");
  // The dialog is cancelled and its warning takes the "ok".
  script("cancel\nok\n");
  std::vector<int> sel(6, -1);
  std::array<int, 5> use{};
  read_za_list(1, sel, use);
  EXPECT_EQ(quenth01.listfile, at("kept.txt"));
  // A cancel still copies the unchanged selection back into sel and use.
  EXPECT_EQ(sel, (std::vector<int>{1, 1, 1, 0, 0, 0})) << "the selection as it was";
  EXPECT_EQ(use, (std::array<int, 5>{1, 1, 1, 1, 1}));

  // An unreadable file is still stored as listfile, but the selection stays as it was and no box
  // is added.
  script("text " + at("missing.txt") + "\n");
  read_za_list(1, sel, use);
  EXPECT_EQ(quenth01.listfile, at("missing.txt"));
  EXPECT_EQ(sel, (std::vector<int>{1, 1, 1, 0, 0, 0}));

  // nfil 0 applies the stored file without a dialog and copies nothing back.
  quenth01.listfile = at("kept.txt");
  sel.assign(6, -1);
  read_za_list(0, sel, use);
  EXPECT_EQ(sel, std::vector<int>(6, -1));
  // kept.txt names only Echo, so area 5 becomes selected and area 1 is cleared, while sel keeps
  // its −1 values.
  EXPECT_TRUE(lz0000.apt[5].sel);
  EXPECT_FALSE(lz0000.apt[1].sel);
  EXPECT_EQ(messages.boxes().size(), 3u) << "the two dialogs and the cancel's warning";
}

} // namespace
