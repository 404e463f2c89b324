#include "platform/http/http_client.h"
#include "tests/fixtures/loopback_http_server.h"
#include "tests/fixtures/scratch_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

size_t files_in(const std::string& folder) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(Http, HeadFollowsRedirectsAndKeepsTheFinalHeaders) {
  testkit::LoopbackHttpServer server;
  server.set("/old", {302, {{"Location", "/data/a.txt"}}, "", static_cast<size_t>(-1), 0});
  server.set("/data/a.txt", {200, {{"Last-Modified", "Wed, 21 Oct 2015 07:28:00 GMT"}}, "abc",
                             static_cast<size_t>(-1), 0});
  const platform::HttpResult r = platform::http_head(server.url("/old"));
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.status, 200);
  EXPECT_NE(r.headers.find("Last-Modified: Wed, 21 Oct 2015 07:28:00 GMT"), std::string::npos);
  EXPECT_EQ(r.headers.find("Location"), std::string::npos);
  const std::vector<std::string> requests = server.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].rfind("HEAD /data/a.txt HTTP/1.1", 0), 0u);
  EXPECT_NE(requests[1].find("User-Agent: Mozilla"), std::string::npos);

  const platform::HttpResult missing = platform::http_head(server.url("/none"));
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.status, 404);
}

TEST(Http, DownloadSucceedsOnlyWhenCompleteAnd2xx) {
  testkit::LoopbackHttpServer server;
  testkit::ScratchFolder scratch;
  const std::string target = scratch.write("data.txt", "old");
  const std::string body(200000, 'x');
  server.set("/ok", {200, {}, body, static_cast<size_t>(-1), 0});
  server.set("/cut", {200, {}, body, 1000, 0});
  server.set("/error", {500, {}, "server error page", static_cast<size_t>(-1), 0});
  server.set("/stall", {200, {}, body, static_cast<size_t>(-1), 5000});

  platform::HttpLimits quick;
  quick.total_timeout_s = 1;
  struct Case {
    const char* path;
    bool ok;
  } cases[] = {{"/ok", true}, {"/cut", false}, {"/error", false}, {"/missing", false}, {"/stall", false}};
  for (const Case& k : cases) {
    platform::FileReplacement into;
    ASSERT_TRUE(into.open(target, nullptr));
    const auto start = std::chrono::steady_clock::now();
    const platform::HttpResult r = platform::http_download(server.url(k.path), into, quick);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3)) << k.path;
    EXPECT_EQ(r.ok, k.ok) << k.path << ": " << r.error;
    EXPECT_EQ(r.error.empty(), k.ok) << k.path;
    into.abandon();
    EXPECT_EQ(files_in(scratch.path()), 1u) << k.path << ": a failed download leaves no file behind";
    EXPECT_EQ(testkit::ScratchFolder::read(target), "old");
  }

  platform::FileReplacement into;
  ASSERT_TRUE(into.open(target, nullptr));
  ASSERT_TRUE(platform::http_download(server.url("/ok"), into).ok);
  ASSERT_TRUE(into.commit(nullptr));
  EXPECT_EQ(testkit::ScratchFolder::read(target), body);

  // Nothing to write into: refused before any request.
  platform::FileReplacement unopened;
  const platform::HttpResult nowhere = platform::http_download(server.url("/ok"), unopened);
  EXPECT_FALSE(nowhere.ok);
  EXPECT_NE(nowhere.error, "");
}

TEST(Http, DownloadsStopAtTheSizeCapWithOrWithoutALength) {
  testkit::LoopbackHttpServer server;
  testkit::ScratchFolder scratch;
  const std::string target = scratch.write("data.txt", "old");
  const std::string body(300000, 'x');
  server.set("/sized", {200, {}, body, static_cast<size_t>(-1), 0, 0, false});
  server.set("/chunked", {200, {}, body, static_cast<size_t>(-1), 0, 0, true});
  platform::HttpLimits small;
  small.max_bytes = 100000;
  for (const char* path : {"/sized", "/chunked"}) {
    platform::FileReplacement into;
    ASSERT_TRUE(into.open(target, nullptr));
    const platform::HttpResult r = platform::http_download(server.url(path), into, small);
    EXPECT_FALSE(r.ok) << path;
    EXPECT_NE(r.error.find("larger than"), std::string::npos) << path << ": " << r.error;
    into.abandon();
    EXPECT_EQ(testkit::ScratchFolder::read(target), "old") << path;
    EXPECT_EQ(files_in(scratch.path()), 1u) << path;
  }
  // Within the cap, the chunked answer arrives whole.
  platform::FileReplacement into;
  ASSERT_TRUE(into.open(target, nullptr));
  ASSERT_TRUE(platform::http_download(server.url("/chunked"), into).ok);
  ASSERT_TRUE(into.commit(nullptr));
  EXPECT_EQ(testkit::ScratchFolder::read(target), body);
}

TEST(Http, OnlyHttpAndHttpsAreFetchedOrFollowed) {
  testkit::LoopbackHttpServer server;
  testkit::ScratchFolder scratch;
  const std::string secret = scratch.write("secret.txt", "secret");
  const std::string target = scratch.write("data.txt", "old");
  server.set("/to-file", {302, {{"Location", "file://" + secret}}, "", static_cast<size_t>(-1), 0});
  server.set("/to-ftp", {302, {{"Location", "ftp://127.0.0.1/x"}}, "", static_cast<size_t>(-1), 0});
  for (const std::string& url : {"file://" + secret, std::string("ftp://127.0.0.1/x"), std::string("gopher://x/"),
                                 server.url("/to-file"), server.url("/to-ftp")}) {
    platform::FileReplacement into;
    ASSERT_TRUE(into.open(target, nullptr));
    const platform::HttpResult r = platform::http_download(url, into);
    EXPECT_FALSE(r.ok) << url;
    EXPECT_FALSE(r.error.empty()) << url;
    ASSERT_TRUE(into.commit(nullptr)) << url; // whatever arrived
    EXPECT_EQ(testkit::ScratchFolder::read(target), "") << url << ": nothing of the secret came through";
    EXPECT_FALSE(platform::http_head(url).ok) << url;
  }
}

TEST(Http, AnAbortFlagEndsAStalledDownloadPromptly) {
  testkit::LoopbackHttpServer server;
  testkit::ScratchFolder scratch;
  const std::string target = scratch.at("data.txt");
  server.set("/stall", {200, {}, "late", static_cast<size_t>(-1), 20000});
  std::atomic<bool> abort{false};
  platform::HttpLimits limits;
  limits.abort = &abort;
  std::thread stopper([&abort] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    abort = true;
  });
  platform::FileReplacement stalled;
  ASSERT_TRUE(stalled.open(target, nullptr));
  const auto start = std::chrono::steady_clock::now();
  const platform::HttpResult r = platform::http_download(server.url("/stall"), stalled, limits);
  const auto took = std::chrono::steady_clock::now() - start;
  stopper.join();
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.aborted) << r.error;
  EXPECT_LT(took, std::chrono::milliseconds(2500));
  stalled.abandon();
  EXPECT_EQ(files_in(scratch.path()), 0u);

  // Unset, the flag changes nothing.
  abort = false;
  server.set("/ok", {200, {}, "fine", static_cast<size_t>(-1), 0});
  platform::FileReplacement into;
  ASSERT_TRUE(into.open(target, nullptr));
  const platform::HttpResult ok = platform::http_download(server.url("/ok"), into, limits);
  EXPECT_TRUE(ok.ok) << ok.error;
  EXPECT_FALSE(ok.aborted);
  ASSERT_TRUE(into.commit(nullptr));
  EXPECT_EQ(testkit::ScratchFolder::read(target), "fine");
}

} // namespace
