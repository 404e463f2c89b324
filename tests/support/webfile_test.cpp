#include "platform/clock/clock.h"
#include "support/program_state.h"
#include "support/webfile.h"
#include "tests/fixtures/loopback_http_server.h"
#include "tests/fixtures/scratch_folder.h"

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
  for (const Case& k : cases) {
    std::string stamp;
    EXPECT_EQ(server_stamp(k.text, stamp), k.readable) << k.text;
    if (k.readable) {
      EXPECT_EQ(stamp, k.stamp) << k.text;
    }
  }
  EXPECT_EQ(file_stamp(server_seconds), "201510210728");
}

void set_mtime(const std::string& file, long long seconds) {
  fs::last_write_time(file, fs::file_time_type::clock::from_sys(
                                std::chrono::sys_seconds{std::chrono::seconds{seconds}}));
}

class Webfile : public ::testing::Test {
protected:
  void SetUp() override {
    saved = cmndta001;
    cmndta001.nauto_upd = 1;
    cmndta001.nbwarn = cmndta001.nberr = 0;
    today.year = 2026, today.month = 3, today.day = 15;
    platform::set_fake_wall_time(&today);
    server.set("/data/Polars_data.txt", reply("new polars"));
    folder = scratch.path() + "/";
    local = scratch.write("Polars_data.txt", "old polars");
    set_mtime(local, server_seconds - 86400);
  }
  void TearDown() override {
    platform::set_fake_wall_time(nullptr);
    cmndta001 = saved;
  }
  static testkit::HttpReply reply(const std::string& body) {
    testkit::HttpReply r;
    r.headers = {{"Last-Modified", server_date}};
    r.body = body;
    return r;
  }
  // Runs the update without a question; returns what it printed and logged.
  std::string update(const std::string& path, bool silent = false) {
    CaptureStdout();
    update_webfile(server.url(path), folder, "Glider data", "Polars_data.txt", false, silent);
    return GetCapturedStdout();
  }
  size_t requests(const char* method) const {
    size_t n = 0;
    for (const std::string& r : server.requests()) n += r.rfind(method, 0) == 0;
    return n;
  }
  std::string check_file() const { return local + last_check_suffix; }

  cmndta001_t saved;
  platform::WallTime today;
  testkit::LoopbackHttpServer server;
  ScratchFolder scratch;
  std::string folder, local;
};

TEST_F(Webfile, NewerFileIsDownloadedWithABackup) {
  const std::string out = update("/data/Polars_data.txt");
  EXPECT_NE(out.find("{I}Glider data : File " + local + " has been updated"), std::string::npos) << out;
  EXPECT_EQ(ScratchFolder::read(local), "new polars");
  EXPECT_EQ(ScratchFolder::read(local + ".bak"), "old polars");
  EXPECT_EQ(ScratchFolder::read(check_file()), "20260315\n");
  EXPECT_EQ(requests("HEAD"), 1u);
  EXPECT_EQ(requests("GET"), 1u);
  EXPECT_EQ(cmndta001.nberr, 0);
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
  set_mtime(local, server_seconds); // up to date: only the header request is made
  size_t heads = 0;
  for (const Case& k : cases) {
    fs::remove(check_file());
    if (k.stored) scratch.write("Polars_data.txt__LAST_CHECK.txt", k.stored);
    cmndta001.nauto_upd = k.period;
    today.year = k.year, today.month = k.month, today.day = k.day;
    const std::string out = update("/data/Polars_data.txt");
    heads += k.asks;
    EXPECT_EQ(requests("HEAD"), heads) << k.period << " " << (k.stored ? k.stored : "-");
    if (k.asks) {
      EXPECT_NE(out.find("is up to date"), std::string::npos) << out;
    }
    if (k.period == 0) {
      EXPECT_FALSE(fs::exists(check_file()));
    }
  }
  EXPECT_EQ(requests("GET"), 0u);
}

TEST_F(Webfile, FailedDownloadsLeaveTheFileAlone) {
  testkit::HttpReply missing = reply("not found page");
  missing.get_status = 404;
  testkit::HttpReply cut = reply(std::string(100000, 'n'));
  cut.cut_after = 500;
  server.set("/missing", missing);
  server.set("/cut", cut);
  for (const char* path : {"/missing", "/cut"}) {
    cmndta001.nauto_upd = -1;
    const std::string out = update(path, true);
    EXPECT_NE(out.find("{E}Glider data : " + local + "/Download failed"), std::string::npos) << out;
    EXPECT_EQ(ScratchFolder::read(local), "old polars") << path;
    EXPECT_FALSE(fs::exists(local + ".bak")) << path;
  }
  EXPECT_EQ(cmndta001.nberr, 2);
  EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()), fs::directory_iterator()), 1)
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
  int warnings = 0;
  for (const char* path : {"/undated", "/bad", "/nothing-here"}) {
    cmndta001.nauto_upd = -1;
    const std::string out = update(path);
    EXPECT_NE(out.find("Glider data : " + local + "/Unable to retrieve modification date"), std::string::npos)
        << path << out;
    EXPECT_EQ(cmndta001.nbwarn, ++warnings);
  }
  EXPECT_EQ(requests("GET"), 0u);
  EXPECT_FALSE(fs::exists(local));
}

TEST_F(Webfile, MissingFileWithoutQuestionHasNoBackup) {
  fs::remove(local);
  update("/data/Polars_data.txt");
  EXPECT_EQ(ScratchFolder::read(local), "new polars");
  EXPECT_FALSE(fs::exists(local + ".bak"));
}

TEST_F(Webfile, AddressIsNeverACommand) {
  const fs::path before = fs::current_path();
  fs::current_path(scratch.path());
  cmndta001.nauto_upd = -1;
  update("/x\"; touch injected; echo \"");
  update("/x'; touch injected; echo '");
  fs::current_path(before);
  EXPECT_FALSE(fs::exists(scratch.at("injected")));
  EXPECT_EQ(ScratchFolder::read(local), "old polars");
}

} // namespace
