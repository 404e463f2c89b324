// What the other-pilots drawers decide without drawing: the climb mark of a
// list row, which pilots the map shows and their label texts.
#include "display/other_pilots_map.h"
#include "navigation/gui/other_pilots_panel.h"
#include "state/display_globals.h"
#include "state/other_pilots_display.h"

#include <gtest/gtest.h>

namespace {

TEST(other_pilots_panel, ClimbMarks) {
  struct {
    float climb;
    int h;
    bool cross;
    int d;
    float red, blue;
  } cases[] = {
      {5.0f, 14, false, 7, 0.2f, 1.0f},      // apex at the limit h/2
      {50.0f, 14, false, 7, 0.2f, 1.0f},     // held to h/2
      {-50.0f, 14, false, -7, 1.0f, 0.2f},
      {1.5f, 14, false, 2, 0.2f, 1.0f},      // 2.1 truncated
      {-1.5f, 14, false, -2, 1.0f, 0.2f},    // towards zero
      {0.2f, 14, false, 0, 0.2f, 1.0f},      // 0.2 climbs
      {0.1f, 14, false, 0, 0.0f, 0.0f},      // level: black
      {-0.2f, 14, false, 0, 0.0f, 0.0f},
      {-0.21f, 14, false, 0, 1.0f, 0.2f},
      {-499.0f, 14, false, -7, 1.0f, 0.2f},
      {-500.0f, 14, true, 0, 0.0f, 0.0f},
      {-1000.0f, 14, true, 0, 0.0f, 0.0f},   // not moving
  };
  for (const auto& c : cases) {
    const cnb_climb_mark m = climb_mark(c.climb, c.h);
    EXPECT_EQ(m.cross, c.cross) << c.climb;
    EXPECT_EQ(m.d, c.d) << c.climb;
    EXPECT_FLOAT_EQ(m.red, c.red) << c.climb;
    EXPECT_FLOAT_EQ(m.blue, c.blue) << c.climb;
  }
}

TEST(other_pilots_panel, OnlyListedAndShownPilotsReachTheMapWithTheirLabels) {
  reset_other_pilots_display();
  upd_cnb(0, -1, "", 0, 0, 0, 0, 0);
  const int codes[] = {11, 10, 1, 0};
  for (int i = 0; i < 4; ++i) upd_cnb(4, i, "K2", 0, 0, 1234 + i, codes[i], 0);
  EXPECT_TRUE(cnb_on_map(0));
  for (int i = 1; i < 4; ++i) EXPECT_FALSE(cnb_on_map(i)) << "code " << codes[i];
  EXPECT_FALSE(cnb_on_map(4)) << "past the count";
  EXPECT_FALSE(cnb_on_map(-1));
  const char* labels[] = {"K2", "K2", "K2:12", "K2", "K2", "K2", "K2", "K2", "K2:12"};
  for (int mode = 0; mode <= 8; ++mode) EXPECT_EQ(cnb_label_text(0, mode), labels[mode]) << "mode " << mode;
  reset_other_pilots_display();
}

} // namespace
