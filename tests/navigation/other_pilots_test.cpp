// The other-pilots list: reading the stored list, merging it into the pilot
// records and the display store, the favourites, and the fetch from a
// loopback server standing in for the online service.
#include "navigation/communication_records.h"
#include "navigation/other_pilots.h"
#include "navigation/other_pilots_fetch.h"
#include "navigation/other_pilots_worker.h"
#include "navigation/task_progress_records.h"
#include "state/display_globals.h"
#include "state/other_pilots_display.h"
#include "state/startup_state.h"
#include "support/log.h"
#include "support/units.h"
#include "terrain/terrain_records.h"
#include "terrain/utm.h"
#include "tests/fixtures/loopback_http_server.h"
#include "tests/fixtures/message_capture.h"
#include "tests/fixtures/wait_until.h"
#include "tools/mkworld/landscape.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr float width = 90000.0f; // landscape width, m

class other_pilots_test : public ::testing::Test {
protected:
  void SetUp() override {
    landscape_options o;
    o.columns = o.rows = 2;
    std::string err;
    // Four heights fill the 2 × 2 grid; all are zero.
    ASSERT_TRUE(write_trn(messages_.folder().at("demo.trn"), o, std::vector<std::int16_t>(4), err)) << err;
    float w = 0, h = 0;
    // The projection must load, or pilot() could not turn landscape positions into latitudes and
    // longitudes.
    ASSERT_EQ(utm_init(messages_.folder().at("demo.trn"), w, h), 1);
    // The expected map x below is this width minus the landscape x, e.g. 90000 − 1000 = 89000 for
    // Anna.
    trn001.x_scn_mx = width;
    reset_other_pilots();
    reset_other_pilots_display();
    reset_cnb_service();
    cnb_00 = cnb_00_t{};
    cnb_c0 = cnb_c0_t{};
    my_task.qoffline = false;
    CnbMaxPts = 20;
    // With a factor of 1 the stored altitudes compare directly with the l values written in the
    // lines.
    units.fcvalt = 1.0f;
    cnb_list_path = messages_.folder().at("CUNIMB_TMP.xml");
  }
  // Every test gets a fresh 2 × 2 terrain with this width, empty pilot and display stores, no
  // favourites or exclusions, online mode, 20 trail points per pilot and a list file of its own in
  // the capture folder.
  void TearDown() override {
    reset_other_pilots();
    reset_cnb_service();
  }

  // A pilot line at landscape (x, y).
  static std::string pilot(const char* name, const char* id, float x, float y, int alt, const char* time,
                           int d = 0) {
    float lat = 0, lon = 0;
    // Uses the projection loaded in SetUp, so a parsed line lands back within about 1 m of (x, y).
    xytolatlon(x, y, lat, lon);
    char line[256];
    // Latitude and longitude carry seven decimals; d defaults to 0, which keeps a pilot listed.
    std::snprintf(line, sizeof line, "<m a=\"%.7f\" o=\"%.7f\" l=\"%d\" d=\"%d\" c=\"%s\" p=\"%s\" t=\"%s\"/>",
                  lat, lon, alt, d, id, name, time);
    return line;
  }
  void write_list(const std::vector<std::string>& lines) const {
    std::string text = "<?xml version=\"1.0\"?>\n<markers>\n";
    for (const auto& l : lines) text += l + "\n";
    text += "</markers>\n";
    messages_.folder().write("CUNIMB_TMP.xml", text);
  }
  // Request 0 parses the file already on disk without any fetch, so the result is the parse's own.
  int parse(const std::vector<std::string>& lines) {
    write_list(lines);
    return do_cnb(0);
  }
  // Two digits: the tens digit is the list flag and the units digit the map flag, so 11 means
  // listed and shown, 1 shown only and 0 neither.
  static int code(int i) { return cunimb.vi_cnb[static_cast<std::size_t>(i)]; }

  message_capture messages_;
};

// No list file has been written, so both calls fail the same way, online or offline, and no pilot
// is added.
TEST_F(other_pilots_test, WithoutAFileTheResultIsTwoAndNothingChanges) {
  EXPECT_EQ(do_cnb(0), 2);
  my_task.qoffline = true;
  EXPECT_EQ(do_cnb(1), 2) << "offline: no fetch, the stored file only";
  EXPECT_EQ(cunimb.nb_cnb, 0);
}

TEST_F(other_pilots_test, NewPilotsAreListedAndHandedToTheDisplay) {
  ASSERT_EQ(parse({pilot("Anna", "A1", 1000, 2000, 1500, "12:00:00"),
                   pilot("Bert", "B22", 3000, 4000, 900, "12:00:05")}),
            0);
  ASSERT_EQ(cunimb.nb_cnb, 2);
  EXPECT_EQ(cunim1.nam_cnb[0], "Anna");
  EXPECT_EQ(cunim1.cn_cnb[1], "B22");
  EXPECT_EQ(code(0), 11);
  // 12:00:05 is 12 × 3600 + 5 = 43205 seconds.
  EXPECT_EQ(cunimb.t0_cnb[1], 12 * 3600 + 5);
  EXPECT_NEAR(cunimb.pp0_cnb[0][0], width - 1000.0f, 1.0f) << "map x";
  EXPECT_NEAR(cunimb.pp0_cnb[0][1], 2000.0f, 1.0f);
  EXPECT_EQ(nb_cnb, 2);
  EXPECT_EQ(nb_cnb_list, 2);
  EXPECT_STREQ(cnb_cn[1], "B22");
  EXPECT_EQ(cnb_alt[0], 1500);
  // A first sighting starts the trail with one point.
  EXPECT_EQ(cnb_pts[0], 1);
}

TEST_F(other_pilots_test, ARepeatedLineChangesOnlyTheListDigitAndTheIdYetAddsATrailPoint) {
  const std::string line = pilot("Anna", "A1", 1000, 2000, 1500, "12:00:00");
  ASSERT_EQ(parse({line}), 0);
  const auto before = cunimb;
  // The repeat must restore the list digit this call cleared, while the position, time, altitude
  // and climb stay as they were.
  set_cnb_vis(0, 1); // off the list, still on the map
  ASSERT_EQ(parse({line}), 0);
  EXPECT_EQ(code(0), 11) << "the list digit again";
  EXPECT_EQ(cunimb.t0_cnb, before.t0_cnb);
  EXPECT_EQ(cunimb.z0_cnb, before.z0_cnb);
  EXPECT_EQ(cunimb.vz_cnb, before.vz_cnb);
  EXPECT_EQ(cunimb.pp0_cnb, before.pp0_cnb);
  EXPECT_EQ(cnb_pts[0], 2);
  // The position did not move, so the new trail point copies the first one.
  EXPECT_EQ(cnb_pp[0][1][0], cnb_pp[0][0][0]);
}

TEST_F(other_pilots_test, ClimbFromTwoPositionsAndStillPilots) {
  struct {
    const char* what;
    float dx;
    int dz;
    float climb;
  } cases[] = {
      {"same place 10 s later", 0.0f, 30, -1000.0f},
      {"9 m in 10 s: slower than 1 m/s", 9.0f, 30, -1000.0f},
      {"300 m in 10 s, 30 m up", 300.0f, 30, 3.0f},
      {"300 m in 10 s, 20 m down", 300.0f, -20, -2.0f},
  };
  for (const auto& c : cases) {
    // A fresh store for each case, so the second line always updates the pilot from the first.
    reset_other_pilots();
    cnb_list_path = messages_.folder().at("CUNIMB_TMP.xml");
    ASSERT_EQ(parse({pilot("Anna", "A1", 10000, 20000, 1000, "12:00:00")}), 0);
    ASSERT_EQ(parse({pilot("Anna", "A1", 10000 + c.dx, 20000, 1000 + c.dz, "12:00:10")}), 0);
    EXPECT_NEAR(cunimb.vz_cnb[0], c.climb, 0.05f) << c.what;
    EXPECT_EQ(cnb_vz[0], cunimb.vz_cnb[0]) << c.what;
    EXPECT_EQ(cunimb.z0_cnb[0], 1000 + c.dz) << c.what;
  }
}

TEST_F(other_pilots_test, AfterMidnightPositionsAreStillNewer) {
  ASSERT_EQ(parse({pilot("Anna", "A1", 10000, 20000, 1000, "23:59:55")}), 0);
  // A time earlier than the last one is read as the next day: 0:00:05 becomes 86400 + 5 = 86405,
  // and 10 m in 10 s gives 1.0 m/s.
  ASSERT_EQ(parse({pilot("Anna", "A1", 10300, 20000, 1010, "0:00:05")}), 0);
  EXPECT_EQ(cunimb.t0_cnb[0], 86405);
  EXPECT_NEAR(cunimb.vz_cnb[0], 1.0f, 0.01f);
  ASSERT_EQ(parse({pilot("Anna", "A1", 10600, 20000, 1020, "0:00:15")}), 0);
  EXPECT_EQ(cunimb.t0_cnb[0], 86415);
  // A slightly older position of the same day is still no update.
  ASSERT_EQ(parse({pilot("Anna", "A1", 10900, 20000, 1030, "0:00:10")}), 0);
  // The 0:00:10 line is treated as older than 0:00:15, so the altitude stays at 1020.
  EXPECT_EQ(cunimb.z0_cnb[0], 1020);
}

TEST_F(other_pilots_test, ListDigitByModeFavouritesExclusionAndDistance) {
  // Favourites are counted from 1, so slot 1 holds the only one.
  cnb_00.nb_fav_cnb = 1;
  cnb_c0.fav_cnb[1] = "F1";
  struct {
    const char* what;
    int mode;
    const char* id;
    int d;
    int code;
  } cases[] = {
      {"mode 6 lists every pilot", 6, "X9", 0, 11},
      {"mode 7, a new non-favourite: on the map only", 7, "X9", 0, 1},
      {"mode 8, a new non-favourite", 8, "X9", 0, 1},
      {"mode 7, a favourite", 7, "F1", 0, 11},
      {"d 300 stays listed", 1, "X9", 300, 11},
      {"d 301 leaves the list, stays on the map", 1, "X9", 301, 1},
      {"a favourite with d 301", 7, "F1", 301, 1},
  };
  for (const auto& c : cases) {
    reset_other_pilots();
    cnb_list_path = messages_.folder().at("CUNIMB_TMP.xml");
    set_cnb(c.mode);
    ASSERT_EQ(parse({pilot("Anna", c.id, 1000, 1000, 500, "10:00:00", c.d)}), 0) << c.what;
    EXPECT_EQ(code(0), c.code) << c.what;
    // The display store's two flags mirror the two digits of the code.
    EXPECT_EQ(cnb_vis[0][0], c.code % 10) << c.what;
    EXPECT_EQ(cnb_vis[0][1], c.code / 10) << c.what;
  }
}

TEST_F(other_pilots_test, AKnownPilotWhoIsThenExcludedLeavesListAndMap) {
  ASSERT_EQ(parse({pilot("Anna", "A1", 1000, 1000, 500, "10:00:00"),
                   pilot("Bert", "B2", 2000, 1000, 500, "10:00:00")}),
            0);
  cnb_00.nb_xcl_cnb = 1;
  cnb_c0.xcl_cnb[1] = "A1";
  // Carl reuses the excluded ID, so he is skipped as a newcomer rather than added.
  ASSERT_EQ(parse({pilot("Anna", "A1", 1300, 1000, 600, "10:00:10"),
                   pilot("Carl", "A1", 3000, 1000, 500, "10:00:00")}),
            0);
  // Anna's known record gets neither flag and keeps her old altitude; only Bert stays listed.
  EXPECT_EQ(code(0), 0);
  EXPECT_EQ(cunimb.z0_cnb[0], 500) << "no update";
  EXPECT_EQ(cunimb.nb_cnb, 2) << "an excluded newcomer is not added";
  EXPECT_EQ(nb_cnb_list, 1);
}

TEST_F(other_pilots_test, ValuesCarryOverAndStopAtABlank) {
  // Missing attributes repeat the line before; unquoted values end at a blank or at their length;
  // the indented line and the mx line add no pilot.
  ASSERT_EQ(parse({"<m a=\"45.1\" o=\"9.2\" l=\"800\" c=\"AB\" p=\"Anna\" t=\"11:00:00\"/>",
                   "<m p=\"Bert\"/>",
                   "<m p=\"Jean Dupont\" c=ABCDE l=12x t=\"11:00:30\" d=5 z=7/>",
                   "  <m p=\"Lost\"/>",
                   "<mx p=\"Lost\"/>"}),
            0);
  ASSERT_EQ(cunimb.nb_cnb, 3);
  EXPECT_EQ(cunim1.nam_cnb[1], "Bert");
  EXPECT_EQ(cunim1.cn_cnb[1], "AB") << "the ID of the line before";
  EXPECT_EQ(cunimb.z0_cnb[1], 800);
  EXPECT_EQ(cunimb.t0_cnb[1], 11 * 3600);
  EXPECT_EQ(cunim1.nam_cnb[2], "Jean") << "the part before the blank";
  EXPECT_EQ(cunim1.cn_cnb[2], "ABC");
  EXPECT_EQ(cunimb.z0_cnb[2], 800) << "an unreadable altitude keeps the one before";
  // The third line has no a or o, so it keeps the first line's position.
  EXPECT_EQ(cunimb.pp0_cnb[2], cunimb.pp0_cnb[0]);
}

TEST_F(other_pilots_test, GarbageNeverCrashesNorStoresImpossibleValues) {
  const std::vector<std::string> garbage = {
      "<m ",
      "<m =",
      "<m a= o= l= t= p= c=",
      "<m a=1e40 o=nan l=99999999999999 t=\"99999999999:00:00\" p=\"Zed\"",
      "<m a=95 o=-200 l=\"\" t=\"25:00:00\" d=-5 p=" + std::string(300, 'x'),
      "<m t=\"12:60:00\" p=\"\"\"\"\"",
      std::string("<m p=\"\x01\xff\" c=\"\x80\x80\x80\x80\" a=\"") + std::string(250, '9'),
  };
  // Whatever entries these lines yield, each one must stay inside its name and ID lengths, and
  // none may have a time of day.
  ASSERT_EQ(parse(garbage), 0);
  for (int i = 0; i < cunimb.nb_cnb; ++i) {
    const auto k = static_cast<std::size_t>(i);
    EXPECT_LE(cunim1.nam_cnb[k].size(), cnb_name_len);
    EXPECT_LE(cunim1.cn_cnb[k].size(), cnb_id_len);
    EXPECT_EQ(cunimb.t0_cnb[k], 0) << "no time of day: no position";
    EXPECT_LT(std::strlen(cnb_cn[i]), 4u);
  }
}

// Positive n adds the ID of pilot n (counted from 1), negative n removes it; a duplicate add or an
// absent removal changes nothing.
TEST_F(other_pilots_test, FavouritesAddAndRemoveOnce) {
  ASSERT_EQ(parse({pilot("Anna", "A1", 1000, 1000, 500, "10:00:00"),
                   pilot("Bert", "B2", 2000, 1000, 500, "10:00:00")}),
            0);
  cnb_00.nb_fav_cnb = 2;
  cnb_c0.fav_cnb[1] = "Q7";
  cnb_c0.fav_cnb[2] = "B2";
  set_cnb_fav(2);
  EXPECT_EQ(cnb_00.nb_fav_cnb, 2) << "already there";
  set_cnb_fav(-1);
  EXPECT_EQ(cnb_00.nb_fav_cnb, 2) << "not there";
  set_cnb_fav(1);
  EXPECT_EQ(cnb_00.nb_fav_cnb, 3);
  EXPECT_EQ(cnb_c0.fav_cnb[3], "A1");
  // Removing B2 from slot 2 moves A1 down from slot 3 into slot 2, behind Q7.
  set_cnb_fav(-2);
  EXPECT_EQ(cnb_00.nb_fav_cnb, 2);
  EXPECT_EQ(cnb_c0.fav_cnb[1], "Q7");
  EXPECT_EQ(cnb_c0.fav_cnb[2], "A1");
  // 0, a pilot past the count and a far negative index name no pilot, so each does nothing.
  set_cnb_fav(0);
  set_cnb_fav(3);
  set_cnb_fav(-300);
  EXPECT_EQ(cnb_00.nb_fav_cnb, 2) << "no such pilot";
}

TEST_F(other_pilots_test, CapacitiesHoldAndAreLoggedOnce) {
  std::vector<std::string> lines;
  for (int i = 0; i < max_cnb_pilots + 5; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "P%d", i);
    lines.push_back(pilot(name, "Z", 1000.0f + 10.0f * i, 1000, 500, "10:00:00"));
  }
  // Parsing twice checks that the overflow message is not logged again on the second pass.
  ASSERT_EQ(parse(lines), 0);
  ASSERT_EQ(parse(lines), 0);
  EXPECT_EQ(cunimb.nb_cnb, max_cnb_pilots);
  EXPECT_EQ(nb_cnb, max_cnb_pilots);
  // The display store holds fewer pilots than the records, so the list stops at its capacity.
  EXPECT_EQ(nb_cnb_list, cnb_display_capacity) << "the display store holds 200";
  EXPECT_EQ(messages_.logged("more than 256 pilots"), 1);

  cnb_00.nb_fav_cnb = max_cnb_ids;
  for (int i = 1; i <= max_cnb_ids; ++i) cnb_c0.fav_cnb[static_cast<std::size_t>(i)] = "F" + std::to_string(i);
  // With every favourite slot taken, pilot 1 gets an ID not in the list, so each add must be
  // refused.
  cunim1.cn_cnb[0] = "NEW";
  set_cnb_fav(1);
  set_cnb_fav(1);
  EXPECT_EQ(cnb_00.nb_fav_cnb, max_cnb_ids);
  EXPECT_EQ(messages_.logged("128 favourites"), 1);
}

TEST_F(other_pilots_test, OfflineEachParseMovesThePilotsOn) {
  my_task.qoffline = true;
  write_list({pilot("Anna", "A1", 10000, 10000, 1000, "10:00:00")});
  ASSERT_EQ(do_cnb(1), 0);
  const auto first = cunimb.pp0_cnb[0];
  // Offline, each parse of the same stored line moves Anna and so adds a trail point.
  ASSERT_EQ(do_cnb(1), 0);
  EXPECT_NE(cunimb.pp0_cnb[0], first);
  EXPECT_EQ(cnb_pts[0], 2);
}

// ----- the fetch ---------------------------------------------------------------

class other_pilots_fetch_test : public other_pilots_test {
protected:
  void SetUp() override {
    other_pilots_test::SetUp();
    cnb_service.host = server_.url("");
    cnb_service.limits.total_timeout_s = 1;
    // These bounds are exact binary fractions, so the numbers printed in the query are fixed.
    cunimb.latmax_cnb = 46.5f;
    cunimb.latmin_cnb = -45.25f;
    cunimb.lonmax_cnb = 10.125f;
    cunimb.lonmin_cnb = 8.0f;
  }
  // a is 0, then b to e carry the maximum latitude, minimum latitude, maximum longitude and
  // minimum longitude.
  static std::string query() { return "/condorxml.php?a=0&b=46.5&c=-45.25&d=10.125&e=8"; }
  testkit::LoopbackHttpServer server_;
};

TEST_F(other_pilots_fetch_test, TheQueryNamesTheBoxInOrder) {
  EXPECT_EQ(cnb_query_url(), server_.url(query()));
  server_.set(query(), {200, {}, pilot("Anna", "A1", 1000, 1000, 500, "10:00:00") + "\n", static_cast<size_t>(-1), 0});
  ASSERT_EQ(do_cnb(1), 0);
  const auto requests = server_.requests();
  ASSERT_EQ(requests.size(), 1u);
  // rfind from position 0 checks that the request starts with this line.
  EXPECT_EQ(requests[0].rfind("GET " + query() + " HTTP/1.1", 0), 0u) << requests[0];
  EXPECT_EQ(cunimb.nb_cnb, 1);

  // Request 0 parses the stored list again without asking.
  EXPECT_EQ(do_cnb(0), 0);
  EXPECT_EQ(server_.requests().size(), 1u);
}

TEST_F(other_pilots_fetch_test, AFailedFetchKeepsTheLastGoodList) {
  const std::string good = pilot("Anna", "A1", 1000, 1000, 500, "10:00:00") + "\n";
  // The stored list is written before any fetch; a failure must leave this text byte for byte.
  messages_.folder().write("CUNIMB_TMP.xml", good);
  struct {
    const char* what;
    testkit::HttpReply reply;
  } cases[] = {
      {"error page", {500, {}, pilot("Evil", "E", 1, 1, 1, "10:00:00"), static_cast<size_t>(-1), 0}},
      {"cut transfer", {200, {}, pilot("Cut", "C", 1, 1, 1, "10:00:00") + std::string(5000, ' '), 30, 0}},
      {"stalled past the total time-out", {200, {}, "late", static_cast<size_t>(-1), 5000}},
  };
  // The log counts add up across cases, so each check compares with the number of failures so far.
  int failures = 0;
  for (const auto& c : cases) {
    server_.set(query(), c.reply);
    EXPECT_EQ(do_cnb(1), 1) << c.what;
    ++failures;
    EXPECT_EQ(testkit::ScratchFolder::read(cnb_list_path), good) << c.what;
    EXPECT_EQ(cunimb.nb_cnb, 0) << c.what << ": no parse";
    EXPECT_EQ(messages_.logged(server_.url(query()) + "\n"), failures) << c.what << ": the request on one line";
    EXPECT_EQ(messages_.logged("Internet access to 127.0.0.1:"), failures) << c.what;
    EXPECT_EQ(messages_.logged("exitstat="), failures) << c.what;
  }
  // Only the error-page case got a status from the server; the cut and the stall log a different
  // exit status.
  EXPECT_EQ(messages_.logged("exitstat=500,cmdstat=0"), 1);
  EXPECT_EQ(server_.stalls_given_up(), 1) << "the total time-out ended the stalled fetch before its body came";
}

// The worker's result joins the records only when the tick merges it.
bool merged() {
  // Polls until the worker's done flag is set, calling the merge on each round as the tick would.
  return testkit::wait_until([] {
    merge_cnb_list();
    return ThreadCNBDone != 0;
  });
}

TEST_F(other_pilots_fetch_test, TheWorkerFetchesAndTheMainThreadMerges) {
  reset_startup_state();
  // CurrentTime is changed to 1001 before the merge, so a CnbTime of 1001 shows the merge's time
  // is stamped, not the start's.
  CurrentTime = 1000;
  server_.set(query(), {200, {}, pilot("Anna", "A1", 1000, 1000, 500, "10:00:00") + "\n", static_cast<size_t>(-1), 0});
  start_cnb_worker();
  EXPECT_EQ(ThreadCNBDone, 0);
  EXPECT_TRUE(cnb_worker_active());
  // The worker has time to fetch, yet nothing reaches the records until merge_cnb_list runs.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(cunimb.nb_cnb, 0) << "nothing merged before the tick asks";
  CurrentTime = 1001;
  ASSERT_TRUE(merged());
  EXPECT_EQ(CnbError, 0);
  EXPECT_EQ(CnbTime, 1001);
  EXPECT_EQ(cunimb.nb_cnb, 1);
  EXPECT_EQ(nb_cnb_list, 1);
  EXPECT_FALSE(cnb_worker_active());

  // A 404 counts as a failed fetch: CnbError becomes 1 and the merged list from the first fetch
  // stays.
  server_.set(query(), {404, {}, "gone", static_cast<size_t>(-1), 0});
  CurrentTime = 1020;
  start_cnb_worker();
  ASSERT_TRUE(merged());
  EXPECT_EQ(CnbError, 1);
  EXPECT_EQ(CnbTime, 1020);
  EXPECT_EQ(nb_cnb_list, 1) << "the last good list stays";
}

TEST_F(other_pilots_fetch_test, AnExitDuringAStalledFetchEndsPromptly) {
  reset_startup_state();
  // A 60 s total limit and a 120 s stall leave the exit as the only thing that can end this fetch
  // quickly.
  cnb_service.limits.total_timeout_s = 60;
  server_.set(query(), {200, {}, "late", static_cast<size_t>(-1), 120000});
  start_cnb_worker();
  // Gives the request time to reach the server and stall before the exit is asked for.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // Far longer than the abort takes, far shorter than the stall: the fetch
  // ends within the exit's wait only when the exit aborts it.
  stop_cnb_worker(20000);
  EXPECT_EQ(messages_.logged("the fetch did not end in time"), 0);
  EXPECT_FALSE(cnb_worker_active());
  EXPECT_EQ(ThreadCNBDone, 1);
  EXPECT_EQ(messages_.logged("Internet access"), 0) << "an abandoned fetch is no failure to report";
  // A second stop, with the worker already ended, must return without blocking or logging.
  stop_cnb_worker(100); // nothing left to stop
}

} // namespace
