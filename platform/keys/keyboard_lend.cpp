#include "platform/keys/keyboard_lend.h"

#include "platform/keys/xinput_listener.h"

#include <atomic>

namespace platform::keys {
namespace {

std::atomic<int> open_lends{0};
// A listener that lags longer than this (its thread starved) hands the
// rest of the lend's keys over late; the wait only keeps the program from
// hanging on a listener that no longer reads.
constexpr std::chrono::milliseconds catch_up_cap{2000};
std::atomic<unsigned> returns{0};

} // namespace

KeyboardLend::KeyboardLend() { ++open_lends; }

KeyboardLend::~KeyboardLend() {
  if (open_lends.load() == 1) {
    // The keys typed into the child program or box reach the listeners'
    // sinks while the lend is still open, however far the listeners lag:
    // they are dropped as the lend's, never taken as typed into the map.
    catch_up_key_listeners(catch_up_cap);
    // Counted before the lend closes: a key the listener sees in between is
    // dropped either way, never handed over with the old count.
    ++returns;
  }
  --open_lends;
}

bool keyboard_lent() { return open_lends.load() > 0; }

unsigned keyboard_returns() { return returns.load(); }

RunResult run_program_lending_keyboard(const std::vector<std::string>& argv) {
  const KeyboardLend lend;
  return run_program(argv);
}

} // namespace platform::keys
