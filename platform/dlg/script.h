#pragma once
// The scripted backend: answers come from a text file, one per box, and every
// box asked for is recorded, so tests and CI run every dialog without a person.
//
// Script lines, taken in order and removed from the file as they are used (a
// program started by this one can go on with the same script):
//   ok | yes        first button; for a chooser, the initial path or text
//   no              "no" (2 in a yes/no/cancel box, else 0)
//   cancel          cancel, or nothing chosen
//   0 | 1 | 2       a message box's answer as a number
//   text VALUE      a chooser's answer (paths joined by "|" for a multiple
//                   selection, "#RRGGBB" for a colour); VALUE may be empty
//   default         nobody answers: the default is taken
// Blank lines and lines starting with "#" are skipped. When no line is left,
// the default is taken.
//
// The record (script name + ".record") gets one line per box, fields
// separated by tabs: kind, buttons, icon, title, text, initial, then one
// field per file pattern; tab, line feed and backslash are written "\t",
// "\n" and "\\".

#include "platform/dlg/dlg.h"

#include <string>
#include <vector>

namespace platform::dlg {

struct RecordedBox {
  std::string kind, buttons, icon, title, text, initial;
  std::vector<std::string> patterns;
};

Reply script_show(const Request& request, const std::string& script_path);

std::string script_record_path(const std::string& script_path);

// Every box recorded so far for that script.
std::vector<RecordedBox> read_dialog_record(const std::string& script_path);

} // namespace platform::dlg
