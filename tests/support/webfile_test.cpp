/*
 * Checks update_webfile, which compares a remote file's Last-Modified date with the local copy's
 * modification time, asks if told to, downloads a newer or missing file keeping a .bak of the old
 * one, and records the day of its check, together with the helpers that turn the header into a
 * minute stamp. The Webfile fixture serves the file from a loopback HTTP server, fixes the wall
 * clock and sets the check period through nauto_upd. Dialog answers are scripted and boxes,
 * requests and standard output recorded, so each test reads its results from files, boxes, the run
 * log and error counters.
 */
#include "platform/clock/clock.h"
#include "support/program_state.h"
#include "support/webfile.h"
#include "tests/fixtures/loopback_http_server.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/support/work_folder_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;
using testkit::ScratchFolder;

namespace {

const std::string server_date = "Wed, 21 Oct 2015 07:28:00 GMT";
constexpr long long server_seconds = 1445412480; // the same moment

TEST(WebfileDates, HeaderAndStamps) {
  // The header name matches in any case only at the start of a line; the value comes back
  // upper-cased with its leading space.
  EXPECT_EQ(last_modified_text("HTTP/1.1 200 OK\r\nlast-modified: " + server_date + "\r\nX: y\r\n"),
            " WED, 21 OCT 2015 07:28:00 GMT");
  EXPECT_EQ(last_modified_text("HTTP/1.1 200 OK\r\nContent-Length: 3\r\n"), "");
  EXPECT_EQ(last_modified_text("X-Last-Modified: Wed, 21 Oct 2015 07:28:00 GMT\r\n"), "");

  struct Case {
    const char* text;
    bool readable;
    const char* stamp;
  } cases[] = {
      {" WED, 21 OCT 2015 07:28:00 GMT", true, "201510210728"},
      {" Sun, 06 Nov 1994 08:49:37 GMT", true, "199411060849"},
      {"WED,1 JAN 2024 23:59:59", true, "202401012359"},
      {" WED 21 OCT 2015 07:28:00 GMT", false, ""},    // no ","
      {"", false, ""},
      {" WED, XX OCT 2015 07:28:00 GMT", false, ""},   // day
      {" WED, 21 OCX 2015 07:28:00 GMT", false, ""},   // month
      {" WED, 21 EBM 2015 07:28:00 GMT", false, ""},   // letters across two months
      {" WED, 21 OCT 20x5 07:28:00 GMT", false, ""},   // year
      {" WED, 21 OCT 2015", false, ""},                // no time
      {" WED, 21 OCT 2015 7:28:00 GMT", false, ""},    // hour
      {" WED, 21 OCT 2015 07:2", false, ""},           // minute
      {"WED,1:28 OCT 2015", false, ""},                // ":" within the first two characters
      {" WEDNESDAY, 21-OCT-15 07:28:00 GMT", false, ""},
  };
  // server_stamp keeps YYYYMMDDHHMM and drops the seconds: a one-digit day passes, but a one-digit
  // hour does not.
  for (const Case& k : cases) {
    std::string stamp;
    EXPECT_EQ(server_stamp(k.text, stamp), k.readable) << k.text;
    if (k.readable) {
      EXPECT_EQ(stamp, k.stamp) << k.text;
    }
  }
  // file_stamp gives the same stamp for the same moment in seconds, read as UTC like the server
  // date.
  EXPECT_EQ(file_stamp(server_seconds), "201510210728");
}

void set_mtime(const std::string& file, long long seconds) {
  fs::last_write_time(file, fs::file_time_type::clock::from_sys(
                                std::chrono::sys_seconds{std::chrono::seconds{seconds}}));
}

// The data file "Polars_data.txt" in the work folder, a day older than the
// server's copy; the check period 1 day; today 2026-03-15.
class Webfile : public env_test::WorkFolder {
protected:
  void SetUp() override {
    WorkFolder::SetUp();
    cmndta000.app_name = "Brelvin";
    cmndta001.nauto_upd = 1;
    today.year = 2026, today.month = 3, today.day = 15;
    // The clock takes the address of today, so tests change the day in place without another call.
    platform::set_fake_wall_time(&today);
    server.set("/data/Polars_data.txt", reply("new polars"));
    std::ofstream(local) << "old polars";
    // A day older than the server copy, so the first check finds a newer version.
    set_mtime(local, server_seconds - 86400);
  }
  static testkit::HttpReply reply(const std::string& body) {
    testkit::HttpReply r;
    r.headers = {{"Last-Modified", server_date}};
    r.body = body;
    return r;
  }
  // Runs one update of the data file; returns what it wrote to standard output.
  std::string update(const std::string& path, bool ask = false, bool silent = false) {
    CaptureStdout();
    update_webfile(server.url(path), "", "Glider data", local, ask, silent);
    return GetCapturedStdout();
  }
  size_t requests(const char* method) const {
    size_t n = 0;
    // rfind from position 0 tests only for a prefix, so each request line counts under its method.
    for (const std::string& r : server.requests()) n += r.rfind(method, 0) == 0;
    return n;
  }

  const std::string local = "Polars_data.txt";
  const std::string check_file = local + last_check_suffix;
  platform::WallTime today;
  testkit::LoopbackHttpServer server;
};

TEST_F(Webfile, NewerFileIsDownloadedAfterTheQuestionWithABackup) {
  script({"no"});
  update("/data/Polars_data.txt", true);
  EXPECT_EQ(ScratchFolder::read(local), "old polars") << "answered no";
  EXPECT_EQ(requests("GET"), 0u);

  // The check file is removed so that the second run, on the same day, checks again.
  fs::remove(check_file);
  script({"yes"});
  update("/data/Polars_data.txt", true);
  ASSERT_EQ(boxes().size(), 2u);
  EXPECT_EQ(boxes()[1].buttons, "yesno");
  EXPECT_EQ(boxes()[1].title, "Brelvin");
  EXPECT_EQ(boxes()[1].text,
            "Glider data\nA new version of file Polars_data.txt is available\nDo you want to download it ?");
  EXPECT_EQ(ScratchFolder::read(local), "new polars");
  EXPECT_EQ(ScratchFolder::read(local + ".bak"), "old polars");
  EXPECT_EQ(ScratchFolder::read(check_file), "20260315\n");
  EXPECT_NE(run_log_body().find("Glider data : File Polars_data.txt has been updated"), std::string::npos);
  // One header request per run, but only the second run downloads.
  EXPECT_EQ(requests("HEAD"), 2u);
  EXPECT_EQ(requests("GET"), 1u);
  EXPECT_EQ(cmndta001.nberr, 0);
}

TEST_F(Webfile, MissingFileWithoutQuestionHasNoBackup) {
  fs::remove(local);
  update("/data/Polars_data.txt");
  EXPECT_EQ(ScratchFolder::read(local), "new polars");
  EXPECT_FALSE(fs::exists(local + ".bak"));
  EXPECT_TRUE(boxes().empty());

  // Asked, the question names the missing file.
  fs::remove(local);
  // -1 makes this second run check whatever day is stored.
  cmndta001.nauto_upd = -1;
  script({"no"});
  update("/data/Polars_data.txt", true);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "Glider data\nFile Polars_data.txt does not exist\nDo you want to download it ?");
}

TEST_F(Webfile, CheckPeriod) {
  struct Case {
    int period;
    const char* stored; // content of the last-check file; nullptr: no file
    int year, month, day;
    bool asks;
  } cases[] = {
      {0, nullptr, 2026, 3, 15, false},
      {1, "20260315\n", 2026, 3, 15, false},
      {1, "20260314\n", 2026, 3, 15, true},
      {1, nullptr, 2026, 3, 15, true},
      {1, "garbage\n", 2026, 3, 15, true},
      {7, "20260328\n", 2026, 3, 31, false},
      {7, "20260328\n", 2026, 4, 1, true},
      {-1, "20260315\n", 2026, 3, 15, true},
  };
  set_mtime(local, server_seconds); // the same minute: up to date, only the header request is made
  size_t heads = 0;
  // heads counts the runs expected to make a header request: period 0 writes no check file, and
  // with period 1 a stored today skips the check while an older, missing or unreadable day does
  // not.
  for (const Case& k : cases) {
    fs::remove(check_file);
    if (k.stored) std::ofstream(check_file) << k.stored;
    cmndta001.nauto_upd = k.period;
    today.year = k.year, today.month = k.month, today.day = k.day;
    update("/data/Polars_data.txt");
    heads += k.asks;
    EXPECT_EQ(requests("HEAD"), heads) << k.period << " " << (k.stored ? k.stored : "-");
    if (k.period == 0) {
      EXPECT_FALSE(fs::exists(check_file));
    }
  }
  EXPECT_EQ(requests("GET"), 0u);
  EXPECT_NE(run_log_body().find("Glider data : File Polars_data.txt is up to date"), std::string::npos);
}

TEST_F(Webfile, FailedDownloadsLeaveTheFileAlone) {
  testkit::HttpReply missing = reply("not found page");
  missing.get_status = 404;
  testkit::HttpReply cut = reply(std::string(100000, 'n'));
  cut.cut_after = 500;
  server.set("/missing", missing);
  server.set("/cut", cut);
  cmndta001.nauto_upd = -1;
  update("/missing");
  update("/cut", false, true);
  EXPECT_EQ(ScratchFolder::read(local), "old polars");
  EXPECT_FALSE(fs::exists(local + ".bak"));
  // Both failures count in nberr and leave the old file without a backup.
  EXPECT_EQ(cmndta001.nberr, 2);
  EXPECT_EQ(box_texts(), std::vector<std::string>{"Glider data : Polars_data.txt\nDownload failed"})
      << "silent: the second failure shows no box";
  // Only the local file remains in the work folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(work()), fs::directory_iterator()), 1)
      << "no temporary file is left";
}

TEST_F(Webfile, NoUsableDateDownloadsNothing) {
  testkit::HttpReply undated = reply("x");
  undated.headers.clear();
  testkit::HttpReply bad = reply("x");
  bad.headers = {{"Last-Modified", "Wed, 21 Oct 2015 7:28"}};
  server.set("/undated", undated);
  server.set("/bad", bad);
  fs::remove(local); // even a missing file is not fetched
  cmndta001.nauto_upd = -1;
  for (const char* path : {"/undated", "/bad", "/nothing-here"}) update(path, true);
  update("/undated", true, true);
  // Four runs warn, the silent one too: no header, an unreadable date and an unknown path; only
  // the three runs that are not silent show a box, and none fetches even the missing file.
  EXPECT_EQ(cmndta001.nbwarn, 4);
  const std::string unable = "Glider data : Polars_data.txt\nUnable to retrieve modification date";
  EXPECT_EQ(box_texts(), std::vector<std::string>(3, unable)) << "silent: no box";
  EXPECT_EQ(requests("GET"), 0u);
  EXPECT_FALSE(fs::exists(local));
}

TEST_F(Webfile, MessagesShowTheLocalPathWhole) {
  fs::create_directories("data");
  testkit::HttpReply missing = reply("not found page");
  missing.get_status = 404;
  server.set("/missing", missing);
  cmndta001.nauto_upd = -1;
  struct Case {
    bool french;
    const char* path;
    const char* box;
  } cases[] = {
      {false, "/data/Polars_data.txt", "Glider data\nFile data/Polars_data.txt does not exist\nDo you want to download it ?"},
      {true, "/data/Polars_data.txt",
       "Glider data\nLe fichier data/Polars_data.txt n'existe pas\nVoulez-vous le t\xE9l\xE9" "charger ?"},
      {false, "/missing", "Glider data : data/Polars_data.txt\nDownload failed"},
      {true, "/missing", "Glider data : data/Polars_data.txt\nLe t\xE9l\xE9" "chargement a \xE9" "chou\xE9"},
      {false, "/nothing-here", "Glider data : data/Polars_data.txt\nUnable to retrieve modification date"},
      {true, "/nothing-here",
       "Glider data : data/Polars_data.txt\nImpossible de r\xE9" "cup\xE9rer la date de modification"},
  };
  for (const Case& k : cases) {
    cmndta001.qfr = k.french;
    script({"no"});
    CaptureStdout();
    // Only "/missing" is fetched without a question: the local file is absent there, so the
    // download itself meets the 404.
    update_webfile(server.url(k.path), "data/", "Glider data", local, std::string_view(k.path) != "/missing");
    GetCapturedStdout();
    // Each message names the local path with its folder part, in the language qfr chooses.
    EXPECT_EQ(box_texts().back(), k.box);
  }
  cmndta001.qfr = false;
  std::ofstream("data/" + local) << "x";
  set_mtime("data/" + local, server_seconds);
  CaptureStdout();
  update_webfile(server.url("/data/Polars_data.txt"), "data/", "Glider data", local);
  GetCapturedStdout();
  EXPECT_NE(run_log_body().find("Glider data : File data/Polars_data.txt is up to date"), std::string::npos)
      << run_log_body();
}

TEST_F(Webfile, AddressIsNeverACommand) {
  cmndta001.nauto_upd = -1;
  // Quotes and shell text in the address must not run: no file named injected appears, and the
  // local file keeps its text.
  update("/x\"; touch injected; echo \"");
  update("/x'; touch injected; echo '");
  EXPECT_FALSE(fs::exists("injected"));
  EXPECT_EQ(ScratchFolder::read(local), "old polars");
}

} // namespace
