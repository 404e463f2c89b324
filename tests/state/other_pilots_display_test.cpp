// The display store of the other pilots: the hand-overs, the trails, the
// list order and the pilot under a click in the list panel.
#include "state/display_globals.h"
#include "state/map_layout.h"
#include "state/other_pilots_display.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

class other_pilots_display_test : public ::testing::Test {
protected:
  void SetUp() override {
    reset_display_globals();
    reset_map_layout();
    reset_other_pilots_display();
    CnbMaxPts = 20;
  }
  // One full hand-over of pilots with these IDs and altitudes, all listed and shown.
  static void hand_over(const std::vector<std::pair<const char*, int>>& pilots, float x = 0.0f) {
    upd_cnb(0, -1, "", 0, 0, 0, 0, 0);
    const int n = static_cast<int>(pilots.size());
    for (int i = 0; i < n; ++i)
      upd_cnb(n, i, pilots[static_cast<std::size_t>(i)].first, x, 0.0f, pilots[static_cast<std::size_t>(i)].second,
              11, 0.0f);
  }
  static std::vector<int> order() { return {cnb_idx, cnb_idx + nb_cnb}; }
};

TEST_F(other_pilots_display_test, StartValuesAndAResetWithoutPilots) {
  for (int i = 0; i < cnb_display_capacity; ++i) {
    EXPECT_EQ(cnb_idx[i], i);
    EXPECT_EQ(cnb_pts[i], 0);
  }
  EXPECT_EQ(k_cnb, 1);
  hand_over({{"A", 1}, {"B", 2}});
  EXPECT_EQ(nb_cnb_list, 2);
  upd_cnb(2, -1, "", 0, 0, 0, 0, 0);
  EXPECT_EQ(nb_cnb_list, 0);
  upd_cnb(2, cnb_display_capacity, "Z", 0, 0, 0, 11, 0); // past the store: ignored
  EXPECT_EQ(nb_cnb_list, 0);
}

TEST_F(other_pilots_display_test, CodesSplitIntoMapAndListDigits) {
  upd_cnb(0, -1, "", 0, 0, 0, 0, 0);
  const int codes[] = {0, 1, 10, 11};
  for (int i = 0; i < 4; ++i) upd_cnb(4, i, "X", 0, 0, 0, codes[i], 0);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(cnb_vis[i][0], codes[i] % 10);
    EXPECT_EQ(cnb_vis[i][1], codes[i] / 10);
  }
  EXPECT_EQ(nb_cnb_list, 2);
}

TEST_F(other_pilots_display_test, TheTrailKeepsTheNewestPoints) {
  for (int k = 1; k <= 21; ++k) hand_over({{"A", 100}}, static_cast<float>(k));
  EXPECT_EQ(cnb_pts[0], 20);
  EXPECT_EQ(cnb_pp[0][0][0], 2.0f) << "the oldest point went";
  EXPECT_EQ(cnb_pp[0][19][0], 21.0f);
  CnbMaxPts = 5; // a shorter trail from now on: the newest four and the new one
  hand_over({{"A", 100}}, 22.0f);
  EXPECT_EQ(cnb_pts[0], 5);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(cnb_pp[0][k][0], 18.0f + static_cast<float>(k)) << k;
  CnbMaxPts = 1000; // held to the store's 60
  for (int k = 0; k < 100; ++k) hand_over({{"A", 100}}, 100.0f + static_cast<float>(k));
  EXPECT_EQ(cnb_pts[0], cnb_trail_capacity);
  EXPECT_EQ(cnb_pp[0][cnb_trail_capacity - 1][0], 199.0f);
}

TEST_F(other_pilots_display_test, SortsAreStable) {
  hand_over({{"B", 500}, {"A", 700}, {"C", 500}, {"AB", 700}, {"B", 300}});
  struct {
    int key;
    std::vector<int> order;
  } cases[] = {
      {1, {1, 3, 0, 4, 2}},
      {2, {2, 0, 4, 3, 1}},
      {3, {1, 3, 0, 2, 4}},
      {4, {4, 0, 2, 1, 3}},
  };
  for (const auto& c : cases) {
    for (int i = 0; i < nb_cnb; ++i) cnb_idx[i] = i;
    sort_cnb(c.key);
    EXPECT_EQ(order(), c.order) << "key " << c.key;
  }
  sort_cnb(9);
  EXPECT_EQ(order(), cases[3].order) << "another key leaves the order";
  const int keys[][2] = {{0, 0}, {2, 0}, {3, 1}, {4, 2}, {5, 3}, {6, 4}, {7, 1}, {8, 0}};
  for (const auto& k : keys) EXPECT_EQ(cnb_sort_key(k[0]), k[1]) << "mode " << k[0];
}

TEST_F(other_pilots_display_test, ThePilotUnderAClickInTheList) {
  windowInfo.height = 600;
  MapHeight = 560;
  MapRight = 800;
  RColWid_3 = 100;
  hand_over({{"A", 1}, {"B", 2}, {"C", 3}});
  cnb_H = 20;
  // As the panel leaves them: rows 1..3 show positions 2, 0, 1 of the order.
  cnb_idx[0] = 2, cnb_idx[1] = 0, cnb_idx[2] = 1;
  cnb_pos[1] = 0, cnb_pos[2] = 1, cnb_pos[3] = 2;
  const int top = 600 - 560; // window y of the map's top
  // The header baseline is 20 px below the map's top, the first row starts 4 px lower.
  struct {
    const char* what;
    int x, y, pilot;
  } cases[] = {
      {"first row", 750, top + 24 + 10, 2},
      {"second row", 750, top + 24 + 30, 0},
      {"last row", 750, top + 24 + 59, 1},
      {"below the last row", 750, top + 24 + 61, -1},
      {"the header band just above the first row", 750, top + 24 - 5, 2},
      {"more than a row above the first", 750, top + 24 - 21, -1},
      {"left edge", 700, top + 34, -1},
      {"right edge", 800, top + 34, -1},
      {"just inside", 701, top + 34, 2},
  };
  for (const auto& c : cases) EXPECT_EQ(get_cnb_idx(c.x, c.y), c.pilot) << c.what;
  cnb_H = 0; // no panel drawn yet
  EXPECT_EQ(get_cnb_idx(750, top + 34), -1);
}

TEST_F(other_pilots_display_test, TenDistinctColours) {
  float r[10], g[10], b[10];
  for (int i = 0; i < 10; ++i) {
    cnb_color(i, r[i], g[i], b[i]);
    for (float v : {r[i], g[i], b[i]}) {
      EXPECT_GE(v, 0.0f);
      EXPECT_LE(v, 1.0f);
    }
    for (int j = 0; j < i; ++j) EXPECT_FALSE(r[i] == r[j] && g[i] == g[j] && b[i] == b[j]) << i << " " << j;
  }
  float r12, g12, b12;
  cnb_color(12, r12, g12, b12);
  EXPECT_EQ(r12, r[2]);
}

} // namespace
