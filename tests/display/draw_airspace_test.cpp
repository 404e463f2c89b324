/*
 * Tests the stroke plan behind the airspace drawer without a GL context. Each test fills the
 * airspace store globals with zones, calls plan_airspace_strokes for a given second and compares
 * the strokes, turned into drawn records, with the expected zone, width, colour and dash. SetUp
 * gives zone k the points 10 k to 10 k + 4, so strokes_at can get a stroke's zone back by dividing
 * its first point by ten. Class selection, the active-only flag and the cursor list CZ with its
 * count cur_zon are set per test, and TearDown empties the store again.
 */
#include "display/draw_airspace.h"

#include "state/airspace_store.h"
#include "state/shared_mod.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// Class indices into AS_Sel and AS_Col; SetUp deselects class_e so its zones must never appear.
constexpr int class_d = 3, class_e = 4, class_gp = 11;

// What a stroke draws, in a form gtest prints.
struct drawn {
  int zone;
  float width;
  std::array<float, 4> rgba;
  bool dashed;
  // The defaulted comparison lets EXPECT_EQ compare whole vectors; floats compare exactly, so
  // expected widths and colours must match bit for bit.
  bool operator==(const drawn&) const = default;
};
// Found through argument-dependent lookup, so gtest prints a mismatched stroke in this form
// instead of as raw bytes.
void PrintTo(const drawn& d, std::ostream* os) {
  *os << "{zone " << d.zone << ", w " << d.width << ", (" << d.rgba[0] << " " << d.rgba[1] << " " << d.rgba[2] << " "
      << d.rgba[3] << ")" << (d.dashed ? " dashed}" : "}");
}

// Zone k holds points 10 k .. 10 k + 4.
std::vector<drawn> strokes_at(long long second) {
  std::vector<airspace_stroke> strokes;
  plan_airspace_strokes(second, strokes);
  std::vector<drawn> out;
  for (const auto& s : strokes) {
    // Both checks rely on SetUp's layout of five points per zone at multiples of ten; they fail if
    // a stroke covers anything other than one whole zone's range.
    EXPECT_EQ(s.first % 10, 0);
    EXPECT_EQ(s.count, 5);
    // The zone index comes back by integer division, e.g. first point 30 gives zone 3.
    out.push_back({s.first / 10, s.width, {s.rgba[0], s.rgba[1], s.rgba[2], s.rgba[3]}, s.dashed});
  }
  return out;
}

struct zone_setup {
  // state is written to AS_Trig and active to AS_Act.
  int cls, state, active;
};

class draw_airspace_test : public ::testing::Test {
protected:
  void SetUp() override {
    init_airspace();
    for (int c = 0; c < as_store_classes; ++c) AS_Sel[c] = 1;
    AS_Sel[class_e] = 0;
    AS_ShoAct = 0;
    cur_zon = 0;
    const zone_setup zones[] = {
        {class_d, 0, 1},   // 0 plain
        {class_d, 1, 1},   // 1 inside
        {class_d, 1, 0},   // 2 inside but inactive
        {class_d, -1, 1},  // 3 near
        {class_e, 1, 1},   // 4 class not shown
        {class_gp, 0, 1},  // 5 dashed class
        {class_d, -2, 1},  // 6 the further state
        {class_d, 99, 1},  // 7 near and under the cursor
    };
    // The count restarts at 0 and grows by one per entry, so zone k gets table row k and points
    // from 10 k.
    AS_Nbzon = 0;
    for (const zone_setup& z : zones) {
      const int k = AS_Nbzon++;
      AS_Zon[k][0] = z.cls, AS_Zon[k][1] = 10 * k, AS_Zon[k][2] = 10 * k + 4;
      AS_Trig[k] = z.state;
      AS_Act[k] = z.active;
    }
  }
  void TearDown() override {
    // Both counts are cleared so later tests start from an empty store and no cursor zones.
    init_airspace();
    AS_Nbzon = cur_zon = 0;
  }
};

constexpr std::array<float, 4> red{1.0f, 0.1f, 0.1f, 1.0f};
// The 0.666 alpha is what the inactive zone's stroke must carry.
constexpr std::array<float, 4> grey{0.4f, 0.4f, 0.4f, 0.666f};
constexpr std::array<float, 4> yellow{1.0f, 1.0f, 0.0f, 1.0f};
// Read from AS_Col at run time, so the expectation follows whatever init_airspace loaded; alpha is
// fixed at 1.
std::array<float, 4> class_colour(int c) { return {AS_Col[c][0], AS_Col[c][1], AS_Col[c][2], 1.0f}; }
std::array<float, 4> orange() { return {OrangeCol[0], OrangeCol[1], OrangeCol[2], 1.0f}; }

TEST_F(draw_airspace_test, ColoursWidthsAndTheBlink) {
  // One odd and one even second: near zones 3 and 7 must be orange on the odd one and yellow on
  // the even one.
  for (long long second : {1000001LL, 1000002LL}) {
    const auto blink = second % 2 != 0 ? orange() : yellow;
    // Zone 4 is missing because class E is deselected; plain zone 0 keeps 2 px, every zone with a
    // state 4.5 px, and the class_gp zone 1 px dashed.
    const std::vector<drawn> want = {
        {0, 2.0f, class_colour(class_d), false},
        {1, 4.5f, red, false},
        {2, 4.5f, grey, false},
        {3, 4.5f, blink, false},
        {5, 1.0f, class_colour(class_gp), true},
        {6, 4.5f, class_colour(class_d), false},
        {7, 4.5f, blink, false},
    };
    EXPECT_EQ(strokes_at(second), want) << "second " << second;
  }
}

TEST_F(draw_airspace_test, CursorPassAndShowingOnlyZonesWithAState) {
  // Four cursor entries, counted by cur_zon, including zone 4 whose class is hidden.
  CZ[0] = 5, CZ[1] = 4, CZ[2] = 2, CZ[3] = 7;
  cur_zon = 4;
  // With AS_ShoAct set, zones 0 and 5, whose state is 0, leave the first pass, yet zone 5 still
  // gets its cursor stroke.
  AS_ShoAct = 1;
  const std::vector<drawn> want = {
      {1, 4.5f, red, false},
      {2, 4.5f, grey, false},
      {3, 4.5f, yellow, false},
      {6, 4.5f, class_colour(class_d), false},
      {7, 4.5f, yellow, false},
      // On top, solid and 4 px: the class colour, grey for the inactive zone;
      // the unshown class is left out here too.
      {5, 4.0f, class_colour(class_gp), false},
      {2, 4.0f, {0.4f, 0.4f, 0.4f, 0.8f}, false},
      {7, 4.0f, class_colour(class_d), false},
  };
  EXPECT_EQ(strokes_at(2), want);
}

TEST_F(draw_airspace_test, ZonesOutsideTheTablesAreSkipped) {
  // Each line breaks one zone in a different way: a class equal to the class count, a last point
  // equal to the point count, and first after last.
  AS_Zon[0][0] = as_store_classes;         // no such class
  AS_Zon[1][2] = as_store_points;          // beyond the points
  AS_Zon[2][1] = 12, AS_Zon[2][2] = 11;    // empty range
  // One past the last zone held, so the cursor pass has nothing to add.
  CZ[0] = AS_Nbzon;                        // a zone the store does not hold
  cur_zon = 1;
  std::vector<int> zones;
  for (const drawn& d : strokes_at(2)) zones.push_back(d.zone);
  // Zones 0 to 2 are dropped as broken and zone 4 as an unshown class.
  EXPECT_EQ(zones, (std::vector<int>{3, 5, 6, 7}));
}

} // namespace
