#pragma once
// The desktop backend: each box is one run of zenity, started with an
// argument vector (never through a shell), so no text can change what runs.

#include "platform/dlg/dlg.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform::dlg {

// True when a display is set and zenity is on the PATH.
bool zenity_usable();

// A file pattern that matches names whatever the case of their ASCII
// letters, as the simulator's Windows world names files: "*.igc" gives
// "*.[iI][gG][cC]", so "F.IGC" is offered too.
std::string case_blind_pattern(std::string_view pattern);

// The argument vector for one box, "zenity" first, texts in UTF-8. Button
// labels follow the interface language (french).
std::vector<std::string> zenity_arguments(const Request& request, bool french);

// Reads zenity's exit status and standard output as the answer to request.
Reply zenity_reply(const Request& request, int exit_status, std::string_view output);

// Shows the box with zenity and waits for it.
Reply zenity_show(const Request& request);

} // namespace platform::dlg
