// The elevation download against a loopback server: the grid's name and
// request, the user's key file, and every answer that is no grid.
#include "analysis/elevation_download.h"
#include "tests/fixtures/loopback_http_server.h"
#include "tests/fixtures/message_capture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace {

// The key is 32 hexadecimal digits with an upper-case second half. query expects the key all
// lower-case, so the request must fold the key's case before it is sent.
constexpr const char* key = "0123456789abcdef0123456789ABCDEF";

class elevation_download_test : public ::testing::Test {
protected:
  // XDG_CONFIG_HOME points into the scratch folder, so the key file is read from there. The
  // download is sent to the loopback server. TearDown restores both the host and the environment,
  // so later tests still reach the real host.
  void SetUp() override {
    cmndta001.qfr = false;
    setenv("XDG_CONFIG_HOME", messages_.folder().at("config").c_str(), 1);
    write_key(key, 0600);
    old_host_ = elevation_host;
    elevation_host = server_.url("");
  }
  void TearDown() override {
    elevation_host = old_host_;
    unsetenv("XDG_CONFIG_HOME");
  }

  // The key is written with a trailing newline and then given its mode. Modes that let others read
  // the file are used to check that such a key is refused.
  void write_key(const std::string& text, mode_t mode) {
    const std::string file = messages_.folder().write("config/brelvin/opentopography_key.txt", text + "\n");
    chmod(file.c_str(), mode);
  }

  static std::string query(const std::string& s, const std::string& n, const std::string& w, const std::string& e) {
    return "/API/globaldem?demtype=SRTMGL3&south=" + s + "&north=" + n + "&west=" + w + "&east=" + e +
           "&outputFormat=AAIGrid&API_Key=0123456789abcdef0123456789abcdef";
  }

  struct run {
    int result;
    std::string trnf_00, trace;
    std::array<int, 33> kkk;
  };
  // kkk is filled with 7 so that a successful download can be seen clearing every entry to 0. The
  // captured stdout is then searched for the key.
  run download(float s, float n, float w, float e) {
    run r;
    r.kkk.fill(7);
    testing::internal::CaptureStdout();
    r.result = dwnld_srtm(r.kkk, s, n, w, e, r.trnf_00);
    r.trace = testing::internal::GetCapturedStdout();
    return r;
  }

  std::string grid_at(const std::string& name) const { return messages_.folder().at("Maps/" + name); }

  message_capture messages_;
  testkit::LoopbackHttpServer server_;
  std::string old_host_;
};

TEST_F(elevation_download_test, AGridAnswerIsStoredUnderTheBoxName) {
  const std::string grid = "ncols 4\nnrows 3\nxllcorner 6\n";
  server_.set(query("45.5", "46", "6", "7.5"), {200, {}, grid});
  const run r = download(45.5f, 46.0f, 6.0f, 7.5f);
  EXPECT_EQ(r.result, 1);
  const std::string file = grid_at("OpenTopography-45.5N-46N-6E-7.5E.asc");
  EXPECT_EQ(r.trnf_00, file);
  EXPECT_EQ(testkit::ScratchFolder::read(file), grid);
  for (int k : r.kkk) EXPECT_EQ(k, 0);
  ASSERT_EQ(server_.requests().size(), 1u);
  EXPECT_TRUE(server_.requests()[0].starts_with("GET " + query("45.5", "46", "6", "7.5")));

  // The key shows nowhere but in the request.
  EXPECT_EQ(r.trace.find("0123456789abcdef0123456789abcdef"), std::string::npos) << r.trace;
  EXPECT_EQ(messages_.logged("0123456789abcdef"), 0);
  EXPECT_EQ(messages_.boxes().size(), 0u);
}

// A south bound of 0 is written "0S" and an east bound of 0 is written "0W". The west bound of
// -1.5 becomes "1.5W", with its sign turned into the letter.
TEST_F(elevation_download_test, HemispheresByTheirSign) {
  server_.set(query("0", "1", "-1.5", "0"), {200, {}, "NCOLS 1\n"});
  const run r = download(0.0f, 1.0f, -1.5f, 0.0f);
  EXPECT_EQ(r.result, 1);
  EXPECT_EQ(r.trnf_00, grid_at("OpenTopography-0S-1N-1.5W-0W.asc"));
}

// A grid body under status 404 is still refused. A page that merely contains "ncols" is not taken
// as a grid. A refused key is recognised under both 200 and 401. In each case trnf_00 still names
// the file, but no file is left and exactly one box is added.
TEST_F(elevation_download_test, AnswersThatAreNoGridLeaveNoFile) {
  const struct {
    const char* what;
    testkit::HttpReply reply;
    const char* message;
  } cases[] = {
      {"refused key 200", {200, {}, "Error: Not a valid format API Key\n"}, "Invalid OpenTopography key"},
      {"refused key 401", {401, {}, "Error: Not a valid format API Key\n"}, "Invalid OpenTopography key"},
      {"empty", {200, {}, ""}, "The answer is not an elevation grid"},
      {"not found", {404, {}, "ncols 3\n"}, "HTTP status 404"},
      {"a web page", {200, {}, "<html>ncols</html>"}, "The answer is not an elevation grid"},
  };
  for (const auto& c : cases) {
    server_.set(query("45", "46", "6", "7"), c.reply);
    const std::size_t before = messages_.boxes().size();
    const run r = download(45.0f, 46.0f, 6.0f, 7.0f);
    EXPECT_EQ(r.result, 0) << c.what;
    EXPECT_EQ(r.trnf_00, grid_at("OpenTopography-45N-46N-6E-7E.asc")) << c.what;
    EXPECT_FALSE(std::filesystem::exists(r.trnf_00)) << c.what;
    const auto boxes = messages_.boxes();
    ASSERT_EQ(boxes.size(), before + 1) << c.what;
    EXPECT_NE(boxes.back().text.find(c.message), std::string::npos) << c.what << ": " << boxes.back().text;
    EXPECT_EQ(boxes.back().text.find("0123456789abcdef0123"), std::string::npos);
  }
}

// The boxes build up across the loop: four bad files plus the missing one make five. No case sends
// a request.
TEST_F(elevation_download_test, AKeyFileOthersCanReadSendsNothing) {
  const struct {
    const char* what;
    std::string text;
    mode_t mode;
  } cases[] = {
      {"group-readable", key, 0640},
      {"world-readable", key, 0604},
      {"too short", "0123456789abcdef", 0600},
      {"not hexadecimal", "0123456789abcdef0123456789abcdeg", 0600},
  };
  for (const auto& c : cases) {
    write_key(c.text, c.mode);
    const run r = download(45.0f, 46.0f, 6.0f, 7.0f);
    EXPECT_EQ(r.result, 0) << c.what;
  }
  std::filesystem::remove(messages_.folder().at("config/brelvin/opentopography_key.txt"));
  EXPECT_EQ(download(45.0f, 46.0f, 6.0f, 7.0f).result, 0);
  EXPECT_TRUE(server_.requests().empty());
  const auto boxes = messages_.boxes();
  ASSERT_EQ(boxes.size(), 5u);
  for (const auto& box : boxes)
    EXPECT_TRUE(box.text.ends_with("opentopography_key.txt\nError opening or reading")) << box.text;
}

} // namespace
