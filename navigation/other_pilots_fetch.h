#pragma once
// The fetch of the other-pilots list: one request to the online service for
// the pilots inside the map's box, downloaded beside the list file and moved
// over it only when the answer came whole with a 2xx status, so a failed
// fetch leaves the last good list.

#include "platform/http/http_client.h"

#include <atomic>
#include <string>

struct cnb_service_t {
  std::string host = "http://cunimb.example.net"; // the service's address, without a trailing "/"
  platform::HttpLimits limits = {3, 20, 100, 10}; // 3 s to connect, 20 s in all
};
extern cnb_service_t cnb_service; // tests point it at a loopback server

// The query for the search box of cunimb: b and c the north and south
// latitudes, d and e the east and west longitudes, 7 decimals at most.
std::string cnb_query_url();

// Fetches url into list_path. 0 done; 1 failed, after logging the request,
// "Internet access to <host> failed" and the statuses (nothing logged when
// abort ended it).
int fetch_cnb_list(const std::string& url, const std::string& list_path,
                   const std::atomic<bool>* abort = nullptr);

// The service's address back to the built-in one (tests).
void reset_cnb_service();
