/*
 * read_dir lists landscapes into the 1-based arrays defs and defl, appending after the count n
 * that the caller passes in. In a simulator Landscapes folder it lists each subfolder holding its
 * own name.trn, sorted without regard to letter case. defs gets the terrain path and defl the
 * folder or the link's target, with backslash separators. In any other folder it lists the files
 * of one extension, matching letter case. When the capacity is reached it stops and logs "list
 * full".
 */
#include "simulator/landscapes.h"

#include "tests/fixtures/scratch_folder.h"
#include "tests/fixtures/message_capture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct lists {
  // Both vectors get capacity + 1 slots because entries are 1-based. Slot 0 stays unused.
  explicit lists(int capacity) : defs(static_cast<std::size_t>(capacity) + 1), defl(defs.size()) {}
  int n = 0;
  std::vector<std::string> defs, defl;
  std::string out; // the run log
  // Each call opens its own capture, so out holds only this read's log and replaces the previous
  // one.
  void read(const std::string& dir) {
    message_capture messages;
    read_dir(dir, n, defs, defl);
    out = messages.run_log();
  }
};

TEST(LandscapeList, SimulatorFolderListsFoldersHoldingTheirTerrain) {
  testkit::ScratchFolder t;
  const std::string land = (fs::path(t.path()) / "Condor3" / "Landscapes").string();
  t.write("Condor3/Landscapes/Zeta/Zeta.trn", "");
  t.write("Condor3/Landscapes/alpha/alpha.trn", "");
  t.write("Condor3/Landscapes/B/notes.txt", "");                  // no B.trn
  t.write("Condor3/Landscapes/A; rm -rf x & $(y) [1]/A; rm -rf x & $(y) [1].trn", "");
  t.write("elsewhere/C/C.trn", "");
  t.write("Condor3/Landscapes/readme.trn", "");                   // a file, not a landscape
  fs::create_directory_symlink("../../elsewhere/C", land + "/C"); // a junction's stand-in
  fs::create_directory_symlink(fs::path(t.path()) / "gone", land + "/D");   // pointing nowhere

  lists l(512);
  l.n = 1; // entries accumulate after the caller's
  l.read(land);
  // The caller's 1 plus four landscapes: Zeta, alpha, the name with shell-like characters, and the
  // linked C. B has no B.trn, readme.trn is a file, and D points nowhere.
  ASSERT_EQ(l.n, 5) << l.out;
  // The expected order ignores letter case: A, alpha, C, Zeta.
  const std::string names[] = {"A; rm -rf x & $(y) [1]", "alpha", "C", "Zeta"};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(l.defs[static_cast<std::size_t>(i) + 2], land + "\\" + names[i] + "\\" + names[i] + ".trn");
  EXPECT_EQ(l.defl[2], land + "\\" + names[0]);
  EXPECT_EQ(fs::path(l.defl[4]), fs::path(t.path()) / "elsewhere" / "C"); // the link's target
  EXPECT_NE(l.out.find(land + "\\B\\B.trn: not a Condor lanscape"), std::string::npos) << l.out;
  EXPECT_NE(l.out.find((fs::path(t.path()) / "gone").string() + ": not found"), std::string::npos);

  // Either separator marks a simulator folder.
  lists w(512);
  // Starting from n = 0, the same four landscapes give 4.
  w.read(t.path() + "\\Condor3\\Landscapes");
  EXPECT_EQ(w.n, 4);
}

TEST(LandscapeList, OtherFoldersListTheirFilesByExtension) {
  testkit::ScratchFolder t;
  for (const char* f : {"x.trn", "y.TRN", "a.asc", "X.ASC", "b.dem", "sub.trn/z.trn"}) t.write(f, "");
  const std::string dir = t.path();
  lists l(512);
  l.read(dir);
  // Only x.trn is listed. y.TRN differs in case, and sub.trn is a folder.
  ASSERT_EQ(l.n, 1);
  EXPECT_EQ(l.defs[1], dir + "\\x.trn");
  // The "____.asc" suffix on the folder path selects .asc files in that same folder. The new entry
  // is appended after the earlier one, at index 2.
  l.read(dir + "____.asc");
  ASSERT_EQ(l.n, 2);
  EXPECT_EQ(l.defs[2], dir + "\\a.asc"); // X.ASC is not listed: case kept
  // A missing folder adds nothing and keeps n.
  l.read(dir + "/nothing-here");
  EXPECT_EQ(l.n, 2);

  // A simulator installed under another name is listed in terrain-file mode.
  t.write("Sim/Landscapes/Demo/Demo.trn", "");
  // The folder is not named Condor3, so Landscapes is searched for .trn files directly. It holds
  // none, so n stays at 2.
  l.read(dir + "/Sim/Landscapes");
  EXPECT_EQ(l.n, 2);
}

TEST(LandscapeList, ListsStopAtTheirCapacity) {
  testkit::ScratchFolder t;
  for (const char* f : {"a.trn", "b.trn", "c.trn"}) t.write(f, "");
  // With capacity 2 and n already 1, only one more entry fits: a.trn is listed, then the list is
  // full.
  lists l(2);
  l.n = 1;
  l.read(t.path());
  EXPECT_EQ(l.n, 2);
  EXPECT_EQ(l.defs[2], t.path() + "\\a.trn");
  EXPECT_NE(l.out.find("list full"), std::string::npos);
}

TEST(LandscapeList, CleanupFilename) {
  std::string s = "C:\\Sim Data\\Landscapes   ";
  cleanup_filename(s);
  // Colons, backslashes and inner blanks each become an underscore. The trailing blanks are kept.
  EXPECT_EQ(s, "C__Sim_Data_Landscapes   ");
}

TEST(AirspaceFile, CountsRecordStarts) {
  testkit::ScratchFolder t;
  const auto file = t.write("Demo.air", "* comment\nAC D\nAN x\nAC C\n AC R\nAC R\r\nac q\n");
  // Only "AC D", "AC C" and "AC R\r" start in column one with capitals, which gives 3. The
  // indented and lowercase lines do not count.
  EXPECT_EQ(get_airspace_size(file), 3);
  message_capture messages;
  // A missing file gives 0 and exactly one message box.
  EXPECT_EQ(get_airspace_size("C:\\nonexistent\\x.air"), 0);
  ASSERT_EQ(messages.boxes().size(), 1u);
  EXPECT_EQ(messages.boxes()[0].title, "Brelvin");
  EXPECT_EQ(messages.boxes()[0].text, "C:\\nonexistent\\x.air\nAirspace file : error opening");
}

} // namespace
