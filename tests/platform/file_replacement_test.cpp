// Rewriting a file: whole or not at all, never through a planted link, and
// a link to the file stays a link.

#include "platform/fs/file_replacement.h"
#include "tests/fixtures/scratch_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Returns only the permission bits, setuid, setgid and sticky included, so 0640 compares equal
// whatever the file type bits are.
mode_t mode_of(const std::string& path) {
  struct stat st {};
  stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

// Replacing the content must keep the file's permissions and leave the folder holding exactly one
// file, so no temporary survives the commit.
TEST(FileReplacement, NewContentKeepsTheOldModeAndLeavesNoTemporary) {
  testkit::ScratchFolder scratch;
  const std::string target = scratch.write("a.ini", "old");
  chmod(target.c_str(), 0640);
  std::string error;
  ASSERT_TRUE(platform::replace_file_content(target, "new", &error)) << error;
  EXPECT_EQ(testkit::ScratchFolder::read(target), "new");
  EXPECT_EQ(mode_of(target), 0640u);
  int entries = 0;
  // Counts every entry in the scratch folder; only a.ini may be there at this point.
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(scratch.path())) ++entries;
  EXPECT_EQ(entries, 1);

  // A new file is made as well.
  ASSERT_TRUE(platform::replace_file_content(scratch.at("b.txt"), "b", &error)) << error;
  // The path did not exist before, so this shows replace_file_content also creates a file.
  EXPECT_EQ(testkit::ScratchFolder::read(scratch.at("b.txt")), "b");
}

// The chain twice.ini to settings.ini to store/settings.ini is written through to the real file,
// and neither link becomes a plain file; the first link's target is relative and resolves against
// the scratch folder.
TEST(FileReplacement, LinkedFileIsReplacedAndTheLinkStays) {
  testkit::ScratchFolder scratch;
  const std::string real = scratch.write("store/settings.ini", "old");
  chmod(real.c_str(), 0600);
  fs::create_symlink("store/settings.ini", scratch.at("settings.ini"));
  fs::create_symlink(scratch.at("settings.ini"), scratch.at("twice.ini")); // a chain
  std::string error;
  ASSERT_TRUE(platform::replace_file_content(scratch.at("twice.ini"), "new", &error)) << error;
  EXPECT_TRUE(fs::is_symlink(scratch.at("settings.ini")));
  EXPECT_TRUE(fs::is_symlink(scratch.at("twice.ini")));
  EXPECT_EQ(testkit::ScratchFolder::read(real), "new");
  EXPECT_EQ(mode_of(real), 0600u);
}

// Links to another file sit at the target's name plus .tmp, .new and .download; the replacement
// must succeed without writing through any of them.
TEST(FileReplacement, PlantedLinksAtTheOldTemporaryNamesAreNotWrittenThrough) {
  testkit::ScratchFolder scratch;
  const std::string victim = scratch.write("victim.txt", "precious");
  const std::string target = scratch.write("a.ini", "old");
  for (const char* suffix : {".tmp", ".new", ".download"})
    fs::create_symlink(victim, target + suffix);
  std::string error;
  ASSERT_TRUE(platform::replace_file_content(target, "new", &error)) << error;
  EXPECT_EQ(testkit::ScratchFolder::read(victim), "precious");
  EXPECT_EQ(testkit::ScratchFolder::read(target), "new");
}

TEST(FileReplacement, FailuresLeaveTheOldFile) {
  testkit::ScratchFolder scratch;
  const std::string target = scratch.write("a.ini", "old");
  std::string error;
  {
    // Destroyed at the closing brace without commit, so the half-written content must not reach
    // the target.
    platform::FileReplacement file; // abandoned: never committed
    ASSERT_TRUE(file.open(target, &error)) << error;
    file.write("half");
  }
  EXPECT_EQ(testkit::ScratchFolder::read(target), "old");
  // A folder, or a folder that does not exist, is refused with a reason.
  fs::create_directory(scratch.at("dir"));
  // A directory and a path whose parent folder is missing both fail; error is cleared first so
  // each non-empty reason is that call's own.
  for (const std::string& bad : {scratch.at("dir"), scratch.at("none/a.ini")}) {
    error.clear();
    EXPECT_FALSE(platform::replace_file_content(bad, "x", &error)) << bad;
    EXPECT_FALSE(error.empty());
  }
  EXPECT_TRUE(fs::is_directory(scratch.at("dir")));
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(scratch.path())) ++entries;
  // Two entries, a.ini and dir, show the refused calls left nothing behind.
  EXPECT_EQ(entries, 2);
}

} // namespace
