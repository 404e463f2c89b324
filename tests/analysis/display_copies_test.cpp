/*
 * Tests three display copies built from a fix history. copy_c thins a track into trajectory rows
 * of trj_row_size floats, up to a given capacity. copy_deg_c appends a separator row and then path
 * rows to a bounded buffer. copy_deg writes a path excursion into a fix history that grows as it
 * fills. The fixture sets a flat 300 m terrain window of 100 by 100 cells, so the ground column of
 * each row can be checked against a known height.
 */
#include "analysis/display_copies.h"

#include "tests/analysis/clearance_terrain.h"
#include "tests/fixtures/captured_stdout.h"
#include "tests/fixtures/message_capture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Fixes are one-based, from 1 to n. Row 0 is the time, rising by dt from 1000 s. Row 1 is x,
// rising 1 m per fix, so every fix has its own position. Rows 2 to 4 stay fixed, and row 4 holds
// -40.
fix_history track(int n, float dt) {
  fix_history h;
  h.allocate(n);
  for (int j = 1; j <= n; ++j) {
    h(0, j) = 1000.0f + dt * static_cast<float>(j - 1);
    h(1, j) = 100.0f + static_cast<float>(j);
    h(2, j) = 200.0f;
    h(3, j) = 900.0f;
    h(4, j) = -40.0f;
  }
  return h;
}

// Holds the result of one copy: rows counts the filled rows, and time reads column 0 of a
// zero-based row.
struct copied {
  int rows = 0;
  std::vector<float> trj;
  float time(int row) const { return trj[static_cast<std::size_t>(row) * trj_row_size]; }
};

// The buffer holds npt_mx rows from the start, so copy_c can fill it right up to its capacity. The
// call runs inside a captured_stdout scope.
copied run_copy(const fix_history& h, const std::vector<int>& assec, int npt_mx = 20000) {
  copied c;
  c.trj.assign(static_cast<std::size_t>(npt_mx) * trj_row_size, 0.0f);
  testkit::captured_stdout trace;
  copy_c(h, h.fixes(), assec, npt_mx, c.rows, c.trj);
  return c;
}

class DisplayCopies : public testing::Test {
protected:
  void SetUp() override {
    clearance_test::terrain(100, 100, [](int, int) { return 300.0f; });
  }
};

// Worked case: 45000 fixes at 1 s against a capacity of 20000 give k = 3. That keeps fixes 1, 4,
// ..., 44998, which is 15000 rows, plus the last fix, giving 15001. With 20000 fixes at 0.5 s, k
// stays 1, yet only every other fix is copied.
TEST_F(DisplayCopies, TrackThinning) {
  struct Case {
    int fixes;
    float dt;
    int k;
    float w;
    int rows;
  } cases[] = {
      {20000, 1.0f, 1, 1.0f, 20000}, // fits whole
      {20000, 0.5f, 1, 1.0f, 10001}, // every other fix and the last
      {10000, 2.6f, 1, 1.0f, 10000}, // fits: every fix, not every other one
      {45000, 1.0f, 3, 3.0f, 15001}, // 1, 4, ..., 44998 and the last
  };
  for (const Case& c : cases) {
    const fix_history h = track(c.fixes, c.dt);
    const thinning t = track_thinning(h, c.fixes, 20000);
    EXPECT_EQ(t.k, c.k) << c.fixes << " " << c.dt;
    EXPECT_EQ(t.w, c.w) << c.fixes << " " << c.dt;
    const copied out = run_copy(h, std::vector<int>(static_cast<std::size_t>(c.fixes), assec_none));
    EXPECT_EQ(out.rows, c.rows) << c.fixes << " " << c.dt;
    EXPECT_EQ(out.time(out.rows - 1), h(0, c.fixes)) << "the last fix closes the copy";
  }
}

// The third fix lies outside the terrain window, so its ground column holds no_ground_height.
// Column 4 is the ground height, 300 here. Column 6 carries the assec value as a float.
TEST_F(DisplayCopies, TrackRowsCarryGroundCheckValueAndAirspace) {
  fix_history h = track(3, 1.0f);
  h(1, 3) = 1.0e7f; // outside the terrain window
  std::vector<int> assec{assec_none, 4, -2};
  const copied out = run_copy(h, assec);
  ASSERT_EQ(out.rows, 3);
  const float* row1 = &out.trj[trj_row_size];
  EXPECT_EQ(row1[4], 300.0f);
  EXPECT_EQ(row1[5], 40.0f); // the check value inverted
  EXPECT_EQ(row1[6], 4.0f);
  EXPECT_EQ(out.trj[2 * trj_row_size + 4], no_ground_height);
  EXPECT_EQ(out.trj[2 * trj_row_size + 6], -2.0f);
}

// The assec vector is zero-based while fixes are one-based, so fix j sits at index j - 1. The 100
// airspace fixes survive a thinning that would otherwise keep only every third fix.
TEST_F(DisplayCopies, AirspaceEventsPassTheThinningButNeverOverflow) {
  // 45000 fixes at 1 s: every fix inside airspace from 100 to 199 is kept.
  fix_history h = track(45000, 1.0f);
  std::vector<int> assec(45000, assec_none);
  for (int j = 100; j < 200; ++j) assec[static_cast<std::size_t>(j - 1)] = 7;
  copied out = run_copy(h, assec);
  int inside = 0;
  for (int r = 0; r < out.rows; ++r)
    if (out.trj[static_cast<std::size_t>(r) * trj_row_size + 6] == 7.0f) ++inside;
  EXPECT_EQ(inside, 100);
  // A track in airspace throughout would take every fix: the rows stop at
  // the capacity, the last one holding the last fix.
  std::fill(assec.begin(), assec.end(), -3);
  out = run_copy(h, assec);
  EXPECT_EQ(out.rows, 20000);
  EXPECT_EQ(out.time(19999), h(0, 45000));
  // Fixes 1 to 19999 fill rows 0 to 19998, and the last fix takes the final row in place of fix
  // 20000.
  EXPECT_EQ(out.time(19998), h(0, 19999));
}

// Path points are one-based. Point k has x of 1000k m, y of 2000 m and a height of 1500 - 10k.
path_buffer path_of(int n) {
  path_buffer p;
  for (int k = 1; k <= n; ++k) {
    p(1, k) = 1000.0f * static_cast<float>(k);
    p(2, k) = 2000.0f;
    p(3, k) = 1500.0f - 10.0f * static_cast<float>(k);
  }
  return p;
}

// nb_rch chooses the value that fills every column of the separator row: positive gives reached, 0
// and -49 give ground, and -1 gives low. The path rows follow it, so 3 points give ndeg_c = 4.
// Column 1 mirrors x as trn001.x_scn_mx minus the path x. Column 5 numbers the points 10701 to
// 10703 here.
TEST_F(DisplayCopies, PathRowsWithSeparatorAndCodes) {
  const fix_history h = track(5, 1.0f);
  struct Case {
    int nb_rch;
    float separator;
  } cases[] = {{3, separator_reached}, {0, separator_ground}, {-1, separator_low}, {-49, separator_ground}};
  for (const Case& c : cases) {
    std::vector<float> deg(10000 * deg_row_size, 0.0f);
    int ndeg_c = 0;
    ASSERT_TRUE(copy_deg_c(4, 7, ndeg_c, c.nb_rch, 3, path_of(3), h, 10000, deg));
    EXPECT_EQ(ndeg_c, 4);
    for (int col = 0; col < deg_row_size; ++col) EXPECT_EQ(deg[static_cast<std::size_t>(col)], c.separator);
    for (int p = 1; p <= 3; ++p) {
      const float* row = &deg[static_cast<std::size_t>(p) * deg_row_size];
      EXPECT_EQ(row[0], h(0, 4));
      EXPECT_EQ(row[1], trn001.x_scn_mx - 1000.0f * static_cast<float>(p));
      EXPECT_EQ(row[4], 300.0f);
      EXPECT_EQ(row[5], static_cast<float>(10700 + p));
    }
  }
}

// Starting at row 9996 of 10000, four points need five rows, which is more than the four left. The
// copy is refused, and neither the count nor the buffer changes. Three points need exactly four
// rows, so they fit and the count reaches the capacity of 10000.
TEST_F(DisplayCopies, PathThatDoesNotFitIsRefused) {
  message_capture messages;
  const fix_history h = track(5, 1.0f);
  std::vector<float> deg(10000 * deg_row_size, 0.0f);
  int ndeg_c = 9996;
  EXPECT_FALSE(copy_deg_c(4, 1, ndeg_c, 1, 4, path_of(4), h, 10000, deg));
  EXPECT_EQ(ndeg_c, 9996);
  EXPECT_EQ(deg[9996 * deg_row_size], 0.0f);
  EXPECT_EQ(messages.logged("not shown"), 1);
  EXPECT_TRUE(copy_deg_c(4, 1, ndeg_c, 1, 3, path_of(3), h, 10000, deg));
  EXPECT_EQ(ndeg_c, 10000);
}

// dg starts with room for only 2 fixes, so copy_deg must grow it. Every row carries the time of
// fix 3, and the last row returns to fix 3's x. nb_rch = -49 leaves out the marker rows.
TEST_F(DisplayCopies, TrackWithPathsExcursion) {
  fix_history h = track(5, 1.0f);
  struct Case {
    int nndd, nb_rch, rows;
  } cases[] = {
      {1, 1, 6 + 1},              // marker and the fix
      {2, 0, 1 + 6 + 1},          // one outward row, no return row
      {4, -1, 3 + 5 + 2 + 1},     // out, triangle, back
      {4, -49, 3 + 2 + 1},        // recorded before: no marker
  };
  for (const Case& c : cases) {
    fix_history dg;
    dg.allocate(2);
    int n_dg = 0;
    bool copied = false;
    {
      testkit::captured_stdout trace;
      copied = copy_deg(3, n_dg, c.nb_rch, c.nndd, path_of(c.nndd), h, dg);
    }
    ASSERT_TRUE(copied) << c.nndd << " " << c.nb_rch;
    EXPECT_EQ(n_dg, c.rows) << c.nndd << " " << c.nb_rch;
    for (int k = 1; k <= n_dg; ++k) EXPECT_EQ(dg(0, k), h(0, 3));
    EXPECT_EQ(dg(1, n_dg), h(1, 3)) << "ends on the fix";
    if (c.nndd >= 2) {
      EXPECT_EQ(dg(1, 1), 2000.0f);
    }
  }
}

} // namespace
