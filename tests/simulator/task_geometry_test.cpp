#include "simulator/task_geometry.h"

#include "simulator/flight_plan_records.h"
#include "simulator/record_resets.h"
#include "state/task_tables.h"
#include "terrain/terrain_records.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr float landscape_width = 100000.0f, landscape_height = 80000.0f;

struct tp {
  float x, y, z = 0.0f;
  int sec = tpsec_sector, rad = 3000, ang = 90;
  float wid = 0.0f, hei = 10000.0f, alt = 0.0f, azi = 0.0f;
  std::string name = "TP";
};

// Puts a plan into the flight-plan records, as a reading would.
void set_plan(const std::vector<tp>& plan) {
  init_read_fpl();
  init_wp();
  trn001.x_scn_mx = landscape_width;
  trn001.y_scn_mx = landscape_height;
  rd_fpl_0.nb_wp = static_cast<int>(plan.size());
  for (std::size_t i = 0; i < plan.size(); ++i) {
    const tp& t = plan[i];
    rd_fpl_1.tpx[i] = t.x, rd_fpl_1.tpy[i] = t.y, rd_fpl_1.tpz[i] = t.z;
    rd_fpl_1.tpsec[i] = t.sec, rd_fpl_1.tprad[i] = t.rad, rd_fpl_1.tpang[i] = t.ang;
    rd_fpl_1.tpwid[i] = t.wid, rd_fpl_1.tphei[i] = t.hei, rd_fpl_1.tpalt[i] = t.alt, rd_fpl_1.tpazi[i] = t.azi;
    rd_fpl_2.tpnam[i] = t.name;
  }
}

float pt(int c, int j, int i) { return tp_sec_pp[c][j][i]; }
float dist(float x0, float y0, float x1, float y1) { return std::hypot(x1 - x0, y1 - y0); }
float from_centre(int j, int i) { return dist(tp_pp[0][i], tp_pp[1][i], pt(0, j, i), pt(1, j, i)); }
float between(int j, int k, int i) { return dist(pt(0, j, i), pt(1, j, i), pt(0, k, i), pt(1, k, i)); }

TEST(TaskTables, OutlinesHeightsAndNames) {
  rd_fpl_4.finishminalt = 800.0f;
  set_plan({
      {50000, 10000, 220, tpsec_sector, 3000, 90, 0, 10000, 0, 0, "Takeoff"},
      {40000, 10000, 250, tpsec_sector, 3000, 90, 0, 2000, 0, 0, "A name of twenty ch"},
      {30000, 20000, 900, tpsec_sector, 500, 360, 0, 10000, 0, 0, "Cylinder"},
      {20000, 20000, 300, tpsec_window, 3000, 90, 1000, 400, 1200, 90, "Narrow"},
      {10000, 30000, 300, tpsec_window, 3000, 90, 4000, 400, 1200, 0, "Wide"},
      {10000, 40000, 200, tpsec_sector, 1000, 360, 0, 10000, 0, 0, "Finish"},
  });
  def_wp_n();
  ASSERT_EQ(nb_tp, 6);
  EXPECT_EQ(tp_pp[0][1], 60000.0f); // display X mirrors the landscape x
  EXPECT_EQ(tp_pp[1][1], 10000.0f);
  EXPECT_EQ(tp_pp[2][2], 900.0f);
  EXPECT_FLOAT_EQ(tp_dist[2], std::hypot(10000.0f, 10000.0f));
  EXPECT_EQ(tp_sec_num[0], 0); // the takeoff has no zone

  // Start: a 90-degree sector of 3000 m, opening away from turnpoint 2.
  ASSERT_EQ(tp_sec_num[1], 42);
  EXPECT_EQ(pt(0, 0, 1), 60000.0f);
  EXPECT_NEAR(from_centre(41, 1), 0.0f, 0.01f);
  EXPECT_NEAR(from_centre(11, 1), 3000.0f, 0.01f);
  const float axis = std::atan2(10000.0f - 20000.0f, 60000.0f - 70000.0f); // from turnpoint 2 to 1, display frame
  EXPECT_NEAR(pt(0, 21, 1), 60000.0f + 3000.0f * std::cos(axis), 0.05f);
  EXPECT_NEAR(pt(1, 21, 1), 10000.0f + 3000.0f * std::sin(axis), 0.05f);

  ASSERT_EQ(tp_sec_num[2], 73);
  EXPECT_EQ(pt(0, 72, 2), pt(0, 0, 2));
  EXPECT_EQ(pt(1, 72, 2), pt(1, 0, 2));
  for (int j = 0; j < 73; ++j) EXPECT_NEAR(from_centre(j, 2), 500.0f, 0.01f) << j;

  // Windows: a narrow one is drawn 2000 m wide and 250 m deep.
  ASSERT_EQ(tp_sec_num[3], 4);
  EXPECT_NEAR(between(1, 2, 3), 2000.0f, 0.01f);
  EXPECT_NEAR(between(0, 1, 3), 250.0f, 0.01f);
  ASSERT_EQ(tp_sec_num[4], 4);
  EXPECT_NEAR(between(1, 2, 4), 4000.0f, 0.01f);
  EXPECT_NEAR(between(0, 1, 4), 500.0f, 0.01f);

  // Height bands and their marks: 1 the floor above the ground, 2 a ceiling.
  const struct {
    int i;
    float floor, ceiling;
    int mark;
  } bands[] = {
      {0, 0, 0, 2}, {1, 250, 2000, 2}, {2, 900, 10000, 0}, {3, 1000, 1400, 3}, {5, 800, 10000, 1},
  };
  for (const auto& b : bands) {
    EXPECT_EQ(tp_min_alt[0][b.i], b.floor) << b.i;
    EXPECT_EQ(tp_max_alt[b.i], b.ceiling) << b.i;
    EXPECT_EQ(AltLim[b.i], b.mark) << b.i;
  }
  EXPECT_EQ(rd_fpl_4.fimialt_eff, 800.0f);

  EXPECT_EQ(WP_nam[0], "Takeoff");
  EXPECT_EQ(WP_nam[1], "A name of twent");
  rd_fpl_4.finishminalt = 0.0f;
}

TEST(TaskTables, TwoEntriesGetNoOutlines) {
  set_plan({{50000, 10000, 220, tpsec_sector, 3000, 90, 0, 10000, 0, 0, "Home"},
            {40000, 10000, 300, tpsec_sector, 500, 360, 900, 10000, 0, 0, "Only"}});
  tp_sec_num.fill(7);
  rd_fpl_4.fimialt_eff = 123.0f;
  def_wp_n();
  EXPECT_EQ(nb_tp, 2);
  EXPECT_EQ(tp_pp[0][1], 60000.0f);
  EXPECT_EQ(tp_dist[1], 10000.0f);
  EXPECT_EQ(WP_nam[1], "Only");
  for (int n : tp_sec_num) EXPECT_EQ(n, 0);
  EXPECT_EQ(rd_fpl_4.fimialt_eff, 123.0f);

  set_plan({});
  def_wp_n();
  EXPECT_EQ(nb_tp, 0);
}

// Every outline stays within its 75 points: the arc keeps its 5-degree step
// and the straight edges take a wider spacing where needed.
TEST(TaskTables, OutlinesFitTheirTable) {
  const struct {
    int angle, radius, points;
  } cases[] = {
      {360, 3000, 73}, {400, 3000, 73},  // a cylinder takes at most a full turn
      {90, 3000, 42},  {270, 3000, 74},  {90, 60000, 74}, {355, 3000, 75}, {358, 3000, 74},
      {90, 0, 20},     {-90, 3000, 23},  {45, 100, 13},
  };
  std::vector<tp> plan(31, tp{0, 0});
  for (std::size_t i = 0; i < plan.size(); ++i) {
    const auto& c = cases[i % std::size(cases)];
    plan[i] = tp{5000.0f + 3000.0f * static_cast<float>(i), 40000, 0, tpsec_sector, c.radius, c.angle};
  }
  set_plan(plan);
  def_wp_n();
  ASSERT_EQ(nb_tp, 31);
  for (int i = 1; i < 31; ++i) {
    const auto& c = cases[static_cast<std::size_t>(i) % std::size(cases)];
    EXPECT_EQ(tp_sec_num[i], c.points) << c.angle << " " << c.radius;
    for (int j = 0; j < tp_sec_num[i]; ++j) EXPECT_LE(from_centre(j, i), static_cast<float>(std::abs(c.radius)) + 0.1f);
  }
  // 270 degrees of 3000 m: 9 radial points a side instead of 11, the arc whole.
  const int i270 = 3;
  const int m = (74 - 55) / 2;
  EXPECT_NEAR(from_centre(m, i270), 3000.0f, 0.01f);
  EXPECT_NEAR(between(1, 2, i270), 3000.0f / m, 0.01f);
  for (int j = m; j < m + 55; ++j) EXPECT_NEAR(from_centre(j, i270), 3000.0f, 0.01f) << j;
}

TEST(TaskTables, NamesOnlyForTurnpointsOfTheTask) {
  nb_tp = 3;
  WP_nam[3] = "keep";
  update_wp_nam(3, "Beyond");
  update_wp_nam(-1, "Before");
  update_wp_nam(task_tp_count, "Outside");
  EXPECT_EQ(WP_nam[3], "keep");
  update_wp_nam(2, std::string("Sixteen letters!") + '\0' + "hidden");
  EXPECT_EQ(WP_nam[2], "Sixteen letters");
}

// Turnpoint arrays for the zone tests, every entry a 90-degree sector of
// 3000 m from 0 to 10000 m.
struct zone_task {
  std::array<float, 31> tpx{}, tpy{}, tpwid{}, tphei{}, tpalt{}, tp_dx{}, tp_dy{};
  std::array<int, 31> tprad{}, tpang{};
  int nwp = 4;
  zone_task() {
    tprad.fill(3000);
    tpang.fill(90);
    tphei.fill(10000.0f);
  }
  void at(int i, float x, float y) { tpx[i] = x, tpy[i] = y; }
  bool in(float x, float y, float z, int n, float fimialt = 0.0f) const {
    return in_sector(x, y, z, n, nwp, tpx, tpy, tprad, tpang, tpwid, tphei, fimialt);
  }
};

TEST(ZoneTests, Sectors) {
  zone_task t; // a course along +x that turns towards +y at turnpoint 2
  t.at(0, -20000, 0);
  t.at(1, -10000, 0);
  t.at(2, 0, 0);
  t.at(3, 0, 10000);
  t.tpwid[1] = 500.0f;
  t.tphei[1] = 2000.0f;
  EXPECT_FLOAT_EQ(task_zone_axis(2, 4, t.tpx, t.tpy), -45.0f);
  EXPECT_FLOAT_EQ(task_zone_axis(1, 4, t.tpx, t.tpy), 180.0f);
  EXPECT_FLOAT_EQ(task_zone_axis(3, 4, t.tpx, t.tpy), 90.0f);

  const struct {
    float x, y, z;
    int n;
    float fimialt;
    bool inside;
  } cases[] = {
      {1000, -1000, 500, 2, 0, true},   // on the outer side of the turn
      {-1000, -1000, 500, 2, 0, false}, // behind it
      {-11000, 0, 1000, 1, 0, true},    // the start opens away from turnpoint 2
      {-9000, 0, 1000, 1, 0, false},
      {-10000 - 3000, 0, 1000, 1, 0, true}, // exactly at the radius
      {-10000 - 3001, 0, 1000, 1, 0, false},
      {-11000, 0, 500, 1, 0, true},     // exactly at the floor and the ceiling
      {-11000, 0, 2000, 1, 0, true},
      {-11000, 0, 499.9f, 1, 0, false},
      {-11000, 0, 2000.1f, 1, 0, false},
      {-11000, 0, 5000, 1, -10000, true}, // start altitudes ignored: the ceiling is 10000
      {-11000, 0, 10000.1f, 1, -10000, false},
      {0, 11000, 400, 3, 500, false},   // the finish floor is at least fimialt
      {0, 11000, 500, 3, 500, true},
      {0, 12000, 500, 3, 0, true},
      {0, 9000, 500, 3, 0, false},      // the finish sector opens along the last leg
      {1000, -1000, 500, 0, 0, false},  // no zone test for the takeoff ...
      {1000, -1000, 500, 4, 0, false},  // ... nor beyond the finish
      {1000, -1000, 500, 31, 0, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(t.in(c.x, c.y, c.z, c.n, c.fimialt), c.inside) << c.x << " " << c.y << " " << c.z << " n " << c.n;

  t.tpang[2] = 360;
  for (float a : {0.0f, 90.0f, 180.0f, 270.0f})
    EXPECT_TRUE(t.in(2999.0f * std::cos(a / 57.29578f), 2999.0f * std::sin(a / 57.29578f), 500, 2)) << a;
}

// A wide sector behind a course heading close to -180: its edges need more
// than one whole turn to become positive. It used to miss a quarter of it.
TEST(ZoneTests, WideSectorAcrossTheHalfTurn) {
  zone_task t;
  const float d = 1.0f / 57.29578f;
  t.at(1, 10000 * std::cos(d), 10000 * std::sin(d));   // incoming leg heads -179 degrees
  t.at(3, 10000 * std::cos(-178 * d), 10000 * std::sin(-178 * d)); // outgoing -178
  t.tpang[2] = 270;                                      // axis -268.5, edges -403.5 .. -133.5
  EXPECT_NEAR(task_zone_axis(2, 4, t.tpx, t.tpy), -268.5f, 0.01f);
  for (float a : {-20.0f, -40.0f, 0.0f, 90.0f, 220.0f})
    EXPECT_TRUE(t.in(1000 * std::cos(a * d), 1000 * std::sin(a * d), 500, 2)) << a;
  for (float a : {-50.0f, 230.0f})
    EXPECT_FALSE(t.in(1000 * std::cos(a * d), 1000 * std::sin(a * d), 500, 2)) << a;
}

TEST(ZoneTests, Windows) {
  zone_task t;
  t.tpwid[1] = 1000.0f;
  t.tpalt[1] = 1000.0f;
  t.tphei[1] = 200.0f;
  t.tp_dx[1] = 1.0f;
  const struct {
    float x, y, z;
    int side;
  } cases[] = {
      {-499, 0, 1000, window_side_1}, {499, 0, 1000, window_side_2},
      {500, 0, 1000, window_outside}, // exactly half the width
      {0, -499, 900, window_side_2},  {0, 0, 1100, window_side_2},
      {0, 0, 899.9f, window_outside}, {0, 0, 1100.1f, window_outside},
  };
  for (const auto& c : cases)
    EXPECT_EQ(in_window(c.x, c.y, c.z, 1, 4, t.tpx, t.tpy, t.tpalt, t.tpwid, t.tphei, t.tp_dx, t.tp_dy), c.side)
        << c.x << " " << c.y << " " << c.z;
  EXPECT_EQ(in_window(0, 0, 1000, 31, 4, t.tpx, t.tpy, t.tpalt, t.tpwid, t.tphei, t.tp_dx, t.tp_dy), window_outside);
}

TEST(ZoneTests, AimPointOnACylinder) {
  zone_task t;
  t.at(1, 0, 0);
  t.at(2, 10000, 0);
  t.at(3, 10000, 10000);
  t.tpang[1] = t.tpang[2] = t.tpang[3] = 360;
  t.tprad[1] = 500;
  t.tprad[2] = t.tprad[3] = 1000;
  const float h = 1000.0f / std::sqrt(2.0f);
  const struct {
    float x, y;
    int n;
    float dx, dy;
  } cases[] = {
      {-5000, 3000, 1, 500, 0},     // the start: towards turnpoint 2
      {0, 0, 2, -h, h},             // the bisector of the glider and the next turnpoint
      {10000, -5000, 2, 0, 0},      // they lie opposite: no direction
      {10000, 0, 2, 0, 1000},       // the glider at the centre: towards the next turnpoint
      {10000, 0, 3, 0, -1000},      // the finish: towards the glider
      {0, 0, 4, 0, 0},              // beyond the finish
      {0, 0, 31, 0, 0},
  };
  for (const auto& c : cases) {
    float dx = 9, dy = 9;
    opt_branch(c.x, c.y, c.n, t.nwp, t.tpx, t.tpy, t.tpang, t.tprad, dx, dy);
    EXPECT_NEAR(dx, c.dx, 0.01f) << c.n;
    EXPECT_NEAR(dy, c.dy, 0.01f) << c.n;
  }
  t.tpang[3] = 90; // a sector has no aim point
  float dx = 9, dy = 9;
  opt_branch(10000, 0, 3, t.nwp, t.tpx, t.tpy, t.tpang, t.tprad, dx, dy);
  EXPECT_EQ(dx, 0.0f);
  EXPECT_EQ(dy, 0.0f);
}

TEST(ZoneTests, TaskBoxStaysInsideTheLandscape) {
  trn001.x_scn_mx = landscape_width;
  trn001.y_scn_mx = landscape_height;
  zone_task t;
  t.at(0, 1000, 50000);
  t.at(1, 99000, 79000);
  t.at(2, 50000, 20000);
  t.tprad[1] = 500;
  float xmin = 40000, xmax = 60000, ymin = 30000, ymax = 40000;
  task_minmax(3, t.tpx, t.tpy, t.tprad, xmin, xmax, ymin, ymax);
  EXPECT_EQ(xmin, 2880.0f);
  EXPECT_EQ(xmax, 97120.0f);
  EXPECT_EQ(ymin, 17000.0f);
  EXPECT_EQ(ymax, 77120.0f);
  xmin = -5e6f, xmax = 5e6f;
  task_minmax(0, t.tpx, t.tpy, t.tprad, xmin, xmax, ymin, ymax);
  EXPECT_EQ(xmin, 2880.0f);
  EXPECT_EQ(xmax, 97120.0f);
}

} // namespace
