/*
 * Checks that per-zone activity follows set_as_act, and that a fresh load sets every zone active
 * again. Indexes outside the loaded zones change nothing and are logged.
 */
#include "airspace/zone_activity.h"

#include "airspace/airspace_mod.h"
#include "tests/airspace/airspace_test_env.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Copies as_act into a vector so the whole table can be compared at once.
std::vector<int> activity() { return {airspace_mod.as_act.begin(), airspace_mod.as_act.end()}; }

TEST(ZoneActivity, FollowsTheMenusAndAReloadActivatesAgain) {
  reset_airspace_world();
  ASSERT_TRUE(load_airspace_text(demo_airspace_text()));
  const int nz = as0001.nb_zon;
  ASSERT_GT(nz, 2);
  std::vector<int> want(static_cast<std::size_t>(nz), 1);
  EXPECT_EQ(activity(), want);

  set_as_act(1, 0);
  set_as_act(2, 7); // any value but 0 is active
  want[1] = 0;
  EXPECT_EQ(activity(), want);

  // Zones the load does not hold change nothing and say so.
  set_as_act(nz, 0);
  set_as_act(-1, 0);
  EXPECT_EQ(activity(), want);
  EXPECT_EQ(airspace_env::logged("set_as_act: no zone"), 2);

  // Loading again makes zone 1 active even though it was turned off before.
  ASSERT_TRUE(load_airspace_text(demo_airspace_text()));
  want[1] = 1;
  EXPECT_EQ(activity(), want);
  release_airspace_mod();
}

} // namespace
