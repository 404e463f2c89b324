#include "platform/http/http_client.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace platform {
namespace {

// Most header bytes kept from one answer; a longer header block is cut.
constexpr size_t max_header_bytes = 64 << 10;

void global_init() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
  std::string headers;
  int fd = -1;
  bool write_failed = false;
};

size_t on_header(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  // Each answer (a redirect, then the final one) starts with its status line.
  if (n >= 5 && std::memcmp(data, "HTTP/", 5) == 0) t->headers.clear();
  if (t->headers.size() + n <= max_header_bytes) t->headers.append(data, n);
  return n;
}

size_t on_body(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  size_t done = 0;
  while (done < n) {
    const ssize_t w = write(t->fd, data + done, n - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      t->write_failed = true;
      return 0; // aborts the transfer
    }
    done += static_cast<size_t>(w);
  }
  return n;
}

int on_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* abort = static_cast<const std::atomic<bool>*>(user);
  return abort->load() ? 1 : 0; // non-zero ends the transfer
}

// Runs one request; the caller set NOBODY or the body writer.
HttpResult perform(CURL* curl, const std::string& url, const HttpLimits& limits, Transfer& t) {
  char error_text[CURL_ERROR_SIZE] = "";
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 20L);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "Mozilla");
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, limits.connect_timeout_s);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, limits.total_timeout_s);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, limits.low_speed_bytes_per_s);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, limits.low_speed_time_s);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, on_header);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error_text);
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
    result.error = *error_text ? error_text : curl_easy_strerror(rc);
    if (t.write_failed) result.error = "cannot write the downloaded data";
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

// A new, empty file beside target.
int create_temp_beside(const std::string& target, std::string& path) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    path = target + ".download-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

} // namespace

HttpResult http_head(const std::string& url, const HttpLimits& limits) {
  global_init();
  CURL* curl = curl_easy_init();
  if (!curl) return HttpResult{false, 0, {}, "cannot start an HTTP request"};
  Transfer t;
  curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
  HttpResult result = perform(curl, url, limits, t);
  curl_easy_cleanup(curl);
  return result;
}

HttpResult http_download(const std::string& url, const std::string& target, std::string& temp_path,
                         const HttpLimits& limits) {
  global_init();
  temp_path.clear();
  std::string path;
  Transfer t;
  t.fd = create_temp_beside(target, path);
  if (t.fd < 0) return HttpResult{false, 0, {}, "cannot create " + path + ": " + std::strerror(errno)};
  CURL* curl = curl_easy_init();
  HttpResult result{false, 0, {}, "cannot start an HTTP request"};
  if (curl) {
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, on_body);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    result = perform(curl, url, limits, t);
    curl_easy_cleanup(curl);
  }
  if (result.ok && fsync(t.fd) != 0) {
    result.ok = false;
    result.error = std::string("cannot write the downloaded data: ") + std::strerror(errno);
  }
  if (close(t.fd) != 0 && result.ok) {
    result.ok = false;
    result.error = std::string("cannot write the downloaded data: ") + std::strerror(errno);
  }
  if (result.ok)
    temp_path = path;
  else
    unlink(path.c_str());
  return result;
}

bool replace_file(const std::string& from, const std::string& to, std::string* error) {
  if (std::rename(from.c_str(), to.c_str()) == 0) return true;
  if (error) *error = std::strerror(errno);
  return false;
}

void discard_file(const std::string& path) { unlink(path.c_str()); }

} // namespace platform
