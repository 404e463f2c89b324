/*
 * Tests the parser for Wine registry text files and the prefix lookups built on it.
 * find_registry_value takes the whole file text, a key path and a value name, then returns a
 * RegStatus and fills a RegValue. Key matching ignores case and a trailing backslash, and string
 * values are decoded from escapes and UTF-8 into Windows-1252. The WinePrefix fixture writes
 * user.reg and system.reg into a scratch folder and points WINEPREFIX at it, so read_user_value,
 * read_classes_value and environment_value read those files.
 */
#include "platform/reg/registry_file.h"
#include "tests/fixtures/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using platform::RegStatus;
using platform::RegValue;

// Read once during static initialization; an empty string means the fixture was not found, which
// the first test asserts against.
const std::string sample_user_reg =
    testkit::ScratchFolder::read(BRELVIN_SOURCE_DIR "/tests/fixtures/wine-user.reg");

// The file writes key names with doubled backslashes, while lookups pass single ones;
// "SOFTWARE\condor3\" still matching shows case and a trailing separator are ignored.
TEST(RegistryFile, ReadsTheSamplePrefix) {
  ASSERT_FALSE(sample_user_reg.empty());
  struct Case {
    const char* key;
    const char* name;
    RegStatus status;
    const char* text;
    bool expandable;
  } cases[] = {
      {"Software\\Condor3", "InstallDir", RegStatus::ok, "C:\\Condor3", false},
      {"SOFTWARE\\condor3\\", "lastplayer", RegStatus::ok, "Demo Pilot", false},
      {"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders\\", "Personal",
       RegStatus::ok, "%USERPROFILE%\\Documents", true},
      {"Volatile Environment", "USERPROFILE", RegStatus::ok, "C:\\users\\pilot", false},
      {"Volatile Environment", "LOGONSERVER", RegStatus::ok, "\\\\PC", false},
      {"Software\\Condor3", "Missing", RegStatus::no_value, "", false},
      {"Software\\Condor2", "InstallDir", RegStatus::no_key, "", false},
      {"Software", "InstallDir", RegStatus::no_key, "", false},
  };
  // "Software" gives no_key: only a whole section name matches, not the start of longer key paths.
  for (const Case& k : cases) {
    RegValue value;
    EXPECT_EQ(platform::find_registry_value(sample_user_reg, k.key, k.name, value), k.status)
        << k.key << " " << k.name;
    // A fresh RegValue per case shows that on failure the text stays empty and expandable stays
    // false.
    EXPECT_EQ(value.text, k.text) << k.name;
    EXPECT_EQ(value.expandable, k.expandable) << k.name;
  }
}

// Lines end in CRLF. A \x escape takes at most four hex digits, so "\x00e91" is one character then
// '1'. Octal \351 is 3*64+5*8+1 = 233. "\x4e2d" has no Windows-1252 byte and becomes '?'.
TEST(RegistryFile, DecodesEscapesIntoWindows1252) {
  const std::string text =
      "WINE REGISTRY Version 2\r\n"
      "[Software\\\\Test] 1797082128\r\n"
      "#time=1dd8a3cb83d729c\r\n"
      "\"Hex\"=\"J\\xe9r\\xf4me\"\r\n"
      "\"HexThenDigit\"=\"\\x00e91\"\r\n"
      "\"Octal\"=\"a\\351b\"\r\n"
      "\"Utf8\"=\"Fran\xC3\xA7ois \xE2\x82\xAC\"\r\n"
      "\"Quote\"=\"say \\\"hi\\\" \\\\ end\"\r\n"
      "\"Newline\"=\"a\\nb\"\r\n"
      "\"NoCp1252\"=\"\\x4e2d\"\r\n"
      "\"Dword\"=dword:00000001\r\n"
      "\"Blob\"=hex:01,02,\\\r\n"
      "  03,04\r\n"
      "@=\"default\"\r\n"
      "\"Broken=\"x\r\n"
      "[Software\\\\Test\\\\Sub]\r\n"
      "\"Inner\"=\"1\"\r\n";
  struct Case {
    const char* name;
    RegStatus status;
    const char* text;
  } cases[] = {
      {"Hex", RegStatus::ok, "J\xE9r\xF4me"},
      {"HexThenDigit", RegStatus::ok, "\xE9" "1"},
      {"Octal", RegStatus::ok, "a\xE9" "b"},
      {"Utf8", RegStatus::ok, "Fran\xE7ois \x80"},
      {"Quote", RegStatus::ok, "say \"hi\" \\ end"},
      {"Newline", RegStatus::ok, "a\nb"},
      {"NoCp1252", RegStatus::ok, "?"},
      {"Dword", RegStatus::not_text, ""},
      {"Blob", RegStatus::not_text, ""},
      {"", RegStatus::ok, "default"},
      {"Inner", RegStatus::no_value, ""},
  };
  // The hex blob continues onto the next line after a trailing backslash, and must be skipped as
  // one value; dword and hex values report not_text.
  for (const Case& k : cases) {
    RegValue value;
    // "Inner" lives in the Sub section, so it is no_value here: values of a subkey do not belong
    // to its parent.
    EXPECT_EQ(platform::find_registry_value(text, "software\\test", k.name, value), k.status) << k.name;
    EXPECT_EQ(value.text, k.text) << k.name;
  }
  RegValue inner;
  EXPECT_EQ(platform::find_registry_value(text, "Software\\Test\\Sub", "Inner", inner), RegStatus::ok);
}

// SetUp appends a .cup class key to the sample user.reg and writes a system.reg holding only an
// .igc class key, so class lookups must consult both files.
class WinePrefix : public ::testing::Test {
protected:
  void SetUp() override {
    scratch.write("user.reg", sample_user_reg +
                                  "\n[Software\\\\Classes\\\\.cup] 1797082128\n\"Content Type\"=\"text/cup\"\n");
    scratch.write("system.reg",
                  "WINE REGISTRY Version 2\n[Software\\\\Classes\\\\.igc] 1\n@=\"igcfile\"\n");
    setenv("WINEPREFIX", scratch.path().c_str(), 1);
  }
  void TearDown() override { unsetenv("WINEPREFIX"); }
  testkit::ScratchFolder scratch;
};

// An empty value name reads the default value written as @; a class key present with a missing
// value gives no_value, and an absent key gives no_key.
TEST_F(WinePrefix, UserClassesAndEnvironment) {
  RegValue value;
  EXPECT_EQ(platform::read_user_value("Software\\Condor3", "InstallDir", value), RegStatus::ok);
  EXPECT_EQ(value.text, "C:\\Condor3");
  EXPECT_EQ(platform::read_classes_value(".cup", "Content Type", value), RegStatus::ok);
  EXPECT_EQ(value.text, "text/cup");
  EXPECT_EQ(platform::read_classes_value(".igc", "", value), RegStatus::ok);
  EXPECT_EQ(value.text, "igcfile");
  EXPECT_EQ(platform::read_classes_value(".cup", "Other", value), RegStatus::no_value);
  EXPECT_EQ(platform::read_classes_value(".xyz", "", value), RegStatus::no_key);

  std::string env;
  // Unset first so that a host value cannot hide the one in the registry files.
  unsetenv("USERPROFILE");
  ASSERT_TRUE(platform::environment_value("USERPROFILE", env));
  EXPECT_EQ(env, "C:\\users\\pilot");
  unsetenv("TMP");
  ASSERT_TRUE(platform::environment_value("TMP", env)); // from [Environment]
  EXPECT_EQ(env, "C:\\users\\pilot\\Temp");
  EXPECT_FALSE(platform::environment_value("BRELVIN_NOT_DEFINED_ANYWHERE", env));
  setenv("USERPROFILE", "/home/p", 1); // the process environment comes first
  ASSERT_TRUE(platform::environment_value("USERPROFILE", env));
  EXPECT_EQ(env, "/home/p");
  unsetenv("USERPROFILE");

  // With user.reg gone the status is no_file, kept apart from no_key.
  std::filesystem::remove(scratch.at("user.reg"));
  EXPECT_EQ(platform::read_user_value("Software\\Condor3", "InstallDir", value), RegStatus::no_file);
}

} // namespace
