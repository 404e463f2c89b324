/*
 * read_pol looks for the glider's line in a polar file and stores its reference mass and polar in
 * gggmas and gggpol, converting km/h to m/s and deriving the best-glide speed and ratio.
 * update_pol then scales that reference polar to the current total mass into the working fields
 * pol_a[1..2], pol_b, pol_c, pol_v, vmin and v_vzmin, branch 1 lying below the switch speed and
 * branch 2 above it. The fixture resets the glider records before each test, so every check starts
 * from init_glider's values. atmo_condor gives temperature and pressure at a height from ground
 * values.
 */
#include "simulator/polar.h"

#include "simulator/glider_records.h"
#include "simulator/record_resets.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/fixtures/message_capture.h"
#include "tools/mkworld/glider_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// The fields in order are: mass, coefficients a, b, c and d, switch speed, vmin and vvzm. All
// speeds are in km/h.
constexpr const char* demo_line = "Demo 18m = 400, -0.00014468, 0.0231488, -1.4468, -0.00002, 160, 70, 80\n";

class polar_test : public ::testing::Test {
protected:
  void SetUp() override {
    init_glider();
    // Zeroed so that the tests can see read_pol compute them.
    gggpol.vfmax_00 = gggpol.fmax_00 = 0.0f;
  }
  int read(const std::string& text, const std::string& glider = "Demo 18m") {
    return read_pol(folder_.write("Polars_data.txt", text), glider);
  }

  testkit::ScratchFolder folder_;
  message_capture messages;
};

TEST_F(polar_test, EightValuesAreConvertedToMetresPerSecond) {
  // The comment line, the blank line and the other glider are skipped before the matching line.
  ASSERT_EQ(read("# gliders\n\nOther = 1, 2\n" + std::string(demo_line)), pol_read);
  EXPECT_FLOAT_EQ(gggmas.rmass, 400.0f);
  // Sink = a V² + b V + c with V in km/h. Putting V = 3.6 v multiplies a by 3.6² and b by 3.6, and
  // leaves c unchanged.
  EXPECT_FLOAT_EQ(gggpol.pol_a00, -0.00014468f * 3.6f * 3.6f);
  EXPECT_FLOAT_EQ(gggpol.pol_b00, 0.0231488f * 3.6f);
  EXPECT_FLOAT_EQ(gggpol.pol_c00, -1.4468f);
  EXPECT_FLOAT_EQ(gggpol.pol_d00, -0.00002f * 3.6f * 3.6f);
  EXPECT_FLOAT_EQ(gggpol.pol_v00, 160.0f / 3.6f);
  EXPECT_FLOAT_EQ(gggpol.vmin_00, 70.0f / 3.6f);
  EXPECT_FLOAT_EQ(gggpol.vvzm_00, 80.0f / 3.6f);
  // Best glide of this parabola: 100 km/h at a glide ratio of 48.
  EXPECT_NEAR(gggpol.vfmax_00 * 3.6f, 100.0f, 0.01f);
  // Check by hand: sqrt(1.4468 / 0.00014468) = 100 km/h, where the sink is 0.57872 m/s, so 27.778
  // / 0.57872 = 48.
  EXPECT_NEAR(gggpol.fmax_00, 48.0f, 0.01f);
}

TEST_F(polar_test, NameMatching) {
  struct {
    std::string line, glider;
    int result;
  } cases[] = {
      {"demo 18m = 400", "Demo 18m", pol_not_found}, // letter case counts
      {"   Demo 18m    = 400", "Demo 18m", pol_read},  // blanks around the name do not
      {"Demo 18m: 400", "Demo 18m", pol_read},        // ":" separates without "="
      {"Demo 18m = 400", "Demo 18m      ", pol_read},
      {"# Demo 18m = 400", "Demo 18m", pol_not_found},
      {"Demo 18 = 400", "Demo 18m", pol_not_found},
  };
  // Resetting for each case keeps an earlier match from leaving values behind.
  for (const auto& c : cases) {
    init_glider();
    EXPECT_EQ(read(c.line + "\n", c.glider), c.result) << c.line;
  }
}

TEST_F(polar_test, FewerValuesKeepTheEarlierOnes) {
  gggpol.vmin_00 = 5.0f;
  // Only mass, a, b and c are given. vmin keeps its preset 5, and pol_v00 is set to
  // no_second_branch.
  ASSERT_EQ(read("Demo 18m = 400, -0.00014468, 0.0231488, -1.4468\n"), pol_read);
  EXPECT_FLOAT_EQ(gggpol.vmin_00, 5.0f);
  EXPECT_FLOAT_EQ(gggpol.pol_v00, no_second_branch); // no switch speed: a single parabola
}

TEST_F(polar_test, BadOrSurplusValueIsAnErrorKeepingWhatWasRead) {
  // The ninth value makes the line an error, but the eight before it were already stored and
  // converted.
  ASSERT_EQ(read("Demo 18m = 400, -0.00014468, 0.0231488, -1.4468, -0.00002, 160, 70, 80, 5\n"), pol_error);
  EXPECT_FLOAT_EQ(gggpol.vvzm_00, 80.0f / 3.6f);
  EXPECT_EQ(messages.logged("*** VPOL : ERROR ***"), 1);

  init_glider();
  // A word in place of the second value stops the read after the mass. The log count of 2 includes
  // the first error.
  ASSERT_EQ(read("Demo 18m = 400, fast, 0.0231488\n"), pol_error);
  EXPECT_FLOAT_EQ(gggmas.rmass, 400.0f);
  EXPECT_EQ(messages.logged("*** VPOL : ERROR ***"), 2);
}

TEST_F(polar_test, FirstOfTwoLinesWins) {
  // Once a matching line is read, later lines with the same name are ignored.
  ASSERT_EQ(read(std::string(demo_line) + "Demo 18m = 999, -1, 1, -1\n"), pol_read);
  EXPECT_FLOAT_EQ(gggmas.rmass, 400.0f);
}

TEST_F(polar_test, MissingFileOrGlider) {
  EXPECT_EQ(read_pol(folder_.at("none.txt"), "Demo 18m"), pol_error);
  EXPECT_EQ(read(demo_line, "Demo 15m"), pol_not_found);
  EXPECT_EQ(messages.logged("Demo 15m not found in file: "), 1);
}

TEST_F(polar_test, PolarWithoutBestGlideKeepsTheEarlierValues) {
  gggpol.vfmax_00 = 20.0f;
  gggpol.fmax_00 = 30.0f;
  // With a and c zero, no best glide can be derived, so the preset values stay.
  ASSERT_EQ(read("Demo 18m = 400, 0, 0, 0, 0, 0, 0, 0\n"), pol_read);
  EXPECT_EQ(gggpol.vfmax_00, 20.0f);
  EXPECT_EQ(gggpol.fmax_00, 30.0f);
  EXPECT_EQ(gggpol.pol_v00, no_second_branch);
}

TEST_F(polar_test, ShippedFileHoldsPlausibleGliders) {
  const std::string file = std::string(BRELVIN_SOURCE_DIR) + "/data/Polars_data.txt";
  for (const char* glider : {"Demo 18m", "Demo 15m", "Demo Open", "Demo Club", "Demo Trainer"}) {
    init_glider();
    ASSERT_EQ(read_pol(file, glider), pol_read) << glider;
    // A glide ratio between 30 and 60 is the plausibility range for every listed glider.
    EXPECT_GT(gggpol.fmax_00, 30.0f) << glider;
    EXPECT_LT(gggpol.fmax_00, 60.0f) << glider;
    EXPECT_GT(gggpol.vfmax_00, gggpol.vmin_00) << glider;
  }
  // The fixture world's polar file flies the same gliders.
  const std::string shipped = testkit::ScratchFolder::read(file);
  std::string world = polar_data_text();
  // The world text uses CRLF line ends. Each non-comment line, with LF instead, must appear in the
  // shipped file. A last line without CRLF is not checked.
  for (std::size_t end = 0; (end = world.find("\r\n")) != std::string::npos; world.erase(0, end + 2))
    if (world[0] != '#') {
      EXPECT_NE(shipped.find(world.substr(0, end) + "\n"), std::string::npos) << world.substr(0, end);
    }
}

// Reference polar of "Demo 18m" in m/s units.
void demo_polar() {
  init_glider();
  gggmas.rmass = 400.0f;
  // 12.96 is 3.6², the same conversion that read_pol applies.
  gggpol.pol_a00 = -0.00014468f * 12.96f;
  gggpol.pol_b00 = 0.0231488f * 3.6f;
  gggpol.pol_c00 = -1.4468f;
  gggpol.pol_d00 = -0.00002f * 12.96f;
  gggpol.pol_v00 = 160.0f / 3.6f;
  gggpol.vmin_00 = 70.0f / 3.6f;
  gggpol.vvzm_00 = 80.0f / 3.6f;
}

float sink_at(float v) {
  // Speeds up to pol_v use branch 1, and faster ones use branch 2.
  const int b = v > gggpol.pol_v ? 2 : 1;
  return gggpol.pol_a[b] * v * v + gggpol.pol_b[b] * v + gggpol.pol_c[b];
}

TEST(update_pol, ScalesSpeedsAndSinksWithTheSquareRootOfTheMass) {
  demo_polar();
  update_pol();
  EXPECT_FLOAT_EQ(gggmas.cmass, 400.0f);
  EXPECT_FLOAT_EQ(gggpol.pol_a[1], gggpol.pol_a00);
  EXPECT_FLOAT_EQ(gggpol.pol_c[1], gggpol.pol_c00);
  EXPECT_FLOAT_EQ(gggpol.vmin, gggpol.vmin_00);
  const float v_ref = gggpol.v_vzmin, vs_ref = gggpol.pol_v;
  const float sinks[] = {sink_at(25.0f), sink_at(50.0f)};

  // cmass becomes 400 + 1000 + 200 = 1600, four times the reference. The square root of 4 is 2, so
  // speeds and sinks double.
  gggmas.wmass = 1000.0f; // with fmass 200: four times the reference mass
  gggmas.fmass = 200.0f;
  update_pol();
  EXPECT_FLOAT_EQ(gggmas.cmass, 1600.0f);
  EXPECT_FLOAT_EQ(gggpol.v_vzmin, 2.0f * v_ref);
  EXPECT_FLOAT_EQ(gggpol.pol_v, 2.0f * vs_ref);
  EXPECT_FLOAT_EQ(gggpol.vmin, 2.0f * gggpol.vmin_00);
  // The sink at the doubled speed is twice the reference sink at the original speed, on both
  // branches.
  EXPECT_NEAR(sink_at(50.0f), 2.0f * sinks[0], 1e-5f);
  EXPECT_NEAR(sink_at(100.0f), 2.0f * sinks[1], 1e-5f); // on the second branch
  // Both branches meet with the same value at the switch speed.
  const float vs = gggpol.pol_v;
  EXPECT_NEAR(gggpol.pol_a[2] * vs * vs + gggpol.pol_b[2] * vs + gggpol.pol_c[2],
              gggpol.pol_a[1] * vs * vs + gggpol.pol_b[1] * vs + gggpol.pol_c[1], 1e-5f);
}

TEST(update_pol, WithoutReferenceMassKeepsThePolarAndLogsOnce) {
  message_capture messages;
  demo_polar();
  update_pol();
  const gggpol_t before = gggpol;
  // Without a reference mass, update_pol leaves the previous polar in place. Although it is called
  // twice, it logs "not scaled" only once.
  gggmas.rmass = 0.0f; // a glider line without values
  update_pol();
  update_pol();
  EXPECT_EQ(gggpol.pol_a[1], before.pol_a[1]);
  EXPECT_EQ(gggpol.v_vzmin, before.v_vzmin);
  EXPECT_EQ(messages.logged("not scaled"), 1);
}

TEST(atmo_condor, MatchesTheStandardAtmosphere) {
  float t = 0.0f, p = 0.0f;
  // At zero height the ground values come back unchanged.
  atmo_condor(0.0f, 288.15f, 101325.0f, t, p);
  EXPECT_FLOAT_EQ(t, 288.15f);
  EXPECT_FLOAT_EQ(p, 101325.0f);
  atmo_condor(1000.0f, 288.15f, 101325.0f, t, p);
  // Over 1000 m, t drops 3.25 K from the ground value.
  EXPECT_FLOAT_EQ(t, 284.9f);
  EXPECT_NEAR(p, 89875.0f, 20.0f); // standard atmosphere table at 1000 m
  // A ground temperature of 0 leaves p at the given ground pressure.
  atmo_condor(0.0f, 0.0f, 101325.0f, t, p); // no weather read
  EXPECT_EQ(p, 101325.0f);
}

} // namespace
