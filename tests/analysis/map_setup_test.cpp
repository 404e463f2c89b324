// The map-setup exchange through a fake Wine, the download it leads to, and
// choosing another map or terrain by dialog.
#include "analysis/bmp_files.h"
#include "analysis/elevation_download.h"
#include "analysis/flight_terrain.h"
#include "analysis/map_setup.h"
#include "analysis/opening_records.h"
#include "settings/settings_records.h"
#include "tests/analysis/fake_map_setup.h"
#include "tests/fixtures/loopback_http_server.h"
#include "tests/fixtures/message_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {


// Runs get_map_coord against a fake Wine placed on PATH, from a scratch "work" folder. Each test
// starts with the flight's box at 45.25–45.75 N, 6.125–7.0 E and the map box at 99 everywhere, so
// any overwrite of the map box shows.
class map_setup_test : public ::testing::Test {
protected:
  void SetUp() override {
    const auto& f = messages_.folder();
    // Returns the previous PATH, which TearDown restores.
    old_path_ = install_fake_wine(f);
    f.write("work/.keep", "");
    old_cwd_ = fs::current_path();
    // get_map_coord writes its exchange files in the current folder, so moving into "work" lets
    // exchange_left find any it leaves.
    fs::current_path(f.at("work"));
    cmndta001.qfr = false;
    quenth02 = {};
    quenth01.new_trnfile.clear();
    mapmap02 = {};
    mapmap02.min_lat = 45.25f, mapmap02.max_lat = 45.75f, mapmap02.min_lon = 6.125f, mapmap02.max_lon = 7.0f;
    mapmap02.min_lat_map = mapmap02.max_lat_map = mapmap02.min_lon_map = mapmap02.max_lon_map = 99.0f;
  }
  void TearDown() override {
    fs::current_path(old_cwd_);
    setenv("PATH", old_path_.c_str(), 1);
    unsetenv("FAKE_SETUP_EXIT");
    unsetenv("FAKE_SETUP_REPLY");
    unsetenv("FAKE_DIR");
  }

  // fake_setup_answer sets the fake program's exit code and reply. The result is get_map_coord's
  // return: the exit code, or -1 when the program cannot be started.
  int run(int exit_code, const std::string& reply) {
    fake_setup_answer(exit_code, reply);
    testing::internal::CaptureStdout();
    const int r = get_map_coord();
    testing::internal::GetCapturedStdout();
    return r;
  }

  // True if any Quenthaler_Map_TMP_ exchange file is still present, which must not happen on any
  // path, failures included.
  bool exchange_left() const {
    for (const auto& e : fs::directory_iterator(messages_.folder().at("work")))
      if (e.path().filename().string().starts_with("Quenthaler_Map_TMP_")) return true;
    return false;
  }

  message_capture messages_;
  std::string old_path_;
  fs::path old_cwd_;
};

TEST_F(map_setup_test, TheSavedAreaComesBack) {
  const struct {
    const char* what;
    int exit_code;
    std::string reply;
    int result;
    bool usable;
    bool qgentrn;
  } cases[] = {
      {"saved", 1, "45.5 46 6 7.5\\n/maps/NEW.trn\\n1\\n", 1, true, true},
      {"commas", 3, "45.5,46,6,7.5\\n \\n0\\n", 3, true, false},
      {"not a number", 1, "nan 46 6 7.5\\n \\n0\\n", 1, false, false},
      {"inverted", 1, "46 45.5 6 7.5\\n \\n0\\n", 1, false, false},
      {"beyond the pole", 1, "89 91 6 7.5\\n \\n0\\n", 1, false, false},
      {"no line", 1, "\\n", 1, false, false},
  };
  // Exit codes 1 and 3 both return with the reply read. Its first line gives south, north, west
  // and east, with spaces or commas, and the area counts only if it is numeric, ordered and within
  // ±90°. A missing line, NaN, an inverted box or a latitude past the pole all leave it unusable.
  for (const auto& c : cases) {
    // Reset for each case, because only a reply whose last line is 1 sets qgentrn.
    quenth02.qgentrn = false;
    EXPECT_EQ(run(c.exit_code, c.reply), c.result) << c.what;
    EXPECT_EQ(map_area_usable(), c.usable) << c.what;
    EXPECT_EQ(quenth02.qgentrn, c.qgentrn) << c.what;
    EXPECT_FALSE(exchange_left()) << c.what;
  }
  quenth02.qgentrn = quenth02.qdelasc = true;
  quenth01.new_trnfile = "/maps/NEW.trn";
  run(1, "45.5 46 6 7.5\\n/maps/NEW.trn\\n1\\n");
  EXPECT_EQ(mapmap02.min_lat_map, 45.5f);
  EXPECT_EQ(mapmap02.max_lon_map, 7.5f);
  EXPECT_EQ(quenth01.new_trnfile, "/maps/NEW.trn");
  EXPECT_TRUE(quenth02.qdelasc);

  // What the program was given: the flight's box and the generation options.
  const std::string seen = testkit::ScratchFolder::read(messages_.folder().at("seen.txt"));
  // The fake records its input: the flight's box with seven decimals in fixed-width fields, the
  // current new_trnfile, and the generation flag.
  EXPECT_EQ(seen, "      45.2500000       45.7500000        6.1250000        7.0000000 \n/maps/NEW.trn\n 1\n");
  const std::string args = testkit::ScratchFolder::read(messages_.folder().at("args.txt"));
  // With qfr false the language argument is -EN, and -F: names the exchange file in the work
  // folder.
  EXPECT_TRUE(args.starts_with(std::string(cmndta000.app_path) + "Quenthaler_Map_Setup.exe\n-keep\n-EN\n-F:Quenthaler_Map_TMP_"))
      << args;
}

TEST_F(map_setup_test, NothingSavedLeavesTheArea) {
  // Exit code 0 means nothing was saved. The map box keeps its sentinel and no message is shown.
  EXPECT_EQ(run(0, "1 2 3 4\\nX.trn\\n1\\n"), 0);
  EXPECT_EQ(mapmap02.min_lat_map, 99.0f);
  EXPECT_FALSE(quenth02.qgentrn);
  EXPECT_EQ(messages_.boxes().size(), 0u);

  // Exit code 32 leaves the area alone and raises one box pointing at the setup log.
  EXPECT_EQ(run(32, "1 2 3 4\\nX.trn\\n1\\n"), 32);
  EXPECT_EQ(mapmap02.min_lat_map, 99.0f);
  ASSERT_EQ(messages_.boxes().size(), 1u);
  EXPECT_EQ(messages_.boxes()[0].text, "Setup problem\nSee file: Map_Setup_Logfile.txt");

  // With PATH limited to the work folder, Wine cannot be found. The run returns -1 and still
  // leaves no exchange file.
  setenv("PATH", messages_.folder().at("work").c_str(), 1); // no Wine
  EXPECT_EQ(run(1, "1 2 3 4\\n"), -1);
  EXPECT_FALSE(exchange_left());
}

// download_elevation runs the map setup first and fetches terrain only for a saved, usable area.
// The API key is read from the brelvin folder under XDG_CONFIG_HOME.
TEST_F(map_setup_test, TheDownloadFollowsOnlyASavedArea) {
  testkit::LoopbackHttpServer server;
  const std::string old_host = elevation_host;
  elevation_host = server.url("");
  setenv("XDG_CONFIG_HOME", messages_.folder().at("config").c_str(), 1);
  const std::string key = messages_.folder().write("config/brelvin/opentopography_key.txt",
                                                   "00112233445566778899aabbccddeeff");
  chmod(key.c_str(), 0600);
  // This is the only URL the server answers. Its south, north, west and east come from the saved
  // box in the last case.
  server.set("/API/globaldem?demtype=SRTMGL3&south=45.5&north=46&west=6&east=7.5&outputFormat=AAIGrid&API_Key="
             "00112233445566778899aabbccddeeff",
             {200, {}, "ncols 2\n"});

  const struct {
    int exit_code;
    std::string reply;
    int result;
  } cases[] = {{0, "", 0}, {32, "", 0}, {1, "nan 1 2 3\\n", 0}, {1, "46 45.5 6 7.5\\n", 0},
               {1, "45.5 46 6 7.5\\n \\n0\\n", 1}};
  for (const auto& c : cases) {
    fake_setup_answer(c.exit_code, c.reply);
    testing::internal::CaptureStdout();
    EXPECT_EQ(download_elevation(), c.result) << c.exit_code << " " << c.reply;
    testing::internal::GetCapturedStdout();
  }
  EXPECT_EQ(server.requests().size(), 1u);
  // The grid is saved under Maps, named from the box.
  EXPECT_TRUE(quenth01.trnf_00.ends_with("Maps/OpenTopography-45.5N-46N-6E-7.5E.asc"));
  EXPECT_TRUE(fs::exists(quenth01.trnf_00));
  elevation_host = old_host;
  unsetenv("XDG_CONFIG_HOME");
}

// new_map and new_trn over a terrain of 3 x 2 cells named by its header.
class new_map_test : public ::testing::Test {
protected:
  // The terrain is 3 columns by 2 rows. Both bitmaps are written from the same 18-byte buffer, 6
  // pixels of 3 bytes each, as 3x2 and 2x3. text.bmp is plain text.
  void SetUp() override {
    cmndta001.qfr = false;
    quenth02.qbatch = false; // the dialogs are asked
    cmndta000.app_name = "Brelvin";
    const auto& f = messages_.folder();
    quenth01.trnf_00 = f.write("maps/land.asc", "ncols 3\nnrows 2\nxllcorner 6\nyllcorner 45\ncellsize 0.1\n1 2 3\n4 5 6\n");
    quenth01.mapf_00 = "current.bmp";
    const std::vector<unsigned char> px(3 * 3 * 2, 9);
    ASSERT_EQ(write_bmp24(f.at("maps/right.bmp"), 3, 2, 0, 0, px), bmp_ok);
    ASSERT_EQ(write_bmp24(f.at("maps/wrong.bmp"), 2, 3, 0, 0, px), bmp_ok);
    f.write("maps/text.bmp", "not a picture");
  }
  // Answers are appended and used in order, one per box. "text <path>" picks a file, "ok" closes a
  // message and "cancel" leaves a dialog.
  void answers(const std::vector<std::string>& lines) const {
    std::ofstream out(messages_.folder().at("dialogs.txt"), std::ios::app);
    for (const std::string& l : lines) out << l << "\n";
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> t;
    for (const auto& b : messages_.boxes()) t.push_back(b.kind + ": " + b.text);
    return t;
  }
  std::string at(const std::string& rel) const { return messages_.folder().at(rel); }
  message_capture messages_;
};

TEST_F(new_map_test, OnlyAMapOfTheTerrainsSizeIsTaken) {
  // The dialog is asked again after each refusal. The mismatched size and the non-BMP file each
  // raise a message, giving 5 boxes before right.bmp is taken.
  answers({"text " + at("maps/wrong.bmp"), "ok", "text " + at("maps/text.bmp"), "ok", "text " + at("maps/right.bmp")});
  testing::internal::CaptureStdout();
  new_map();
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(quenth01.mapf_00, at("maps/right.bmp"));
  const auto t = texts();
  ASSERT_EQ(t.size(), 5u) << ::testing::PrintToString(t);
  // Sizes are given as width x height: the wrong map's 2x3 against the terrain's 3x2.
  EXPECT_EQ(t[1], "message: Size of map " + at("maps/wrong.bmp") + "\n(2x3)\ndoes not match terrain " +
                      at("maps/land.asc") + "\n(3x2)");
  EXPECT_EQ(t[3], "message: " + at("maps/text.bmp") + "\nis not a BMP file");

  const auto boxes = messages_.boxes();
  EXPECT_EQ(boxes[0].title, "Brelvin: Change map (.bmp)");
  // The dialog opens in the terrain's folder.
  EXPECT_EQ(boxes[0].initial, at("maps/"));
  EXPECT_EQ(boxes[0].patterns, std::vector<std::string>{"*.bmp"});
}

TEST_F(new_map_test, LeavingTheDialogKeepsTheMap) {
  // Cancelling after a refusal keeps the map that was set.
  answers({"text " + at("maps/wrong.bmp"), "ok", "cancel"});
  testing::internal::CaptureStdout();
  new_map();
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(quenth01.mapf_00, "current.bmp");
}

TEST_F(new_map_test, ANewTerrainTakesTheMapOfItsName) {
  const auto& f = messages_.folder();
  // right.bmp beside right.trn shares its stem, so it is taken without a map dialog.
  f.write("maps/right.trn", "x");
  answers({"text " + at("maps/right.trn")});
  new_trn();
  EXPECT_EQ(quenth01.trnf_00, at("maps/right.trn"));
  EXPECT_EQ(quenth01.mapf_00, at("maps/right.bmp"));
  EXPECT_EQ(texts().back(), "message: Map " + at("maps/right.bmp") + "\nwas automatically selected");

  // No map of its name: the map is chosen as for a new map.
  answers({"text " + at("maps/land.asc"), "text " + at("maps/right.bmp")}); // the size matches
  testing::internal::CaptureStdout();
  new_trn();
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(quenth01.trnf_00, at("maps/land.asc"));
  EXPECT_EQ(quenth01.mapf_00, at("maps/right.bmp"));

  // A name without "." in it changes only the terrain.
  quenth01.mapf_00 = "kept.bmp";
  // "plain" has no extension from which a map name could be derived.
  answers({"text " + at("maps/plain")});
  new_trn();
  EXPECT_EQ(quenth01.trnf_00, at("maps/plain"));
  EXPECT_EQ(quenth01.mapf_00, "kept.bmp");
  // The terrain dialog offers .trn, .dem and .asc files.
  EXPECT_EQ(messages_.boxes().back().patterns, (std::vector<std::string>{"*.trn", "*.dem", "*.asc"}));
}

} // namespace
