#pragma once
// HTTP(S) requests for the data-file downloads: a header request and a
// download into a temporary file beside the target. Redirects are followed,
// certificates are verified, and every request is bounded in time so a stalled
// server cannot hold the caller for long.

#include <atomic>
#include <string>

namespace platform {

struct HttpLimits {
  long connect_timeout_s = 3;       // to establish the connection
  long total_timeout_s = 60;        // for the whole request
  long low_speed_bytes_per_s = 100; // slower than this ...
  long low_speed_time_s = 15;       // ... for this long aborts the request
  // When set, the request ends soon after the flag turns true (checked at
  // least once a second, during the connection and the transfer alike).
  const std::atomic<bool>* abort = nullptr;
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

// Downloads url into a new temporary file in target's folder. When the result
// is ok, temp_path names the complete file, for the caller to move over target
// (replace_file) or remove (discard_file); on failure nothing is left behind.
HttpResult http_download(const std::string& url, const std::string& target,
                         std::string& temp_path, const HttpLimits& limits = {});

// Renames from over to; error receives the reason when it fails.
bool replace_file(const std::string& from, const std::string& to, std::string* error = nullptr);

void discard_file(const std::string& path);

} // namespace platform
