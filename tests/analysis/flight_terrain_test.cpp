// The terrain of an IGC flight without a plan: the configured terrain, the
// terrain list, the coverage margins and the download offer.
#include "analysis/flight_terrain.h"
#include "analysis/opening_hooks.h"
#include "platform/fs/host_path.h"
#include "terrain/terrain_records.h"
#include "terrain/utm.h"
#include "state/display_globals.h"
#include "analysis/elevation_download.h"
#include "tests/analysis/fake_map_setup.h"
#include "tests/analysis/opening_test_support.h"
#include "tests/fixtures/loopback_http_server.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

namespace {

// The test expects terrain_covers to ask for the flight's box widened by 0.27027 degrees of
// latitude on each side and by 0.27027 / cos(latitude) degrees of longitude, and to accept a box
// whose edges lie exactly on that widened box.
TEST(terrain_cover, MarginsAreInclusiveAndWidenWithLatitude) {
  // The flight's extent is collapsed to one point, 60 N 10 E, so the box needed is just that point
  // plus the margins.
  mapmap02.min_lat = mapmap02.max_lat = 60.0f;
  mapmap02.min_lon = mapmap02.max_lon = 10.0f;
  // At 60 degrees the cosine is 0.5, so the longitude margin doubles: 0.27027 / 0.5 = 0.54054
  // degrees.
  const float lon_margin = static_cast<float>(0.27027f / std::cos(60.0 * M_PI / 180.0));
  EXPECT_NEAR(lon_margin, 0.54054f, 1e-5f);
  const float lat0 = 60.0f - 0.27027f, lat1 = 60.0f + 0.27027f;
  const float lon0 = 10.0f - lon_margin, lon1 = 10.0f + lon_margin;
  EXPECT_TRUE(terrain_covers(lon0, lat0, lon1, lat1));  // on the margin
  // Moving the west edge 0.001 degree inward, or the north edge 0.001 degree down, leaves a margin
  // uncovered, which pins both comparisons as inclusive.
  EXPECT_FALSE(terrain_covers(lon0 + 0.001f, lat0, lon1, lat1));
  EXPECT_FALSE(terrain_covers(lon0, lat0, lon1, lat1 - 0.001f));
  // Edges at 9.8 and 10.2 leave 0.2 degree of longitude on each side, well short of the 0.54054
  // needed here.
  EXPECT_FALSE(terrain_covers(9.8f, lat0, 10.2f, lat1)); // 0.27 of longitude is not enough at 60 degrees
}

// An IGC file of the simulator's recorder without plan, its fixes around the
// middle of the world's landscape.
class centre_flight_test : public opening_test {
protected:
  void SetUp() override {
    make(world_options{});
    float w = 0, h = 0;
    // Both ASSERTs end SetUp on failure, so no test body runs without a landscape size and a
    // centre point.
    ASSERT_EQ(utm_init(platform::host_path(landscape("Demo.trn")), w, h), 1);
    // The fixes start at the landscape's centre, converted from grid coordinates to latitude and
    // longitude.
    ASSERT_EQ(xytolatlon(w / 2, h / 2, lat_, lon_), 1);
    std::vector<std::string> lines{"AXCSXXX", "HFDTE160723", "HFFTYFRTYPE:Other"};
    // 301 B records, one per second from 36000 s, each 1e-5 degree further east, so the track
    // spans only 0.003 degree of longitude, and each passes 900 for both of the last two
    // arguments.
    for (int t = 0; t <= 300; ++t) lines.push_back(b_line(36000 + t, position(lat_, lon_ + t * 1e-5f), 900, 900));
    igc_ = file("centre.igc", joined(lines));
    // Clearing the plan's landscape keeps a value left by an earlier test from choosing the
    // terrain.
    rd_fpl_2.landscape.clear();
  }

  // The result is the IGC form: degrees padded to 2 or 3 digits, thousandths of a minute in 5
  // digits, and a hemisphere letter; for example, 60.5 gives th = 3630000, so "60" + "30000" +
  // "N".
  static std::string position(float lat, float lon) {
    auto part = [](float v, int deg_digits, char pos, char neg) {
      // Rounding the whole angle once, in thousandths of a minute, lets a value that rounds up to
      // a full 60000 carry into the degrees, so the minutes part never reaches 60000.
      const long th = std::lround(std::fabs(v) * 60000.0);
      char buf[24];
      std::snprintf(buf, sizeof buf, "%0*ld%05ld%c", deg_digits, th / 60000, th % 60000, v < 0 ? neg : pos);
      return std::string(buf);
    };
    return part(lat, 2, 'N', 'S') + part(lon, 3, 'E', 'W');
  }

  // The list of two entries, both covering or not.
  void list_of(const std::string& first, bool first_covers, const std::string& second, bool second_covers) {
    // A half-width of 1 degree holds the tiny track plus its 0.27-degree margins; 0.1 degree is
    // smaller than the latitude margin alone, so that box can never cover.
    auto box = [&](bool covers) -> std::array<float, 4> {
      const float d = covers ? 1.0f : 0.1f;
      return {lon_ - d, lat_ - d, lon_ + d, lat_ + d};
    };
    // Index 0 of both lists is left empty, and nb_trn is 2, so the two entries sit at indices 1
    // and 2.
    quenthaler_mod::trn_list = {"", first, second};
    quenthaler_mod::trn_coord = {{}, box(first_covers), box(second_covers)};
    quenth00.nb_trn = 2;
  }

  // Each list entry must name a real terrain that opens, so Demo.trn is copied under the new name
  // into the capture folder, and the copy's path is returned.
  std::string copy_terrain(const std::string& name) const {
    const std::string to = messages_.folder().at(name);
    std::filesystem::copy_file(landscape("Demo.trn"), to);
    return to;
  }

  float lat_ = 0, lon_ = 0;
  std::string igc_;
};

TEST_F(centre_flight_test, TheConfiguredTerrainCoversWithoutTheList) {
  int asked = 0;
  // The hook lambda captures nothing, so it reaches the local count through this static pointer;
  // the hook is removed right after open, while asked is still in scope.
  static int* counter = nullptr;
  counter = &asked;
  set_add_cup_hook([] { ++*counter; });
  // With no .cup files the opening shows the box and calls the hook, which the checks expect
  // exactly once.
  loca00.nbcup = 0;
  quenth01.trnf_00 = landscape("Demo.trn");
  quenth01.mapf_00 = landscape("Demo.bmp");
  const opened_flight o = open(igc_);
  set_add_cup_hook(nullptr);
  EXPECT_EQ(o.result, 1) << o.trace;
  EXPECT_TRUE(boxed("No .cup file defined"));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(quenth00.nb_trn, 0); // never needed
  EXPECT_EQ(handed.map, landscape("Demo.bmp"));
  EXPECT_TRUE(quenth01.aptfile.empty());
}

TEST_F(centre_flight_test, TheFirstCoveringListEntryIsTaken) {
  const std::string a = copy_terrain("A.trn"), b = copy_terrain("B.trn");
  const struct {
    bool a_covers, b_covers;
    std::string chosen;
  } cases[] = {{true, true, a}, {false, true, b}};
  for (const auto& c : cases) {
    list_of(a, c.a_covers, b, c.b_covers);
    // Both terrain names are cleared on each round, so the previous case's choice cannot stand in
    // for the next one's.
    trn00c.trnfile.clear();
    quenth01.trnf_00.clear();
    const opened_flight o = open(igc_);
    EXPECT_EQ(o.result, 1) << o.trace;
    EXPECT_EQ(trn00c.trnfile, c.chosen);
    EXPECT_TRUE(boxed("Terrain : new file selected:\n" + c.chosen));
    // The map is the chosen terrain's path with its last four characters, ".trn", replaced by
    // ".bmp".
    EXPECT_EQ(quenth01.mapfile, c.chosen.substr(0, c.chosen.size() - 4) + ".bmp");
  }
}

TEST_F(centre_flight_test, NoCoverOffersTheDownload) {
  list_of(copy_terrain("A.trn"), false, copy_terrain("B.trn"), false);
  // Both answers decline: each opening returns 0 and shows one offer, which gives the two offers
  // counted below.
  for (const char* answer : {"cancel", "no"}) {
    answers({answer});
    EXPECT_EQ(open(igc_).result, 0) << answer;
  }
  int offers = 0;
  for (const auto& box : messages_.boxes())
    if (box.text.find("Do you want to download topographic data") != std::string::npos) {
      ++offers;
      EXPECT_EQ(box.buttons, "yesnocancel");
      EXPECT_EQ(box.title, "Quenthaler");
    }
  EXPECT_EQ(offers, 2);
  EXPECT_EQ(handed.calls, 0);
}

TEST_F(centre_flight_test, IgnoringTheSimulatorTakesTheConfiguredTerrain) {
  // A plan-carrying IGC of the world, told to ignore the simulator's landscape.
  quenth00.qign_cndr = true;
  quenth01.trnf_00 = landscape("Demo.trn");
  quenth01.mapf_00 = landscape("Demo.bmp");
  // Both list entries cover the flight, so ending on Demo.trn shows that the configured terrain is
  // taken before the list.
  list_of(copy_terrain("A.trn"), true, copy_terrain("B.trn"), true);
  const opened_flight o = open(igc_);
  quenth00.qign_cndr = false;
  EXPECT_EQ(o.result, 1) << o.trace;
  EXPECT_EQ(trn00c.trnfile, landscape("Demo.trn"));
}

// Yes to the offer: the map-setup program saves an area with a terrain to
// generate, the grid comes from the service, the flight goes on over it, and
// the next opening adopts the generated terrain and map.
TEST_F(centre_flight_test, ADownloadedGridCarriesTheFlight) {
  list_of(copy_terrain("A.trn"), false, copy_terrain("B.trn"), false);
  const auto& f = messages_.folder();
  // The returned PATH is put back at the end of the test.
  const std::string old_path = install_fake_wine(f);
  f.write("work/.keep", "");
  const std::filesystem::path old_cwd = std::filesystem::current_path();
  // The current directory moves into the folder's work directory and is restored before the test
  // ends.
  std::filesystem::current_path(f.at("work"));
  setenv("XDG_CONFIG_HOME", f.at("config").c_str(), 1);
  // The key file under the temporary config home is given owner-only permissions with chmod 0600.
  const std::string key = f.write("config/brelvin/opentopography_key.txt", "00112233445566778899aabbccddeeff");
  chmod(key.c_str(), 0600);
  testkit::LoopbackHttpServer server;
  const std::string old_host = elevation_host;
  // Elevation requests go to the loopback server, which answers only the path set below.
  elevation_host = server.url("");

  // s and w are the floors of the centre's latitude and longitude, so the area the fake setup
  // saves and the tile requested both run from s to s + 1 and from w to w + 1.
  const int s = static_cast<int>(std::floor(lat_)), w = static_cast<int>(std::floor(lon_));
  const std::string generated = f.at("gen/NEW.trn");
  std::filesystem::create_directories(f.at("gen"));
  // The answer gives south, north, west and east, then the terrain to generate, then 0.
  fake_setup_answer(1, std::to_string(s) + " " + std::to_string(s + 1) + " " + std::to_string(w) + " " +
                           std::to_string(w + 1) + "\\n" + generated + "\\n0\\n");
  // 240 cells of 0.000833333333 degree span 0.2 degree, so the grid runs from 0.1 degree below to
  // 0.1 degree above the flight's centre, with every cell at 500.
  std::string grid = "ncols 240\nnrows 240\nxllcorner " + std::to_string(lon_ - 0.1) + "\nyllcorner " +
                     std::to_string(lat_ - 0.1) + "\ncellsize 0.000833333333\nNODATA_value -9999\n";
  for (int j = 0; j < 240; ++j) {
    for (int i = 0; i < 240; ++i) grid += "500 ";
    grid += "\n";
  }
  // Only this exact query gets the 200 reply with the grid; the check below expects exactly one
  // request.
  server.set("/API/globaldem?demtype=SRTMGL3&south=" + std::to_string(s) + "&north=" + std::to_string(s + 1) +
                 "&west=" + std::to_string(w) + "&east=" + std::to_string(w + 1) +
                 "&outputFormat=AAIGrid&API_Key=00112233445566778899aabbccddeeff",
             {200, {}, grid});

  answers({"yes"});
  const opened_flight o = open(igc_);
  EXPECT_EQ(o.result, 1) << o.trace;
  EXPECT_EQ(server.requests().size(), 1u);
  // The terrain used for this flight is the downloaded grid, not the generated .trn.
  EXPECT_TRUE(trn00c.trnfile.ends_with(".asc")) << trn00c.trnfile;
  EXPECT_TRUE(quenth00.qgot_srtm);
  EXPECT_TRUE(quenth02.qgentrn);
  EXPECT_EQ(quenth01.new_mapfile, f.at("gen/NEW.bmp"));
  EXPECT_EQ(GenMap, 1);
  EXPECT_EQ(o.ndem, 1);
  EXPECT_TRUE(handed.map.empty());
  EXPECT_TRUE(std::filesystem::exists(generated));

  // On the second opening the setup answers 0 with empty text, and cancel declines the offer; by
  // then the generated terrain and its map have become the configured ones, and qgentrn is
  // cleared.
  fake_setup_answer(0, "");
  answers({"cancel"});
  open(igc_);
  EXPECT_EQ(quenth01.trnf_00, generated);
  EXPECT_EQ(quenth01.mapf_00, f.at("gen/NEW.bmp"));
  EXPECT_FALSE(quenth02.qgentrn);

  // The shared state is put back so later tests see the original host, environment, directory and
  // PATH.
  GenMap = 0;
  quenth02 = {};
  elevation_host = old_host;
  unsetenv("XDG_CONFIG_HOME");
  std::filesystem::current_path(old_cwd);
  setenv("PATH", old_path.c_str(), 1);
}

} // namespace
