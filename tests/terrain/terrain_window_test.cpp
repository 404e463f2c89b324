/*
 * Tests map_overlap, which turns a task rectangle and the landscape in the shared records trn001,
 * trn002 and as0002 into a terrain window aligned to 64-cell blocks, an airspace window and a grid
 * of coverage rectangles. It also tests the helpers crop, is_in_rect and get_border. Every test
 * first sets a landscape through set_landscape, because map_overlap reads the scene and cell sizes
 * from trn001. Calls that refuse or ask the pilot are compared with a fields() snapshot taken
 * after an earlier successful call.
 */
#include "terrain/terrain_window.h"

#include "airspace/airspace_records.h"
#include "support/program_state.h"
#include "terrain/terrain_records.h"
#include "terrain/utm.h"
#include "tests/terrain/terrain_test_files.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A landscape of ni x nj cells of 90 m.
void set_landscape(int ni, int nj) {
  // Both records are reset whole, so window fields from an earlier test cannot reach the next one.
  trn001 = trn001_t{};
  trn002 = trn002_t{};
  trn001.ni_scn = ni;
  trn001.nj_scn = nj;
  trn001.rew = trn001.rns = 90.0f;
  trn001.x_scn_mx = 90.0f * ni;
  trn001.y_scn_mx = 90.0f * nj;
}

window_request task(float xmin, float xmax, float ymin, float ymax, int nrcdim0 = 1121) {
  window_request rq;
  rq.task = {xmin, xmax, ymin, ymax};
  rq.nrcdim0 = nrcdim0;
  return rq;
}

// Holds the fields that a refused or declined call must leave alone; the defaulted operator==
// compares them all at once.
struct window_fields {
  float xmin_r, xmax_r, ymin_r, ymax_r;
  int i_00, j_00, ni_00, nj_00, nx_rect, ny_rect;
  float as_xmin, as_xmax;
  bool operator==(const window_fields&) const = default;
};
window_fields fields() {
  const trn001_t& t = trn001;
  return {t.xmin_r, t.xmax_r, t.ymin_r, t.ymax_r, t.i_00, t.j_00, t.ni_00, t.nj_00,
          trn002.nx_rect, trn002.ny_rect, as0002.as_xmin, as0002.as_xmax};
}

} // namespace

TEST(TerrainWindow, RoundsToBlocksOf64Cells) {
  struct {
    const char* name;
    int ni_scn;
    window_request rq;
    int i_00, ni_00;
  } cases[] = {
      // R = 25000 m: the window spans 89910 m (cells 1000..1999) before rounding.
      {"1000 cells from cell 1000 shrink", 2010, task(114910, 154820, 90000, 100000, 501), 1000, 960},
      // Clipped at the east edge: cells 1..1000.
      {"1000 cells from cell 1 grow", 2000, task(20000, 64910, 90000, 100000, 501), 1, 1024},
  };
  // Both cases start from 1000 cells, which is 15.625 blocks. From cell 1000, a 1024-cell window
  // would end at cell 2023, past the 2010 cells of that landscape, and the expected width is 960.
  // From cell 1, it ends at cell 1024, inside 2000 cells, and the expected width is 1024.
  for (const auto& c : cases) {
    set_landscape(c.ni_scn, 2000);
    ASSERT_EQ(map_overlap(c.rq), window_set) << c.name;
    EXPECT_EQ(trn001.i_00, c.i_00) << c.name;
    EXPECT_EQ(trn001.ni_00, c.ni_00) << c.name;
    EXPECT_EQ(trn001.xmin_r, 90.0f * (c.i_00 - 1)) << c.name;
    EXPECT_EQ(trn001.xmax_r, 90.0f * (c.i_00 + c.ni_00 - 1)) << c.name;
  }
}

TEST(TerrainWindow, CornerTaskIsClippedBeforeAlignment) {
  set_landscape(1024, 768);
  // The landscape spans 92160 x 69120 m. The task plus its margin runs from -47445 to 60445 m and
  // is clipped to 0 on the low side.
  ASSERT_EQ(map_overlap(task(3000, 10000, 3000, 10000)), window_set);
  // Margin R = 45 m x 1121 = 50445 m; airspace margin 50 km.
  EXPECT_EQ(trn001.i_00, 1);
  EXPECT_EQ(trn001.j_00, 1);
  EXPECT_EQ(trn001.ni_00, 704); // 672 cells grown to 11 blocks
  EXPECT_EQ(trn001.nj_00, 704);
  EXPECT_EQ(trn001.xmin_r, 0.0f);
  EXPECT_EQ(trn001.xmax_r, 63360.0f);
  EXPECT_EQ(trn001.ymax_r, 63360.0f);
  // The airspace window is the task plus 50 km, clipped at 0: 10000 + 50000 = 60000.
  EXPECT_EQ(as0002.as_xmin, 0.0f);
  EXPECT_EQ(as0002.as_xmax, 60000.0f);
  EXPECT_EQ(as0002.as_ymin, 0.0f);
  EXPECT_EQ(as0002.as_ymax, 60000.0f);
  EXPECT_EQ(trn002.nx_rect, 30);
  EXPECT_FLOAT_EQ(trn002.dx_rect, 60445.0f / 30.0f) << "from the window before its alignment";
  EXPECT_EQ(trn001.xmin, 3000.0f);
  EXPECT_EQ(trn001.zmin, 1.0e10f);
}

TEST(TerrainWindow, CoverageRectangles) {
  // A task without turnpoints gets the whole landscape, so the landscape's
  // shape is the window's.
  struct {
    int ni, nj, nx, ny;
  } cases[] = {{128, 128, 30, 30}, {448, 64, 30, 4}, {448, 128, 30, 9}, {1920, 64, 30, 2}, {64, 448, 4, 30}};
  for (const auto& c : cases) {
    set_landscape(c.ni, c.nj);
    ASSERT_EQ(map_overlap(window_request{}), window_set) << c.ni << " x " << c.nj;
    EXPECT_EQ(trn002.nx_rect, c.nx) << c.ni << " x " << c.nj;
    EXPECT_EQ(trn002.ny_rect, c.ny) << c.ni << " x " << c.nj;
    EXPECT_FLOAT_EQ(trn002.dx_rect * c.nx, 90.0f * c.ni);
    EXPECT_EQ(trn001.ni_00, c.ni) << "a multiple of 64 stays";
    EXPECT_EQ(trn001.nj_00, c.nj);
    EXPECT_EQ(as0002.as_xmax, 90.0f * c.ni) << "airspaces over the whole landscape";
  }
  // These calls run on the last landscape of the loop; the cases accept indices 1 through 50 and
  // refuse 0, 51 and negatives.
  for (auto [i, j] : {std::pair{1, 1}, {31, 31}, {50, 50}, {50, 1}}) EXPECT_TRUE(is_in_rect(i, j)) << i << "," << j;
  for (auto [i, j] : {std::pair{0, 1}, {1, 51}, {-3, 5}}) EXPECT_FALSE(is_in_rect(i, j)) << i << "," << j;
}

TEST(TerrainWindow, TaskBeyondTheLandscapeAsks) {
  set_landscape(1024, 768);
  ASSERT_EQ(map_overlap(task(20000, 40000, 20000, 40000)), window_set);
  const window_fields before = fields();
  loca_c.infile = "/home/pilot/Flightplan.fpl   ";
  // With these scripted answers, the first call returns window_download and the second returns
  // window_declined.
  terrain_program_folder::script({"yes", "no"});
  for (int result : {window_download, window_declined}) {
    // x = -100 lies below 0 and is reported as E; y = 69200 passes the landscape's 768 x 90 =
    // 69120 m and is reported as N.
    EXPECT_EQ(map_overlap(task(-100, 40000, 20000, 69200)), result);
    EXPECT_TRUE(fields() == before) << "the window keeps its fields";
  }
  loca_c.infile.clear();
  auto boxes = terrain_program_folder::boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].title, "Quenthaler");
  EXPECT_EQ(boxes[0].buttons, "yesno");
  EXPECT_EQ(boxes[0].icon, "question");
  EXPECT_EQ(boxes[0].text,
            "/home/pilot/Flightplan.fpl\nThe track extends beyond the map: E, N\nNo processing possible"
            "\n\nDo you want to download topographic data for this task ?");
}

TEST(TerrainWindow, LandscapeUnder64CellsIsRefused) {
  // A side under 64 cells is refused, with 63 columns in one case and 10 rows in the other, each
  // set after a valid window exists.
  for (auto [ni, nj] : {std::pair{63, 200}, {200, 10}}) {
    set_landscape(1024, 768);
    ASSERT_EQ(map_overlap(window_request{}), window_set);
    const window_fields before = fields();
    trn001.ni_scn = ni;
    trn001.nj_scn = nj;
    trn001.x_scn_mx = 90.0f * ni;
    trn001.y_scn_mx = 90.0f * nj;
    EXPECT_EQ(map_overlap(window_request{}), window_refused) << ni << " x " << nj;
    EXPECT_TRUE(fields() == before);
  }
}

TEST(TerrainWindow, CropTestsAreStrict) {
  struct {
    float x1, x2, y1, y2;
    bool e, w, s, n;
  } cases[] = {
      {0, 1000, 0, 500, false, false, false, false},
      {-0.5f, 1000.5f, -0.5f, 500.5f, true, true, true, true},
      {-1, 100, 10, 20, true, false, false, false},
  };
  for (const auto& c : cases) {
    bool e, w, s, n;
    // The bounds are 0..1000 by 0..500. A point lying exactly on an edge counts as inside, while
    // half a metre beyond counts as outside. x below 0 sets e alone.
    crop(c.x1, c.x2, c.y1, c.y2, 1000, 500, e, w, s, n);
    EXPECT_EQ(e, c.e);
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(s, c.s);
    EXPECT_EQ(n, c.n);
  }
}

TEST(TerrainWindow, BorderInMapCoordinates) {
  set_landscape(1024, 768);
  trn001.xmin_r = 900, trn001.xmax_r = 58500, trn001.ymin_r = 0, trn001.ymax_r = 57600;
  float xw1, xw2, yw1, yw2;
  // Border x values are mirrored: each is x_scn_mx minus the window x, with x_scn_mx = 1024 x 90 =
  // 92160, while y passes through unchanged.
  get_border(xw1, xw2, yw1, yw2);
  EXPECT_EQ(xw1, 92160.0f - 900.0f);
  EXPECT_EQ(xw2, 92160.0f - 58500.0f);
  EXPECT_EQ(yw1, 0.0f);
  EXPECT_EQ(yw2, 57600.0f);
}
