// The shaded image, bit for bit: checksums of the images the three light
// models give on the fixture relief, taken once from the plain row-by-row
// shading and kept here. A faster shading must give the same bytes, with one
// thread or several.

#include "terrain/relshade.h"

#include "settings/settings_records.h"
#include "settings/thread_count.h"
#include "simulator/flight_plan_reader.h"
#include "simulator/flight_plan_records.h"
#include "simulator/weather_zones.h"
#include "support/program_state.h"
#include "terrain/altitude.h"
#include "terrain/terrain_records.h"
#include "tests/terrain/terrain_test_files.h"
#include "tools/mkworld/flight_plan.h"
#include "tools/mkworld/landscape.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <vector>

namespace {

std::uint64_t fnv1a(const std::vector<unsigned char>& bytes) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
  return h;
}

// The fixture landscape (1024 x 768, where the plan's weather zones lie) with
// quarter metres added, so that heights fall between whole metres and on
// colour elevations, and a scatter of cells without data.
void set_relief_window() {
  const landscape_options o;
  const std::vector<std::int16_t> grid = landscape_grid(o);
  trn001 = trn001_t{};
  trn001.ni_00 = trn001.ni_scn = o.columns;
  trn001.nj_00 = trn001.nj_scn = o.rows;
  trn001.x_scn_mx = trn001.xmax_r = 90.0f * o.columns;
  trn001.y_scn_mx = trn001.ymax_r = 90.0f * o.rows;
  altitude::zp.assign(o.columns, o.rows);
  for (int i = 1; i <= o.columns; ++i)
    for (int j = 1; j <= o.rows; ++j) {
      float z = grid[static_cast<std::size_t>(i - 1) * o.rows + (j - 1)];
      z += 0.25f * static_cast<float>((i * 3 + j) % 4);
      if ((i * 31 + j * 17) % 997 == 0) z = -1.0f;
      altitude::zp(i, j) = z;
    }
}

std::uint64_t shade_checksum(int mode, int threads) {
  quenth00.nrelsha = mode;
  quenth00.num_threads = threads;
  init_mp(threads);
  std::vector<unsigned char> rgb(static_cast<std::size_t>(trn001.ni_00) * trn001.nj_00 * 3, 0);
  EXPECT_EQ(relshade(trn001.ni_00, trn001.nj_00, 3, rgb), relshade_status::done);
  return fnv1a(rgb);
}

} // namespace

TEST(RelshadeBits, ImagesOfThePlainShading) {
  std::istringstream plan(flight_plan_text(3));
  int lines = 0, status = 0;
  read_fpl(plan, "FlightPlan.fpl", true, false, false, lines, status);
  ASSERT_EQ(rd_fpl_wz2.wzcount, 2);
  prepare_wx_zones();
  quendbg00.qdis_wrn = false;
  set_relief_window();

  const std::string project_colours =
      "[RGB]\n0 110 160 215\n50 120 175 95\n200 150 195 105\n400 185 210 120\n600 215 220 135\n"
      "800 230 210 140\n1000 225 190 125\n1300 205 170 115\n1600 185 150 105\n1900 165 140 110\n"
      "2200 160 150 140\n2600 180 175 170\n3000 205 205 205\n3500 230 230 235\n9000 250 250 255\n";
  const struct {
    const char* colours; // nullptr: no file, the built-in table
    int mode;
    float contrast, smin, smax;
    std::uint64_t sum;
  } cases[] = {
      {project_colours.c_str(), 1, 4.0f, 10.0f, 60.0f, 0x7d18993dcf54a03full},
      {project_colours.c_str(), 2, 4.0f, 10.0f, 60.0f, 0x21175970471c7c06ull},
      {project_colours.c_str(), 3, 4.0f, 10.0f, 60.0f, 0x87fa7cabb5009a2aull},
      {project_colours.c_str(), 1, 0.5f, 2.0f, 20.0f, 0xecd0a51d9ea9ec67ull},
      {project_colours.c_str(), 2, 9.0f, 25.0f, 25.0f, 0xa8078959c8af698aull},
      {project_colours.c_str(), 1, 4.0f, 0.5f, 89.5f, 0x14edbc6d0a6f4c09ull},
      {project_colours.c_str(), 3, 1.0f, 30.0f, 5.0f, 0x243ff81a113f7737ull},
      {project_colours.c_str(), 2, 4.0f, 12.0f, 35.0f, 0xfe6c442a52b2bae0ull},
      {nullptr, 1, 4.0f, 10.0f, 60.0f, 0x9bd9440cdf9df4a3ull},
      {nullptr, 2, 2.0f, 5.0f, 40.0f, 0x7f27713da528e372ull},
      {"300 10 20 30\n800.25 200 100 50\n800.5 1 2 3\n2000 250 250 250\n", 1, 4.0f, 10.0f, 60.0f, 0x929c090cf777e61full},
      {"0 90 80 70\n", 3, 4.0f, 10.0f, 60.0f, 0xc4ed0b5fc30a5ea0ull},
  };
  for (const auto& c : cases) {
    if (c.colours)
      write_text(cmndta000.app_path + "AltCol.txt", c.colours);
    else
      std::filesystem::remove(cmndta000.app_path + "AltCol.txt");
    relsh001.relsh_cntr = c.contrast;
    relsh001.relsh_smin = c.smin;
    relsh001.relsh_smax = c.smax;
    const std::uint64_t one = shade_checksum(c.mode, 1);
    EXPECT_EQ(one, c.sum) << "mode " << c.mode << " contrast " << c.contrast;
    EXPECT_EQ(shade_checksum(c.mode, 3), one) << "three threads, mode " << c.mode;
  }
  relsh001 = relsh001_t{};
  quenth00.num_threads = 1;
  init_mp(1);
}
