/*
 * Runs the fetch and read of the pilot list on one thread and hands the result to the main thread
 * through hand_over, which is guarded together with finished by hand_over_mutex. start_cnb_worker
 * clears finished and starts the thread. The thread fills a local result, then moves it into
 * hand_over and sets finished under the lock. merge_cnb_list, called each tick, takes the result
 * only after finished is set, then joins the thread and merges. stop_cnb_worker sets cancel and
 * waits on hand_over_done.
 */
#include "navigation/other_pilots_worker.h"

#include "navigation/other_pilots.h"
#include "navigation/other_pilots_fetch.h"
#include "navigation/task_progress_records.h"
#include "state/other_pilots_display.h"
#include "state/startup_state.h"
#include "support/log.h"
#include "support/program_state.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// What the worker hands over.
struct cnb_result {
  int fetch_status = 0;
  bool read_ok = false;
  std::vector<cnb_line> lines;
};

std::mutex hand_over_mutex;
std::condition_variable hand_over_done;
cnb_result hand_over;       // guarded by hand_over_mutex
bool finished = false;      // guarded by hand_over_mutex
std::atomic<bool> cancel{false};
std::thread ThreadCNB;

void CNBThreadFunction(std::string url, bool fetch, std::string list_path) {
  cnb_result r;
  if (fetch) r.fetch_status = fetch_cnb_list(url, list_path, &cancel);
  // A cancelled fetch skips the read and leaves read_ok false.
  if (r.fetch_status == 0 && !cancel) r.read_ok = read_cnb_list(list_path, r.lines);
  std::lock_guard<std::mutex> lock(hand_over_mutex);
  hand_over = std::move(r);
  finished = true;
  hand_over_done.notify_all();
}

} // namespace

void start_cnb_worker() {
  // A thread that has not yet been joined or detached blocks a new start.
  if (ThreadCNB.joinable()) return;
  if (quendbg00.qdbg_l_0) std::printf("do_cnb %d\n", cunimb.k_cnb);
  {
    std::lock_guard<std::mutex> lock(hand_over_mutex);
    finished = false;
  }
  cancel = false;
  ThreadCNBDone = 0;
  try {
    // The thread gets its own copies of the URL and the path, so a later change to cnb_list_path
    // does not reach a running fetch.
    ThreadCNB = std::thread(CNBThreadFunction, cnb_query_url(), !my_task.qoffline, cnb_list_path);
  } catch (const std::system_error& e) {
    log_message_f(std::string("Other pilots: no worker thread: ") + e.what());
    // A thread that cannot start counts as a finished fetch with status 1.
    CnbError = 1;
    CnbTime = CurrentTime;
    ThreadCNBDone = 1;
    return;
  }
  std::printf("CreateThread CNB\n");
}

void merge_cnb_list() {
  if (!ThreadCNB.joinable()) return;
  cnb_result r;
  {
    std::lock_guard<std::mutex> lock(hand_over_mutex);
    if (!finished) return;
    r = std::move(hand_over);
    hand_over = cnb_result{};
  }
  // The join comes after the lock is released. finished is set only at the thread's last step, so
  // the join does not wait on work.
  ThreadCNB.join();
  CnbError = finish_cnb(r.fetch_status, r.read_ok, r.lines);
  CnbTime = CurrentTime;
  ThreadCNBDone = 1;
}

void stop_cnb_worker(int timeout_ms) {
  if (!ThreadCNB.joinable()) return;
  cancel = true;
  bool done = false;
  {
    std::unique_lock<std::mutex> lock(hand_over_mutex);
    done = hand_over_done.wait_for(lock, std::chrono::milliseconds(timeout_ms > 0 ? timeout_ms : 0),
                                   [] { return finished; });
  }
  if (done) {
    ThreadCNB.join();
  } else {
    log_message_f("Other pilots: the fetch did not end in time");
    ThreadCNB.detach();
  }
  ThreadCNBDone = 1;
}

bool cnb_worker_active() { return ThreadCNB.joinable(); }
