/*
 * Tests write_deg, which writes a path's points and then its sampled ground heights as
 * semicolon-separated text with comma decimals into a versioned file, and get_gnd_prof, which
 * turns a stored deg record into profile vertices and ground samples. The WriteDeg cases run over
 * a 20 x 20 terrain window whose height is 100 plus the first cell index. The GndProf cases first
 * fix the projection from a small landscape file, because records hold latitude and longitude, and
 * then lay flat 300 m ground with two landing zones.
 */
#include "analysis/path_profiles.h"

#include "settings/settings_records.h"
#include "terrain/landing_zones.h"
#include "terrain/utm.h"
#include "tests/analysis/clearance_terrain.h"
#include "tests/fixtures/message_capture.h"
#include "tools/mkworld/landscape.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

using clearance_test::cx;
using clearance_test::cy;

// Fills points from index 1 upward, with rows 1, 2 and 3 holding x, y and altitude.
path_buffer path(std::initializer_list<std::array<float, 3>> pts) {
  path_buffer b;
  int k = 0;
  for (const auto& p : pts) ++k, b(1, k) = p[0], b(2, k) = p[1], b(3, k) = p[2];
  return b;
}

class WriteDeg : public ::testing::Test {
protected:
  void SetUp() override {
    cmndta001.qfr = false; // the warning's English text
    clearance_test::terrain(20, 20, [](int i, int) { return 100.0f + static_cast<float>(i); });
  }
  // write_deg rewrites the name to the file it actually used (p.csv becomes p_00000.csv), so that
  // name is kept in last_name and the file is read back from it.
  std::string written(int n, const path_buffer& b, std::string name) {
    write_deg(n, b, name);
    last_name = name;
    return testkit::ScratchFolder::read(name);
  }
  message_capture messages;
  std::string last_name;
};

// One row per path point (distance; altitude), then one ground row per 150 m sample with an empty
// altitude column; 1188.75 prints as 1188,8.
TEST_F(WriteDeg, RowsOfATwoPointPath) {
  // 450 m westward along a row of cells, inside the window.
  const std::string text = written(2, path({{cx(2), cy(5), 1200.0f}, {cx(2) + 450.0f, cy(5), 1188.75f}}),
                                   messages.folder().at("p.csv"));
  EXPECT_EQ(last_name, messages.folder().at("p_00000.csv"));
  EXPECT_EQ(text, "dist;alt;ground\n"
                  "     0,0; 1200,0\n"
                  "   450,0; 1188,8\n"
                  "     0,0;;  102,0\n"
                  "   150,0;;  103,7\n"
                  "   300,0;;  105,3\n"
                  "   450,0;;  107,0\n");
}

// A segment of exactly 150 m gives only its two ends, and a single point gives one row of each
// kind.
TEST_F(WriteDeg, ShortSegmentOnePointAndOutsideTheWindow) {
  EXPECT_EQ(written(2, path({{cx(3), cy(3), 900.0f}, {cx(3), cy(3) + 150.0f, 890.0f}}), messages.folder().at("s.csv")),
            "dist;alt;ground\n     0,0;  900,0\n   150,0;  890,0\n     0,0;;  103,0\n   150,0;;  103,0\n");
  EXPECT_EQ(written(1, path({{cx(3), cy(3), 900.0f}}), messages.folder().at("one.csv")),
            "dist;alt;ground\n     0,0;  900,0\n     0,0;;  103,0\n");
  // A point outside the terrain window has no ground: -999.
  EXPECT_EQ(written(1, path({{-5000.0f, cy(3), 900.0f}}), messages.folder().at("out.csv")),
            "dist;alt;ground\n     0,0;  900,0\n     0,0;; -999,0\n");
}

// The second write of the same stem takes version 00001, whether or not the stem holds a non-ASCII
// byte.
TEST_F(WriteDeg, NextRunsTakeTheNextVersionWhateverTheLetters) {
  for (const char* stem : {"Alpha", "Pr\xE9-Haut"}) {
    SCOPED_TRACE(stem);
    const std::string base = messages.folder().at(std::string("Tracks/") + stem);
    std::filesystem::create_directories(messages.folder().at("Tracks"));
    written(1, path({{cx(3), cy(3), 900.0f}}), base + ".csv");
    const std::string first = last_name;
    written(1, path({{cx(3), cy(3), 950.0f}}), base + ".csv");
    EXPECT_EQ(last_name, base + "_00001.csv");
    EXPECT_NE(testkit::ScratchFolder::read(first).find("900,0"), std::string::npos); // not overwritten
  }
  // In a Windows-form name the accented letter is UTF-8 on disk, Windows-1252 in the text.
  const std::string here = std::filesystem::current_path().string();
  // The backslashed name below is relative, so the scratch folder must be the working folder.
  ASSERT_EQ(chdir(messages.folder().path().c_str()), 0);
  std::string name = "Tracks\\Pr\xE9-Bas.csv";
  write_deg(1, path({{cx(3), cy(3), 900.0f}}), name);
  // The first call rewrote name to its _00000 form, so it is set back before the second write.
  name = "Tracks\\Pr\xE9-Bas.csv";
  write_deg(1, path({{cx(3), cy(3), 950.0f}}), name);
  EXPECT_EQ(name, "Tracks\\Pr\xE9-Bas_00001.csv");
  EXPECT_TRUE(std::filesystem::exists("Tracks/Pr\xC3\xA9-Bas_00000.csv"));
  EXPECT_TRUE(std::filesystem::exists("Tracks/Pr\xC3\xA9-Bas_00001.csv"));
  // Puts the working folder back so later tests resolve paths as before.
  ASSERT_EQ(chdir(here.c_str()), 0);
}

// The parent folder does not exist, so exactly one message box is expected.
TEST_F(WriteDeg, FileThatCannotBeCreatedWarnsOnce) {
  std::string name = messages.folder().at("missing/p.csv");
  write_deg(1, path({{cx(3), cy(3), 900.0f}}), name);
  ASSERT_EQ(messages.boxes().size(), 1u);
  EXPECT_NE(messages.boxes()[0].text.find("cannot be created"), std::string::npos);
}

// SetUp writes a 2 x 2 landscape file only so utm_init (1 on success) fixes the projection, then
// lays a flat 64 x 64 window at 300 m and makes zone 2, "Field", a landing zone at cell (40, 10).
class GndProf : public ::testing::Test {
protected:
  void SetUp() override {
    landscape_options o;
    o.columns = o.rows = 2;
    std::string err;
    ASSERT_TRUE(write_trn(folder_.at("p.trn"), o, std::vector<std::int16_t>(4), err)) << err;
    float w = 0, h = 0;
    ASSERT_EQ(utm_init(folder_.at("p.trn"), w, h), 1);
    clearance_test::terrain(64, 64, [](int, int) { return 300.0f; });
    allocate_deg_records(3);
    lz0000.nb_lnd = 2;
    lz0000.apt[1].nam = "Other";
    lz0000.apt[2] = airport{cx(40), cy(10), 300.0f, 0, 0, true, "Field"};
    quenth00.qnav = false;
  }
  // Record n: kind, zone name, points at window cells along a row, the moment at t s.
  void record(int n, int kind, const char* zone, std::initializer_list<float> cells, float alt, int t) {
    using namespace quenthaler_mod;
    deg_typ(n) = kind, deg_nam(n) = zone, deg_len(n) = static_cast<int>(cells.size());
    // The moment is stored as t times 100, and the profile gives back seconds: 360000 is read as
    // 3600.
    deg_prm(n)[2] = t * 100;
    int k = 0;
    for (float c : cells) {
      auto& p = deg_pos(n)[static_cast<std::size_t>(k++)];
      xytolatlon(cx(c), cy(10), p[0], p[1]);
      // k has already been incremented, so with alt 1000 the points sit at 990, 980 and so on.
      p[2] = alt - 10.0f * static_cast<float>(k);
    }
  }
  testkit::ScratchFolder folder_;
  struct arrays {
    profile_vertices v;
    profile_samples s;
  };
  std::unique_ptr<arrays> a = std::make_unique<arrays>();
  profile_vertices* p2deg = &a->v;
  profile_samples* p2gnd = &a->s;
  // na and ty start at 7 and 9 so that the test can see get_gnd_prof overwrite them.
  int na = 7, np = 0, ng = 0, ty = 9;
};

// Cells 10 to 20 span 900 m. The ground kind extends the samples on to Field's cell 40 (2700 m),
// the low kind does not, and an unknown zone gives na -1.
TEST_F(GndProf, KindsZonesAndTheGroundExtension) {
  record(1, deg_kind_low, "Field", {10, 20}, 1000, 3600);
  get_gnd_prof(1, *p2deg, *p2gnd, na, np, ng, ty);
  EXPECT_EQ(na, 1);
  EXPECT_EQ(ty, 2);
  EXPECT_EQ(np, 2);
  EXPECT_NEAR((*p2deg)[1][0], 900.0f, 1.0f);
  EXPECT_EQ((*p2deg)[1][1], 980.0f);
  EXPECT_EQ((*p2deg)[2][0], 3600.0f); // the moment's time
  EXPECT_NEAR((*p2gnd)[ng - 1][0], 900.0f, 1.0f); // no extension
  const int low_samples = ng;

  record(2, deg_kind_ground, "Field", {10, 20}, 1000, 3700);
  get_gnd_prof(2, *p2deg, *p2gnd, na, np, ng, ty);
  EXPECT_EQ(ty, 0);
  EXPECT_GT(ng, low_samples);
  EXPECT_NEAR((*p2gnd)[ng - 1][0], 2700.0f, 1.0f); // on to the zone, 20 cells further

  record(3, 0, "Nowhere", {10, 12}, 1000, 3800);
  get_gnd_prof(3, *p2deg, *p2gnd, na, np, ng, ty);
  EXPECT_EQ(na, -1);
  EXPECT_EQ(ty, 0); // a kind-0 pick leaves the previous kind
  EXPECT_NEAR((*p2gnd)[ng - 1][0], 180.0f, 1.0f); // no zone, no extension
}

} // namespace
