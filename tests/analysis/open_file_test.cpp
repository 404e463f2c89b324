// Opening recorded flights over the fixture world: fixes, names, refusals,
// the landscape's files and the hand-over to the display.
#include "airspace/airspace_records.h"
#include "analysis/batch_csv_row.h"
#include "analysis/check_local.h"
#include "analysis/igc_records.h"
#include "analysis/opening_hooks.h"
#include "analysis/recorded_flight_records.h"
#include "simulator/flight_plan_records.h"
#include "support/text.h"
#include "terrain/terrain_records.h"
#include "tests/analysis/opening_test_support.h"
#include "tools/mkworld/demo_places.h"
#include "tools/mkworld/flight_plan.h"
#include "tools/mkworld/igc_file.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>

namespace {

using quenthaler_mod::ppsec;

TEST_F(opening_test, TrackAtFourHertzKeepsOneFixASecond) {
  const opened_flight o = open(file("flights/ridge.ftr", track_bytes(600.0, 4.0)));
  ASSERT_EQ(o.result, 1) << o.trace;
  EXPECT_LE(loca02.ntot, 601);
  EXPECT_GE(loca02.ntot, 600);
  for (int n = 2; n <= loca02.ntot; ++n) ASSERT_EQ(ppsec(0, n), ppsec(0, n - 1) + 1.0f) << n;
  EXPECT_EQ(ppsec(1, 1), 10000.0f); // the first record of the second

  ASSERT_EQ(handed.calls, 1);
  EXPECT_TRUE(handed.trn.ends_with("/Demo/Demo.trn")) << handed.trn;
  EXPECT_TRUE(handed.map.ends_with("/Demo/Demo.bmp")) << handed.map;
  EXPECT_EQ(handed.wid, 256);
  EXPECT_EQ(handed.hei, 192);
  EXPECT_EQ(handed.xx, 256 * 90.0f);
  EXPECT_EQ(handed.yy, 192 * 90.0f);
  EXPECT_GE(o.xw1, o.xw2);
  EXPECT_EQ(o.ndem, 0);
  EXPECT_TRUE(quenth01.dbgfile.ends_with("flights/ridge_LOCAL.txt")) << quenth01.dbgfile;
  EXPECT_EQ(messages_.logged("ridge.ftr"), 1); // the banner
}

TEST_F(opening_test, EachOpeningDropsThePreviousFlight) {
  ASSERT_EQ(open(file("five.ftr", track_bytes(300.0, 1.0, 5))).result, 1);
  EXPECT_EQ(rd_ftr_2.nwp, 5);
  ASSERT_EQ(open(file("three.ftr", track_bytes(200.0, 1.0, 3))).result, 1);
  EXPECT_EQ(rd_ftr_2.nwp, 3);
  EXPECT_EQ(loca02.ntot, 201);

  // A cancelled dialog leaves the flight as it was.
  quenth00.gotfile = 0.0f;
  answers({"cancel"});
  EXPECT_EQ(open_now().result, 0);
  EXPECT_EQ(loca02.ntot, 201);
  EXPECT_EQ(ppsec.fixes(), 211);
  const auto shown = messages_.boxes();
  const auto asked = std::find_if(shown.rbegin(), shown.rend(), [](const auto& b) { return b.kind == "open_file"; });
  ASSERT_NE(asked, shown.rend());
  EXPECT_EQ(asked->title, "Brelvin : Open flight track");
  EXPECT_EQ(asked->patterns, (std::vector<std::string>{"*.ftr", "*.igc"}));

  // Any opening that gets past the dialog drops it first.
  EXPECT_EQ(open(messages_.folder().at("gone.ftr")).result, 0);
  EXPECT_TRUE(boxed("gone.ftr\nFlight recording cannot be found"));
  EXPECT_FALSE(ppsec.exists());
}

TEST_F(opening_test, FlightsShorterThanTwoMinutesAreRefused) {
  EXPECT_EQ(open(file("short.ftr", track_bytes(119.0))).result, 0);
  EXPECT_TRUE(boxed("Flight duration (0:01:59) too short"));
  EXPECT_EQ(loca02.ntot, 0);
  EXPECT_EQ(open(file("enough.ftr", track_bytes(120.0))).result, 1);
}

TEST_F(opening_test, TheFileNameChoosesTheReader) {
  const std::string track = track_bytes(300.0);
  file("names/race.ftr", track);
  file("names/my.dir/race.ftr", track);
  file("names/flight.Igc", track);
  const struct {
    std::string name;
    int result;
    bool igc;
    bool not_a_track_box;
  } cases[] = {
      {"names/race", 1, false, false},        // ".ftr" added
      {"names/my.dir/race", 1, false, false}, // a "." in a folder is no extension
      {"names/flight.Igc", 1, false, true},   // the error, then read as a track
  };
  for (const auto& c : cases) {
    const int before = boxes();
    const opened_flight o = open(messages_.folder().at(c.name));
    EXPECT_EQ(o.result, c.result) << c.name << o.trace;
    EXPECT_EQ(quenth00.qigc, c.igc) << c.name;
    EXPECT_EQ(boxes() > before && boxed("not a Condor or IGC flight track"), c.not_a_track_box) << c.name;
  }
  EXPECT_TRUE(loca_c.infile.ends_with("names/flight.Igc"));
  EXPECT_EQ(open(messages_.folder().at("names/race")).result, 1);
  EXPECT_TRUE(loca_c.infile.ends_with("names/race.ftr")) << loca_c.infile;

  // Two dots: the last one gives the extension.
  file("names/a.b.igc", joined({"AXCSXXX", "HFDTE160723"}));
  EXPECT_EQ(open(messages_.folder().at("names/a.b.igc")).result, 0);
  EXPECT_TRUE(quenth00.qigc);
  EXPECT_TRUE(boxed("a.b.igc\nNo fix could be read"));
}

TEST_F(opening_test, MissingAirportsEndTheOpening) {
  std::filesystem::remove(landscape("Demo.apt"));
  EXPECT_EQ(open(file("a.ftr", track_bytes(300.0))).result, 0);
  EXPECT_TRUE(boxed("Demo.apt\nFile cannot be found"));
  EXPECT_TRUE(boxed("Landscape Demo\nis not correctly installed"));
  EXPECT_EQ(handed.calls, 0);
}

TEST_F(opening_test, GeneratedTerrainIsAdoptedByTheNextOpening) {
  quenth00.qgot_srtm = true;
  quenth02.qgentrn = true;
  quenth01.new_trnfile = "/maps/NEW_TERRAIN_FILE.trn";
  quenth01.new_mapfile = "/maps/NEW_TERRAIN_FILE.bmp";
  open(file("a.ftr", track_bytes(300.0)));
  EXPECT_EQ(quenth01.trnf_00, "/maps/NEW_TERRAIN_FILE.trn");
  EXPECT_EQ(quenth01.mapf_00, "/maps/NEW_TERRAIN_FILE.bmp");
  EXPECT_FALSE(quenth02.qgentrn);
  EXPECT_FALSE(quenth02.qgenmap);
  EXPECT_FALSE(quenth00.qgot_srtm);
}

// Without the simulator version a track was flown in, its landscape is
// nowhere: the refusal says which installation is missing.
TEST_F(opening_test, ATrackWithoutItsSimulatorVersionInstalledSaysSo) {
  ASSERT_TRUE(trim_right(inst00.instpath2).empty());
  const struct {
    bool fr;
    const char* text;
  } cases[] = {{false, "DemoFlight_v2.ftr\nCondor 2 installation not found"},
               {true, "DemoFlight_v2.ftr\nInstallation de Condor 2 introuvable"}};
  for (const auto& c : cases) {
    cmndta001.qfr = c.fr;
    const opened_flight o = open(pilot(demo_track_v2));
    EXPECT_EQ(o.result, 0);
    EXPECT_TRUE(boxed(c.text)) << c.text;
  }
  cmndta001.qfr = false;
  EXPECT_FALSE(boxed("File cannot be found"));
  EXPECT_FALSE(boxed("Fichier introuvable"));
  EXPECT_FALSE(boxed("is not correctly installed"));
  // The track file is closed again: the next opening reads it from the start.
  EXPECT_EQ(open(file("a.ftr", track_bytes(300.0))).result, 1);
}

class world_opening_test : public opening_test {
protected:
  void SetUp() override {
    world_options o;
    o.condor2 = true;
    make(o);
  }
};

TEST_F(world_opening_test, TheWorldsTracksAndIgcFilesOpen) {
  for (const char* name : {demo_track_v3, demo_track_v2, demo_igc_plan}) {
    const opened_flight o = open(pilot(name));
    EXPECT_EQ(o.result, 1) << name << o.trace;
    EXPECT_EQ(handed.wid, 1024) << name;
    EXPECT_TRUE(handed.map.ends_with("/Demo/Demo.bmp")) << name;
    EXPECT_EQ(rd_ftr_2.nwp, 6) << name;
    EXPECT_GT(loca02.ntot, 600) << name;
  }
  EXPECT_TRUE(quenth00.qigc_condor);

  // Without its plan the IGC file looks for a terrain in the list, built when
  // first needed; the landscape is too small for the flight and its margins,
  // so the download is offered.
  EXPECT_EQ(quenth00.nb_trn, 0);
  answers({"cancel"});
  EXPECT_EQ(open(pilot(demo_igc)).result, 0);
  EXPECT_GT(quenth00.nb_trn, 0);
  EXPECT_TRUE(boxed("No terrain file found for this flight"));
}

TEST_F(world_opening_test, TrackerFileInABatchTakesTheKnownPlan) {
  std::string text = demo_igc_text(world_->options().landscape, false);
  const std::string from = "HFFTYFRTYPE:CCSS";
  text.replace(text.find(from), from.size(), "HFFTYFRTYPE:CondorTracker");
  quenth02.qbatch = true;
  fplfile = pilot("FlightPlan.fpl");
  const opened_flight o = open(file("tracker.igc", text));
  quenth02.qbatch = false;
  EXPECT_EQ(o.result, 1) << o.trace;
  EXPECT_TRUE(quenth00.qigc_condor);
  for (const auto& box : messages_.boxes()) EXPECT_NE(box.kind, "open_file");
}

// Each opening checks against its own flight's airspace: a version-2 track
// (no airspace with its landscape) after a version-3 one is not checked
// against the earlier landscape's zones, and an IGC flight outside the
// simulator's landscapes gets the configured file back.
TEST_F(world_opening_test, EveryOpeningSetsOrClearsTheAirspace) {
  const std::string configured = file("mine.air", "");
  std::filesystem::copy_file(landscape("Demo.air"), configured, std::filesystem::copy_options::overwrite_existing);
  as000c.aspfile = configured;

  ASSERT_EQ(open(pilot(demo_track_v3)).result, 1);
  EXPECT_TRUE(as000c.aspfile.ends_with("\\Demo\\Demo.air")) << as000c.aspfile;
  EXPECT_GT(as0001.nb_zon, 0) << "the version-3 landscape's airspace is loaded";

  const opened_flight v2 = open(pilot(demo_track_v2));
  ASSERT_EQ(v2.result, 1) << v2.trace;
  EXPECT_EQ(as000c.aspfile, "") << "a version-2 landscape has no airspace file";
  EXPECT_EQ(as0001.nb_zon, 0) << "the version-2 track was checked against the earlier flight's zones";

  ASSERT_EQ(open(pilot(demo_track_v3)).result, 1);
  EXPECT_GT(as0001.nb_zon, 0) << "the landscape's airspace is loaded again";

  // A tracker's file with its landscape ignored flies over the configured terrain and airspace.
  quenth00.qign_cndr = true;
  quenth01.trnf_00 = "C:\\Condor3\\Landscapes\\Demo\\Demo.trn";
  answers({"cancel"});
  open(pilot(demo_igc));
  quenth00.qign_cndr = false;
  EXPECT_EQ(as000c.aspfile, configured);
}

// A B record's position columns for a landscape point.
std::string igc_position(const landscape_options& l, double x, double y) {
  double lat = 0.0, lon = 0.0;
  demo_latlon(l, x, y, lat, lon);
  std::string pos = cup_lat_text(lat) + cup_lon_text(lon);
  pos.erase(pos.find('.'), 1);
  pos.erase(pos.find('.'), 1);
  return pos;
}

// A recorder's IGC file without plan over the middle of the landscape: a
// glide of ten minutes from 2800 m, started in the air.
std::string igc_without_plan(const landscape_options& l) {
  std::vector<std::string> lines = {"AXYZ00001", "HFDTE160723", "HFGTYGLIDERTYPE:Other 15m"};
  for (int i = 0; i <= 600; ++i)
    lines.push_back(b_line(46800 + i, igc_position(l, 40000.0 + 25.0 * i, 34000.0), 2800 - 2 * i, 2800 - 2 * i));
  return joined(lines);
}

// A file that brings no plan is checked with the configured wind (none),
// whatever flight was opened before it: not with the wind, glider or zones
// of the earlier flight's plan.
TEST_F(world_opening_test, AnIgcFileWithoutPlanGivesTheSameResultsWhateverWasOpenedBefore) {
  quenth01.trnf_00 = "C:\\Condor3\\Landscapes\\Demo\\Demo.trn";
  quenth01.cupfile[1] = (data_dir(world_->options()) / "Outlanding.cup").string();
  quenth00.qwrsum = true;
  static std::string message;
  set_add_c_msg_hook([](std::string_view summary, std::string_view, std::string_view) { message = summary; });
  const std::string igc = file("glide.igc", igc_without_plan(world_->options().landscape));
  struct results {
    std::string row, summary, message;
    bool wind = true;
  };
  auto open_igc = [&] {
    const opened_flight o = open(igc);
    EXPECT_EQ(o.result, 1) << o.trace;
    return results{csv_row_text(last_check_outcome().figures, "glide.igc"),
                   testkit::ScratchFolder::read(messages_.folder().at("glide_SUMMARY.txt")), message,
                   quenth00.qwind};
  };
  const results first = open_igc();
  ASSERT_EQ(open(pilot(demo_track_v3)).result, 1);
  ASSERT_TRUE(quenth00.qwind) << "the plan's wind";
  const results after = open_igc();
  // A settings file read while a version-3 flight is open names no airspace
  // file: the landscape's zones, still loaded, are not the next flight's.
  ASSERT_EQ(open(pilot(demo_track_v3)).result, 1);
  ASSERT_GT(as0001.nb_zon, 0);
  as000c.aspfile.clear();
  const results after_settings_read = open_igc();
  set_add_c_msg_hook(nullptr);
  quenth00.qwrsum = false;
  EXPECT_FALSE(first.wind);
  EXPECT_FALSE(after.wind);
  for (const results* r : {&after, &after_settings_read}) {
    EXPECT_EQ(r->row, first.row);
    EXPECT_EQ(r->summary, first.summary);
    EXPECT_EQ(r->message, first.message);
  }
  EXPECT_EQ(first.message.find("W="), std::string::npos) << first.message;
  EXPECT_EQ(rd_fpl_0.nb_pz, 0);
  EXPECT_EQ(rd_fpl_wz2.wzcount, 0);
}

// A version-3 landscape checks and shows its airspace for its own flight
// only: the flights opened after it get the pilot's switches back, and
// their reports stay as when they were opened first.
TEST_F(world_opening_test, TheAirspaceSwitchesOfAVersion3LandscapeLastForItsFlight) {
  as0003.qcheckas = false, as0003.qshowas = false;
  quenth00.qwrsum = true;
  quenth01.trnf_00 = "C:\\Condor3\\Landscapes\\Demo\\Demo.trn";
  quenth01.cupfile[1] = (data_dir(world_->options()) / "Outlanding.cup").string();
  const std::string igc = file("glide.igc", igc_without_plan(world_->options().landscape));
  struct reports {
    std::string row, summary;
  };
  auto open_reported = [&](const std::string& path) {
    const opened_flight o = open(path);
    EXPECT_EQ(o.result, 1) << o.trace;
    const std::string summary = path.substr(0, path.rfind('.')) + "_SUMMARY.txt";
    return reports{csv_row_text(last_check_outcome().figures, "f.ftr"), testkit::ScratchFolder::read(summary)};
  };
  const reports v2_first = open_reported(pilot(demo_track_v2));
  const reports igc_first = open_reported(igc);
  ASSERT_EQ(open(pilot(demo_track_v3)).result, 1);
  EXPECT_TRUE(as0003.qcheckas && as0003.qshowas) << "the landscape's airspace, checked and shown";
  for (const auto& [path, first] : {std::pair{pilot(demo_track_v2), v2_first}, std::pair{igc, igc_first}}) {
    SCOPED_TRACE(path);
    const reports again = open_reported(path);
    EXPECT_FALSE(as0003.qcheckas);
    EXPECT_FALSE(as0003.qshowas);
    EXPECT_EQ(again.row, first.row);
    EXPECT_EQ(again.summary, first.summary);
    EXPECT_EQ(again.summary.find("total"), std::string::npos) << again.summary;
    ASSERT_EQ(open(pilot(demo_track_v3)).result, 1);
  }
  ASSERT_EQ(open(pilot(demo_track_v2)).result, 1);
  as0003.qcheckas = true;
  ASSERT_EQ(open(pilot(demo_track_v2)).result, 1);
  EXPECT_TRUE(as0003.qcheckas) << "a switch set during a flight without landscape airspace stays";
  quenth00.qwrsum = false;
}

// A tracker's file whose plan landscape is ignored: the terrain comes from
// the settings, and the turnpoints stay those of the plan.
TEST_F(world_opening_test, TrackerTurnpointsComeFromThePlanWhenItsLandscapeIsIgnored) {
  const landscape_options& l = world_->options().landscape;
  std::vector<std::string> lines = {"ACSS00001", "HFDTE160723", "HFGTYGLIDERTYPE:Demo 18m",
                                    "HFFTYFRTYPE:CondorTracker"};
  for (int i = 0; i <= 300; ++i)
    lines.push_back(b_line(46800 + i, igc_position(l, 46000.0 + 2.0 * i, 34000.0), 900, 900));
  quenth02.qbatch = true;
  quenth00.qign_cndr = true;
  quenth01.trnf_00 = "C:\\Condor3\\Landscapes\\Demo\\Demo.trn"; // as the terrain list names it
  fplfile = pilot("FlightPlan.fpl");
  const opened_flight o = open(file("tracker.igc", joined(lines)));
  quenth02.qbatch = false;
  quenth00.qign_cndr = false;
  EXPECT_FALSE(quenth00.qigc_condor) << o.trace;
  ASSERT_GE(rd_fpl_0.nb_wp, 3) << o.trace;
  const std::vector<demo_turnpoint>& task = demo_task();
  for (int i = 0; i < rd_fpl_0.nb_wp; ++i) {
    const auto k = static_cast<std::size_t>(i);
    EXPECT_NEAR(rd_fpl_1.tpx[k], task[k].x, 1.0) << i;
    EXPECT_NEAR(rdigc001.wp_pp[1][k], task[k].x, 1.0) << i;
    EXPECT_NEAR(rdigc001.wp_pp[2][k], task[k].y, 1.0) << i;
  }
}

} // namespace
