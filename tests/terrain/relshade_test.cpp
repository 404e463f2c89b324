/*
 * Tests relshade, which turns the terrain window in trn001 and altitude::zp into an RGB image,
 * coloured by elevation from AltCol.txt and lit by the light model chosen in quenth00.nrelsha. The
 * helpers build a hand-made window or the fixture landscape's, shade it into a zeroed buffer and
 * read pixels back by image position. The fixture's SetUp resets the shading settings, the thread
 * count, the weather zone count, the dialog record and the colour file before each test, so a test
 * that changes them leaves nothing behind. The tests cover borders, no-data cells and sea level,
 * refused arguments, colour file forms, reports, thread counts and per-zone lighting.
 */
#include "terrain/relshade.h"

#include "settings/settings_records.h"
#include "settings/thread_count.h"
#include "simulator/flight_plan_reader.h"
#include "simulator/flight_plan_records.h"
#include "simulator/weather_zones.h"
#include "support/colours.h"
#include "support/display_hooks.h"
#include "support/program_state.h"
#include "terrain/altitude.h"
#include "terrain/terrain_records.h"
#include "tests/terrain/terrain_test_files.h"
#include "tools/mkworld/flight_plan.h"
#include "tools/mkworld/landscape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <sstream>
#include <vector>

namespace {

using rgb_image = std::vector<unsigned char>;
using pixel = std::array<int, 3>;

// A window of ni x nj cells at the landscape's south-east corner, heights h(i, j).
void set_window(int ni, int nj, const std::function<float(int, int)>& h) {
  // Clearing trn001 first keeps fields set by an earlier test, such as ymin_r, out of this window.
  trn001 = trn001_t{};
  trn001.ni_00 = trn001.ni_scn = ni;
  trn001.nj_00 = trn001.nj_scn = nj;
  trn001.x_scn_mx = trn001.xmax_r = 90.0f * ni;
  trn001.y_scn_mx = trn001.ymax_r = 90.0f * nj;
  altitude::zp.assign(ni, nj);
  for (int i = 1; i <= ni; ++i)
    for (int j = 1; j <= nj; ++j) altitude::zp(i, j) = h(i, j);
}

// The fixture landscape's relief as the window.
void set_landscape_window(const landscape_options& o) {
  const std::vector<std::int16_t> grid = landscape_grid(o);
  set_window(o.columns, o.rows, [&](int i, int j) {
    // The landscape grid runs column by column: with 96 rows, cell (2, 1) is at index 96.
    return static_cast<float>(grid[static_cast<std::size_t>(i - 1) * o.rows + (j - 1)]);
  });
}

void write_colours(const std::string& text) { write_text(cmndta000.app_path + "AltCol.txt", text); }

rgb_image shade(int mode) {
  quenth00.nrelsha = mode;
  // Three bytes per cell, all zero, so relshade must write every byte it is checked on.
  rgb_image rgb(static_cast<std::size_t>(trn001.ni_00) * trn001.nj_00 * 3, 0);
  EXPECT_EQ(relshade(trn001.ni_00, trn001.nj_00, 3, rgb), relshade_status::done);
  return rgb;
}

// Image pixel (ii, j), both from 1.
pixel at(const rgb_image& rgb, int ii, int j) {
  // The image runs row by row: with ni_00 = 8, pixel (3, 2) starts at byte ((2 - 1) * 8 + 2) * 3 =
  // 30.
  const std::size_t k = (static_cast<std::size_t>(j - 1) * trn001.ni_00 + (ii - 1)) * 3;
  return {rgb[k], rgb[k + 1], rgb[k + 2]};
}

// The colour the tests expect on border cells and cells without data.
constexpr pixel white{255, 255, 255};

class relshade_test : public ::testing::Test {
protected:
  void SetUp() override {
    // Default contrast and slope limits, one thread and one weather zone, whatever the previous
    // test set.
    relsh001 = relsh001_t{};
    quenth00.num_threads = 1;
    init_mp(1);
    rd_fpl_wz2.wzcount = 1;
    quendbg00.qdis_wrn = false;
    // An empty script also clears the dialog record, so each test counts its own boxes.
    terrain_program_folder::script({});
    write_colours("[RGB]\n0 10 20 30\n1000 200 100 50\n3000 250 250 250\n");
  }
};

TEST_F(relshade_test, FlatCellsBordersNoDataAndSeaLevel) {
  // Terrain column i shows in image column 9 - i.
  set_window(8, 10, [](int i, int j) {
    if (i == 3 && j == 4) return -1.0f; // no data
    if (i == 6 && j == 7) return 0.3f;  // sea level
    return 500.0f;
  });
  const rgb_image rgb = shade(1);
  // u is about 0.5578; the 500 m cells take the 1000 m line's colour, so the red level is
  // lround(200 * 0.5578) = 112, green 56 and blue 28.
  const float u = 0.4472136f * 0.8f + 0.2f; // contrast 4: 1/5 and 4/5
  EXPECT_EQ(at(rgb, 9 - 6, 3), (pixel{static_cast<int>(std::lround(200 * u)),
                                      static_cast<int>(std::lround(100 * u)),
                                      static_cast<int>(std::lround(50 * u))}));
  // The no-data cell (3, 4) shows white.
  EXPECT_EQ(at(rgb, 9 - 3, 4), white);
  EXPECT_EQ(at(rgb, 9 - 6, 7), (pixel{10, 20, 30})) << "below 0.5 m: the first colour, unshaded";
  // The first and last image rows are border and show white.
  for (int k = 1; k <= 8; ++k) {
    EXPECT_EQ(at(rgb, k, 1), white);
    EXPECT_EQ(at(rgb, k, 10), white);
  }
  // The first and last image columns show white as well.
  for (int j = 1; j <= 10; ++j) {
    EXPECT_EQ(at(rgb, 1, j), white);
    EXPECT_EQ(at(rgb, 8, j), white);
  }

  // Equal slope limits used to divide zero by zero on a flat cell.
  relsh001.relsh_smin = relsh001.relsh_smax = 0.0f;
  // On this flat window, equal slope limits of 0 must give the same image as the defaults.
  EXPECT_EQ(shade(1), rgb);

  // A contrast below 0 from a hand-edited file shades as contrast 0 (-1
  // divided by zero, lower values pushed levels past 255).
  relsh001.relsh_cntr = 0.0f;
  const rgb_image no_contrast = shade(1);
  // NaN is included: it too must shade as contrast 0.
  for (const float contrast : {-1.0f, -7.5f, std::nanf("")}) {
    relsh001.relsh_cntr = contrast;
    EXPECT_EQ(shade(1), no_contrast) << contrast;
  }

  int ni, nj;
  float xo, yo, xd, yd;
  // relshade_param places the window from x_scn_mx and ymin_r: xo = 10000 - 8 * 90, yo = 270, with
  // extents of 8 * 90 = 720 and 10 * 90 = 900.
  trn001.x_scn_mx = 10000.0f;
  trn001.ymin_r = 270.0f;
  relshade_param(ni, nj, xo, yo, xd, yd);
  EXPECT_EQ(ni, 8);
  EXPECT_EQ(nj, 10);
  EXPECT_EQ(xo, 10000.0f - 720.0f);
  EXPECT_EQ(yo, 270.0f);
  EXPECT_EQ(xd, 720.0f);
  EXPECT_EQ(yd, 900.0f);
}

TEST_F(relshade_test, RefusesWhatIsNotTheWindow) {
  set_window(8, 10, [](int, int) { return 100.0f; });
  // The buffer is filled with 7; if every byte is still 7 after the refusals, no refusal wrote
  // anything.
  rgb_image rgb(8 * 10 * 4, 7);
  const struct {
    int ni, nj, nd, mode;
  } cases[] = {{8, 10, 4, 1}, {8, 10, 3, 0}, {8, 10, 3, 4}, {9, 10, 3, 1}, {8, 11, 3, 1}};
  for (const auto& c : cases) {
    quenth00.nrelsha = c.mode;
    EXPECT_EQ(relshade(c.ni, c.nj, c.nd, rgb), relshade_status::bad_arguments) << c.ni << c.nj << c.nd << c.mode;
  }
  EXPECT_TRUE(std::all_of(rgb.begin(), rgb.end(), [](unsigned char b) { return b == 7; }));
  quenth00.nrelsha = 1;
  // A buffer one byte short of 8 * 10 * 3 is refused too.
  EXPECT_EQ(relshade(8, 10, 3, std::span(rgb).first(8 * 10 * 3 - 1)), relshade_status::bad_arguments);
}

TEST_F(relshade_test, ColourTableHeaders) {
  landscape_options o;
  o.columns = 128;
  o.rows = 96;
  set_landscape_window(o);
  // The same colours with no [RGB] header give the reference image.
  write_colours("0 10 20 30\n1000 200 100 50\n3000 250 250 250\n");
  const rgb_image plain = shade(1);
  // The line reading "end" stops the table, so the 4000 m line is never read.
  write_colours("[RGB]\n0 10 20 30\n1000,200,100,50\n3000 250 250 250\nend\n4000 0 0 0\n");
  EXPECT_EQ(shade(1), plain) << "the [RGB] header, commas and a closing line change nothing";

  // [HVC]: each colour fitted and converted; a flat window shows it directly.
  set_window(8, 10, [](int, int) { return 500.0f; });
  write_colours("[HVC] colours\n0 200 50 30\n2000 104 30 63\n");
  const rgb_image hvc = shade(1);
  int h = 104, v = 30, c = 63, r, g, b;
  // The expected colour is made the same way the [HVC] line is: fitted by tsthvc, then converted
  // by hvcrgb; the flat 500 m window takes the 2000 m line.
  tsthvc(h, v, c, true);
  hvcrgb(h, v, c, r, g, b);
  const float u = 0.4472136f * 0.8f + 0.2f;
  EXPECT_EQ(at(hvc, 4, 5), (pixel{static_cast<int>(std::lround(r * u)), static_cast<int>(std::lround(g * u)),
                                  static_cast<int>(std::lround(b * u))}));
}

// The message hook sees the image while the shading reports.
const rgb_image* shading_in_progress = nullptr;
// The buffer starts at zero, so an all-255 image when the hook runs means relshade has whitened it
// and written no row yet.
int reports = 0, reports_before_rows = 0;
void count_report(int, int, const char*, const char*, const char*) {
  ++reports;
  if (std::all_of(shading_in_progress->begin(), shading_in_progress->end(), [](unsigned char b) { return b == 255; }))
    ++reports_before_rows;
}

TEST_F(relshade_test, FirstElevationAboveZeroIsReportedOncePerShadingBeforeAnyRow) {
  set_window(16, 12, [](int i, int j) { return 200.0f + 10.0f * i + 5.0f * j; });
  // The table's first elevation, 100 m, lies above zero, which is the condition reported.
  write_colours("100 10 20 30\n1000 200 100 50\n");
  quendbg00.qdis_wrn = true; // messages go onto the map, through the hook
  set_screen_message_hook(count_report);
  rgb_image rgb(16 * 12 * 3, 0);
  shading_in_progress = &rgb;
  reports = reports_before_rows = 0;
  quenth00.nrelsha = 1;
  // Two shadings, so two reports are expected, each before any row.
  for (int k = 0; k < 2; ++k) ASSERT_EQ(relshade(16, 12, 3, rgb), relshade_status::done);
  set_screen_message_hook(nullptr);
  quendbg00.qdis_wrn = false;
  EXPECT_EQ(reports, 2);
  EXPECT_EQ(reports_before_rows, 2);
  // The report does not stop the shading.
  EXPECT_NE(at(rgb, 5, 5), white) << "the shading goes on with the table as read";
}

TEST_F(relshade_test, MissingTableFallsBackToBuiltInColoursWithOneWarning) {
  set_window(16, 12, [](int i, int j) { return 3.0f * i * j; });
  // Without AltCol.txt the built-in colours are used.
  std::filesystem::remove(cmndta000.app_path + "AltCol.txt");
  const rgb_image first = shade(1);
  const rgb_image second = shade(1);
  EXPECT_EQ(first, second);
  const auto boxes = terrain_program_folder::boxes();
  // Two shadings without a file must give a single warning box.
  ASSERT_EQ(boxes.size(), 1u) << "one warning, not one per shading";
  EXPECT_NE(boxes[0].text.find("built-in colours"), std::string::npos);
  EXPECT_NE(at(first, 8, 6), white);

  // Far above the last elevation: the last colour.
  alt_colour_table t;
  // A two-line table whose last elevation is 10 m.
  write_colours("0 1 2 3\n10 4 5 6\n");
  ASSERT_EQ(read_alt_colours(cmndta000.app_path + "AltCol.txt", t), alt_colour_source::file);
  // At 5000 m the last colour (4, 5, 6) applies, times u: 2, 3 and 3 after rounding.
  set_window(8, 10, [](int, int) { return 5000.0f; });
  const rgb_image high = shade(1);
  const float u = 0.4472136f * 0.8f + 0.2f;
  EXPECT_EQ(at(high, 4, 5), (pixel{static_cast<int>(std::lround(4 * u)), static_cast<int>(std::lround(5 * u)),
                                   static_cast<int>(std::lround(6 * u))}));
}

TEST_F(relshade_test, ByteOrderMarkBeforeTheFirstLineIsSkipped) {
  const struct {
    const char* text;
    int n, first_red; // lines read; red level of the first
  } cases[] = {
      {"\xEF\xBB\xBF[RGB]\n0 10 20 30\n1000 200 100 50\n", 2, 10},
      {"\xEF\xBB\xBF" "0 40 20 30\n1000 200 100 50\n", 2, 40},
  };
  for (const auto& c : cases) {
    write_colours(c.text);
    alt_colour_table t;
    EXPECT_EQ(read_alt_colours(cmndta000.app_path + "AltCol.txt", t), alt_colour_source::file) << c.text;
    EXPECT_EQ(t.n, c.n) << c.text;
    EXPECT_EQ(t.rc[0], c.first_red) << c.text;
  }
}

TEST_F(relshade_test, TableKeepsOneHundredLinesAndLogsTheRestOnce) {
  std::string text;
  // 105 lines at 0, 10, ... 1040 m, each with a blue level of 300.
  for (int k = 0; k < 105; ++k) text += std::to_string(k * 10) + " 1 2 300\n";
  write_colours(text);
  const std::string before = terrain_program_folder::run_log();
  alt_colour_table t;
  ASSERT_EQ(read_alt_colours(cmndta000.app_path + "AltCol.txt", t), alt_colour_source::file);
  // Only the first 100 lines are kept, so the last elevation is 990 m, and the blue 300 is held to
  // 255.
  EXPECT_EQ(t.n, max_alt_colours);
  EXPECT_EQ(t.zc[99], 990.0f);
  EXPECT_EQ(t.bc[0], 255) << "levels are held to 0..255";
  const std::string log = terrain_program_folder::run_log().substr(before.size());
  // The lines past 100 give exactly one log line.
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
  EXPECT_NE(log.find("more than 100 colour lines"), std::string::npos);
}

TEST_F(relshade_test, FourThreadsGiveTheImageOfOne) {
  landscape_options o;
  o.columns = 192;
  o.rows = 128;
  set_landscape_window(o);
  // Modes 1 and 3 with four threads must give the one-thread image byte for byte.
  for (int mode : {1, 3}) {
    init_mp(1);
    const rgb_image one = shade(mode);
    quenth00.num_threads = 4;
    init_mp(4);
    EXPECT_EQ(shade(mode), one) << "mode " << mode;
    quenth00.num_threads = 1;
  }
  // A small window checks thread counts that do not divide the rows evenly.
  set_window(8, 10, [](int i, int j) { return 100.0f * ((i * 7 + j * 3) % 5); }); // 8 rows over 4 threads
  init_mp(1);
  const rgb_image one = shade(1);
  quenth00.num_threads = 4;
  init_mp(4);
  EXPECT_EQ(shade(1), one);
}

// Checks that mode 2 lights each cell with the sun of the weather zone it lies in, by comparing
// against images shaded with one zone's light everywhere.
TEST_F(relshade_test, WindModeLightsEachCellByItsWeatherZone) {
  std::istringstream plan(flight_plan_text(3));
  int lines = 0, status = 0;
  read_fpl(plan, "FlightPlan.fpl", true, false, false, lines, status);
  ASSERT_EQ(rd_fpl_wz2.wzcount, 2);
  prepare_wx_zones();
  landscape_options o; // the plan's zones lie on the full-size landscape
  set_landscape_window(o);
  relsh001.heure = rd_fpl_6.starttime;
  const rgb_image zones = shade(2);

  // The same shading with zone 0's light alone, then with zone 1's.
  const relsha00_t saved = relsha00;
  // With one zone, slot 0's light is used for every cell.
  rd_fpl_wz2.wzcount = 1;
  const rgb_image base = shade(2);
  // Zone 1's sun values copied into slot 0 light the whole window as zone 1.
  relsha00.wxz_sol3[0] = saved.wxz_sol3[1];
  relsha00.wxz_sol2[0] = saved.wxz_sol2[1];
  const rgb_image moved = shade(2);
  relsha00 = saved;
  rd_fpl_wz2.wzcount = 2;

  const int ni = o.columns, nj = o.rows;
  int in_zone1 = 0, wrong = 0;
  for (int j = 2; j < nj; ++j)
    for (int i = 2; i < ni; ++i) {
      // The cell's centre, 45 m in from its edges.
      const float x = 90.0f * i - 45.0f, y = 90.0f * j - 45.0f;
      // get_wx_zone takes the time as heure times 3600.
      const bool z1 = get_wx_zone(relsh001.heure * 3600.0f, x, y) == 1;
      in_zone1 += z1;
      // Terrain column i shows in image column ni + 1 - i.
      wrong += at(zones, ni + 1 - i, j) != at(z1 ? moved : base, ni + 1 - i, j);
    }
  // Each zone must hold more than 1000 of the inner cells, so both are tested.
  EXPECT_GT(in_zone1, 1000);
  EXPECT_LT(in_zone1, (ni - 2) * (nj - 2) - 1000);
  EXPECT_EQ(wrong, 0);
  EXPECT_NE(base, moved);
}

} // namespace
