/*
 * Drives write_geojson with per-fix positions, a status column and a set of path records, then
 * parses the written text as JSON. The tests check that the output has the RFC 7946 shape, how the
 * track splits when the status changes, that unconverted fixes are left out, and the status text
 * each path kind gets. The records struct fills the one-based arrays that write_geojson takes for
 * paths. The GeoJson fixture sends every write to one file in the capture's folder and keeps the
 * raw text for checks on the text itself. Separate tests cover the point and string formatting
 * helpers.
 */
#include "analysis/geojson_report.h"

#include "platform/fs/cp1252.h"
#include "tests/fixtures/message_capture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <vector>

namespace {

using json = nlohmann::json;

// Path records built one by one: kind, name, points (lat, lon, alt), and the
// marker corners after them.
struct records {
  // len counts only the path points of a record, not the marker corners after them.
  one_based<int> len, typ;
  one_based<deg_points> pos;
  one_based<std::string> nam;
  // The number of records added so far. It is also the count write_geojson is given.
  int n = 0;

  explicit records(int capacity) {
    // Names start as deg_name_length blanks, like unused slots.
    len.assign(capacity, 0), typ.assign(capacity, 0), pos.assign(capacity, deg_points{}),
        nam.assign(capacity, std::string(deg_name_length, ' '));
  }
  // The markers are the last points given. For example, 5 points with 4 markers give a path of
  // length 1 followed by a square's corners.
  void add(int kind, std::string name, std::vector<std::array<float, 3>> pts, int markers) {
    ++n;
    typ(n) = kind, nam(n) = name, len(n) = static_cast<int>(pts.size()) - markers;
    for (std::size_t k = 0; k < pts.size(); ++k) pos(n)[k] = pts[k];
  }
};

// Every feature has the fields and coordinate forms of RFC 7946.
void expect_structure(const json& doc) {
  ASSERT_EQ(doc.at("type"), "FeatureCollection");
  for (const json& f : doc.at("features")) {
    ASSERT_EQ(f.at("type"), "Feature");
    ASSERT_TRUE(f.at("properties").at("name").is_string());
    ASSERT_TRUE(f.at("properties").at("status").is_string());
    const json& g = f.at("geometry");
    // A position must be exactly three numbers: longitude, latitude and altitude.
    auto position = [](const json& p) {
      ASSERT_TRUE(p.is_array());
      ASSERT_EQ(p.size(), 3u);
      for (const json& v : p) ASSERT_TRUE(v.is_number());
    };
    auto line = [&](const json& l) {
      ASSERT_TRUE(l.is_array());
      // A line string needs at least two positions, so a one-point path must never appear as one.
      ASSERT_GE(l.size(), 2u);
      for (const json& p : l) position(p);
    };
    // Only these two geometry kinds are accepted, and anything else fails the test.
    if (g.at("type") == "LineString") {
      line(g.at("coordinates"));
    } else {
      ASSERT_EQ(g.at("type"), "MultiLineString");
      for (const json& l : g.at("coordinates")) line(l);
    }
  }
}

class GeoJson : public ::testing::Test {
protected:
  // Writes the file, keeps its text, checks that the text is valid UTF-8, and parses it without
  // exceptions. A parse error then shows as a discarded value instead of a throw.
  json written(const std::vector<std::array<float, 3>>& pos, const std::vector<int>& col, const records& r) {
    write_geojson(file, "race.igc", pos, col, r.n, r.len, r.typ, r.pos, r.nam);
    text = testkit::ScratchFolder::read(file);
    EXPECT_TRUE(platform::is_valid_utf8(text));
    json doc = json::parse(text, nullptr, false);
    EXPECT_FALSE(doc.is_discarded()) << text;
    // The structure is checked only when parsing succeeded, because a discarded value has no
    // fields to look at.
    if (!doc.is_discarded()) expect_structure(doc);
    return doc;
  }
  message_capture messages;
  // Declared after messages, which must exist first: members are initialised in declaration order.
  std::string file = messages.folder().at("race.geojson");
  std::string text;
};

// Altitude 1000 + k identifies fix k in the output.
std::vector<std::array<float, 3>> fixes(int n) {
  std::vector<std::array<float, 3>> p;
  for (int k = 0; k < n; ++k) p.push_back({45.0f + 0.01f * static_cast<float>(k), 6.0f, 1000.0f + static_cast<float>(k)});
  return p;
}

// With statuses {1, 1, 2, 2, 1}, the segments are fixes 0-1, 1-3 and 3-4, giving 2, 3 and 2
// positions. Each change starts a new segment that shares the fix before it, and the segment takes
// the status of the fixes after the change.
TEST_F(GeoJson, TrackSplitsAtEachStatusChangeSharingTheFix) {
  records none(1);
  const json doc = written(fixes(5), {1, 1, 2, 2, 1}, none);
  const json& f = doc.at("features");
  ASSERT_EQ(f.size(), 3u);
  const std::vector<std::pair<std::size_t, std::string>> expected = {{2, "OK"}, {3, "NOT OK"}, {2, "OK"}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(f[i]["geometry"]["coordinates"].size(), expected[i].first);
    EXPECT_EQ(f[i]["properties"]["status"], expected[i].second);
    EXPECT_EQ(f[i]["properties"]["name"], "race.igc");
  }
  EXPECT_EQ(f[0]["geometry"]["coordinates"][1], f[1]["geometry"]["coordinates"][0]); // the shared fix
  // The third segment's second position is fix 4, at altitude 1004.
  EXPECT_EQ(f[2]["geometry"]["coordinates"][1][2], 1004);                              // change at the last fix
  // One status throughout: one segment with the last fix's status.
  const json one = written(fixes(3), {2, 2, 2}, none);
  ASSERT_EQ(one["features"].size(), 1u);
  EXPECT_EQ(one["features"][0]["properties"]["status"], "NOT OK");
}

TEST_F(GeoJson, EveryTrackSegmentHasTwoPositionsAndUnconvertedFixesAreLeftOut) {
  records none(1);
  constexpr float unconverted = -419.0f;
  const struct {
    const char* what;
    std::vector<int> col;
    std::vector<int> unconverted; // fixes without a position
    std::vector<std::size_t> sizes;
  } cases[] = {
      {"the first fix alone in its status", {1, 2, 2, 2}, {}, {4}},
      {"a change at the second fix and at the last", {2, 1, 1, 2}, {}, {3, 2}},
      {"one fix", {1}, {}, {}},
      {"an unconverted fix inside a segment", {1, 1, 1, 1}, {2}, {3}},
      {"an unconverted first fix", {2, 1, 1}, {0}, {2}},
      {"only one converted fix", {1, 1, 1}, {0, 2}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto pos = fixes(static_cast<int>(c.col.size()));
    for (int n : c.unconverted) pos[static_cast<std::size_t>(n)][0] = unconverted;
    const json doc = written(pos, c.col, none);
    const json& f = doc.at("features");
    ASSERT_EQ(f.size(), c.sizes.size()) << text;
    for (std::size_t i = 0; i < f.size(); ++i) {
      EXPECT_EQ(f[i]["geometry"]["coordinates"].size(), c.sizes[i]);
      for (const json& p : f[i]["geometry"]["coordinates"]) EXPECT_NE(p[1], unconverted);
    }
  }
}

// Landing zones give their altitude. The other kinds give the height above the latest zone entry
// with the same name, or bare status text when no entry has that name.
TEST_F(GeoJson, PathsMarkersZonesAndTheirStatus) {
  records r(8);
  const std::array<float, 3> c1{43.2f, -1.5f, 850.4f}, c2{43.21f, -1.5f, 850}, c3{43.21f, -1.49f, 850},
      c4{43.2f, -1.49f, 850};
  // The name holds a quote, a backslash and cp1252 bytes. These must come out escaped and
  // converted to UTF-8.
  r.add(deg_kind_landing_zone, "Pic \"Noir\" \\ \xE9t\xE9", {{43.2f, -1.5f, 600.0f}, c1, c2, c3, c4}, 4);
  r.add(deg_kind_landing_zone, "Base", {{43.0f, -1.0f, 400.0f}, c1, c2, c3, c4}, 4);
  r.add(deg_kind_landing_zone, "Base", {{43.0f, -1.0f, 512.0f}, c1, c2, c3, c4}, 4);
  // The end point at 857.4 m over the later Base entry at 512 m gives 345.4, which is written as
  // "OK: 345m AGL".
  r.add(deg_kind_ok, "Base", {{44, 6, 1500}, {43.5f, 5, 857.4f}}, 0);
  // 500.4 - 512 = -11.6, which rounds to -12.
  r.add(deg_kind_ground, "Base", {{44, 6, 1500}, {43.6f, 5, 500.4f}, c1, c2, c3, c4}, 4);
  r.add(deg_kind_ground, "Nowhere", {{44, 6, 1500}, {43.6f, 5, 500}, c1, c2, c3, c4}, 4);
  // One path point and three corners. 1500 - 512 = 988, and the only feature is the triangle.
  r.add(deg_kind_low, "Base", {{44, 6, 1500}, c1, c2, c3}, 3);
  const json doc = written(fixes(2), {1, 1}, r);
  std::vector<std::string> statuses;
  for (const json& f : doc["features"]) statuses.push_back(f["properties"]["status"]);
  const std::vector<std::string> expected = {
      "OK",                                    // track
      "LNDAREA: 600m", "LNDAREA: 600m",        // square and cross of the first zone
      "LNDAREA: 400m", "LNDAREA: 400m", "LNDAREA: 512m", "LNDAREA: 512m",
      "OK: 345m AGL",                          // the later "Base" entry gives the height
      "CRASH: -12m AGL", "CRASH: -12m AGL",    // path and cross
      "CRASH", "CRASH",                        // no zone entry
      "LOW: 988m AGL"};                        // one-point low path: its triangle only
  EXPECT_EQ(statuses, expected);
  const json& first_zone = doc["features"][1];
  EXPECT_EQ(first_zone["properties"]["name"], "Pic \"Noir\" \\ \xC3\xA9t\xC3\xA9");
  // The four corners plus the first corner again close the square.
  EXPECT_EQ(first_zone["geometry"]["coordinates"].size(), 5u); // closed square
  EXPECT_EQ(first_zone["geometry"]["coordinates"][0], first_zone["geometry"]["coordinates"][4]);
  const json& cross = doc["features"][2]["geometry"]["coordinates"];
  ASSERT_EQ(cross.size(), 2u);
  EXPECT_EQ(cross[0][1], json::parse("[-1.49,43.21,850]"));
  EXPECT_EQ(doc["features"].back()["geometry"]["coordinates"].size(), 4u); // closed triangle
  // Coordinates are written one per line with five decimals, and altitude 850.4 is written as 850.
  EXPECT_NE(text.find("\n[-1.50000,43.20000,850],\n"), std::string::npos);
}

// Without fixes there is no track feature, only the zone's square and cross.
TEST_F(GeoJson, NoFixesStillGivesAValidCollection) {
  records r(1);
  r.add(deg_kind_landing_zone, "Base", {{43.0f, -1.0f, 400.0f}, {43, -1, 400}, {43, -1, 400}, {43, -1, 400},
                                         {43, -1, 400}}, 4);
  const json doc = written({}, {}, r);
  ASSERT_EQ(doc["features"].size(), 2u);
  EXPECT_EQ(doc["features"][0]["properties"]["status"], "LNDAREA: 400m");
}

// The folder does not exist, so the file cannot be created. One box naming GeoJSON is expected,
// not one for each write.
TEST_F(GeoJson, FileThatCannotBeCreatedWarnsOnce) {
  records r(1);
  file = messages.folder().at("missing/race.geojson");
  write_geojson(file, "race.igc", fixes(2), std::vector<int>{1, 1}, 0, r.len, r.typ, r.pos, r.nam);
  ASSERT_EQ(messages.boxes().size(), 1u);
  EXPECT_NE(messages.boxes()[0].text.find("GeoJSON"), std::string::npos);
}

TEST(GeoJsonText, PointsAndEscapes) {
  EXPECT_EQ(geojson_point(43.2f, -1.5f, 850.0f), "[-1.50000,43.20000,850]");
  EXPECT_EQ(geojson_point(45.6789f, 6.12345f, 1234.5f), "[6.12345,45.67890,1235]");
  EXPECT_EQ(geojson_point(0, 0, -0.5f), "[0.00000,0.00000,-1]");
  EXPECT_EQ(json_string_content("a\"b\\c\t\xE9\x80"), "a\\\"b\\\\c\\u0009\xC3\xA9\xE2\x82\xAC");
}

} // namespace
