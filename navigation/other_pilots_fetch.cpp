/*
 * Builds the query for the pilots inside the box held in cunimb and downloads the answer through a
 * file replacement. The replacement is committed over the list file only after the download
 * succeeded.
 */
#include "navigation/other_pilots_fetch.h"

#include "navigation/task_progress_records.h"
#include "support/log.h"
#include "support/value_texts.h"

#include <algorithm>

cnb_service_t cnb_service;

namespace {

std::string degrees(float value) {
  std::string text;
  int len = 0;
  f2b(value, text, "(F13.7)", len, 13);
  // Only the first len characters of the formatted field are kept; a negative len gives an empty
  // text.
  return text.substr(0, static_cast<std::size_t>(std::max(len, 0)));
}

std::string host_name(const std::string& address) {
  const auto scheme = address.find("://");
  return scheme == std::string::npos ? address : address.substr(scheme + 3);
}

} // namespace

std::string cnb_query_url() {
  return cnb_service.host + "/condorxml.php?a=0&b=" + degrees(cunimb.latmax_cnb) +
         "&c=" + degrees(cunimb.latmin_cnb) + "&d=" + degrees(cunimb.lonmax_cnb) +
         "&e=" + degrees(cunimb.lonmin_cnb);
}

int fetch_cnb_list(const std::string& url, const std::string& list_path, const std::atomic<bool>* abort) {
  platform::HttpLimits limits = cnb_service.limits;
  limits.abort = abort;
  platform::HttpResult r;
  platform::FileReplacement into;
  std::string error;
  if (!into.open(list_path, &error)) {
    r.error = "cannot write beside " + list_path + ": " + error;
  } else {
    r = platform::http_download(url, into, limits);
    if (r.ok) {
      if (into.commit(&error)) return 0;
      r.ok = false;
      r.error = "cannot replace " + list_path + ": " + error;
    }
  }
  // An aborted fetch fails without logging; every other failure logs the three lines below.
  if (r.aborted) return 1;
  // The request in double quotes, so its slashes stay in one line.
  log_message_f("\"" + url + "\"");
  log_message_f("Internet access to " + host_name(cnb_service.host) + " failed");
  // cmdstat is 1 only when no HTTP status came back (status 0).
  log_message_f("exitstat=" + std::to_string(r.status) + ",cmdstat=" + std::to_string(r.status == 0 ? 1 : 0) +
                " (" + keep_slashes(r.error) + ")");
  return 1;
}

void reset_cnb_service() { cnb_service = cnb_service_t{}; }
