#include "airspace/airspace_grid.h"
#include "airspace/airspace_mod.h"
#include "settings/settings_records.h"
#include "support/geometry.h"
#include "tests/airspace/airspace_test_env.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// nz square-box zones (outline = the box) of side w x h metres.
void box_zones(int nz, float w, float h) {
  release_airspace_mod();
  airspace_mod.as_nb.resize(nz);
  airspace_mod.as_pp.clear();
  for (int z = 0; z < nz; ++z) {
    const float x0 = 100.0f * z, y0 = 50.0f;
    const float pts[5][2] = {{x0, y0}, {x0 + w, y0}, {x0 + w, y0 + h}, {x0, y0 + h}, {x0, y0}};
    airspace_mod.as_nb[z] = {typ_c, static_cast<int>(airspace_mod.as_pp.size() / 2), 5};
    for (auto& p : pts) airspace_mod.as_pp.insert(airspace_mod.as_pp.end(), {p[0], p[1]});
    auto& lim = as0001.as_lim[z];
    lim[lim_xmin] = x0, lim[lim_xmax] = x0 + w, lim[lim_ymin] = y0, lim[lim_ymax] = y0 + h;
  }
  as0001.nb_zon = nz;
}

// Every cell's entries against the winding number of its corners, and every
// recorded edge against the side it must cross.
void expect_index_agrees(int z) {
  const auto [offset, nx, ny] = airspace_mod.as_gr_dim[z];
  std::vector<std::uint8_t> ref(static_cast<std::size_t>(nx + 1) * (ny + 1)), fast(ref.size());
  as_grid_nodes_reference(z, nx, ny, ref.data());
  as_grid_nodes_rowscan(z, nx, ny, fast.data());
  ASSERT_EQ(ref, fast) << "zone " << z;
  const int di[4] = {0, 1, 1, 0}, dj[4] = {0, 0, 1, 1};
  for (int j = 1; j <= ny; ++j)
    for (int i = 1; i <= nx; ++i) {
      int inside = 0, last = 0;
      bool in[4];
      for (int c = 0; c < 4; ++c) {
        in[c] = ref[static_cast<std::size_t>(i - 1 + di[c]) + static_cast<std::size_t>(j - 1 + dj[c]) * (nx + 1)];
        if (in[c]) ++inside, last = c + 1;
      }
      const auto& cell = airspace_mod.as_gr[static_cast<std::size_t>(offset) + static_cast<std::size_t>(j - 1) * nx + i];
      const int want = inside == 0 ? as_cell_outside : inside == 4 ? as_cell_inside : last;
      ASSERT_EQ(cell.corner(), want) << "zone " << z << " cell " << i << " " << j;
      if (want <= 0 || cell.edge() == as_cell_no_edge) continue;
      const int e = cell.edge();
      const float* p = airspace_mod.as_pp.data() + 2 * e;
      bool crosses = false;
      for (int s = 0; s < 4; ++s) {
        const int t = (s + 1) % 4;
        if (in[s] != in[t])
          crosses = crosses || seg_intersect(p[0], p[1], p[2], p[3], as_grid_node_x(z, i + di[s]), as_grid_node_y(z, j + dj[s]),
                                             as_grid_node_x(z, i + di[t]), as_grid_node_y(z, j + dj[t]));
      }
      ASSERT_TRUE(crosses) << "zone " << z << " cell " << i << " " << j << " edge " << e;
    }
}

class AirspaceGrid : public ::testing::Test {
protected:
  void SetUp() override {
    reset_airspace_world();
    quendbg00.qdis_wrn = true; // warnings to the log, not to boxes
  }
  void TearDown() override {
    as0003 = as0003_t{};
    release_airspace_mod();
  }
};

TEST_F(AirspaceGrid, CellCountsFollowTheBoxAndTheBudget) {
  box_zones(1, 3000.0f, 1500.0f);
  as_grid_sizing s = size_airspace_grid(1, 64);
  EXPECT_EQ(as_grid_cells_along(3000.0f, s.g), 100);
  EXPECT_EQ(as_grid_cells_along(1500.0f, s.g), 50);
  EXPECT_EQ(as_grid_cells_along(10.0f, s.g), 2); // a tiny zone
  // Sides of a whole number of cells and a half round away from zero, not to even.
  for (const auto& [w, n] : {std::pair{75.0f, 3}, {105.0f, 4}, {135.0f, 5}, {45.0f, 2}})
    EXPECT_EQ(as_grid_cells_along(w, 30.0), n) << w << " m";

  struct budget_case {
    long long mb;
    double g;
    int cells;
    std::string warning;
  };
  const budget_case cases[] = {
      {64, 73.3, 409, ""},
      {1, 586.5, 51, "Airspace grid size: 586.5/Increase airspace memory size to 35 MB or above if possible"},
  };
  box_zones(100, 30000.0f, 30000.0f);
  for (const auto& c : cases) {
    s = size_airspace_grid(100, c.mb);
    EXPECT_NEAR(s.g, c.g, 0.05) << c.mb;
    EXPECT_EQ(as_grid_cells_along(30000.0f, s.g), c.cells) << c.mb;
    EXPECT_EQ(as_grid_warning(s.g, s.cells), c.warning) << c.mb;
  }
}

TEST_F(AirspaceGrid, DegenerateBudgetsAndBoxesEndCleanly) {
  // A budget of 0 used to loop for ever, a zero-width box to divide by zero.
  box_zones(3, 0.0f, 2000.0f);
  as0003.as_maxmeg = 0;
  ASSERT_TRUE(airspace_grid(3));
  EXPECT_EQ(airspace_env::logged("Airspace memory size raised to 1 MB"), 1);
  for (int z = 0; z < 3; ++z) {
    EXPECT_TRUE(std::isfinite(as0001.as_lim[z][8]));
    expect_index_agrees(z);
  }

  // A budget no memory can give: 3000 zones of 30 km at 30 m are 3e9 cells.
  box_zones(3000, 30000.0f, 30000.0f);
  as0003.as_maxmeg = INT_MAX;
  EXPECT_FALSE(airspace_grid(3000));
  EXPECT_TRUE(airspace_mod.as_gr.empty());
  EXPECT_EQ(airspace_env::logged("Allocate AS_GR failed"), 1);
}

TEST_F(AirspaceGrid, HugeBoxesSaturateTheCellCount) {
  // 11 boxes of 2e12 m ask 2^60 cells each at 30 m: their sum used to wrap
  // round to a negative count, which failed the allocation.
  box_zones(11, 2.0e12f, 2.0e12f);
  const int failed_before = airspace_env::logged("Allocate AS_GR failed");
  const as_grid_sizing s = size_airspace_grid(11, 64);
  EXPECT_GT(s.cells, 0);
  EXPECT_LE(s.cells, 64 * as_grid_cells_per_mb);
  as0003.as_maxmeg = 64;
  ASSERT_TRUE(airspace_grid(11));
  EXPECT_EQ(airspace_env::logged("Allocate AS_GR failed"), failed_before);
  expect_index_agrees(10);
}

// Resident memory of this process, bytes.
long long resident_bytes() {
  long long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

TEST_F(AirspaceGrid, IndexHoldsToTheMemorySetting) {
  // 40 zones of 30 x 30 km ask 40 million cells of 30 m, more than the
  // default setting holds: the index takes the whole setting and no more.
  // Cells of 8 bytes used to take twice the setting.
  std::string text;
  for (int k = 0; k < 40; ++k)
    text += "AC C\nAN WIDE " + std::to_string(k) + "\nAL GND\nAH FL100\n" + at("DP ", 1000 + 500 * k, 1000) +
            at("DP ", 31000 + 500 * k, 1000) + at("DP ", 31000 + 500 * k, 31000) + at("DP ", 1000 + 500 * k, 31000);
  as000c.aspfile = airspace_env::folder().write("wide.air", text);
  ASSERT_EQ(as0003.as_maxmeg, 64) << "the default setting";
  release_airspace_mod();
  drop_spare_cell_index(); // the index must come from fresh memory
  const long long before = resident_bytes();
  init_airspace();
  AS_Nbzon = 0;
  ASSERT_TRUE(read_airspace(1, AS_SP, AS_SB, AS_Nbzon, AS_Zon, AS_Pt));
  const long long grown = resident_bytes() - before;
  ASSERT_EQ(as0001.nb_zon, 40);
  EXPECT_GT(as0001.as_lim[0][7], 30.0f) << "the setting, not the finest size, bounds the index";
  EXPECT_LE(static_cast<long long>(airspace_mod.as_gr.size() * sizeof(as_grid_cell)),
            64LL * 1048576 + (as_grid_spare_cells + 1) * static_cast<long long>(sizeof(as_grid_cell)));
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's shadow memory and quarantine count in the resident memory";
#endif
  // The zones: their points and per-zone arrays on both sides, and the
  // load's working storage (the reader's buffers, the build's node flags).
  constexpr long long zones_bytes = 2 << 20;
  EXPECT_LE(grown, 64LL * 1048576 + zones_bytes) << grown / 1048576.0 << " MB";
  EXPECT_GT(grown, 60LL * 1048576) << "the index is written whole";
}

TEST_F(AirspaceGrid, FixtureWorldEntriesAgreeWithTheWindingNumber) {
  ASSERT_TRUE(load_airspace_text(demo_airspace_text()));
  ASSERT_GT(as0001.nb_zon, 3);
  for (int z = 0; z < as0001.nb_zon; ++z) expect_index_agrees(z);
}

TEST_F(AirspaceGrid, NationalFileEntriesAgreeBeyond32767Points) {
  national_airspace_options o;
  o.zones = 3000;
  o.inside_every = 1;
  ASSERT_TRUE(load_airspace_text(national_airspace_text(o)));
  ASSERT_GT(airspace_mod.as_pp.size() / 2, 32767u);
  int high_edges = 0;
  for (const auto& cell : airspace_mod.as_gr) high_edges += cell.edge() > 32767;
  EXPECT_GT(high_edges, 0);
  for (int z = 0; z < as0001.nb_zon; z += 7) expect_index_agrees(z);
}

TEST_F(AirspaceGrid, FailedBuildLeavesNoAirspace) {
  // 400 zones over the whole landscape need 2.7e9 cells of 30 m: more than
  // the index can hold, so the build fails and the load keeps nothing.
  std::string text;
  for (int k = 0; k < 400; ++k)
    text += "AC C\nAN BIG " + std::to_string(k) + "\nAL GND\nAH FL100\n" + at("DP ", 100, 100) +
            at("DP ", 90000, 100) + at("DP ", 90000, 68000) + at("DP ", 100, 68000);
  as0003.as_maxmeg = INT_MAX;
  as000c.aspfile = airspace_env::folder().write("big.air", text);
  init_airspace();
  AS_Nbzon = 0;
  EXPECT_FALSE(read_airspace(1, AS_SP, AS_SB, AS_Nbzon, AS_Zon, AS_Pt));
  EXPECT_EQ(AS_Nbzon, 0);
  EXPECT_EQ(as0001.nb_zon, 0);
  EXPECT_TRUE(airspace_mod.as_nb.empty());
}

} // namespace
