#include "navigation/final_glide_aim.h"

#include "terrain/ground_height.h"
#include "tests/terrain/terrain_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

float cell_centre(int i) { return 90.0f * static_cast<float>(i) - 45.0f; }
float cell_map_x(int i) { return trn001.x_scn_mx - cell_centre(i); }

// A 30 x 30 grid over a flat window at 0 m; the listed cells reached
// directly from the start, 500 m above the ground.
struct aim_world {
  reach_arrays a;
  route_grid rg;
  profile_settings ps;
  std::unique_ptr<aim_work> w = std::make_unique<aim_work>();
  aim_world(const std::vector<std::array<int, 2>>& reached) {
    terrain_test::flat_window(64, 64, 0.0f);
    a.create(30, 30);
    rg.g = a.view(30, 30);
    rg.r.irch_1 = rg.r.jrch_1 = 1;
    for (int j = 1; j <= 30; ++j)
      for (int i = 1; i <= 30; ++i) rg.g.x(i, j) = cell_map_x(i), rg.g.y(i, j) = cell_centre(j);
    for (const auto& c : reached) rg.g.state(c[0], c[1]) = rch_direct, rg.g.z(c[0], c[1]) = 500.0f, rg.g.pred(c[0], c[1]) = 0;
    ps.glide.wind.fcalc_inv = 1.0f / 40.0f;
    ps.glide.qnav = false;
  }
  int search(const std::vector<std::array<int, 2>>& samples, float floor, float& x, float& y, float& alt) {
    std::vector<std::array<float, 2>> outline;
    for (const auto& s : samples) outline.push_back({cell_map_x(s[0]), cell_centre(s[1])});
    const aim_zone zone{outline, floor, 0.0f};
    return optim_finish(cell_map_x(5), cell_centre(10), 1000.0f, x, y, alt, zone, rg, ps, *w);
  }
};

TEST(FinalGlideAim, NoSampleOrNoWalkLeavesTheTarget) {
  struct row {
    const char* what;
    std::vector<std::array<int, 2>> reached, samples;
  };
  const row rows[] = {
      {"an outline without samples", {{15, 10}}, {}},
      {"the only reachable sample between two unreachable ones", {{15, 10}}, {{15, 12}, {15, 10}, {15, 8}}},
      {"the only reachable sample is the first, its neighbour unreachable", {{15, 12}}, {{15, 12}, {15, 10}}},
      {"the single sample of the outline", {{15, 12}}, {{15, 12}}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    aim_world world(r.reached);
    float x = 1.0f, y = 2.0f, alt = 3.0f;
    EXPECT_EQ(world.search(r.samples, 0.0f, x, y, alt), 0);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 2.0f);
    EXPECT_EQ(alt, 3.0f);
  }
}

// The first and the last of four samples equally far from the glider at
// cell (5, 10): 900 m east and 180 m north or south. The later one is the
// best sample, so the walk runs from the sample before it to it and ends on
// it, the nearest point of that stretch; had the first won, the walk would
// have run from it to the second and ended on the first.
TEST(FinalGlideAim, EqualLengthsGoToTheLaterSample) {
  const std::vector<std::array<int, 2>> samples = {{15, 12}, {20, 14}, {20, 6}, {15, 8}};
  aim_world world(samples);
  float x = 0, y = 0, alt = -1;
  ::testing::internal::CaptureStdout();
  const int found = world.search(samples, 0.0f, x, y, alt);
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(found, 1);
  EXPECT_NE(out.find("optim_finish 1 3 3\n"), std::string::npos) << out;
  EXPECT_EQ(x, cell_map_x(15));
  EXPECT_EQ(y, 675.0f) << "the centre of row 8";
  EXPECT_EQ(alt, 0.0f) << "the ground there";
}

TEST(FinalGlideAim, TheFloorDecidesWhatIsReachable) {
  // From 1000 m, 900 m away at 1:40 the glider arrives at 977.5 m.
  aim_world world({{15, 10}, {15, 11}});
  float x = 0, y = 0, alt = 0;
  EXPECT_EQ(world.search({{15, 10}, {15, 11}}, 970.0f, x, y, alt), 1);
  EXPECT_EQ(world.search({{15, 10}, {15, 11}}, 990.0f, x, y, alt), 0);
}

} // namespace
