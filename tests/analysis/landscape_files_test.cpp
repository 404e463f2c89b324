// The landscape's three files, and the names of files to generate.
#include "analysis/landscape_files.h"
#include "settings/settings_records.h"
#include "simulator/flight_plan_records.h"
#include "terrain/terrain_records.h"
#include "tests/fixtures/message_capture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(landscape_files, ThreeFilesBesideEachOther) {
  message_capture messages;
  const auto& f = messages.folder();
  // The landscapes folder name has a space and accented letters, so the expected paths show it is
  // used exactly as given.
  quenth01.lnd_path = f.at("Land scapés");
  for (const char* ext : {".trn", ".bmp", ".apt"}) f.write(std::string("Land scapés/Alpes/Alpes") + ext, "x");
  // check_lnd joins lnd_path, a folder named after the landscape, and a file of the same name with
  // backslashes, whatever the host's separator.
  const std::string base = quenth01.lnd_path + "\\Alpes\\Alpes";
  const struct {
    const char* landscape;
    const char* missing;
    bool result;
  } cases[] = {{"Alpes", "", true}, {"Alpes   ", "", true}, {"Alpes", ".apt", false}};
  for (const auto& c : cases) {
    if (*c.missing) std::filesystem::remove(f.at(std::string("Land scapés/Alpes/Alpes") + c.missing));
    rd_fpl_2.landscape = c.landscape;
    testing::internal::CaptureStdout();
    EXPECT_EQ(check_lnd(), c.result) << c.landscape << c.missing;
    testing::internal::GetCapturedStdout();
    // The three names are set even when check_lnd fails.
    EXPECT_EQ(trn00c.trnfile, base + ".trn");
    EXPECT_EQ(quenth01.mapfile, base + ".bmp");
    EXPECT_EQ(quenth01.aptfile, base + ".apt");
  }
  rd_fpl_2.landscape.clear();
  testing::internal::CaptureStdout();
  EXPECT_FALSE(check_lnd());
  testing::internal::GetCapturedStdout();
  // With an empty landscape name, both the folder and the file stem are empty, leaving two
  // backslashes before ".trn".
  EXPECT_EQ(trn00c.trnfile, quenth01.lnd_path + "\\\\.trn");
}

TEST(landscape_files, NamesOfFilesToGenerate) {
  message_capture messages;
  quenth02.qgentrn = true;
  quenth02.qgenmap = false;
  quenth00.qgot_srtm = false;
  {
    // Each "text" line answers one file dialog in turn: the elevation file to open, then the
    // terrain and the map to save.
    std::ofstream out(messages.folder().at("dialogs.txt"));
    out << "text /maps/alps.dem\ntext /maps/alps.trn\ntext /maps/alps.bmp\n";
  }
  testing::internal::CaptureStdout();
  get_new_filenames();
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(trn00c.trnfile, "/maps/alps.dem");
  EXPECT_EQ(quenth01.new_trnfile, "/maps/alps.trn");
  EXPECT_EQ(quenth01.new_mapfile, "/maps/alps.bmp");
  EXPECT_TRUE(quenth02.qgenmap);
  const auto boxes = messages.boxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].patterns, (std::vector<std::string>{"*.dem", "*.asc"}));
  EXPECT_EQ(boxes[1].kind, "save_file");
  // The proposed map name likewise comes from the elevation file's stem.
  EXPECT_EQ(boxes[1].initial, "/maps/alps.trn"); // proposed from the elevation file
  EXPECT_EQ(boxes[2].initial, "/maps/alps.bmp");
  // Resets the generation flags for later tests.
  quenth02 = {};
}

} // namespace
