// The reach area's arrays on a 9 x 9 synthetic grid (map X falling with the
// first index, as the reach grid's does), when they are planned again, the
// legend's texts and the pass-help picture.

#include "display/draw_loc_alt.h"
#include "display/draw_reach_alt_scale.h"
#include "display/draw_reachable.h"
#include "display/reach_geometry.h"
#include "state/pass_arrays.h"
#include "state/reach_generation.h"
#include "state/shared_mod.h"
#include "tests/display/map_test_state.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

using cell_set = std::set<std::pair<int, int>>;
// The lattice is 9 cells on each side, so every buffer below holds 81 cells.
constexpr int side = 9;
constexpr float spacing = 100.0f; // m

// Each cell's x, y and z sit at 3 * (j * side + i) in ppp. x falls with i, from 1000 at i = 0 to
// 200 at i = 8, and y rises with j, from 0 to 800. state is 81 zeros.
struct synthetic_grid {
  std::vector<float> ppp = std::vector<float>(3 * side * side);
  std::vector<int> state = std::vector<int>(side * side, 0);
  // The default z of -10 puts every cell below zero until a test raises some of them.
  explicit synthetic_grid(float z = -10.0f) {
    for (int j = 0; j < side; ++j)
      for (int i = 0; i < side; ++i) {
        float* c = &ppp[3 * (j * side + i)];
        c[0] = 1000.0f - spacing * i, c[1] = spacing * j, c[2] = z;
      }
  }
  // This returns a reference, so tests can write a cell's height in place.
  float& z(int i, int j) { return ppp[3 * (j * side + i) + 2]; }
  // This recomputes a column's x without reading the buffer, e.g. x(2) = 800 and x(4) = 600.
  float x(int i) const { return 1000.0f - spacing * i; }
  // This hands over both buffers with their element counts, the side twice and the lattice step,
  // all pointing into this grid, so the view must not outlive it.
  reach_grid_view view(int step) const {
    return {ppp.data(), ppp.size(), state.data(), state.size(), side, side, step};
  }
};

// The lattice cells whose centres lie inside one of the quads.
cell_set covered(const vertex_list& quads, const synthetic_grid& g, int step = 1) {
  cell_set cells;
  // Each quad is eight floats, four x, y corners. Corners 0 and 1 give its x span and corners 0
  // and 2 give its y span. The q + 8 test drops a trailing partial quad.
  for (std::size_t q = 0; q + 8 <= quads.size(); q += 8) {
    const float x0 = std::min(quads[q], quads[q + 2]), x1 = std::max(quads[q], quads[q + 2]);
    const float y0 = std::min(quads[q + 1], quads[q + 5]), y1 = std::max(quads[q + 1], quads[q + 5]);
    // Only cells on the step's lattice are tested, so with step 2 the odd columns and rows are
    // never counted.
    for (int j = 0; j < side; j += step)
      for (int i = 0; i < side; i += step) {
        const float* c = &g.ppp[3 * (j * side + i)];
        // The comparisons are strict, so a centre lying exactly on a quad's edge is not counted.
        // The quads' edges fall half a cell from the centres.
        if (c[0] > x0 && c[0] < x1 && c[1] > y0 && c[1] < y1) cells.insert({i, j});
      }
  }
  return cells;
}

// Unlike covered, the loops stop at side - step, so with step 2 the lattice is 0, 2, 4, 6 and
// column 8 is left out. pred receives the cell's z.
cell_set lattice_where(const synthetic_grid& g, int step, auto pred) {
  cell_set cells;
  for (int j = 0; j <= side - step; j += step)
    for (int i = 0; i <= side - step; i += step)
      if (pred(g.ppp[3 * (j * side + i) + 2])) cells.insert({i, j});
  return cells;
}

// A field with every band: falling from 450 m in the middle to -300 m.
synthetic_grid banded_field() {
  synthetic_grid g;
  for (int j = 0; j < side; ++j)
    for (int i = 0; i < side; ++i) g.z(i, j) = 450.0f - 60.0f * ((i - 4) * (i - 4) + (j - 3) * (j - 3)) / 4.0f;
  // Exactly zero is the edge case: it counts as neither reached (z > 0) nor in any band.
  g.z(0, 8) = 0.0f;
  return g;
}

// The fields are x min, x max, y min and y max, as the narrower view below shows.
const reach_view whole_view{-1e6f, 1e6f, -1e6f, 1e6f};

TEST(reach_geometry, GreyRunsFollowTheViewAndSkipHiddenCells) {
  synthetic_grid g(5.0f);
  // The cells at or below zero (-1, 0, -3) make three runs in row 0: columns 0–1, 3–4 and 7–8. The
  // cells at 5 split them.
  const float row0[side] = {-1, -1, 5, 0, -3, 5, 5, -1, -1};
  for (int i = 0; i < side; ++i) g.z(i, 0) = row0[i];
  for (int i = 2; i < side; ++i) g.z(i, 4) = -1.0f; // runs into the hidden columns
  for (int style : {reach_style_grey, reach_style_grey_bands}) {
    const vertex_list all = plan_grey_runs(g.view(1), whole_view, style, true);
    // Both grey styles give the same cells: row 0's three runs plus row 4 from column 2 to 8.
    EXPECT_EQ(covered(all, g), (cell_set{{0, 0}, {1, 0}, {3, 0}, {4, 0}, {7, 0}, {8, 0}, {2, 4}, {3, 4}, {4, 4},
                                         {5, 4}, {6, 4}, {7, 4}, {8, 4}}))
        << style;
  }
  // Columns 5.. (x below 550) and rows above 4 out of view: the run of row 4
  // ends at the far edge of column 4, the last one seen.
  const reach_view part{550.0f, 2000.0f, -50.0f, 450.0f};
  // x min 550 hides columns 5 to 8 (x 500 down to 200), and y max 450 hides rows 5 and up (y 500
  // and up).
  const vertex_list seen = plan_grey_runs(g.view(1), part, reach_style_grey, true);
  EXPECT_EQ(covered(seen, g), (cell_set{{0, 0}, {1, 0}, {3, 0}, {4, 0}, {2, 4}, {3, 4}, {4, 4}}));
  // Only three quads remain: row 0's 0–1 and 3–4, and row 4's 2–4. Row 0's run 7–8 is dropped
  // whole.
  ASSERT_EQ(seen.size(), 3u * 8u);
  // The third quad's first corner is half a cell beyond column 2 (850), and its second corner is
  // half a cell short of column 4 (550).
  EXPECT_FLOAT_EQ(seen[16], g.x(2) + 50.0f);
  EXPECT_FLOAT_EQ(seen[18], g.x(4) - 50.0f);
  // Not for the other styles, nor before the grid is complete.
  EXPECT_TRUE(plan_grey_runs(g.view(1), whole_view, reach_style_green, true).empty());
  EXPECT_TRUE(plan_grey_runs(g.view(1), whole_view, reach_style_bands, true).empty());
  EXPECT_TRUE(plan_grey_runs(g.view(1), whole_view, reach_style_grey, false).empty());
}

TEST(reach_geometry, ShadingPerStyleAndStep) {
  const synthetic_grid g = banded_field();
  const int safety = 300;
  for (int step : {1, 2}) {
    // The green style marks as reachable exactly the lattice cells above zero, at both steps.
    const auto reached = [](float z) { return z > 0.0f; };
    EXPECT_EQ(covered(plan_reach_cells(g.view(step), reach_style_green, safety, true).reachable, g, step),
              lattice_where(g, step, reached))
        << "style 3, step " << step;
    for (int style : {reach_style_grey_bands, reach_style_bands, reach_style_all_bands}) {
      const reach_cells_picture p = plan_reach_cells(g.view(step), style, safety, true);
      EXPECT_TRUE(p.reachable.empty());
      const auto in_band = [&](reach_band b) { return [=](float z) { return band_of(z, style, safety) == b; }; };
      // The merged runs cover exactly the cells each would fill alone.
      EXPECT_EQ(covered(p.orange, g, step), lattice_where(g, step, in_band(reach_band::orange))) << style << " " << step;
      EXPECT_EQ(covered(p.yellow, g, step), lattice_where(g, step, in_band(reach_band::yellow))) << style << " " << step;
      EXPECT_EQ(covered(p.green, g, step), lattice_where(g, step, in_band(reach_band::green))) << style << " " << step;
      // Only the all-bands style fills the green band. The other band styles leave it empty.
      EXPECT_EQ(p.green.empty(), style != reach_style_all_bands);
      EXPECT_FALSE(p.orange.empty());
      // There are fewer orange quads than orange cells, so neighbouring cells are merged into
      // runs.
      EXPECT_LT(p.orange.size() / 8, lattice_where(g, step, in_band(reach_band::orange)).size());
    }
  }
  // Step 2: half sizes are one cell.
  const reach_cells_picture p2 = plan_reach_cells(g.view(2), reach_style_green, safety, true);
  // With step 2 the outline lies one full cell (100 m) outside the corner centres: x 1000 + 100
  // and 200 - 100, y 0 - 100 and 800 + 100.
  EXPECT_EQ(p2.outline, (vertex_list{1100, -100, 100, -100, 100, 900, 1100, 900}));
}

TEST(reach_geometry, BandsAtTheirEdges) {
  struct {
    float z;
    int style;
    reach_band band;
  } cases[] = {
      {299.9f, 5, reach_band::orange}, {300.0f, 5, reach_band::yellow}, {399.9f, 4, reach_band::yellow},
      {400.0f, 6, reach_band::green},  {400.0f, 5, reach_band::none},   {400.0f, 4, reach_band::none},
      {0.0f, 6, reach_band::none},     {-2000.0f, 6, reach_band::none}, {0.1f, 4, reach_band::orange},
  };
  // With safety 300: from just above 0 up to 299.9 is orange; 300 starts yellow; 400 is green
  // under style 6 and no band under styles 4 and 5. Zero and below are in no band.
  for (const auto& c : cases) EXPECT_EQ(band_of(c.z, c.style, 300), c.band) << c.z << " style " << c.style;
}

TEST(reach_geometry, BoundaryOnlyBetweenOppositeSigns) {
  synthetic_grid g(-10.0f);
  // A single cell at 50 among cells at -10 is bounded by four edges of four floats each.
  g.z(4, 4) = 50.0f;
  const reach_cells_picture p = plan_reach_cells(g.view(1), reach_style_all_bands, 300, true);
  ASSERT_EQ(p.boundary.size(), 4u * 4u); // four sides of the cell
  synthetic_grid flat(0.0f);
  flat.z(4, 4) = 50.0f;
  // A raised cell among zeros draws no boundary, because zero and 50 do not have opposite signs.
  EXPECT_TRUE(plan_reach_cells(flat.view(1), reach_style_all_bands, 300, true).boundary.empty());
  // Before the grid is complete: the window and the boundary only.
  const reach_cells_picture running = plan_reach_cells(g.view(1), reach_style_all_bands, 300, false);
  EXPECT_TRUE(running.orange.empty() && running.yellow.empty() && running.green.empty());
  // The boundary is planned whether or not the grid is complete. The band fills wait for
  // completion.
  EXPECT_EQ(running.boundary, p.boundary);
  // The window: half a cell outside the corner cells.
  EXPECT_EQ(running.outline, (vertex_list{1050, -50, 150, -50, 150, 850, 1050, 850}));
  // A grid smaller than its step, or buffers too short, gives nothing.
  EXPECT_TRUE(plan_reach_cells(g.view(9), 6, 300, true).outline.empty());
  reach_grid_view short_buffers = g.view(1);
  // 10 floats is far below the 243 that a 9 x 9 grid of triples needs.
  short_buffers.ppp_size = 10;
  EXPECT_TRUE(plan_reach_cells(short_buffers, 6, 300, true).outline.empty());
}

TEST(reach_picture, BoundaryColourFollowsTheTarget) {
  map_test::reset_map_state();
  const float rng[3] = {0.1f, 0.2f, 0.3f}, inv[3] = {0.9f, 0.8f, 0.7f};
  // The two colour sets are made distinct so each case shows which one was chosen.
  std::copy(rng, rng + 3, ColRng), std::copy(inv, inv + 3, ColRngInv);
  struct {
    int next, target;
    float z_next, z_target;
    int dbg;
    rgba want;
  } cases[] = {
      {2, 3, 1500, 1000, 0, {0.9f, 0.8f, 0.7f, 1}}, {2, 3, 900, 1000, 0, {0.1f, 0.2f, 0.3f, 1}},
      {2, 2, 1500, 1000, 0, {0.1f, 0.2f, 0.3f, 1}}, {2, 3, 1500, 1000, 1, {0.5f, 0, 0.25f, 1}},
  };
  for (const auto& c : cases) {
    // In these cases the inverse colour appears only when the next waypoint differs from the
    // target and sits higher than it (1500 > 1000). DBG = 1 overrides both colours.
    Next_WP = c.next, Tgt_WP = c.target, z_NxtWP_LD = c.z_next, ZTrg = c.z_target, DBG = c.dbg;
    EXPECT_EQ(reach_boundary_colour(), c.want) << c.next << " " << c.target << " " << c.z_next;
  }
  // DBG is global, so it is put back for the tests that follow.
  DBG = 0;
}

TEST(reach_picture, PlannedAgainOnlyWhenItsInputsChange) {
  map_test::reset_map_state();
  const synthetic_grid g = banded_field();
  // These copy the synthetic grid into the globals that refresh_reach_picture reads. The
  // grey-bands style uses both counters.
  ppp_rch = g.ppp, n_rch = g.state;
  RcDim1 = RcDim2 = side, RchGri = 1, ReachDone = 1, DispReach = reach_style_grey_bands, SftyH = 300;
  refresh_reach_picture();
  const reach_rebuild_counts first = reach_rebuilds();
  refresh_reach_picture(); // an unchanged frame
  EXPECT_EQ(reach_rebuilds().cells, first.cells);
  EXPECT_EQ(reach_rebuilds().grey, first.grey);
  // A pan moves only the view. The grey runs depend on it, but the cell fills do not.
  xwMmin += 100.0f, xwMmax += 100.0f; // a pan
  refresh_reach_picture();
  EXPECT_EQ(reach_rebuilds().cells, first.cells);
  EXPECT_EQ(reach_rebuilds().grey, first.grey + 1);
  // Bumping the generation rebuilds both the cell fills and the grey runs.
  ++reach_generation; // a publish or a recomputation
  refresh_reach_picture();
  EXPECT_EQ(reach_rebuilds().cells, first.cells + 1);
  EXPECT_EQ(reach_rebuilds().grey, first.grey + 2);
  DispReach = reach_style_bands; // a style without grey runs ignores pans
  refresh_reach_picture();
  const reach_rebuild_counts banded = reach_rebuilds();
  xwMmin += 100.0f, xwMmax += 100.0f;
  refresh_reach_picture();
  EXPECT_EQ(reach_rebuilds().grey, banded.grey);
}

TEST(reach_legend, TextsInTheAltitudeUnit) {
  const float line[3] = {0, 0, 1};
  const legend_plan feet = plan_reach_alt_scale(800, 500, 300, 150, true, 3.28084f, line);
  // The texts are rounded to whole units: 400 m * 3.28084 = 1312.3, 300 m gives 984.25, 150 m
  // gives 492.1.
  EXPECT_EQ(feet.texts[0].text, "1312 ft AGL");
  EXPECT_EQ(feet.texts[1].text, "984 ft AGL");
  EXPECT_EQ(feet.texts[2].text, "492 ft AGL");
  const legend_plan metres = plan_reach_alt_scale(800, 500, 300, 150, false, 3.28084f, line);
  EXPECT_EQ(metres.texts[0].text, "400 m AGL");
  EXPECT_EQ(metres.texts[2].text, "150 m AGL");
  EXPECT_EQ(metres.texts[0].x, 733);
  EXPECT_EQ(metres.texts[1].y_centre, 470);
  // The background fills (W - 120, T - 60) to (W, T).
  ASSERT_FALSE(metres.shapes.empty());
  // The background starts at 800 - 120 = 680 and reaches up to the top at 500.
  EXPECT_EQ(metres.shapes[0].points[0].x, 680.0f);
  EXPECT_EQ(metres.shapes[0].points[2].y, 500.0f);
  EXPECT_EQ(metres.shapes[0].points[0].colour, (rgba{0.965f, 0.885f, 0.797f, 1.0f}));
}

TEST(pass_picture, StripsLinesFrameAndContours) {
  map_test::reset_map_state();
  for (int r = 0; r < pass_lattice_side; ++r)
    for (int k = 0; k < pass_lattice_side; ++k) {
      const int a = k - pass_lattice_half, b = r - pass_lattice_half;
      // Lattice point (k, r) lies at x = 100k, y = 100r. Its colour is (0.1r, 0.1k, 0.5, 0.5), so
      // each point's colour shows its place.
      saddle_pp(0, a, b) = 100.0f * k, saddle_pp(1, a, b) = 100.0f * r;
      saddle_cc(0, a, b) = 0.1f * r, saddle_cc(1, a, b) = 0.1f * k, saddle_cc(2, a, b) = 0.5f, saddle_cc(3, a, b) = 0.5f;
    }
  // Ridge 1 and ridge 2 are present, valley 1 is absent and valley 2 is present: three lines in
  // all.
  nn_hi[1] = nn_hi[2] = 1, nn_lo[1] = 0, nn_lo[2] = 1;
  nb_cntr = 2;
  nbpt_cntr[0][0] = 3, nbpt_cntr[0][1] = 0, nbpt_cntr[0][2] = -4;
  nbpt_cntr[1][0] = 2, nbpt_cntr[1][1] = 3, nbpt_cntr[1][2] = 6;
  for (const int saddle : {0, 1}) {
    IsSaddle = saddle;
    const map_shapes s = plan_loc_alt();
    // There are six strips, one per pair of neighbouring rows, then three lines. The frame is
    // added only for a saddle, followed by two further shapes.
    ASSERT_EQ(s.size(), 6u + 3u + static_cast<unsigned>(saddle) + 2u) << saddle;
    for (int r = 0; r < 6; ++r) {
      ASSERT_EQ(s[r].kind, shape_kind::triangle_strip);
      ASSERT_EQ(s[r].points.size(), 14u);
      // Each strip alternates the lower and upper row along k, so point 3 is column k = 1 of the
      // upper row r + 1.
      EXPECT_EQ(s[r].points[3].colour, (rgba{0.1f * (r + 1), 0.1f, 0.5f, 0.5f})) << "row " << r + 1 << ", k 1";
      EXPECT_EQ(s[r].points[3].y, 100.0f * (r + 1));
    }
    const rgba red{1, 0, 0, 0.5f}, blue{0, 0, 1, 0.5f};
    EXPECT_EQ(s[6].points[0].colour, red);  // ridge 1
    EXPECT_EQ(s[7].points[0].colour, red);  // ridge 2 (valley 1 missing)
    EXPECT_EQ(s[8].points[0].colour, blue); // valley 2
    if (saddle == 1) {
      EXPECT_EQ(s[9].kind, shape_kind::line_loop);
      // The frame's third point sits at x = 600, the lattice's last column.
      EXPECT_EQ(s[9].points[2].x, 600.0f);
      EXPECT_EQ(s[9].width, 4.0f);
    }
    EXPECT_EQ(s.back().points.size(), 2u);
  }
  struct {
    int level;
    rgba want;
  } contours[] = {{-4, {0.6f, 0.6f, 1, 1}}, {0, {1, 1, 1, 1}}, {6, {1, 0.4f, 0.4f, 1}}, {10, {1, 0, 0, 1}}};
  for (const auto& c : contours) {
    const rgba got = contour_colour(c.level);
    // Colours are compared one channel at a time within 1e-6, not with rgba equality.
    EXPECT_NEAR(got.r, c.want.r, 1e-6f) << c.level;
    EXPECT_NEAR(got.g, c.want.g, 1e-6f) << c.level;
    EXPECT_NEAR(got.b, c.want.b, 1e-6f) << c.level;
  }
}

} // namespace
