/*
 * Tests the mapping of Windows-style paths to host paths through a Wine prefix, and the
 * Windows-1252 and UTF-8 helpers that name matching uses. The HostPath fixture builds a prefix in
 * a scratch folder whose dosdevices links stand for drives, and each test resolves paths
 * case-insensitively against the real files there. Tests that change WINEPREFIX, HOME or the
 * working directory undo the change before they end, since these are process-wide.
 */
#include "platform/fs/cp1252.h"
#include "platform/fs/host_path.h"
#include "platform/proc/processes.h"
#include "tests/fixtures/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A Wine-style prefix: c: is drive_c, z: the root, and the simulator's files
// in the spellings a real installation has on disk.
class HostPath : public ::testing::Test {
protected:
  // c: is a relative link, so it works wherever the scratch folder lies, and z: points at the host
  // root; the pilot folder is stored in UTF-8, and Twins holds two names differing only in case
  // plus one in capitals, for the exact-versus-insensitive rule.
  void SetUp() override {
    fs::create_directories(scratch.at("dosdevices"));
    fs::create_symlink("../drive_c", scratch.at("dosdevices/c:"));
    fs::create_symlink("/", scratch.at("dosdevices/z:"));
    scratch.write("drive_c/Condor3/Logs/Logfile.txt", "x");
    scratch.write("drive_c/users/pilot/Documents/Condor3/Pilots/D\xC3\xA9mo/flightplan.FPL", "x");
    scratch.write("drive_c/Twins/Same.txt", "x");
    scratch.write("drive_c/Twins/same.txt", "x");
    scratch.write("drive_c/Twins/ONLY.TXT", "x");
  }
  // Host path of a file under drive_c, used to spell expected results.
  std::string c(const std::string& rel) const { return scratch.at("drive_c/" + rel); }
  testkit::ScratchFolder scratch;
};

TEST_F(HostPath, WindowsPathsResolveThroughThePrefix) {
  const std::string pilot = "drive_c/users/pilot/Documents/Condor3/Pilots/D\xC3\xA9mo/";
  struct Case {
    std::string in, out;
  } cases[] = {
      {"C:\\Condor3\\Logs\\Logfile.txt", c("Condor3/Logs/Logfile.txt")},
      {"c:\\CONDOR3\\logs\\LOGFILE.TXT", c("Condor3/Logs/Logfile.txt")},
      {"C:/Condor3/Logs/Logfile.txt", c("Condor3/Logs/Logfile.txt")},
      // The pilot folder's name comes from the registry in Windows-1252.
      {"C:\\users\\pilot\\Documents\\Condor3\\Pilots\\D\xE9mo\\FlightPlan.fpl",
       scratch.at(pilot + "flightplan.FPL")},
      {"C:\\users\\PILOT\\Documents\\Condor3\\Pilots\\D\xC3\x89MO\\FlightPlan.fpl",
       scratch.at(pilot + "flightplan.FPL")},
      // An exact name wins; otherwise the case-insensitive one.
      {"C:\\Twins\\same.txt", c("Twins/same.txt")},
      {"C:\\Twins\\Same.txt", c("Twins/Same.txt")},
      {"C:\\Twins\\only.txt", c("Twins/ONLY.TXT")},
      // New names are kept as given inside the matched folder.
      {"C:\\condor3\\logs\\New.txt", c("Condor3/Logs/New.txt")},
      {"C:\\condor3\\NewDir\\Sub\\x.txt", c("Condor3/NewDir/Sub/x.txt")},
      {"C:\\condor3\\", c("Condor3/")},
      {"Z:\\tmp", "/tmp"},
      {"Q:\\x", scratch.at("dosdevices/q:/x")},
      // Host and mixed paths only change their separators.
      {"/opt/Brelvin/Logs\\x.txt", "/opt/Brelvin/Logs/x.txt"},
      {"", ""},
  };
  for (const Case& k : cases) EXPECT_EQ(platform::host_path_in(k.in, scratch.path()), k.out) << k.in;
}

TEST_F(HostPath, PrefixComesFromWineprefix) {
  // The trailing slash given here must be dropped from the prefix wine_prefix reports.
  setenv("WINEPREFIX", (scratch.path() + "/").c_str(), 1);
  EXPECT_EQ(platform::wine_prefix(), scratch.path());
  EXPECT_EQ(platform::host_path("C:\\condor3\\logs\\logfile.txt"), c("Condor3/Logs/Logfile.txt"));
  unsetenv("WINEPREFIX");
  const char* home = std::getenv("HOME");
  const std::string saved_home = home ? home : "";
  // Without WINEPREFIX the prefix is .wine under HOME; HOME was saved first and is set back after
  // the check.
  setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(platform::wine_prefix(), "/home/someone/.wine");
  setenv("HOME", saved_home.c_str(), 1);
}

TEST_F(HostPath, RelativeAndProgramFolderPaths) {
  const fs::path before = fs::current_path();
  fs::current_path(c("Condor3"));
  EXPECT_EQ(platform::host_path(".\\LOGS\\logfile.txt"), "Logs/Logfile.txt");
  // The .. component is kept as written, while the first component is still matched to the
  // existing Logs.
  EXPECT_EQ(platform::host_path("logs\\..\\Logs\\x"), "Logs/../Logs/x");
  // Restores the working directory so later tests resolve relative paths as before.
  fs::current_path(before);

  const std::string exe = platform::own_executable();
  // Everything up to and including the last slash of the executable's path, so folder ends in a
  // slash.
  const std::string folder = exe.substr(0, exe.rfind('/') + 1);
  EXPECT_EQ(platform::host_path("%INST%\\Data\\a.cup"), folder + "Data/a.cup");
  // Only the exact "%INST%" prefix means the program folder.
  EXPECT_EQ(platform::host_path("%inst%\\a"), "%inst%/a");
}

TEST(Cp1252, RoundTripsThroughUnicode) {
  EXPECT_EQ(platform::cp1252_to_utf8("D\xE9mo \x80"), "D\xC3\xA9mo \xE2\x82\xAC");
  // A byte with no mapping converts to a question mark.
  EXPECT_EQ(platform::cp1252_to_utf8("\x81"), "?");
  // Every byte that cp1252_to_unicode maps to something other than U+FFFD must map back to itself.
  for (int b = 0; b < 256; ++b) {
    const char32_t c = platform::cp1252_to_unicode(static_cast<unsigned char>(b));
    if (c != 0xFFFD) {
      EXPECT_EQ(platform::unicode_to_cp1252(c), b);
    }
  }
  // A code point with no Windows-1252 byte gives -1.
  EXPECT_EQ(platform::unicode_to_cp1252(0x4E2D), -1);
  EXPECT_TRUE(platform::is_valid_utf8("D\xC3\xA9mo"));
  EXPECT_FALSE(platform::is_valid_utf8("D\xE9mo"));
  // Case-insensitive comparison covers UTF-8 letters beyond ASCII; a name and a longer name that
  // begins with it do not match.
  EXPECT_TRUE(platform::same_name_ignoring_case("D\xC3\xA9MO", "d\xC3\x89mo"));
  EXPECT_FALSE(platform::same_name_ignoring_case("a", "ab"));
}

} // namespace
