/*
 * Tests how read_data fills the glider and flap globals from one glider's line in a data file.
 * Each test writes the file into a scratch folder and sets condor_version, which picks the
 * matching "[Condor N]" section. The line's first field is the never-exceed speed in km/h, stored
 * divided by 3.6. The next three are ballast, reference mass and maximum mass, followed by pairs
 * of flap speed and flap name. The tests share globals, so each one starts from SetUp.
 */
#include "simulator/flap_data.h"

#include "simulator/condor_install.h"
#include "simulator/glider_records.h"
#include "simulator/record_resets.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/fixtures/message_capture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// These are speed 250, ballast 200, masses 380 and 600, then three flap pairs: 120/-2, 140/0 and
// 160/+2.
constexpr const char* demo_fields = "250, 200, 380, 600, 120, -2, 140, 0, 160, +2";

class flap_data_test : public ::testing::Test {
protected:
  // read_data writes globals that outlive a test, so the values are zeroed here; anything a
  // reading skips then shows as zero.
  void SetUp() override {
    init_glider();
    ggg002.vne = 0.0f;
    flaps_0 = {};
    flaps_c = {};
  }
  // The version is set before reading because it decides which section's glider line counts.
  void read(int version, const std::string& text, const std::string& glider = "Demo 18m") {
    condor_version = version;
    read_data(folder_.write("Murzol_data.txt", text), glider);
  }

  testkit::ScratchFolder folder_;
  message_capture messages;
};

TEST_F(flap_data_test, GliderLineOfTheActiveVersion) {
  // The "[Version]" line, the comment, the blank line and the "Other" glider are all passed over.
  read(2, "[Version]\nDemo 18m = 1, 1, 1, 1\n[Condor 2]\n# comment\n\nOther = 1, 2, 3\nDemo 18m = " +
              std::string(demo_fields) + "\n");
  EXPECT_FLOAT_EQ(ggg002.vne, 250.0f / 3.6f);
  EXPECT_EQ(gggmas.balmax, 200.0f);
  EXPECT_EQ(gggmas.rmass, 380.0f);
  EXPECT_EQ(gggmas.mmass, 600.0f);
  ASSERT_EQ(flaps_0.nflap, 3);
  EXPECT_FLOAT_EQ(flaps_0.vflap100[1], 120.0f / 3.6f);
  EXPECT_FLOAT_EQ(flaps_0.vflap100[3], 160.0f / 3.6f);
  EXPECT_EQ(flaps_c.cflap[1], "-2");
  EXPECT_EQ(flaps_c.cflap[2], "0");
  EXPECT_EQ(flaps_c.cflap[3], "+2");
  // "-2" and "+2" both have two characters, and the first of them, index 1, wins.
  EXPECT_EQ(flaps_0.nflmax, 1); // the first of the longest names
  EXPECT_EQ(flaps_0.lflmax, 2);
}

TEST_F(flap_data_test, SectionsByVersion) {
  const std::string both = "[Condor 2]\nDemo 18m = " + std::string(demo_fields) +
                           "\n[Condor 3]\nDemo 18m = 270, 150, 390, 580, 110, L, 130, S\n";
  read(2, "[Condor 3]\nDemo 18m = " + std::string(demo_fields) + "\n");
  EXPECT_EQ(flaps_0.nflap, 0) << "a version-3 line is not read by version 2";
  EXPECT_EQ(ggg002.vne, 0.0f);

  read(3, both);
  EXPECT_FLOAT_EQ(ggg002.vne, 270.0f / 3.6f);
  EXPECT_EQ(gggmas.rmass, 390.0f);
  EXPECT_EQ(flaps_0.nflap, 2);
  EXPECT_EQ(flaps_c.cflap[2], "S");

  // Reading the same text at version 2 takes the "[Condor 2]" line and ignores the later section.
  read(2, both);
  EXPECT_FLOAT_EQ(ggg002.vne, 250.0f / 3.6f);
  EXPECT_EQ(flaps_0.nflap, 3);
}

TEST_F(flap_data_test, FieldsThatEndTheReading) {
  struct {
    const char* what;
    std::string line;
    const char* logged; // error text, or nullptr
    float vne, balmax, rmass;
    int nflap;
  } cases[] = {
      {"empty third field", "250, 200, , 600, 120, L", nullptr, 250.0f, 200.0f, 0.0f, 0},
      {"bad never-exceed speed", "fast, 200, 380", "*** VNE : ERROR ***", 0.0f, 0.0f, 0.0f, 0},
      {"bad ballast", "250, lots, 380", "*** balmax : ERROR ***", 250.0f, 0.0f, 0.0f, 0},
      {"no flap pairs", "250, 200, 380, 600", "*** VFLAP : ERROR ***", 250.0f, 200.0f, 380.0f, 0},
      {"bad flap speed", "250, 200, 380, 600, 120, L, x, S", "*** VFLAP : ERROR ***", 250.0f, 200.0f, 380.0f, 0},
  };
  for (const auto& c : cases) {
    // The cases run in one test, so each one is reset to keep values from the case before it out.
    SetUp();
    // The capture counts across cases, so only the increase is checked.
    const int errors_before = c.logged ? messages.logged(c.logged) : 0;
    // The second line for the glider is never reached.
    read(2, "[Condor 2]\nDemo 18m = " + c.line + "\nDemo 18m = 300, 1, 2, 3, 4, Z\n");
    EXPECT_FLOAT_EQ(ggg002.vne, c.vne / 3.6f) << c.what;
    EXPECT_EQ(gggmas.balmax, c.balmax) << c.what;
    EXPECT_EQ(gggmas.rmass, c.rmass) << c.what;
    EXPECT_EQ(flaps_0.nflap, c.nflap) << c.what;
    if (c.logged) {
      EXPECT_EQ(messages.logged(c.logged), errors_before + 1) << c.what;
    }
  }
}

TEST_F(flap_data_test, LongNamesAndTooManyPairs) {
  read(2, "[Condor 2]\nDemo 18m = 250, 200, 380, 600, 100, Landing-full, 120, L\n");
  // The ten-character name is stored, but lflmax counts all 12 characters of "Landing-full".
  EXPECT_EQ(flaps_c.cflap[1], "Landing-fu");
  EXPECT_EQ(flaps_0.lflmax, 12);
  EXPECT_EQ(flaps_0.nflmax, 1);
  EXPECT_EQ(flaps_0.nflap, 2);

  std::string line = "Demo 18m = 1,1,1,1";
  // This builds maxflap+1 pairs with empty names; only maxflap pairs are kept, plus one log line.
  for (int k = 1; k <= maxflap + 1; ++k) line += ",9,";
  read(2, "[Condor 2]\n" + line + "\n");
  EXPECT_EQ(flaps_0.nflap, maxflap);
  EXPECT_FLOAT_EQ(flaps_0.vflap100[maxflap], 9.0f / 3.6f);
  EXPECT_EQ(messages.logged("flap settings, the rest ignored"), 1);
}

TEST_F(flap_data_test, ZeroReferenceMassKeepsThePolarsMass) {
  gggmas.rmass = 400.0f;
  read(2, "[Condor 2]\nDemo 18m = 250, 200, 0, 600, 120, L\n");
  EXPECT_EQ(gggmas.rmass, 400.0f);
  EXPECT_EQ(flaps_0.nflap, 1);
}

TEST_F(flap_data_test, MissingFileOrGlider) {
  // A missing file still clears the flap count set here.
  flaps_0.nflap = 5;
  condor_version = 2;
  read_data(folder_.at("none.txt"), "Demo 18m");
  EXPECT_EQ(flaps_0.nflap, 0);
  read(2, "[Condor 2]\nOther = " + std::string(demo_fields) + "\n");
  EXPECT_EQ(flaps_0.nflap, 0);
  EXPECT_EQ(ggg002.vne, 0.0f);
}

} // namespace
