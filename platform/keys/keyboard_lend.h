#pragma once
// While the program waits for a child program or a box of its own (the
// settings program, a message box, a file chooser), the keys the user types
// go to that window, and the global key listener sees them as it sees every
// key of the desktop. A lend marks that stretch: the window kit drops the
// listener's keys of it, and whoever keeps a key state from the listener's
// keys starts afresh once it is over. Lends nest; any thread may open one.

#include "platform/proc/spawn.h"

#include <string>
#include <vector>

namespace platform::keys {

class KeyboardLend {
public:
  KeyboardLend();
  ~KeyboardLend();
  KeyboardLend(const KeyboardLend&) = delete;
  KeyboardLend& operator=(const KeyboardLend&) = delete;
};

// A lend is open now.
bool keyboard_lent();

// Counts the times the keyboard came back (the outermost lend ended). A key
// state kept from the listener's keys is stale once this moved on: keys
// went down or up meanwhile unseen.
unsigned keyboard_returns();

// Starts a program the user works in (the settings program, a text editor)
// and waits for it, the keyboard lent from the start to the end: the path
// for every such program, so none of the keys typed there act on the map.
RunResult run_program_lending_keyboard(const std::vector<std::string>& argv);

} // namespace platform::keys
