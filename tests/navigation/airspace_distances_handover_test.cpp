// The airspace distances of a fix, from the NMEA chunk to the side bar: the
// flight computer hands the horizontal distance rounded to 50 m and the
// vertical one rounded to 10 m to the display side, whose proximity lines
// show them. A zone near the glider both ways, at distances that round
// differently on the two scales.

#include "navigation/flight_computer.h"

#include "airspace/airspace_records.h"
#include "display/sidebar_values.h"
#include "navigation/task_progress_records.h"
#include "simulator/flight_plan_records.h"
#include "state/display_globals.h"
#include "state/flight_display.h"
#include "terrain/utm.h"
#include "tests/fixtures/captured_stdout.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/navigation/flight_test_support.h"
#include "tests/reach/airspace_test_world.h"
#include "tests/terrain/terrain_window.h"
#include "tools/mkworld/demo_places.h"
#include "tools/mkworld/landscape.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// A flat landscape of 400 x 300 cells (36 x 27 km) at 300 m: its terrain
// file gives the projection, the same heights the terrain window.
constexpr int handover_columns = 400, handover_rows = 300;

class AirspaceDistancesHandOver : public ::testing::Test {
protected:
  void SetUp() override {
    trace_.emplace();
    landscape_.columns = handover_columns, landscape_.rows = handover_rows;
    const std::vector<std::int16_t> heights(static_cast<std::size_t>(handover_columns) * handover_rows, 300);
    std::string error;
    ASSERT_TRUE(write_trn(folder_.at("Flat.trn"), landscape_, heights, error)) << error;
    float w = 0.0f, h = 0.0f;
    ASSERT_EQ(utm_init(folder_.at("Flat.trn"), w, h), 1);
    terrain_test::flat_window(handover_columns, handover_rows, 300.0f);
    ASSERT_TRUE(quenthaler_mod::ppsec.allocate(fix_history_size));
    rd_fpl_0.nb_wp = 0;
    rd_fpl_wz2.wzcount = 0;
    flight_test::fresh_run();
    as0002 = as0002_t{};
    as0002.as_hor_near = AS_hor_near = 1000.0f;
    as0002.as_ver_near = AS_ver_near = 200.0f;
    as0002.as_near_fact = 1.0f;
    as0003 = as0003_t{};
  }
  void TearDown() override {
    trace_.reset();
    testworld::set_zones({});
  }

  // One fix at landscape (x, y) and altitude z, as the serial port gives it.
  void fly(long t, double x, double y, double z) const {
    double lat = 0, lon = 0;
    demo_latlon(landscape_, x, y, lat, lon);
    my_nmea((flight_test::gprmc(t, lat, lon) + flight_test::lxwp0(z)).c_str());
  }

  static std::optional<status_line> line(const std::string& text) {
    for (const status_line& l : status_lines())
      if (l.text == text) return l;
    return std::nullopt;
  }

  testkit::ScratchFolder folder_;
  landscape_options landscape_;
  std::optional<testkit::captured_stdout> trace_;
};

TEST_F(AirspaceDistancesHandOver, HorizontalAndVerticalDistancesReachTheSideBarApart) {
  // The glider at (20000, 15000), 2000 m; the zone's east edge 820 m west of
  // it, its floor 157 m above it.
  testworld::set_zones({{typ_d, 20820, 14000, 22000, 16000, 2157, 4000}});
  for (long t = 1; t <= 3; ++t) fly(t, 20000 - 10.0 * (3 - t), 15000, 2000);
  EXPECT_EQ(AS_NEAR, 1);
  EXPECT_EQ(AS_IN, 0);
  EXPECT_FLOAT_EQ(AS_hdist, 800.0f); // 820 to the nearest 50 m
  EXPECT_FLOAT_EQ(AS_vdist, 160.0f); // 157 to the nearest 10 m
  const auto h = line("AS H dist"), v = line("AS V dist");
  ASSERT_TRUE(h.has_value());
  ASSERT_TRUE(v.has_value());
  EXPECT_EQ(h->value.substr(0, 6), "0.800 ");
  EXPECT_EQ(v->value.substr(0, 4), "160 ");

  // 1130 m away, its floor 237 m above: not near, but within the doubled
  // listing distances, which go over rounded all the same.
  as0002.as_near_fact = 2.0f;
  testworld::set_zones({{typ_d, 21130, 14000, 22000, 16000, 2237, 4000}});
  fly(4, 20000, 15000, 2000);
  EXPECT_EQ(AS_NEAR, 0);
  EXPECT_FLOAT_EQ(AS_hdist, 1150.0f);
  EXPECT_FLOAT_EQ(AS_vdist, 240.0f);
}

} // namespace
