#include "platform/http/http_client.h"

#include <curl/curl.h>

#include <cstring>
#include <mutex>
#include <strings.h>

namespace platform {
namespace {

// Most header bytes kept from one answer; a longer header block is cut.
constexpr size_t max_header_bytes = 64 << 10;

void global_init() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// One easy handle and the error text it writes into: the text lives as long
// as the handle, which may write it until it is cleaned up.
struct Handle {
  CURL* curl = curl_easy_init();
  char error_text[CURL_ERROR_SIZE] = "";
  Handle() = default;
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() {
    if (curl) curl_easy_cleanup(curl);
  }
};

struct Transfer {
  std::string headers;
  FileReplacement* into = nullptr;
  std::int64_t received = 0;
  std::int64_t max_bytes = 0;
  bool write_failed = false;
  bool too_large = false;
};

size_t on_header(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  // Each answer (a redirect, then the final one) starts with its status line.
  if (n >= 5 && std::memcmp(data, "HTTP/", 5) == 0) t->headers.clear();
  if (t->headers.size() + n <= max_header_bytes) t->headers.append(data, n);
  return n;
}

// Returning less than n aborts the transfer.
size_t on_body(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  t->received += static_cast<std::int64_t>(n);
  if (t->received > t->max_bytes) {
    t->too_large = true;
    return 0;
  }
  if (!t->into->write(data, n)) {
    t->write_failed = true;
    return 0;
  }
  return n;
}

bool has_scheme(const std::string& url, const char* scheme) {
  const size_t n = std::strlen(scheme);
  return url.size() > n && strncasecmp(url.c_str(), scheme, n) == 0;
}

int on_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* abort = static_cast<const std::atomic<bool>*>(user);
  return abort->load() ? 1 : 0; // non-zero ends the transfer
}

// Runs one request; the caller set NOBODY or the body writer.
HttpResult perform(Handle& h, const std::string& url, const HttpLimits& limits, Transfer& t) {
  const bool secure = has_scheme(url, "https://");
  if (!secure && !has_scheme(url, "http://"))
    return HttpResult{false, 0, {}, "only http and https addresses are fetched: " + url};
  CURL* curl = h.curl;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // A secure address must not be led to a plain one.
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 20L);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "Mozilla");
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, limits.connect_timeout_s);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, limits.total_timeout_s);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, limits.low_speed_bytes_per_s);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, limits.low_speed_time_s);
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.max_bytes));
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, on_header);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, h.error_text);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!limits.ca_file.empty()) { // that file alone, not the system's folder of certificates as well
    curl_easy_setopt(curl, CURLOPT_CAINFO, limits.ca_file.c_str());
    curl_easy_setopt(curl, CURLOPT_CAPATH, static_cast<const char*>(nullptr));
  }
  if (limits.abort) {
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, on_progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(limits.abort));
  }

  HttpResult result;
  const CURLcode rc = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
  result.headers = t.headers;
  if (rc != CURLE_OK) {
    result.error = *h.error_text ? h.error_text : curl_easy_strerror(rc);
    if (t.write_failed) result.error = "cannot write the downloaded data";
    if (t.too_large || rc == CURLE_FILESIZE_EXCEEDED)
      result.error = "the file is larger than " + std::to_string(limits.max_bytes) + " bytes";
    if (rc == CURLE_ABORTED_BY_CALLBACK) {
      result.aborted = true;
      result.error = "request abandoned";
    }
  } else if (result.status < 200 || result.status > 299) {
    result.error = "HTTP status " + std::to_string(result.status);
  } else {
    result.ok = true;
  }
  return result;
}

} // namespace

HttpResult http_head(const std::string& url, const HttpLimits& limits) {
  global_init();
  Handle h;
  if (!h.curl) return HttpResult{false, 0, {}, "cannot start an HTTP request"};
  Transfer t;
  curl_easy_setopt(h.curl, CURLOPT_NOBODY, 1L);
  return perform(h, url, limits, t);
}

HttpResult http_download(const std::string& url, FileReplacement& into, const HttpLimits& limits) {
  global_init();
  if (into.fd() < 0) return HttpResult{false, 0, {}, "no file to download into"};
  Handle h;
  if (!h.curl) return HttpResult{false, 0, {}, "cannot start an HTTP request"};
  Transfer t;
  t.into = &into;
  t.max_bytes = limits.max_bytes;
  curl_easy_setopt(h.curl, CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(h.curl, CURLOPT_WRITEDATA, &t);
  return perform(h, url, limits, t);
}

} // namespace platform
