/*
 * Checks enter_program_folder. It makes relative file arguments absolute against the starting
 * folder and then switches the current folder to the program folder, reporting failure through its
 * error text.
 */
#include "support/startup_paths.h"
#include "tests/fixtures/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

TEST(StartupPaths, FileArgumentsBecomeAbsoluteThenTheProgramFolderIsCurrent) {
  testkit::ScratchFolder start, program;
  const fs::path before = fs::current_path();
  fs::current_path(start.path());
  const std::string here = fs::current_path().string() + "/";

  std::vector<std::string> args = {"Brelvin", "-d",          "-I",          "my.ini",       "plans\\task.fpl",
                                   "/abs/x",  "C:\\x.fpl",   "%INST%\\y",   "-F: form.ini", "-fma:1000"};
  // Arguments after -I are files, and -F: is a prefix whose remainder is a file. As the expected
  // list shows, plain non-option arguments are made absolute too, while absolute forms (leading
  // slash, drive letter, %INST%) and other options stay as given.
  const FileArgumentRules rules{{"-I"}, {"-F:"}, true};
  std::string error;
  ASSERT_TRUE(enter_program_folder(args, rules, program.path(), error)) << error;
  const std::vector<std::string> expected = {
      "Brelvin", "-d",        "-I",        here + "my.ini", here + "plans\\task.fpl",
      "/abs/x",  "C:\\x.fpl", "%INST%\\y", "-F: " + here + "form.ini", "-fma:1000"};
  EXPECT_EQ(args, expected);
  EXPECT_EQ(fs::current_path(), fs::path(program.path()));

  // A missing program folder fails with a non-empty error. The test then returns to its first
  // folder so that later tests start where they expect.
  EXPECT_FALSE(enter_program_folder(args, rules, program.at("missing"), error));
  EXPECT_NE(error, "");
  fs::current_path(before);
}

} // namespace
