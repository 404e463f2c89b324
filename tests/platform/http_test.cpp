/*
 * Exercises http_head and http_download against a local test server whose routes answer with a
 * chosen status, headers and body, optionally cut short, stalled or chunked. Downloads stream into
 * a FileReplacement that the test opens first and then commits or abandons, so each test also
 * checks that a failed download leaves the old target and no temporary. HttpLimits carries the
 * total time-out, the size cap, the trusted certificate file and an abort flag another thread can
 * set. The server's request log shows what actually reached it.
 */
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

// Counts directory entries; used to prove an abandoned FileReplacement left no temporary beside
// the target.
size_t files_in(const std::string& folder) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(Http, HeadFollowsRedirectsAndKeepsTheFinalHeaders) {
  testkit::LoopbackHttpServer server;
  // Route fields are status, headers and body, then where the body is cut off (the largest size_t
  // for never) and how many milliseconds the server stalls before the body.
  server.set("/old", {302, {{"Location", "/data/a.txt"}}, "", static_cast<size_t>(-1), 0});
  server.set("/data/a.txt", {200, {{"Last-Modified", "Wed, 21 Oct 2015 07:28:00 GMT"}}, "abc",
                             static_cast<size_t>(-1), 0});
  // The redirect is followed, and the result carries only the final response's headers, so the
  // 302's Location is absent.
  const platform::HttpResult r = platform::http_head(server.url("/old"));
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.status, 200);
  EXPECT_NE(r.headers.find("Last-Modified: Wed, 21 Oct 2015 07:28:00 GMT"), std::string::npos);
  EXPECT_EQ(r.headers.find("Location"), std::string::npos);
  const std::vector<std::string> requests = server.requests();
  // Two requests: the one answered with 302 and the redirected one, which must keep the HEAD
  // method and send the client's User-Agent.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].rfind("HEAD /data/a.txt HTTP/1.1", 0), 0u);
  EXPECT_NE(requests[1].find("User-Agent: Mozilla"), std::string::npos);

  // A route the server does not know answers 404, which is a failure with the status kept.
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
  // /cut stops after 1000 of the 200000 bytes, /error has a body but a 500 status, and /stall
  // waits 5000 ms, longer than the 1-second total time-out set below.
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
    const platform::HttpResult r = platform::http_download(server.url(k.path), into, quick);
    EXPECT_EQ(r.ok, k.ok) << k.path << ": " << r.error;
    EXPECT_EQ(r.error.empty(), k.ok) << k.path;
    // abandon removes the temporary, so the folder must hold just data.txt with its old text.
    into.abandon();
    EXPECT_EQ(files_in(scratch.path()), 1u) << k.path << ": a failed download leaves no file behind";
    EXPECT_EQ(testkit::ScratchFolder::read(target), "old");
  }
  // Only /stall stalls, so exactly one given-up stall shows the time-out, not the server, ended
  // it.
  EXPECT_EQ(server.stalls_given_up(), 1) << "the total time-out ended the stalled download before its body came";

  platform::FileReplacement into;
  ASSERT_TRUE(into.open(target, nullptr));
  // Default limits; only the commit that follows moves the body over the target.
  ASSERT_TRUE(platform::http_download(server.url("/ok"), into).ok);
  ASSERT_TRUE(into.commit(nullptr));
  EXPECT_EQ(testkit::ScratchFolder::read(target), body);

  // Nothing to write into: refused before any request.
  platform::FileReplacement unopened;
  // unopened has no temporary to write into, so the download fails with a reason.
  const platform::HttpResult nowhere = platform::http_download(server.url("/ok"), unopened);
  EXPECT_FALSE(nowhere.ok);
  EXPECT_NE(nowhere.error, "");
}

TEST(Http, DownloadsStopAtTheSizeCapWithOrWithoutALength) {
  testkit::LoopbackHttpServer server;
  testkit::ScratchFolder scratch;
  const std::string target = scratch.write("data.txt", "old");
  const std::string body(300000, 'x');
  // The last field selects chunked transfer, so /chunked sends no length up front and the cap must
  // be enforced while reading, whereas /sized announces its length.
  server.set("/sized", {200, {}, body, static_cast<size_t>(-1), 0, 0, false});
  server.set("/chunked", {200, {}, body, static_cast<size_t>(-1), 0, 0, true});
  platform::HttpLimits small;
  // 100000 bytes is a third of the 300000-byte body, so both routes exceed it and the error must
  // say larger than.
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
  // Default limits admit the 300000 bytes, and the chunked body must be reassembled exactly.
  ASSERT_TRUE(platform::http_download(server.url("/chunked"), into).ok);
  ASSERT_TRUE(into.commit(nullptr));
  EXPECT_EQ(testkit::ScratchFolder::read(target), body);
}

TEST(Http, OnlyHttpAndHttpsAreFetchedOrFollowed) {
  testkit::LoopbackHttpServer server;
  testkit::ScratchFolder scratch;
  const std::string secret = scratch.write("secret.txt", "secret");
  const std::string target = scratch.write("data.txt", "old");
  // Redirects to file and ftp addresses check that following a Location obeys the same scheme rule
  // as the first request.
  server.set("/to-file", {302, {{"Location", "file://" + secret}}, "", static_cast<size_t>(-1), 0});
  server.set("/to-ftp", {302, {{"Location", "ftp://127.0.0.1/x"}}, "", static_cast<size_t>(-1), 0});
  for (const std::string& url : {"file://" + secret, std::string("ftp://127.0.0.1/x"), std::string("gopher://x/"),
                                 server.url("/to-file"), server.url("/to-ftp")}) {
    platform::FileReplacement into;
    ASSERT_TRUE(into.open(target, nullptr));
    const platform::HttpResult r = platform::http_download(url, into);
    EXPECT_FALSE(r.ok) << url;
    EXPECT_FALSE(r.error.empty()) << url;
    // Committing replaces the target with whatever was written, so an empty target proves no byte
    // of the secret file was fetched.
    ASSERT_TRUE(into.commit(nullptr)) << url; // whatever arrived
    EXPECT_EQ(testkit::ScratchFolder::read(target), "") << url << ": nothing of the secret came through";
    // http_head refuses the same addresses.
    EXPECT_FALSE(platform::http_head(url).ok) << url;
  }
}

TEST(Http, AnAbortFlagEndsAStalledDownloadPromptly) {
  testkit::LoopbackHttpServer server;
  testkit::ScratchFolder scratch;
  const std::string target = scratch.at("data.txt");
  // The 20000 ms stall is far beyond the 300 ms after which the other thread sets the flag.
  server.set("/stall", {200, {}, "late", static_cast<size_t>(-1), 20000});
  std::atomic<bool> abort{false};
  platform::HttpLimits limits;
  // The flag is atomic because the stopper thread writes it while the download reads it through
  // this pointer.
  limits.abort = &abort;
  std::thread stopper([&abort] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    abort = true;
  });
  platform::FileReplacement stalled;
  ASSERT_TRUE(stalled.open(target, nullptr));
  const platform::HttpResult r = platform::http_download(server.url("/stall"), stalled, limits);
  // Joined before the checks, so the flag is set and the thread cannot outlive the test.
  stopper.join();
  EXPECT_FALSE(r.ok);
  // aborted tells an abort apart from other failures.
  EXPECT_TRUE(r.aborted) << r.error;
  EXPECT_EQ(server.stalls_given_up(), 1) << "the download ended before the 20 s stall did";
  stalled.abandon();
  // The target never existed, so after abandon the folder is empty.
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

// Downloads under TLS: the loopback server's certificate is made for it alone,
// so a client trusts it only when given its file.
platform::HttpLimits trusting(const std::string& ca_file) {
  platform::HttpLimits limits;
  // The 3-second total time-out bounds each attempt, including failed handshakes.
  limits.total_timeout_s = 3;
  // An empty ca_file leaves the system's trusted store in use, which the first case shows does not
  // hold the test server's certificate.
  limits.ca_file = ca_file;
  return limits;
}

TEST(Http, HttpsServersAreVerifiedAgainstTheTrustedCertificates) {
  testkit::LoopbackHttpServer server(testkit::Transport::tls);
  // A second TLS server with its own certificate file, so a certificate that is valid but belongs
  // to another server can be offered.
  testkit::LoopbackHttpServer other(testkit::Transport::tls);
  ASSERT_FALSE(server.certificate_file().empty());
  ASSERT_FALSE(other.certificate_file().empty());
  ASSERT_EQ(server.url("/").rfind("https://", 0), 0u);
  testkit::ScratchFolder scratch;
  const std::string target = scratch.write("data.cup", "old");
  server.set("/data.cup", {200, {}, "new", static_cast<size_t>(-1), 0});

  struct Case {
    const char* trust;
    std::string ca_file;
    bool ok;
  } cases[] = {{"the system's store", "", false},
               {"another server's certificate", other.certificate_file(), false},
               {"the server's own certificate", server.certificate_file(), true}};
  for (const Case& k : cases) {
    // Request count before the attempt; a refused certificate must leave it unchanged.
    const size_t before = server.requests().size();
    platform::FileReplacement into;
    ASSERT_TRUE(into.open(target, nullptr));
    const platform::HttpResult r = platform::http_download(server.url("/data.cup"), into, trusting(k.ca_file));
    EXPECT_EQ(r.ok, k.ok) << k.trust << ": " << r.error;
    EXPECT_EQ(platform::http_head(server.url("/data.cup"), trusting(k.ca_file)).ok, k.ok) << k.trust;
    if (k.ok) {
      ASSERT_TRUE(into.commit(nullptr));
      EXPECT_EQ(testkit::ScratchFolder::read(target), "new");
      // One request each for the download and the HEAD.
      EXPECT_EQ(server.requests().size(), before + 2);
    } else {
      EXPECT_FALSE(r.error.empty()) << k.trust;
      EXPECT_EQ(server.requests().size(), before) << k.trust << ": no request passes a refused certificate";
      into.abandon();
      EXPECT_EQ(testkit::ScratchFolder::read(target), "old") << k.trust;
      EXPECT_EQ(files_in(scratch.path()), 1u) << k.trust;
    }
  }
}

TEST(Http, AnHttpsAddressIsNeverLedToPlainHttp) {
  testkit::LoopbackHttpServer secure(testkit::Transport::tls);
  testkit::LoopbackHttpServer plain;
  ASSERT_FALSE(secure.certificate_file().empty());
  testkit::ScratchFolder scratch;
  const std::string target = scratch.write("data.cup", "old");
  secure.set("/data.cup", {200, {}, "over https", static_cast<size_t>(-1), 0});
  secure.set("/to-plain", {302, {{"Location", plain.url("/data.cup")}}, "", static_cast<size_t>(-1), 0});
  secure.set("/to-secure", {301, {{"Location", secure.url("/data.cup")}}, "", static_cast<size_t>(-1), 0});
  // A relative Location stays on the same https server.
  secure.set("/to-same-server", {302, {{"Location", "/data.cup"}}, "", static_cast<size_t>(-1), 0});
  plain.set("/data.cup", {200, {}, "over plain http", static_cast<size_t>(-1), 0});
  plain.set("/to-secure", {302, {{"Location", secure.url("/data.cup")}}, "", static_cast<size_t>(-1), 0});

  struct Case {
    std::string url;
    bool ok;
  } cases[] = {{secure.url("/to-plain"), false},
               {secure.url("/to-secure"), true},
               {secure.url("/to-same-server"), true},
               {plain.url("/to-secure"), true}}; // plain to secure is fine
  for (const Case& k : cases) {
    // Each case starts from old content, since a successful case commits new content.
    scratch.write("data.cup", "old");
    platform::FileReplacement into;
    ASSERT_TRUE(into.open(target, nullptr));
    // Only the secure server's certificate is trusted; the plain server needs none.
    const platform::HttpResult r = platform::http_download(k.url, into, trusting(secure.certificate_file()));
    EXPECT_EQ(r.ok, k.ok) << k.url << ": " << r.error;
    EXPECT_EQ(platform::http_head(k.url, trusting(secure.certificate_file())).ok, k.ok) << k.url;
    if (k.ok) {
      ASSERT_TRUE(into.commit(nullptr));
      // Every allowed route ends at the secure server's body.
      EXPECT_EQ(testkit::ScratchFolder::read(target), "over https") << k.url;
    } else {
      EXPECT_FALSE(r.error.empty()) << k.url;
      into.abandon();
      EXPECT_EQ(testkit::ScratchFolder::read(target), "old") << k.url;
      EXPECT_EQ(files_in(scratch.path()), 1u) << k.url;
    }
  }
  // The plain server was asked only on the way up, never led to from https.
  for (const std::string& request : plain.requests())
    EXPECT_EQ(request.find("/data.cup"), std::string::npos) << request;
}

} // namespace
