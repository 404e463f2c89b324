#pragma once
// The terminal backend: with no display but a terminal, boxes are asked on
// the terminal itself (/dev/tty), whatever standard output is sent to.

#include "platform/dlg/dlg.h"

namespace platform::dlg {

// True when this process has a terminal.
bool terminal_usable();

Reply terminal_show(const Request& request);

} // namespace platform::dlg
