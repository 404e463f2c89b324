/*
 * Tests the file helpers. locate_file resolves names against the program folder, delete_file
 * reports through its return code, check_dir creates nested folders, check_writable_folder probes
 * a folder and ends the program when it cannot write there, and get_hwnd goes through a lookup
 * hook. Tests that show boxes use the WorkFolder fixture, whose boxes() and box_texts() return
 * what was shown. Printed output is captured around the calls.
 */
#include "support/fatal.h"
#include "support/files.h"
#include "tests/fixtures/captured_stdout.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/support/work_folder_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Reads the running executable's path from /proc and keeps it up to and including the last slash,
// which gives the folder that locate_file prefixes.
std::string program_folder() {
  const std::string exe = fs::read_symlink("/proc/self/exe").string();
  return exe.substr(0, exe.rfind('/') + 1);
}

TEST(LocateFile, ResolvesAgainstTheProgramFolder) {
  testkit::ScratchFolder scratch;
  scratch.write("here.ini", "x");
  const fs::path before = fs::current_path();
  // The scratch folder becomes the current directory, so here.ini exists relative to it and
  // missing.ini does not.
  fs::current_path(scratch.path());
  const std::string app = program_folder();
  struct Case {
    const char* in;
    bool qchk;
    std::string out;
  } cases[] = {
      {"%INST%\\Logs\\x.txt", true, app + "Logs\\x.txt"},
      {"%INST%/a.ini  ", false, app + "a.ini"},
      {"Data\\a.txt", false, "Data\\a.txt"},
      {"sub/a.txt", true, "sub/a.txt"},
      {"C:\\Condor3\\x", true, "C:\\Condor3\\x"},
      {"here.ini", true, "here.ini"},
      {"here.ini", false, app + "here.ini"},
      {"missing.ini", true, app + "missing.ini"},
  };
  // %INST% becomes the program folder and trailing blanks are cut. A name with a folder part is
  // left as it is. A bare name stays only when qchk is true and the file exists in the current
  // directory; otherwise it gets the program folder.
  for (const Case& k : cases) {
    std::string fff = k.in;
    locate_file(fff, k.qchk);
    EXPECT_EQ(fff, k.out) << k.in << " " << k.qchk;
  }
  fs::current_path(before);
}

TEST(DeleteFile, ReportsWhatHappened) {
  testkit::ScratchFolder scratch;
  const std::string plain = scratch.write("plain.txt", "x");
  const std::string read_only = scratch.write("ro.txt", "x");
  chmod(read_only.c_str(), 0444);
  fs::create_directories(scratch.at("folder"));
  testkit::begin_stdout_capture();
  // A missing file gives -1 and a deleted one 0, even with trailing blanks on the name. A
  // read-only file and a folder both give some other value and stay in place.
  EXPECT_EQ(delete_file(scratch.at("missing.txt")), -1);
  EXPECT_EQ(delete_file(plain + "   "), 0);
  EXPECT_NE(delete_file(read_only), 0);
  EXPECT_NE(delete_file(scratch.at("folder")), 0);
  testkit::end_stdout_capture();
  EXPECT_FALSE(fs::exists(plain));
  EXPECT_TRUE(fs::exists(read_only));
  EXPECT_TRUE(fs::exists(scratch.at("folder")));
}

using CheckDir = env_test::WorkFolder;

TEST_F(CheckDir, ExistingNestedAndImpossibleFolders) {
  // A plain file named file.txt makes any folder path through it impossible to create.
  std::ofstream("file.txt") << "x";

  testkit::begin_stdout_capture();
  EXPECT_EQ(check_dir(work()), 1);
  EXPECT_EQ(testkit::end_stdout_capture().find("MKDIR"), std::string::npos) << "an existing folder makes nothing";

  testkit::begin_stdout_capture();
  // Slashes and backslashes both separate folders, so a, b and c are made in one call and no box
  // appears.
  EXPECT_EQ(check_dir(work("a/b\\c/")), 1);
  testkit::end_stdout_capture();
  EXPECT_TRUE(fs::is_directory(work("a/b/c")));
  EXPECT_TRUE(boxes().empty());

  testkit::begin_stdout_capture();
  EXPECT_EQ(check_dir("file.txt\\Logs"), 0);
  testkit::end_stdout_capture();
  // The box shows the path, a line break and ERROR CREATING.
  EXPECT_EQ(box_texts(), std::vector<std::string>{"file.txt\\Logs\nERROR CREATING"});

  // A folder's own slashes stay in the box; only the added one breaks the line.
  testkit::begin_stdout_capture();
  EXPECT_EQ(check_dir("./file.txt/Logs/"), 0);
  testkit::end_stdout_capture();
  EXPECT_EQ(box_texts().back(), "./file.txt/Logs/\nERROR CREATING");
}

// The DeathTest suffix makes googletest run these tests before others, because EXPECT_EXIT forks
// the process.
class CheckWritableFolderDeathTest : public env_test::WorkFolder {};

TEST_F(CheckWritableFolderDeathTest, ReturnsOrEndsTheProgram) {
  std::ofstream("file.txt") << "x";
  testkit::begin_stdout_capture();
  check_writable_folder(work() + "/", "Brelvin");
  testkit::end_stdout_capture();
  // The probe file written to test the folder is removed afterwards.
  EXPECT_FALSE(fs::exists(work(write_probe_name)));
  EXPECT_TRUE(boxes().empty());

  // A link planted under the probe's name is removed, never written through;
  // a probe left by an earlier run does not make the folder unwritable.
  std::ofstream("victim.txt") << "precious";
  for (const char* planted : {"LINK", "FILE"}) {
    if (std::string(planted) == "LINK")
      fs::create_symlink(work("victim.txt"), work(write_probe_name));
    else
      std::ofstream(work(write_probe_name)) << "old probe";
    testkit::begin_stdout_capture();
    check_writable_folder(work(), "Brelvin");
    testkit::end_stdout_capture();
    // symlink_status looks at the link itself, so this checks that the planted link is gone, not
    // just its target.
    EXPECT_FALSE(fs::exists(fs::symlink_status(work(write_probe_name)))) << planted;
    EXPECT_EQ(testkit::ScratchFolder::read(work("victim.txt")), "precious") << planted;
    EXPECT_TRUE(boxes().empty()) << planted;
  }

  EXPECT_EXIT(
      {
        dup2(2, 1);
        check_writable_folder("file.txt", "Brelvin");
      },
      testing::ExitedWithCode(fatal_status()), "The file.txt folder is not writable");
  // Boxes shown in the exiting child are still seen here, and each later child adds one more.
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].title, "Brelvin");
  EXPECT_EQ(boxes()[0].icon, "error");
  EXPECT_EQ(boxes()[0].text,
            "The file.txt folder is not writable\nChange the access rights of the folder\n"
            "Or install in another location");

  // The French text gives the same advice.
  EXPECT_EXIT(
      {
        cmndta001.qfr = true;
        check_writable_folder("file.txt", "Brelvin");
      },
      testing::ExitedWithCode(fatal_status()), "");
  ASSERT_EQ(boxes().size(), 2u);
  EXPECT_EQ(boxes()[1].text,
            "Le dossier file.txt n'est pas accessible en \xE9" "criture\nModifiez les droit d'acc\xE8s du dossier\n"
            "Ou installez \xE0 un autre emplacement");

  // The folder's slashes stay in the text.
  EXPECT_EXIT(check_writable_folder("./file.txt", "Brelvin"), testing::ExitedWithCode(fatal_status()), "");
  ASSERT_EQ(boxes().size(), 3u);
  EXPECT_EQ(boxes()[2].text.substr(0, 40), "The ./file.txt folder is not writable\nCh");
}

TEST(WindowHandle, NullUntilTheWindowLayerAnswers) {
  EXPECT_EQ(get_hwnd(nullptr, 1), nullptr);
  static int window;
  // The hook decides every handle. Before a hook is set and after it is cleared, each id gives
  // null.
  set_hwnd_lookup([](void*, int id) -> void* { return id == 1 ? &window : nullptr; });
  EXPECT_EQ(get_hwnd(nullptr, 1), &window);
  EXPECT_EQ(get_hwnd(nullptr, 2), nullptr);
  set_hwnd_lookup(nullptr);
}

} // namespace
