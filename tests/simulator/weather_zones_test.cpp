/*
 * Tests prepare_wx_zones, get_wx_zone, wx_list and get_wz against zones written straight into the
 * global plan records rd_fpl_1, rd_fpl_wz1 and rd_fpl_wz2. SetUp clears those records, sets the
 * start to 13:00 and the zone count to one. Each test then draws square zones with square_zone and
 * calls prepare_wx_zones before asking for the zone at a point and a time. Corners live in
 * rd_fpl_1.wzp, with x in row 1 and y in row 2, indexed by corner then zone.
 */
#include "simulator/weather_zones.h"

#include "settings/settings_records.h"
#include "simulator/flight_plan_records.h"
#include "terrain/terrain_records.h"
#include "tests/simulator/weather_zone_test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

// Zone i as a square of side 2 h around (cx, cy), corners counter-clockwise.
void square_zone(int i, float cx, float cy, float h) {
  // The corners run (cx - h, cy - h), (cx + h, cy - h), (cx + h, cy + h), (cx - h, cy + h).
  const float xs[] = {cx - h, cx + h, cx + h, cx - h}, ys[] = {cy - h, cy - h, cy + h, cy + h};
  rd_fpl_wz2.pointcount[i] = 4;
  for (int j = 0; j < 4; ++j) {
    rd_fpl_1.wzp[1][j][i] = xs[j];
    rd_fpl_1.wzp[2][j][i] = ys[j];
  }
  rd_fpl_1.wzp[1][4][i] = rd_fpl_1.wzp[2][4][i] = -1.0f; // left over from an earlier plan
}

class weather_zones_test : public ::testing::Test {
protected:
  void SetUp() override {
    weather_zone_test::clear_zones();
    rd_fpl_wz2.wzcount = 1;
  }
  // Times given to get_wx_zone are seconds of the day: 13 h is 46800 s, the plan's start set by
  // clear_zones.
  static constexpr float start = 13.0f * 3600.0f;
};

// Zone 0 answers 0 even at its own centre, since it is the base zone.
TEST_F(weather_zones_test, BaseZoneOnlyAnswersZero) {
  square_zone(0, 5000.0f, 5000.0f, 1000.0f);
  prepare_wx_zones();
  EXPECT_EQ(get_wx_zone(start, 5000.0f, 5000.0f), 0);
}

TEST_F(weather_zones_test, OverlappingZonesGiveTheLowerNumber) {
  rd_fpl_wz2.wzcount = 4;
  square_zone(1, 10000.0f, 10000.0f, 2000.0f);
  square_zone(2, 11000.0f, 10000.0f, 2000.0f);
  square_zone(3, 20000.0f, 10000.0f, 2000.0f);
  prepare_wx_zones();
  const struct {
    float x, y;
    int zone;
  } cases[] = {{11000, 10000, 1}, {12500, 10000, 2}, {20000, 11000, 3}, {15500, 10000, 0}, {10000, 12500, 0}};
  for (const auto& c : cases) EXPECT_EQ(get_wx_zone(start, c.x, c.y), c.zone) << c.x << " " << c.y;
}

// Corner 4 holds -1 before prepare_wx_zones and must repeat corner 0 after it. The bounding boxes
// are filled too: zone 2, centred at x 15000 with h 1000, starts at x 14000, and its top is y
// 6000.
TEST_F(weather_zones_test, EveryPolygonIsClosedWithoutTheDisplay) {
  rd_fpl_wz2.wzcount = 3;
  for (int i = 0; i < 3; ++i) square_zone(i, 5000.0f * (i + 1), 5000.0f, 1000.0f);
  prepare_wx_zones();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(rd_fpl_1.wzp[1][4][i], rd_fpl_1.wzp[1][0][i]) << i;
    EXPECT_EQ(rd_fpl_1.wzp[2][4][i], rd_fpl_1.wzp[2][0][i]) << i;
  }
  EXPECT_EQ(get_wx_zone(start, 10000.0f, 5000.0f), 1);
  EXPECT_EQ(relsha00.wxz_xmin[2], 14000.0f);
  EXPECT_EQ(relsha00.wxz_ymax[2], 6000.0f);
}

TEST_F(weather_zones_test, DriftingZoneMovesWithTheClock) {
  rd_fpl_wz2.wzcount = 2;
  square_zone(1, 30000.0f, 20000.0f, 1000.0f);
  // At 10 per second for 3600 s the square moves 36000 along y, so its centre goes from 20000 to
  // 56000. 1800 s before the start it sits 18000 back, at 2000.
  rd_fpl_wz1.movespeed[1] = 10.0f;
  rd_fpl_wz1.movedir[1] = 0.0f; // drift direction 90 degrees: toward +y
  const wx_zone_motion motion = prepare_wx_zones();
  EXPECT_TRUE(motion.moving);
  EXPECT_EQ(motion.max_speed, 10.0f);
  EXPECT_EQ(get_wx_zone(start, 30000.0f, 20000.0f), 1);
  EXPECT_EQ(get_wx_zone(start + 3600.0f, 30000.0f, 20000.0f), 0);
  EXPECT_EQ(get_wx_zone(start + 3600.0f, 30000.0f, 56000.0f), 1); // 36 km on
  EXPECT_EQ(get_wx_zone(start - 1800.0f, 30000.0f, 2000.0f), 1);  // before the start, 18 km back

  // With the only drift speed back at 0, no zone is reported moving.
  rd_fpl_wz1.movespeed[1] = 0.0f;
  EXPECT_FALSE(prepare_wx_zones().moving);
}

// A wind of 30 from the east must give zone 0 a unit shading vector whose vertical part is 0.5 /
// sqrt(1.25), with (1, 0) as its horizontal pair.
TEST_F(weather_zones_test, ShadingVectorsFromTheWind) {
  relsh001.relsh_swnd = 30.0f;
  rd_fpl_wz1.winddir[0] = 90.0f; // from the east
  prepare_wx_zones();
  const auto& s3 = relsha00.wxz_sol3[0];
  EXPECT_NEAR(s3[0] * s3[0] + s3[1] * s3[1] + s3[2] * s3[2], 1.0f, 1e-6f);
  EXPECT_NEAR(relsha00.wxz_sol2[0][0], 1.0f, 1e-6f);
  EXPECT_NEAR(relsha00.wxz_sol2[0][1], 0.0f, 1e-6f);
  EXPECT_NEAR(s3[2], 0.5f / std::sqrt(1.25f), 1e-6f);
}

TEST_F(weather_zones_test, WeatherListAndCloudBase) {
  rd_fpl_wz2.wzcount = 3;
  // Both zones fit 125 m of cloud base per degree of spread. Zone 0's 20 C over 8 C gives 12 * 125
  // = 1500 in rd_fpl_4, and zone 2's 25 C over 5 C gives 2500 in words[12].
  rd_fpl_wz1.thermalstemp[0] = 293.15f; // 20 C over a dew point of 8 C
  rd_fpl_wz1.thermalsdew[0] = 8.0f;
  rd_fpl_wz1.thermalstemp[2] = 298.15f;
  rd_fpl_wz1.thermalsdew[2] = 5.0f;
  rd_fpl_wz1.windspeed[2] = 10.0f;
  rd_fpl_wz1.winddir[2] = 275.5f;
  rd_fpl_wz1.thermalsinversionheight[2] = 2100.9f;
  rd_fpl_wz2.thermalsoverdevelopment[2] = 0.255f;
  rd_fpl_wz1.movespeed[2] = 2.5f;
  rd_fpl_4.cloudbase = 0;
  std::array<std::int32_t, wx_words> words{};
  wx_list(2, words);
  EXPECT_EQ(rd_fpl_4.cloudbase, 1500); // zone 0, whatever zone was packed
  EXPECT_EQ(words[12], 2500);
  // Speeds are km/h in hundredths: 10 m/s is 36 km/h, so 3600, and a drift of 2.5 m/s is 9 km/h,
  // so 900. The direction 275.5 becomes 27550, and the inversion 2100.9 is cut to 2100.
  EXPECT_EQ(words[0], 3600); // 36.00 km/h
  EXPECT_EQ(words[1], 27550);
  EXPECT_EQ(words[9], 2100);
  EXPECT_EQ(words[19], 26);
  EXPECT_EQ(words[20], 2);
  EXPECT_EQ(words[21], 900);
}

// Weather from a flight-track file is not bounded by the plan reader: a
// temperature of 3e38 K, a NaN or an inversion height of 1e12 m give words
// held to the int range (the cloud base once overflowed: 50 x 2147483520).
TEST_F(weather_zones_test, WeatherWordsStayInTheIntRange) {
  constexpr std::int32_t top = 2147483647, bottom = -2147483647 - 1;
  const struct {
    float temperature, inversion;
    std::int32_t cloud_base, inversion_word;
  } cases[] = {
      {3.0e38f, 1.0e12f, top, top},
      {-3.0e38f, -1.0e12f, bottom, bottom},
      {1.0e9f, 3.0e9f, top, top},
      {std::nanf(""), std::nanf(""), 0, 0},
      {293.15f, 2100.9f, 1500, 2100}, // 20 C over a dew point of 8 C
  };
  // Only zone 0's values change from case to case. The cloud base and inversion words saturate at
  // the int32 limits, and NaN gives 0.
  for (const auto& c : cases) {
    rd_fpl_wz1.thermalstemp[0] = c.temperature;
    rd_fpl_wz1.thermalsdew[0] = 8.0f;
    rd_fpl_wz1.thermalsinversionheight[0] = c.inversion;
    std::array<std::int32_t, wx_words> words{};
    wx_list(0, words);
    EXPECT_EQ(words[12], c.cloud_base) << c.temperature;
    EXPECT_EQ(rd_fpl_4.cloudbase, c.cloud_base) << c.temperature;
    EXPECT_EQ(words[9], c.inversion_word) << c.inversion;
  }
}

TEST_F(weather_zones_test, DisplayCopyMirrorsX) {
  trn001.x_scn_mx = 90000.0f;
  rd_fpl_wz2.wzcount = 2;
  square_zone(1, 30000.0f, 20000.0f, 1000.0f);
  rd_fpl_wz1.movespeed[1] = 10.0f;
  rd_fpl_wz1.movedir[1] = 90.0f; // drifting east: -x in the landscape, +X on the display
  rd_fpl_wz1.borderwidth[1] = 500.0f;
  int count = 0, points[wz_shown];
  float pp[wz_shown][wz_shown][2], vx[wz_shown], vy[wz_shown], border[wz_shown], t0 = 0.0f;
  get_wz(count, points, pp, vx, vy, border, t0);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(points[1], 4);
  // The display x is x_scn_mx minus the landscape x: corner 0 at x 29000 shows at 61000, and y
  // stays 19000.
  EXPECT_EQ(pp[1][0][0], 90000.0f - 29000.0f);
  EXPECT_EQ(pp[1][0][1], 19000.0f);
  EXPECT_EQ(pp[1][4][0], pp[1][0][0]) << "closed";
  // A zone drifting east at 10 per second moves along +X on the display, so vx is 10 and vy 0.
  EXPECT_NEAR(vx[1], 10.0f, 1e-5f);
  EXPECT_NEAR(vy[1], 0.0f, 1e-5f);
  EXPECT_EQ(border[1], 500.0f);
  EXPECT_EQ(t0, start);
}

TEST_F(weather_zones_test, DisplayGetsAtMostItsSixteenZones) {
  int points[wz_shown];
  float pp[wz_shown][wz_shown][2], vx[wz_shown], vy[wz_shown], border[wz_shown], t0 = 0.0f;
  for (const int zones : {0, 16, 17}) {
    rd_fpl_wz2.wzcount = zones;
    int count = -1;
    get_wz(count, points, pp, vx, vy, border, t0);
    // The count reported is wzcount held to wz_shown, for 0, 16 and 17 zones.
    EXPECT_EQ(count, std::min(zones, wz_shown)) << zones;
  }
}

} // namespace
