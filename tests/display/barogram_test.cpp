// The barogram's grid, labels and colours from the trajectory values.

#include "display/draw_baro.h"
#include "display/draw_traj.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(barogram, GridEveryThousandDisplayUnitsLabelsEveryTwoThousandFeet) {
  const std::vector<float> metres = baro_altitude_lines(2500, 1.0f);
  ASSERT_EQ(metres.size(), 3u);
  EXPECT_FLOAT_EQ(metres[2], 2000);

  const float ft = 3.28084f;
  const std::vector<float> feet = baro_altitude_lines(2500, ft); // 8202 ft
  ASSERT_EQ(feet.size(), 9u);
  EXPECT_NEAR(feet[1], 304.8f, 0.01f);
  const std::vector<baro_label> labels = baro_altitude_labels(2500, ft, true, "ft");
  ASSERT_EQ(labels.size(), 5u);
  EXPECT_EQ(labels[1].text, "2000 ft");
  EXPECT_NEAR(labels[1].at, 609.6f, 0.01f);
  EXPECT_EQ(labels[4].text, "8000 ft");
  EXPECT_EQ(baro_altitude_labels(2500, 1.0f, false, "m").size(), 3u);
}

// The lines fall at 36000, 37800, 39600 and 41400 s, and the last point lies 5699 s after t0. The
// fourth line is 299 s before it and is dropped. Two seconds later it is 301 s before and is kept.
TEST(barogram, NothingWithinFiveMinutesOfTheLastPoint) {
  const float t0 = 36000, step = 1800, last = 36000 + 3 * 1800 + 299;
  const std::vector<float> lines = baro_time_lines(t0, step, 4, last);
  ASSERT_EQ(lines.size(), 3u) << "the line 299 s before the last point is left out";
  EXPECT_FLOAT_EQ(lines.back(), 39600);
  EXPECT_EQ(baro_time_lines(t0, step, 4, last + 2).size(), 4u);

  // The first label gives the start time 35500 s at the left edge 95. Then come the three kept
  // lines; 36000 s lies 500 s later, at 10 s per unit 50 further right. A last point at 35700,
  // before the first line, gives no label at all.
  const std::vector<baro_label> labels = baro_time_labels(35500, last, t0, step, 4, 95, 10.0f);
  ASSERT_EQ(labels.size(), 4u);
  EXPECT_EQ(labels[0].text, "09:51:40");
  EXPECT_FLOAT_EQ(labels[0].at, 95);
  EXPECT_EQ(labels[1].text, "10:00:00");
  EXPECT_FLOAT_EQ(labels[1].at, 95 + 50);
  EXPECT_TRUE(baro_time_labels(35500, 35700, t0, step, 4, 95, 10.0f).empty());
}

// With a height of 300 the green share is 1 + vz / 300, held between 0 and 1: -0.5 gives 299.5 /
// 300, -150 gives 0.5, and -400 stops at 0. Anything above -0.5 stays fully green, and -995 draws
// at 0 with no green.
TEST(barogram, VerticalSpeedLine) {
  const struct {
    float vz;
    float v, green;
  } cases[] = {
      {2.0f, 0, 1},            // climbs sit at 0
      {-0.4f, -0.4f, 1},       // above -0.5 m/s: yellow
      {-0.5f, -0.5f, 299.5f / 300}, {-150, -150, 0.5f}, {-300, -300, 0}, {-400, -400, 0},
      {-995, 0, 0},            // unknown values are not drawn below 0
  };
  for (const auto& c : cases) {
    const baro_vz_point p = baro_vz(c.vz, 300);
    EXPECT_FLOAT_EQ(p.v, c.v) << c.vz;
    EXPECT_NEAR(p.green, c.green, 1e-6f) << c.vz;
  }
  EXPECT_FLOAT_EQ(baro_vz(-1, 0).green, 0) << "no safety height: no shading";
}

// The barogram's track takes the map track's colours.
TEST(barogram, TrackColourScale) {
  // The scale runs from white at 0 to (1, 0.2, 0.2) at +3 and to (0.2, 0.2, 1) at -3, so +1.5
  // gives 0.6 in green and blue. Beyond -3 it holds the end colour, and NaN takes that same
  // colour.
  const struct {
    float vz, r, g, b;
  } cases[] = {{3, 1, 0.2f, 0.2f}, {0, 1, 1, 1}, {1.5f, 1, 0.600004f, 0.600004f},
               {-3, 0.20008f, 0.20008f, 1}, {-4, 0.2f, 0.2f, 1}, {NAN, 0.2f, 0.2f, 1}};
  for (const auto& c : cases) {
    const rgba k = vertical_speed_colour(c.vz);
    EXPECT_NEAR(k.r, c.r, 1e-5f) << c.vz;
    EXPECT_NEAR(k.g, c.g, 1e-5f) << c.vz;
    EXPECT_NEAR(k.b, c.b, 1e-5f) << c.vz;
  }
}

} // namespace

namespace {

// Column 0 keeps all four of its points: the first, the highest (9), the lowest (1) and the last.
// Column 1 keeps its single point. Column 2, which is flat at 3, keeps only its first and last (5
// and 7).
TEST(barogram, DrawnPointsKeepEachColumnsExtremesInOrder) {
  // Columns of 10 s: 0..9 holds four points, 10..19 one, 20..29 three.
  const std::vector<float> t = {0, 2, 5, 9, 12, 20, 21, 22};
  const std::vector<float> z = {5, 9, 1, 4, 7, 3, 3, 3};
  const auto time = [&](int i) { return t[static_cast<std::size_t>(i)]; };
  const auto value = [&](int i) { return z[static_cast<std::size_t>(i)]; };
  EXPECT_EQ(column_extremes(8, time, value, 10.0f), (std::vector<int>{0, 1, 2, 3, 4, 5, 7}));
  EXPECT_EQ(column_extremes(8, time, value, 0.0f).size(), 8u) << "no resolution: every point";
  EXPECT_TRUE(column_extremes(0, time, value, 10.0f).empty());
}

} // namespace
