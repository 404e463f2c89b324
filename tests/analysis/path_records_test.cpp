/*
 * Tests how path points are kept and turned into records: path_store keeps each zone's run of
 * points at an offset in one buffer that grows on demand, and the marker builders append marker
 * rows to fix_history tracks or display rows. finish_deg copies a path into a deg record and adds
 * a marker around its last point, and deg_profile_name and make_tracks_folder build a profile
 * file's name and its folder.
 */
#include "analysis/path_markers.h"
#include "analysis/path_profile_name.h"
#include "analysis/path_store.h"

#include "tests/fixtures/scratch_folder.h"
#include "terrain/utm.h"
#include "tools/mkworld/landscape.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Point k lies at (base + k, base) with altitude 100 k, so any copied value shows where it came
// from.
path_buffer points(int n, float base) {
  path_buffer b;
  for (int k = 1; k <= n; ++k) b(1, k) = base + static_cast<float>(k), b(2, k) = base, b(3, k) = 100.0f * static_cast<float>(k);
  return b;
}

// Zones are laid out one after the other, at offsets 0, 3 and 5; storing zone 2 again replaces its
// count, and unload copies only that zone's points.
TEST(PathStore, ZonesInOrderAtTheirOffsets) {
  path_store s;
  s.allocate(3, straight_store_capacity(3));
  ASSERT_TRUE(store_ppp(1, 3, points(3, 10), s));
  ASSERT_TRUE(store_ppp(2, 0, points(0, 0), s));
  ASSERT_TRUE(store_ppp(2, 2, points(2, 20), s));
  ASSERT_TRUE(store_ppp(3, 3, points(3, 30), s));
  EXPECT_EQ(s.noffset, (std::vector<int>{0, 3, 5}));
  path_buffer out = points(5, 99);
  int n = -1;
  unload_ppp(2, n, out, s);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(out(1, 1), 21.0f);
  EXPECT_EQ(out(3, 2), 200.0f);
  EXPECT_EQ(out(1, 3), 102.0f); // beyond the zone's points: as it was
  // Zone 1 with count 0 resets the layout: zone 2 now starts at 0.
  ASSERT_TRUE(store_ppp(1, 0, points(0, 0), s));
  ASSERT_TRUE(store_ppp(2, 1, points(1, 40), s));
  EXPECT_EQ(s.noffset[1], 0);
  // A zone of count 0 gives nndd 0 and leaves the buffer.
  const path_buffer kept = out;
  unload_ppp(1, n, out, s);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(out.v, kept.v);
}

// Zones 1 and 2 together need 115 points, far beyond the 2 allocated, and both zones must read
// back intact after the growth.
TEST(PathStore, GrowsWhenAMomentNeedsMoreRoom) {
  path_store s;
  s.allocate(2, curved_store_capacity(4, 2)); // 2 points
  ASSERT_EQ(s.pppstore.size(), 2u);
  ASSERT_TRUE(store_ppp(1, 40, points(40, 0), s));
  ASSERT_TRUE(store_ppp(2, 75, points(75, 1000), s));
  EXPECT_GE(s.pppstore.size(), 115u);
  path_buffer out;
  int n = 0;
  unload_ppp(2, n, out, s);
  ASSERT_EQ(n, 75);
  EXPECT_EQ(out(1, 75), 1075.0f);
  unload_ppp(1, n, out, s);
  EXPECT_EQ(out(1, 40), 40.0f);
  EXPECT_FALSE(store_ppp(3, 1, out, s)); // no such zone
}

// Fix 2's time (column 0) and column 4 are set so that marker rows can be seen to copy them.
class PathMarkers : public ::testing::Test {
protected:
  void SetUp() override {
    ppsec.allocate(3);
    ppsec(0, 2) = 1234.0f;
    ppsec(4, 2) = -55.0f;
    quenthaler_mod::ppsec_dg.release();
  }
  fix_history ppsec;
};

// Each marker draws around (5000, 6000) with side 2h and ends on the centre; the triangle's apex
// sits c = 1.115 h above it.
TEST_F(PathMarkers, TrackMarkersEndAtTheCentre) {
  const float h = 100.0f, c = 1.115f * h;
  struct {
    const char* name;
    bool (*add)(int&, int, const fix_history&, fix_history&, float, float, float, float);
    std::vector<std::array<float, 2>> offsets;
  } cases[] = {
      {"square", add_sq, {{-h, -h}, {-h, h}, {h, h}, {h, -h}, {-h, -h}, {0, 0}}},
      {"cross", add_x, {{-h, -h}, {h, h}, {0, 0}, {h, -h}, {-h, h}, {0, 0}}},
      {"triangle", add_tr, {{0, c}, {-h, -c / 2}, {h, -c / 2}, {0, c}, {0, 0}}},
  };
  for (const auto& m : cases) {
    fix_history& dg = quenthaler_mod::ppsec_dg;
    dg.release();
    int n_dg = 0;
    // A first row is put in place so that the marker rows start at row 2 and row 1 must survive.
    ASSERT_TRUE(append_dg_row(dg, n_dg, {1, 2, 3, 4, 5}));
    ASSERT_TRUE(m.add(n_dg, 2, ppsec, dg, 5000.0f, 6000.0f, 700.0f, 2.0f * h)) << m.name;
    ASSERT_EQ(n_dg, 1 + static_cast<int>(m.offsets.size())) << m.name;
    EXPECT_EQ(dg(1, 1), 2.0f) << m.name; // the row before stays
    for (std::size_t k = 0; k < m.offsets.size(); ++k) {
      const int row = 2 + static_cast<int>(k);
      EXPECT_FLOAT_EQ(dg(1, row), 5000.0f + m.offsets[k][0]) << m.name << k;
      EXPECT_FLOAT_EQ(dg(2, row), 6000.0f + m.offsets[k][1]) << m.name << k;
      EXPECT_EQ(dg(0, row), 1234.0f);
      EXPECT_EQ(dg(3, row), 700.0f);
      EXPECT_EQ(dg(4, row), -55.0f);
    }
  }
}

// Room for 2 rows must grow to 500, with every earlier row kept.
TEST_F(PathMarkers, TrackGrowsKeepingItsRows) {
  fix_history& dg = quenthaler_mod::ppsec_dg;
  ASSERT_TRUE(dg.allocate(2));
  int n_dg = 0;
  for (int k = 1; k <= 500; ++k) ASSERT_TRUE(append_dg_row(dg, n_dg, {float(k), 0, 0, 0, 0}));
  EXPECT_EQ(n_dg, 500);
  for (int k = 1; k <= 500; ++k) ASSERT_EQ(dg(0, k), float(k));
}

// Starting at n = 1, a separator of -1099 goes into row 1 and five corner rows follow, ending with
// n = 7; each corner row holds the corner x and y (100 - 10 = 90), z twice and 1000 plus the zone
// code, and the fifth row repeats the first to close the square.
TEST(DisplayMarker, SeparatorThenCornersWithTheZoneCode) {
  std::vector<std::array<float, 6>> rows(8);
  int n = 1;
  ASSERT_TRUE(add_sq_c(n, rows, 100.0f, 200.0f, 300.0f, 7, 20.0f));
  EXPECT_EQ(n, 7);
  EXPECT_EQ(rows[1], (std::array<float, 6>{-1099, -1099, -1099, -1099, -1099, -1099}));
  EXPECT_EQ(rows[2], (std::array<float, 6>{0, 90, 190, 300, 300, 1007}));
  EXPECT_EQ(rows[6], (std::array<float, 6>{0, 90, 190, 300, 300, 1007}));
  EXPECT_FALSE(add_sq_c(n, rows, 0, 0, 0, 1, 20.0f)); // six more rows do not fit
  EXPECT_EQ(n, 7);
}

// The projection comes from a 2 x 2 landscape file, so that xy can turn stored latitude and
// longitude back into landscape metres.
class FinishDeg : public ::testing::Test {
protected:
  void SetUp() override {
    landscape_options o; // the fixture projection on a 2 x 2 grid
    o.columns = o.rows = 2;
    std::string err;
    ASSERT_TRUE(write_trn(folder_.at("finish.trn"), o, std::vector<std::int16_t>(4), err)) << err;
    float w = 0, h = 0;
    ASSERT_EQ(utm_init(folder_.at("finish.trn"), w, h), 1);
    allocate_deg_records(3);
  }
  // Landscape x, y of point f of record n, back from its latitude and longitude.
  std::array<float, 2> xy(int n, int f) {
    const auto& p = quenthaler_mod::deg_pos(n)[static_cast<std::size_t>(f - 1)];
    float x = 0, y = 0;
    latlontoxy(p[0], p[1], x, y);
    return {x, y};
  }
  testkit::ScratchFolder folder_;
};

// Positive nb_rch gives the ok kind, 0 the ground kind and -1 the low kind with a triangle, while
// the landing-zone class gives a 500 m square after a single point. The triangle has three
// corners, so its fourth slot takes the buffer's point at nndd + 4.
TEST_F(FinishDeg, MarkerAndKindByClass) {
  using namespace quenthaler_mod;
  struct {
    int nb_rch, kind;
    float side;
    bool triangle;
  } cases[] = {{5, deg_kind_ok, 200, false},
               {0, deg_kind_ground, 200, false},
               {-1, deg_kind_low, 200, true},
               {path_class_landing_zone, deg_kind_landing_zone, 500, false}};
  for (const auto& c : cases) {
    const int nndd = c.nb_rch == path_class_landing_zone ? 1 : 3;
    path_buffer b;
    for (int k = 1; k <= nndd; ++k) b(1, k) = 20000.0f + 1000.0f * float(k), b(2, k) = 30000.0f, b(3, k) = 900.0f;
    b(1, nndd + 4) = 25000.0f, b(2, nndd + 4) = 31000.0f; // the fourth slot before the marker
    finish_deg(1, nndd, c.nb_rch, b, deg_pos, deg_typ, deg_len);
    EXPECT_EQ(deg_typ(1), c.kind) << c.nb_rch;
    EXPECT_EQ(deg_len(1), nndd) << c.nb_rch;
    const float x = b(1, nndd), y = b(2, nndd), h = c.side / 2;
    const std::array<float, 2> square[4] = {{x - h, y - h}, {x + h, y - h}, {x + h, y + h}, {x - h, y + h}};
    const float tc = 1.115f * h;
    const std::array<float, 2> triangle[4] = {{x - h, y - tc / 2}, {x + h, y - tc / 2}, {x, y + tc}, {25000, 31000}};
    for (int k = 0; k < 4; ++k) {
      const auto want = c.triangle ? triangle[k] : square[k];
      const auto got = xy(1, nndd + 1 + k);
      EXPECT_NEAR(got[0], want[0], 0.5f) << c.nb_rch << " corner " << k;
      EXPECT_NEAR(got[1], want[1], 0.5f) << c.nb_rch << " corner " << k;
    }
    // The first marker point carries the last path point's altitude, 900.
    EXPECT_EQ(deg_pos(1)[static_cast<std::size_t>(nndd)][2], 900.0f);
  }
}

// 72 points keep the first 70 plus the last (length 71), and the square of side 200 is centred on
// point 72 at x 27200.
TEST_F(FinishDeg, ALongPathKeepsItsFirst70AndItsEnd) {
  using namespace quenthaler_mod;
  path_buffer b;
  for (int k = 1; k <= 72; ++k) b(1, k) = 20000.0f + 100.0f * float(k), b(2, k) = 30000.0f, b(3, k) = float(k);
  finish_deg(2, 72, 1, b, deg_pos, deg_typ, deg_len);
  EXPECT_EQ(deg_len(2), 71);
  EXPECT_EQ(deg_pos(2)[69][2], 70.0f);
  EXPECT_EQ(deg_pos(2)[70][2], 72.0f);
  EXPECT_NEAR(xy(2, 71)[0], 27200.0f, 0.5f);
  EXPECT_NEAR(xy(2, 75)[0], 27200.0f - 100.0f, 0.5f); // the square's last corner
  EXPECT_EQ(b(3, 71), 71.0f); // the caller's buffer is left alone
}

// Names take the form Tracks/flight-hhmmss-zone.csv (3723 s gives 010203), with trailing spaces
// cut and path separators, dots and control characters replaced by underscores, so that no name
// leaves Tracks.
TEST(ProfileName, StaysInTracks) {
  struct {
    const char* flight;
    const char* zone;
    float t;
    std::string want;
  } cases[] = {
      {"Flight1", "Col du Sud  ", 3723.0f, "Tracks/Flight1-010203-Col du Sud.csv"},
      {"a/../b", "Col/..\\x", 45296.0f, "Tracks/a___b-123456-Col___x.csv"},
      {"c:\x01|d", "z", 0.0f, "Tracks/c___d-000000-z.csv"},
  };
  for (const auto& c : cases) EXPECT_EQ(deg_profile_name(c.flight, c.t, c.zone), c.want) << c.flight;
  // A 300-character flight name is cut to 260 characters in all, keeping .csv and the single slash
  // after Tracks.
  const std::string longest = deg_profile_name(std::string(300, 'f'), 0.0f, "z");
  EXPECT_EQ(longest.size(), 260u);
  EXPECT_TRUE(longest.ends_with(".csv"));
  EXPECT_EQ(longest.find('/'), 6u);
  EXPECT_EQ(longest.rfind('/'), 6u);
}

TEST(ProfileName, TracksFolderIsMadeWhenMissing) {
  testkit::ScratchFolder f;
  std::string err;
  ASSERT_TRUE(make_tracks_folder(std::filesystem::path(f.path()), err)) << err;
  EXPECT_TRUE(std::filesystem::is_directory(f.at("Tracks")));
  // A second call on a folder that already exists succeeds as well.
  EXPECT_TRUE(make_tracks_folder(std::filesystem::path(f.path()), err)) << err;
}

} // namespace
