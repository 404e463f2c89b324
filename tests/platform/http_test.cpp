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
    std::string temp;
    const auto start = std::chrono::steady_clock::now();
    const platform::HttpResult r = platform::http_download(server.url(k.path), target, temp, quick);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3)) << k.path;
    EXPECT_EQ(r.ok, k.ok) << k.path << ": " << r.error;
    EXPECT_EQ(r.error.empty(), k.ok) << k.path;
    if (k.ok) {
      EXPECT_EQ(testkit::ScratchFolder::read(temp), body);
      platform::discard_file(temp);
    }
    EXPECT_EQ(temp.empty(), !k.ok);
    EXPECT_EQ(files_in(scratch.path()), 1u) << k.path << ": a failed download leaves no file behind";
    EXPECT_EQ(testkit::ScratchFolder::read(target), "old");
  }

  std::string temp;
  ASSERT_TRUE(platform::http_download(server.url("/ok"), target, temp).ok);
  ASSERT_TRUE(platform::replace_file(temp, target));
  EXPECT_EQ(testkit::ScratchFolder::read(target), body);

  // A folder that does not exist: no temporary file can be made.
  const platform::HttpResult nowhere =
      platform::http_download(server.url("/ok"), scratch.at("no/such/data.txt"), temp);
  EXPECT_FALSE(nowhere.ok);
  EXPECT_NE(nowhere.error, "");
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
  std::string temp;
  const auto start = std::chrono::steady_clock::now();
  const platform::HttpResult r = platform::http_download(server.url("/stall"), target, temp, limits);
  const auto took = std::chrono::steady_clock::now() - start;
  stopper.join();
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.aborted) << r.error;
  EXPECT_LT(took, std::chrono::milliseconds(2500));
  EXPECT_EQ(files_in(scratch.path()), 0u);

  // Unset, the flag changes nothing.
  abort = false;
  server.set("/ok", {200, {}, "fine", static_cast<size_t>(-1), 0});
  const platform::HttpResult ok = platform::http_download(server.url("/ok"), target, temp, limits);
  EXPECT_TRUE(ok.ok) << ok.error;
  EXPECT_FALSE(ok.aborted);
  platform::discard_file(temp);
}

} // namespace
