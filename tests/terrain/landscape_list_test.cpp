#include "terrain/landscape_list.h"

#include "simulator/condor_install.h"
#include "support/program_state.h"
#include "terrain/utm.h"
#include "tests/fixtures/world_fixture.h"
#include "tests/terrain/terrain_load_files.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Lists with the given program folder and no simulator.
void list_from(const std::string& program_folder) {
  const std::string saved = cmndta000.app_path;
  // The program path is expected to end with a separator.
  cmndta000.app_path = program_folder + "/";
  inst00.qc2 = inst00.qc3 = false;
  quenth01.dem_map_path.clear();
  get_trn_list();
  cmndta000.app_path = saved;
}

lat_lon_grid small_grid(double lonmin, double latmin) {
  lat_lon_grid g;
  // 60 cells of 1/120° make a grid 0.5° on each side.
  g.lonmin = lonmin, g.latmin = latmin, g.cell = 1.0 / 120.0, g.columns = 60, g.rows = 60;
  g.lonmax = lonmin + 0.5, g.latmax = latmin + 0.5;
  return g;
}

// Every corner of a box lies on the landscape of the current projection.
void expect_box_on_landscape(const std::array<float, 4>& box, float W, float H) {
  // A box is {lon min, lat min, lon max, lat max}; each of its four corners is converted with the
  // current projection. A half metre of slack allows for rounding.
  for (float lat : {box[1], box[3]})
    for (float lon : {box[0], box[2]}) {
      float x, y;
      latlontoxy(lat, lon, x, y);
      constexpr float rounding = 0.5f; // of single-precision degrees, m
      EXPECT_GE(x, -rounding);
      EXPECT_LE(x, W + rounding);
      EXPECT_GE(y, -rounding);
      EXPECT_LE(y, H + rounding);
    }
}

} // namespace

TEST(LandscapeList, TerrainFilesOfTheProgramFolderWithTheirBoxes) {
  scratch_folder f;
  write_grid_trn(f / "A.trn", 128, 128, [](int, int) { return 0; });
  std::filesystem::create_directory(f.dir / "Maps");
  std::string err;
  ASSERT_TRUE(write_asc(f / "Maps/x.asc", small_grid(8.0, 46.0), err)) << err;
  ASSERT_TRUE(write_dem(f / "B.DEM", small_grid(7.0, 45.0), err)) << err;
  write_text(f / "notes.txt", "not a terrain");

  list_from(f.dir.string());
  ASSERT_EQ(quenth00.nb_trn, 3);
  const auto& list = quenthaler_mod::trn_list;
  const auto& box = quenthaler_mod::trn_coord;
  ASSERT_EQ(list.size(), 4u);
  EXPECT_NE(list[1].find("A.trn"), std::string::npos);
  EXPECT_NE(list[2].find("B.DEM"), std::string::npos);
  EXPECT_NE(list[3].find("x.asc"), std::string::npos);
  EXPECT_EQ(box[2], (std::array<float, 4>{7.0f, 45.0f, 7.5f, 45.5f}));
  EXPECT_EQ(box[3], (std::array<float, 4>{8.0f, 46.0f, 8.5f, 46.5f}));

  float W, H;
  // Sets up the projection of A.trn and returns its width and height, so its box can be checked in
  // metres.
  ASSERT_EQ(utm_init(f / "A.trn", W, H), 1);
  expect_box_on_landscape(box[1], W, H);
  // The inner box of an 11.5 km square at 45 N: about a tenth of a degree each way.
  EXPECT_NEAR(box[1][2] - box[1][0], 0.146f, 0.01f);
  EXPECT_NEAR(box[1][3] - box[1][1], 0.103f, 0.01f);
}

TEST(LandscapeList, EmptyFolderListsNothing) {
  scratch_folder f;
  list_from(f.dir.string());
  EXPECT_EQ(quenth00.nb_trn, 0);
  // Only the unused slot 0 is left.
  EXPECT_EQ(quenthaler_mod::trn_list.size(), 1u);
  EXPECT_EQ(quenthaler_mod::trn_coord.size(), 1u);
}

TEST(LandscapeList, SimulatorLandscapesThroughTheWinePrefix) {
  temp_world world;
  ASSERT_TRUE(world.ok()) << world.error();
  std::string err;
  const auto demo = landscape_dir(world.options(), 3) / "Demo.trn";
  ASSERT_TRUE(write_landscape_trn(demo, landscape_options{}, err)) << err;
  world.use_prefix();
  scratch_folder f;
  const std::string saved = cmndta000.app_path;
  cmndta000.app_path = f.dir.string() + "/";
  // Only the version 3 simulator is enabled. Its landscape is listed under its Windows install
  // path, and the shared settings are restored afterwards.
  inst00.qc2 = false;
  inst00.qc3 = true;
  inst00.instpath3 = "C:\\Condor3";
  get_trn_list();
  cmndta000.app_path = saved;
  inst00.qc3 = false;
  ASSERT_EQ(quenth00.nb_trn, 1);
  EXPECT_EQ(quenthaler_mod::trn_list[1], "C:\\Condor3\\Landscapes\\Demo\\Demo.trn");
  const auto& b = quenthaler_mod::trn_coord[1];
  EXPECT_NEAR(b[0], 7.83f, 0.02f); // the demo landscape: about 7.8..9.0 E, 45.1..45.7 N
  EXPECT_NEAR(b[2], 9.0f, 0.01f);
  EXPECT_NEAR(b[1], 45.15f, 0.02f);
}
