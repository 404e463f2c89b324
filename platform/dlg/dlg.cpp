/*
 * Routes each dialog request to the first backend that can answer: the script file, zenity, the
 * terminal, or else the default reply. The shorthands only fill a Request and pass it to show. The
 * name functions give the record's strings, and each falls back after its switch for a value
 * outside the enum.
 */
#include "platform/dlg/dlg.h"

#include "platform/dlg/script.h"
#include "platform/dlg/terminal.h"
#include "platform/dlg/zenity.h"
#include "platform/keys/keyboard_lend.h"

#include <cstdlib>

namespace platform::dlg {

Reply show(const Request& request) {
  // What the user types goes into the box, not to the program's global keys.
  const keys::KeyboardLend lend;
  const char* script = std::getenv("BRELVIN_DIALOG_SCRIPT");
  // An empty variable counts as unset, so the other backends are tried.
  if (script != nullptr && *script != '\0') return script_show(request, script);
  if (zenity_usable()) return zenity_show(request);
  if (terminal_usable()) return terminal_show(request);
  return default_reply(request, "no display and no terminal");
}

Reply default_reply(const Request& request, std::string note) {
  Reply reply;
  reply.by_default = true;
  reply.note = std::move(note);
  // Only message boxes get a button: an OK-only box answers 1, and any other box takes the
  // request's default_button. Every other kind keeps chosen false and an empty text.
  if (request.kind == Kind::message)
    reply.button = request.buttons == Buttons::ok ? 1 : request.default_button;
  return reply;
}

Reply message_box(std::string_view title, std::string_view text, Buttons buttons, Icon icon,
                  int default_button) {
  Request r;
  // kind stays message, the Request default, so show treats the box as a message box.
  r.title = title;
  r.text = text;
  r.buttons = buttons;
  r.icon = icon;
  r.default_button = default_button;
  return show(r);
}

Reply open_file(std::string_view title, std::string_view initial_path,
                const std::vector<std::string>& patterns, std::string_view description,
                bool multiple) {
  Request r;
  r.kind = Kind::open_file;
  r.title = title;
  r.initial = initial_path;
  r.patterns = patterns;
  r.description = description;
  r.multiple = multiple;
  return show(r);
}

Reply save_file(std::string_view title, std::string_view initial_path,
                const std::vector<std::string>& patterns, std::string_view description) {
  Request r;
  r.kind = Kind::save_file;
  r.title = title;
  r.initial = initial_path;
  r.patterns = patterns;
  r.description = description;
  return show(r);
}

Reply select_folder(std::string_view title, std::string_view initial_path) {
  Request r;
  r.kind = Kind::select_folder;
  r.title = title;
  r.initial = initial_path;
  return show(r);
}

// The prompt goes in text and the starting answer in initial, the same fields a message's text and
// a chooser's start value use.
Reply input_box(std::string_view title, std::string_view prompt, std::string_view initial_text) {
  Request r;
  r.kind = Kind::input;
  r.title = title;
  r.text = prompt;
  r.initial = initial_text;
  return show(r);
}

// initial_hex is passed on unchecked; the header's "#RRGGBB" form is up to the caller.
Reply color_chooser(std::string_view title, std::string_view initial_hex) {
  Request r;
  r.kind = Kind::color;
  r.title = title;
  r.initial = initial_hex;
  return show(r);
}

const char* kind_name(Kind kind) {
  switch (kind) {
  case Kind::message: return "message";
  case Kind::open_file: return "open_file";
  case Kind::save_file: return "save_file";
  case Kind::select_folder: return "select_folder";
  case Kind::input: return "input";
  case Kind::color: return "color";
  }
  // Reached only for a value outside the listed enumerators, such as one cast from an int.
  return "message";
}

const char* buttons_name(Buttons buttons) {
  switch (buttons) {
  case Buttons::ok: return "ok";
  case Buttons::okcancel: return "okcancel";
  case Buttons::yesno: return "yesno";
  case Buttons::yesnocancel: return "yesnocancel";
  }
  return "ok";
}

const char* icon_name(Icon icon) {
  switch (icon) {
  case Icon::info: return "info";
  case Icon::warning: return "warning";
  case Icon::error: return "error";
  case Icon::question: return "question";
  }
  return "info";
}

} // namespace platform::dlg
