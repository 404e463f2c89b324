#pragma once
// HTTP(S) requests for the data-file downloads: a header request and a
// download into a replacement of the target. Only http and https are spoken;
// redirects are followed, but an https address never leads to anything but
// https. Certificates are verified, every request is bounded in time so a
// stalled server cannot hold the caller for long, and a download in size so a
// server cannot fill the disk.

#include "platform/fs/file_replacement.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace platform {

struct HttpLimits {
  long connect_timeout_s = 3;       // to establish the connection
  long total_timeout_s = 60;        // for the whole request
  long low_speed_bytes_per_s = 100; // slower than this ...
  long low_speed_time_s = 15;       // ... for this long aborts the request
  std::int64_t max_bytes = std::int64_t{256} << 20; // a longer body aborts the download
  // When set, the request ends soon after the flag turns true (checked at
  // least once a second, during the connection and the transfer alike).
  const std::atomic<bool>* abort = nullptr;
  // A PEM file of the certificate authorities that https servers are checked
  // against instead of the system's. Empty: the system's store. Tests set it
  // to trust their loopback server; verification itself is never turned off.
  std::string ca_file = {};
};

struct HttpResult {
  bool ok = false;     // a complete transfer answered with a 2xx status
  long status = 0;     // the final answer's HTTP status; 0 when none came
  std::string headers; // header lines of the final answer (after redirects)
  std::string error;   // why it failed; empty when ok
  bool aborted = false; // ended by the limits' abort flag
};

// Asks for the headers only (a HEAD request).
HttpResult http_head(const std::string& url, const HttpLimits& limits = {});

// Downloads url into `into` (opened on the target by the caller). When the
// result is ok the body is complete there, for the caller to commit; on
// failure the caller abandons it and the target stays as it was.
HttpResult http_download(const std::string& url, FileReplacement& into, const HttpLimits& limits = {});

} // namespace platform
