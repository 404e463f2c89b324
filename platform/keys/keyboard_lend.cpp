#include "platform/keys/keyboard_lend.h"

#include <atomic>

namespace platform::keys {
namespace {

std::atomic<int> open_lends{0};
std::atomic<unsigned> returns{0};

} // namespace

KeyboardLend::KeyboardLend() { ++open_lends; }

KeyboardLend::~KeyboardLend() {
  // Counted before the lend closes: a key the listener sees in between is
  // dropped either way, never handed over with the old count.
  if (open_lends.load() == 1) ++returns;
  --open_lends;
}

bool keyboard_lent() { return open_lends.load() > 0; }

unsigned keyboard_returns() { return returns.load(); }

RunResult run_program_lending_keyboard(const std::vector<std::string>& argv) {
  const KeyboardLend lend;
  return run_program(argv);
}

} // namespace platform::keys
