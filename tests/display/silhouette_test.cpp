/*
 * Checks the reader of the silhouette text file, a scale line followed by [fuselage], [wing] and
 * [tailplane] sections of points, and the planner that turns the loaded outline into map shapes.
 * Each read fills the buffers of an outlines value, and messages_ supplies the scratch folder and
 * counts logged lines. The planner reads the outline from the globals XFU, NFU, NJO and the rest
 * rather than from outlines, so the drawing test copies the parsed arrays there first.
 */
#include "display/draw_sil.h"

#include "tests/fixtures/message_capture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Counts and joints start at -1, so a test can tell whether read_sil_file overwrote them: the
// failure cases expect all three counts at 0, where untouched values would sum to -3.
struct outlines {
  float xfu[sil_capacity]{}, yfu[sil_capacity]{}, xwi[sil_capacity]{}, ywi[sil_capacity]{};
  float xta[sil_capacity]{}, yta[sil_capacity]{};
  int nfu = -1, nwi = -1, nta = -1;
  int njo[4] = {-1, -1, -1, -1};

  // Tests treat a return of 1 as a drawable symbol and 0 as none.
  int read(const std::string& path) {
    return read_sil_file(path, xfu, yfu, xwi, ywi, xta, yta, nfu, nwi, nta, njo);
  }
};

// Half a glider of 10 units, wing joined at fuselage points 1 and 2, the
// tailplane at 3 and 4.
constexpr const char* fuselage = "[fuselage]\n0 5\n0.5 3\n0.5 1\n0.2 -4\n0.1 -5\n";
// The wing's first and last points equal fuselage points 1 and 2, and the tailplane's equal points
// 3 and 4; ScaleAppliesAndJointsAreFound expects exactly those joint indices to be found from
// these coordinates.
constexpr const char* wing = "[wing]\n0.5 3\n8 2.5\n0.5 1\n";
constexpr const char* tailplane = "[tailplane]\n0.2 -4\n2 -4.5\n0.1 -5\n";

class silhouette_test : public ::testing::Test {
protected:
  std::string write(const std::string& text) { return messages_.folder().write("silhouette.txt", text); }
  message_capture messages_;
  outlines o_;
};

// Reads the data file from the source tree, so a change to that file that breaks the joint order
// or moves a joint off the fuselage fails here.
TEST_F(silhouette_test, ShippedFileParsesWithItsScaleAndJointsInOrder) {
  const auto shipped = std::filesystem::path(BRELVIN_SOURCE_DIR) / "data" / "silhouette.txt";
  ASSERT_EQ(o_.read(shipped.string()), 1);
  EXPECT_GT(o_.nfu, 2);
  EXPECT_GT(o_.nwi, 2);
  EXPECT_GT(o_.nta, 2);
  EXPECT_NE(o_.yfu[0], o_.yfu[o_.nfu - 1]) << "the fuselage runs nose to tail, so its tolerance is not 0";
  EXPECT_GT(o_.yfu[0], o_.yfu[o_.nfu - 1]) << "nose towards +y";
  EXPECT_LE(o_.njo[0], o_.njo[1]);
  EXPECT_LE(o_.njo[1], o_.njo[2]);
  EXPECT_LE(o_.njo[2], o_.njo[3]);
  // Every joint really lies on its fuselage point (after the scale).
  EXPECT_FLOAT_EQ(o_.xwi[0], o_.xfu[o_.njo[0]]);
  EXPECT_FLOAT_EQ(o_.ywi[o_.nwi - 1], o_.yfu[o_.njo[1]]);
  EXPECT_FLOAT_EQ(o_.xta[0], o_.xfu[o_.njo[2]]);
  EXPECT_FLOAT_EQ(o_.yta[o_.nta - 1], o_.yfu[o_.njo[3]]);
  // A clean read logs nothing that mentions the file.
  EXPECT_EQ(messages_.logged("silhouette.txt"), 0);
}

TEST_F(silhouette_test, ScaleAppliesAndJointsAreFound) {
  // The scale multiplies every coordinate: fuselage point 0 has y 5 and becomes 10, and wing point
  // 1 has x 8 and becomes 16.
  ASSERT_EQ(o_.read(write(std::string("2.0\n") + fuselage + wing + tailplane)), 1);
  EXPECT_EQ(o_.nfu, 5);
  EXPECT_FLOAT_EQ(o_.yfu[0], 10.0f);
  EXPECT_FLOAT_EQ(o_.xwi[1], 16.0f);
  EXPECT_EQ(o_.njo[0], 1);
  EXPECT_EQ(o_.njo[1], 2);
  EXPECT_EQ(o_.njo[2], 3);
  EXPECT_EQ(o_.njo[3], 4);
}

TEST_F(silhouette_test, ElevenPointsKeepTheFirstTenWithOneLogLine) {
  std::string wide = "1\n[fuselage]\n";
  // Point i is (0.1 i, 5 - i), so the tenth kept point has y 5 - 9 = -4 and the eleventh, at -5,
  // is dropped.
  for (int i = 0; i < 11; ++i) wide += std::to_string(i * 0.1) + " " + std::to_string(5 - i) + "\n";
  ASSERT_EQ(o_.read(write(wide + wing + tailplane)), 1);
  EXPECT_EQ(o_.nfu, 10);
  EXPECT_FLOAT_EQ(o_.yfu[9], -4.0f);
  EXPECT_EQ(messages_.logged("more than 10 points"), 1);
}

// A missing file still resets nfu from -1 to 0 and is reported once.
TEST_F(silhouette_test, FilesThatGiveNoSymbolSayWhyOnce) {
  EXPECT_EQ(o_.read(messages_.folder().at("absent.txt")), 0);
  EXPECT_EQ(o_.nfu, 0);
  EXPECT_EQ(messages_.logged("not found"), 1);
  struct {
    const char* name;
    std::string text;
    const char* logged;
  } cases[] = {
      {"empty wing", std::string("1\n") + fuselage + "[wing]\n" + tailplane, "[wing] is missing or empty"},
      {"no tailplane", std::string("1\n") + fuselage + wing, "[tailplane] is missing or empty"},
      {"no scale line", std::string(fuselage) + wing + tailplane, "no scale"},
      {"empty file", "", "no scale"},
  };
  // Each case gets its own capture and outlines, so log counts and the -1 start values do not
  // carry over between cases.
  for (const auto& c : cases) {
    message_capture messages;
    outlines o;
    EXPECT_EQ(o.read(messages.folder().write("silhouette.txt", c.text)), 0) << c.name;
    EXPECT_EQ(o.nfu + o.nwi + o.nta, 0) << c.name;
    EXPECT_EQ(messages.logged(c.logged), 1) << c.name;
  }
}

// The header indented by a space does not switch sections and is logged as a bad point of the
// wing; the repeated [fuselage] adds 0 -5.5 as a sixth point, the two [tailplane] blocks together
// give 3 points, and the trailing text is the second bad point.
TEST_F(silhouette_test, IndentedHeaderIsAPointLineAndARepeatedHeaderAppends) {
  const std::string text = std::string("1\n") + fuselage + wing + " [tailplane]\n" + "[tailplane]\n0.2 -4\n" +
                           "[fuselage]\n0 -5.5\n" + "[tailplane]\n2 -4.5\n0.1 -5\nnot a point\n";
  ASSERT_EQ(o_.read(write(text)), 1);
  EXPECT_EQ(o_.nwi, 3) << "the indented header was no header and no point";
  EXPECT_EQ(o_.nta, 3);
  EXPECT_EQ(o_.nfu, 6);
  EXPECT_FLOAT_EQ(o_.yfu[5], -5.5f);
  EXPECT_EQ(messages_.logged("is not a point"), 2);
}

// Only the first ten entries are copied, the size of the global arrays used here.
TEST_F(silhouette_test, SymbolIsMirroredFirstAndOutlinedAlongTheJoints) {
  ASSERT_EQ(o_.read(write(std::string("1\n") + fuselage + wing + tailplane)), 1);
  std::copy(o_.xfu, o_.xfu + 10, XFU), std::copy(o_.yfu, o_.yfu + 10, YFU);
  std::copy(o_.xwi, o_.xwi + 10, XWI), std::copy(o_.ywi, o_.ywi + 10, YWI);
  std::copy(o_.xta, o_.xta + 10, XTA), std::copy(o_.yta, o_.yta + 10, YTA);
  NFU = o_.nfu, NWI = o_.nwi, NTA = o_.nta;
  std::copy(o_.njo, o_.njo + 4, NJO);
  // The argument appears as the width of the outline edge, shape 7.
  const map_shapes s = plan_sil(2.0f);
  ASSERT_EQ(s.size(), 8u);
  EXPECT_FLOAT_EQ(s[1].points[1].x, -8.0f) << "the mirrored half comes first";
  EXPECT_FLOAT_EQ(s[5].points[1].x, 8.0f);
  EXPECT_EQ(s[0].kind, shape_kind::polygon);
  EXPECT_FLOAT_EQ(s[0].points[0].colour.a, 0.75f);
  const map_shape& edge = s[7];
  EXPECT_FLOAT_EQ(edge.width, 2.0f);
  // Fuselage 0..1, the 3 wing points, fuselage 2..3, the 3 tailplane points, fuselage 4.
  ASSERT_EQ(edge.points.size(), 2u + 3u + 2u + 3u + 1u);
  EXPECT_FLOAT_EQ(edge.points[4].y, 1.0f);  // the wing's last point
  EXPECT_FLOAT_EQ(edge.points[6].y, -4.0f); // fuselage point 3

  // With no fuselage points the planner returns no shapes at all.
  NFU = 0;
  EXPECT_TRUE(plan_sil(1.0f).empty());
}

} // namespace
