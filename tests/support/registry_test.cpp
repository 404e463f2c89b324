/*
 * Checks reading registry and environment values from a Wine prefix. The fixture copies a user.reg
 * fixture, appends keys of its own, points WINEPREFIX at the scratch folder and unsets
 * USERPROFILE, so every value must come from the prefix. On success RdUsrReg returns 0 with the
 * text and a length that counts the terminating NUL, for example 11 for the 10 characters of
 * "C:\\Condor3".
 */
#include "support/registry.h"
#include "tests/fixtures/scratch_folder.h"

#include <gtest/gtest.h>

namespace {

class Registry : public ::testing::Test {
protected:
  void SetUp() override {
    std::string user = testkit::ScratchFolder::read(BRELVIN_SOURCE_DIR "/tests/fixtures/wine-user.reg");
    // The appended values double their backslashes as the .reg text format requires, and the
    // 300-character value tests the length limit.
    user += "\n[Software\\\\Condor2] 1797082128\n"
            "\"InstallDir\"=\"C:\\\\Condor2\"\n"
            "\"LastPlayer\"=\"J\\xe9r\\xf4me\"\n"
            "\"Long\"=\"" + std::string(300, 'a') + "\"\n"
            "\n[Software\\\\Classes\\\\.fpl] 1797082128\n"
            "@=\"fplfile\"\n";
    scratch.write("user.reg", user);
    setenv("WINEPREFIX", scratch.path().c_str(), 1);
    unsetenv("USERPROFILE");
  }
  void TearDown() override { unsetenv("WINEPREFIX"); }
  testkit::ScratchFolder scratch;
};

TEST_F(Registry, ReadsValuesOfTheUsersHive) {
  struct Case {
    const char* key;
    const char* name;
    int len_in;
    int status;
    const char* out;
    int len_out;
  } cases[] = {
      {"Software\\Condor3", "InstallDir", 0, 0, "C:\\Condor3", 11},
      {"SOFTWARE\\condor3\\", "LastPlayer", 0, 0, "Demo Pilot", 11},
      {"Software\\Condor2\\", "LastPlayer", 0, 0, "J\xE9r\xF4me", 7},
      {"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders\\", "Personal", 0, 0,
       "%USERPROFILE%\\Documents", 24},
      // Failures leave the text and the length as they were.
      {"Software\\Condor4\\", "InstallDir", 77, reg_key_not_found, "unchanged", 77},
      {"Software\\Condor3\\", "Nothing", 77, 0, "unchanged", 77},
      {"Software\\Condor2\\", "Long", 77, 0, "unchanged", 77},
      // A negative length reads the classes root.
      {".fpl", "", -1, 0, "fplfile", 8},
      {".fpl", "", 77, reg_key_not_found, "unchanged", 77},
      {".xyz", "", -1, reg_key_not_found, "unchanged", -1},
  };
  // Key names match regardless of letter case or a trailing backslash. A missing value or one that
  // is too long returns 0 but changes nothing, while a missing key returns reg_key_not_found. A
  // negative length switches to the classes root, so ".fpl" with 77 is not found among the user
  // keys.
  for (const Case& k : cases) {
    std::string out = "unchanged";
    int len = k.len_in;
    const int status = RdUsrReg(k.key, k.name, out, len);
    EXPECT_EQ(status, k.status) << k.key << " " << k.name;
    EXPECT_EQ(out, k.out) << k.key << " " << k.name;
    EXPECT_EQ(len, k.len_out) << k.key << " " << k.name;
  }
}

TEST_F(Registry, EnvironmentFromThePrefix) {
  std::string value = "unchanged";
  // When the value fits, MyGetEnv returns its length without the NUL (14). When a limit of 14 is
  // too small, it returns the size needed with the NUL (15) and leaves the value untouched. An
  // unknown name gives 0.
  EXPECT_EQ(MyGetEnv("USERPROFILE", value, 511), 14);
  EXPECT_EQ(value, "C:\\users\\pilot");
  value = "unchanged";
  EXPECT_EQ(MyGetEnv("USERPROFILE", value, 14), 15) << "the size needed, NUL included";
  EXPECT_EQ(value, "unchanged");
  EXPECT_EQ(MyGetEnv("BRELVIN_UNDEFINED_VARIABLE", value, 511), 0);
  EXPECT_EQ(value, "unchanged");
}

} // namespace
