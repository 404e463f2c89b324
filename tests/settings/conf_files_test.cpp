// Saving and loading configurations, and opening the manual.
#include "tests/settings/program_folder_env.h"

#include "settings/conf_files.h"
#include "settings/settings_records.h"
#include "terrain/landing_zones.h"
#include "tests/fixtures/wait_until.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

namespace {

using program_folder_test::ProgramFolderTest;
using testing::ElementsAre;
namespace fs = std::filesystem;

// Each test answers dialogs through script lines such as "text <path>" or "cancel", and reads the
// boxes shown back through box_texts and boxes.
class ConfFiles : public ProgramFolderTest {};

TEST_F(ConfFiles, SavedNamesEndInIni) {
  const std::string elsewhere = root_.at("saved configs");
  fs::create_directories(elsewhere);
  // ".ini" is added unless the name already ends in lower-case ".ini". "MYSET.INI" and "a.ini.txt"
  // both gain a second suffix, because only the exact ending counts.
  const struct {
    const char *chosen, *written;
  } cases[] = {
      {"myset", "myset.ini"},
      {"myset.ini", "myset.ini"},
      {"MYSET.INI", "MYSET.INI.ini"},
      {"a.ini.txt", "a.ini.txt.ini"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen);
    // Emptying the folder before each case lets ElementsAre prove that exactly one file was
    // written.
    fs::remove_all(elsewhere);
    fs::create_directories(elsewhere);
    script("text " + elsewhere + "/" + c.chosen + "\n");
    write_conf(conf_ask_for_file);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(elsewhere)) names.push_back(e.path().filename().string());
    EXPECT_THAT(names, ElementsAre(c.written));
    EXPECT_EQ(box_texts().back(), elsewhere + "/" + c.written + " saved");
  }
  // The first box shown is the save dialog, so its title is the dialog's title.
  EXPECT_EQ(boxes().front().title, "Brelvin: Configuration file");
}

TEST_F(ConfFiles, SaveIsSilentWithDisableWarningsAndCancelWritesNothing) {
  // With qdis_wrn set, the save happens without any confirmation box.
  quendbg00.qdis_wrn = true;
  script("text " + root_.at("quiet") + "\n");
  write_conf(conf_ask_for_file);
  EXPECT_TRUE(fs::exists(root_.at("quiet.ini")));
  EXPECT_TRUE(box_texts().empty());

  quendbg00.qdis_wrn = false;
  script("cancel\n");
  write_conf(conf_ask_for_file);
  // The cancelled save adds nothing, so the program folder still holds only the entries the
  // fixture created.
  EXPECT_EQ(program_folder_files(), (std::vector<std::string>{"Brelvin_default.ini", "Logs"}));
}

TEST_F(ConfFiles, OtherModesWriteTheProgramsSettingsFile) {
  // Any mode other than conf_ask_for_file writes the settings file into the program folder, never
  // into root_'s work folder, whichever app name is set.
  for (const char* program : {"Brelvin", "Brelvin_Setup"}) {
    SCOPED_TRACE(program);
    fs::remove(prog("Brelvin.ini"));
    cmndta000.app_name = program;
    write_conf(0);
    EXPECT_TRUE(fs::exists(prog("Brelvin.ini")));
    EXPECT_FALSE(fs::exists(root_.at("work/Brelvin.ini")));
  }
}

TEST_F(ConfFiles, LoadReplacesTheWaypointFilesAndSelectsLandingClasses) {
  quenth01.cupfile[1] = "/old/one.cup";
  quenth01.cupfile[2] = "/old/two.cup";
  loca00.nbcup = 2;
  // Zones get classes 0, 2, 2, 4, and only the class-2 zones start selected. This lets the check
  // show that selection follows LA_select afterwards.
  const int classes[] = {0, 2, 2, 4};
  lz0000.nb_lnd = 4;
  for (int i = 1; i <= 4; ++i) {
    lz0000.apt[i].dif = classes[i - 1];
    lz0000.apt[i].sel = classes[i - 1] == 2;
  }
  const std::string cup = root_.write("tasks/only.cup", "");
  const std::string file = root_.write("load.ini", "Units=Metric\nSafety_height=500m\n"
                                                   "LA_select=1,1,0,1,1\nCupFile=" + cup + "\n");
  script("text " + file + "\n");
  read_conf();
  // The single CupFile line replaces both stored waypoint files, so the count drops from 2 to 1.
  EXPECT_EQ(loca00.nbcup, 1);
  EXPECT_EQ(quenth01.cupfile[1], cup);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(lz0000.apt[i].sel, classes[i - 1] != 2) << "zone " << i;
  EXPECT_EQ(SftyH, 500) << "the loaded settings reach the display side";
  EXPECT_THAT(box_texts(), ElementsAre());
}

TEST_F(ConfFiles, LoadErrorsAreReportedAndWhatWasReadStays) {
  const struct {
    const char* lines;
    const char* message;
  } cases[] = {
      {"Safety_height=500m\nGround_clearance=high\nTotal_Energy=1\n", ": Error reading, line 2: Ground_clearance=high"},
      {"Safety_height=500m\nKey Zoom In=\"5\"\nKey Zoom Out=\"5\"\n", ": Duplicate key definitions"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // Defaults are restored in every case so qtez starts false and the 500 m can only come from
    // the file.
    store_settings_defaults(program_kind::main_program);
    const std::string file = root_.write("bad.ini", c.lines);
    script("text " + file + "\n");
    read_conf();
    EXPECT_THAT(box_texts(), ElementsAre(file + c.message));
    EXPECT_FLOAT_EQ(loca00.sfty_h, 500.0f);
    EXPECT_EQ(SftyH, 500);
    EXPECT_FALSE(quenth00.qtez) << "lines after a bad value are not read";
  }
}

// A compiled stand-in for xdg-open, first on PATH: records its arguments,
// then waits for a release file so that the test can tell display_manual did
// not wait.
class Manual : public ConfFiles {
protected:
  void SetUp() override {
    ConfFiles::SetUp();
    // The viewer is told where to record its arguments. Putting FAKE_VIEWER_FOLDER first on PATH
    // makes its viewer the one that is found.
    setenv("BRELVIN_FAKE_VIEWER_DIR", root_.path().c_str(), 1);
    old_path_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (std::string(FAKE_VIEWER_FOLDER) + ":" + old_path_).c_str(), 1);
    root_.write("prog folder/Manual/Brelvin_Manual_EN.pdf", "%PDF");
    root_.write("prog folder/Manual/Brelvin_Manual_FR.pdf", "%PDF");
  }
  void TearDown() override {
    // Writing the release file lets the waiting viewer finish before PATH is put back.
    root_.write("release", "");
    setenv("PATH", old_path_.c_str(), 1);
    unsetenv("BRELVIN_FAKE_VIEWER_DIR");
    ConfFiles::TearDown();
  }

  // The viewer's arguments, once it has started.
  std::string viewer_args() const {
    // The viewer runs on its own, so its output file may appear only some time after
    // display_manual returns.
    testkit::wait_until([this] { return fs::exists(root_.at("viewer.txt")); });
    return testkit::ScratchFolder::read(root_.at("viewer.txt"));
  }

  std::string old_path_;
};

TEST_F(Manual, OpensTheManualOfTheLanguageWithoutWaiting) {
  for (bool french : {false, true}) {
    SCOPED_TRACE(french ? "French" : "English");
    // Removing the previous round's record makes viewer_args wait for this round's viewer.
    fs::remove(root_.at("viewer.txt"));
    cmndta001.qfr = french;
    display_manual();
    // One argument, blanks and all: no shell split it.
    EXPECT_EQ(viewer_args(), prog(french ? "Manual/Brelvin_Manual_FR.pdf" : "Manual/Brelvin_Manual_EN.pdf") + "\n");
    // viewer.ended is still absent, so display_manual returned while the viewer kept waiting for
    // the release file.
    EXPECT_FALSE(fs::exists(root_.at("viewer.ended"))) << "the viewer still runs: its caller did not wait for it";
  }
  EXPECT_TRUE(box_texts().empty());
}

TEST_F(Manual, AMissingManualIsReported) {
  fs::remove(prog("Manual/Brelvin_Manual_EN.pdf"));
  display_manual();
  // The report gives the full path of the missing manual followed by " : File not found".
  EXPECT_THAT(box_texts(), ElementsAre(prog("Manual/Brelvin_Manual_EN.pdf") + " : File not found"));
}

} // namespace
