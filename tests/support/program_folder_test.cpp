/*
 * Checks the path helpers in support/program_folder.h: the running executable's folder, the folder
 * of an executable path, the split of a path into folder and name, and the parent of a folder.
 * Backslash and slash both count as separators, and a lower-case drive letter comes back
 * upper-cased.
 */
#include "support/program_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(ProgramFolder, IsTheExecutablesFolder) {
  const std::string folder = get_inst_path();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  EXPECT_EQ(std::filesystem::path(folder), std::filesystem::canonical("/proc/self/exe").parent_path() / "");

  char small[4];
  // A 4-byte buffer gets 3 characters and the NUL, and the return value equals the buffer size,
  // showing that the path was cut.
  EXPECT_EQ(GetExePath(small, sizeof small), 4);  // cut: the buffer size
  const std::string exe = std::filesystem::canonical("/proc/self/exe").string();
  EXPECT_EQ(std::string(small), exe.substr(0, 3));
}

TEST(ProgramFolder, FolderOfAnExecutablePath) {
  struct Case {
    const char* exe;
    const char* folder;
  } cases[] = {
      {"c:\\Games\\x.exe", "C:\\Games\\"},  // drive letter upper-cased
      {"/opt/brelvin/bin/Brelvin", "/opt/brelvin/bin/"},
      {"c:/Games/x.exe", "C:/Games/"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(inst_path_from_exe(c.exe), c.folder) << c.exe;
}

TEST(ProgramFolder, PathNames) {
  struct Case {
    const char* path;
    const char* folder;
    const char* name;
  } cases[] = {
      {"C:\\Condor3\\Flightplan.fpl", "C:\\Condor3\\", "Flightplan.fpl"},
      {"/home/pilot/Flightplan.fpl", "/home/pilot/", "Flightplan.fpl"},
      {"C:\\Condor3/Landscapes\\x.trn", "C:\\Condor3/Landscapes\\", "x.trn"},
      {"x.trn", "./", "x.trn"},
      {"..", "../", ""},
      {"C:\\Condor3\\", "C:\\Condor3\\", ""},
      {"", "", ""},
      {"   ", "", ""},
  };
  for (const Case& c : cases) {
    // Both outputs start as "old" to show that every case overwrites them, even with an empty
    // string. A bare name gets "./" as its folder, while blank input gives an empty folder.
    std::string folder = "old", name = "old";
    extract_path_name(c.path, folder, name);
    EXPECT_EQ(folder, c.folder) << c.path;
    EXPECT_EQ(name, c.name) << c.path;
  }
  EXPECT_EQ(extract_name(""), "");
  EXPECT_EQ(extract_name("x.trn"), "x.trn");
  EXPECT_EQ(extract_name("a\\b/c.txt"), "c.txt");
  EXPECT_EQ(extract_name("a/b\\c.txt"), "c.txt");
}

TEST(ProgramFolder, ParentFolder) {
  struct Case {
    const char* path;
    const char* parent;
  } cases[] = {
      {"C:\\a\\b", "C:\\a"}, {"C:\\a\\b\\", "C:\\a"}, {"C:\\a", "C:"}, {"x\\y", "x"}, {"\\x", "\\x"},
      {"C:\\", ""},          {"", ""},                 {"/opt/brelvin/bin/", "/opt/brelvin"},
      {"/opt", "/opt"},      {"x/y", "x"},             {"/", ""},
  };
  // updir drops one trailing separator and then the last part. A path whose only separator is the
  // leading one ("\\x", "/opt") comes back unchanged, and a root alone gives an empty string.
  for (const Case& c : cases) EXPECT_EQ(updir(c.path), c.parent) << c.path;
}
