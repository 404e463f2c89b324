// The weather zone's wind as the flight computer applies it on a fix: the
// flight plan gives the wind in m/s and where it comes from; every glide
// then reads the stored wind. Expected values by hand: a wind from D at w m/s
// is stored as the vector toward where it comes from, w sin D eastward and
// w cos D northward, i.e. (-w sin D, w cos D) in landscape axes (x grows
// westward); the side bar shows w x 3.6 km/h.

#include "navigation/flight_computer.h"

#include "settings/settings_records.h"
#include "simulator/flight_plan_records.h"
#include "simulator/weather_zones.h"
#include "state/display_globals.h"
#include "tests/fixtures/captured_stdout.h"
#include "tests/fixtures/message_capture.h"
#include "tests/navigation/flight_test_support.h"
#include "tests/simulator/weather_zone_test_support.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Zone 1: a square of landscape metres around (30000, 20000); zone 0 the rest.
constexpr float zone1_west = 35000.0f, zone1_east = 25000.0f, zone1_north = 25000.0f, zone1_south = 15000.0f;

class ZoneWind : public ::testing::Test {
protected:
  static void SetUpTestSuite() { world_ = flight_test::projected_small_world(); }
  static void TearDownTestSuite() {
    delete world_;
    world_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(quenthaler_mod::ppsec.allocate(fix_history_size));
    trace_.emplace();
    rd_fpl_0.nb_wp = 0;
    weather_zone_test::clear_zones();
    rd_fpl_wz2.wzcount = 2;
    rd_fpl_wz2.pointcount[1] = 4;
    const float xs[4] = {zone1_east, zone1_west, zone1_west, zone1_east};
    const float ys[4] = {zone1_south, zone1_south, zone1_north, zone1_north};
    for (int j = 0; j < 4; ++j) rd_fpl_1.wzp[1][j][1] = xs[j], rd_fpl_1.wzp[2][j][1] = ys[j];
    prepare_wx_zones();
  }
  void TearDown() override {
    rd_fpl_wz2.wzcount = 0;
    trace_.reset();
  }

  // One fix at landscape (x, y), 1500 m, on a fresh run.
  static void fly_at(float x, float y) {
    flight_test::fresh_run();
    my_nmea(flight_test::fix_chunk(*world_, 13 * 3600 + 600, x, y, 1500).c_str());
  }

  static temp_world* world_;
  std::optional<testkit::captured_stdout> trace_;
  message_capture messages_;
};
temp_world* ZoneWind::world_ = nullptr;

TEST_F(ZoneWind, TheZoneOfTheFixSetsTheWindEveryGlideUses) {
  struct row {
    const char* what;
    float base_ms, base_from, zone1_ms, zone1_from; // the flight plan's winds
    bool in_zone1;
    float wnd_x, wnd_y, kmh, from; // by hand
  };
  const row rows[] = {
      {"base zone, 5 m/s from the west", 5, 270, 0, 0, false, 5.0f, 0.0f, 18.0f, 270.0f},
      {"base zone, 10 m/s from the north", 10, 0, 0, 0, false, 0.0f, 10.0f, 36.0f, 0.0f},
      {"base zone, 2.5 m/s from the east", 2.5f, 90, 0, 0, false, -2.5f, 0.0f, 9.0f, 90.0f},
      {"base zone, 8 m/s from the south", 8, 180, 0, 0, false, 0.0f, -8.0f, 28.8f, 180.0f},
      // 5 sqrt 2 m/s: 5 m/s east and 5 m/s north.
      {"zone 1, 7.07 m/s from the north-east", 5, 270, 7.0710678f, 45, true, -5.0f, 5.0f, 25.455844f, 45.0f},
      // 6 m/s from 210: -3 m/s east, -5.196 m/s north.
      {"zone 1, 6 m/s from 210 degrees", 5, 270, 6, 210, true, 3.0f, -5.196152f, 21.6f, 210.0f},
      {"zone 1 is calm, base windy", 5, 270, 0, 0, true, 0.0f, 0.0f, 0.0f, 0.0f},
  };
  for (const row& r : rows) {
    rd_fpl_wz1.windspeed[0] = r.base_ms, rd_fpl_wz1.winddir[0] = r.base_from;
    rd_fpl_wz1.windspeed[1] = r.zone1_ms, rd_fpl_wz1.winddir[1] = r.zone1_from;
    fly_at(r.in_zone1 ? 30000.0f : 40000.0f, 20000.0f);
    ASSERT_EQ(loca02.ntot, 1) << r.what;
    EXPECT_EQ(CurWZ, r.in_zone1 ? 1.0f : 0.0f) << r.what;
    EXPECT_NEAR(wnd000.wnd, r.kmh / 3.6f, 1e-4f) << r.what << ": m/s";
    EXPECT_NEAR(wnd000.wnd_x, r.wnd_x, 1e-4f) << r.what;
    EXPECT_NEAR(wnd000.wnd_y, r.wnd_y, 1e-4f) << r.what;
    EXPECT_EQ(quenth00.qwind, r.kmh > 0.0f) << r.what;
    EXPECT_NEAR(WindSpeed, r.kmh, 0.01f) << r.what << ": the side bar's km/h";
    EXPECT_NEAR(WindDir, r.from, 0.01f) << r.what;
  }
}

} // namespace
