/*
 * Shows dialog requests through the zenity program. zenity_show builds an argument vector with
 * zenity_arguments, runs it with its output captured, and zenity_reply turns the exit status and
 * the printed answer into a Reply. Texts are converted from Windows-1252 to UTF-8 and escaped on
 * the way out, and answers are converted back on the way in. zenity_usable checks beforehand for a
 * display and the program.
 */
#include "platform/dlg/zenity.h"

#include "platform/dlg/text_encoding.h"
#include "platform/dlg/ui_language.h"

#include "platform/proc/spawn.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace platform::dlg {
namespace {

// zenity exit statuses
constexpr int zenity_ok = 0;
// Status 1 covers cancel, no, the extra button and a closed box; zenity_reply tells them apart by
// the printed output.
constexpr int zenity_cancel = 1;

bool set(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0';
}

// zenity turns "\n", "\t" and "\\" in a dialog text into their characters:
// doubling every backslash shows the text as given. Line feeds pass as they are.
std::string escaped_text(std::string_view cp1252) {
  std::string out;
  for (char c : cp1252_to_utf8(cp1252)) {
    out.push_back(c);
    // One backslash becomes two, which zenity's unescaping turns back into one, so a path such as
    // C:\Logs is not read as holding escapes.
    if (c == '\\') out.push_back('\\');
  }
  return out;
}

// The input box's prompt takes "_" as a keyboard-accelerator mark.
std::string escaped_prompt(std::string_view cp1252) {
  std::string out;
  for (char c : escaped_text(cp1252)) {
    out.push_back(c);
    // Built on escaped_text, so "log_file" shows as typed instead of marking "f" as an
    // accelerator.
    if (c == '_') out.push_back('_');
  }
  return out;
}

const char* icon_option(Icon icon) {
  switch (icon) {
  case Icon::info: return "dialog-information";
  case Icon::warning: return "dialog-warning";
  case Icon::error: return "dialog-error";
  case Icon::question: return "dialog-question";
  }
  return "dialog-information";
}

void add_message_arguments(const Request& r, bool french, std::vector<std::string>& args) {
  // A box with only an ok button becomes a warning, error or info dialog; any box with a choice is
  // a question dialog, and its icon is set separately.
  if (r.buttons == Buttons::ok) {
    args.push_back(r.icon == Icon::warning ? "--warning"
                   : r.icon == Icon::error ? "--error"
                                           : "--info");
  } else {
    args.push_back("--question");
  }
  args.push_back(std::string("--icon-name=") + icon_option(r.icon));
  args.push_back("--no-markup");
  args.push_back("--text=" + escaped_text(r.text));
  const char* cancel = french ? "Annuler" : "Cancel";
  switch (r.buttons) {
  case Buttons::ok: break;
  case Buttons::okcancel:
    args.push_back("--ok-label=OK");
    args.push_back(std::string("--cancel-label=") + cancel);
    break;
  case Buttons::yesno: break; // zenity's own yes and no, in the user's language
  // The extra button serves as cancel beside zenity's own yes and no.
  case Buttons::yesnocancel: args.push_back(std::string("--extra-button=") + cancel); break;
  }
  // A default_button of 0 means cancel or no, so the focus starts on that button.
  if (r.buttons != Buttons::ok && r.default_button == 0) args.push_back("--default-cancel");
}

void add_file_arguments(const Request& r, std::vector<std::string>& args) {
  args.push_back("--file-selection");
  if (r.kind == Kind::save_file) args.push_back("--save");
  if (r.kind == Kind::select_folder) args.push_back("--directory");
  if (r.kind == Kind::open_file && r.multiple) {
    args.push_back("--multiple");
    // The selected names are printed joined by "|".
    args.push_back("--separator=|");
  }
  if (!r.initial.empty()) args.push_back("--filename=" + cp1252_to_utf8(r.initial));
  if (r.kind == Kind::select_folder || r.patterns.empty()) return;
  std::string list, blind;
  for (const std::string& p : r.patterns) {
    list += (list.empty() ? "" : " ") + p;
    blind += (blind.empty() ? "" : " ") + case_blind_pattern(p);
  }
  const std::string name = r.description.empty() ? list : r.description;
  // Patterns {"*.igc", "*.fpl"} with no description give "*.igc *.fpl | *.[iI][gG][cC]
  // *.[fF][pP][lL]": the plain list is the label and the case-blind forms do the matching.
  args.push_back("--file-filter=" + cp1252_to_utf8(name) + " | " + cp1252_to_utf8(blind));
}

// "rgb(r,g,b)", "rgba(r,g,b,a)" or "#rrggbb" as "#RRGGBB"; empty when unreadable.
std::string hex_colour(std::string_view answer) {
  const std::string text(answer);
  int r = -1, g = -1, b = -1;
  unsigned hr = 0, hg = 0, hb = 0;
  if (std::sscanf(text.c_str(), "#%2x%2x%2x", &hr, &hg, &hb) == 3) {
    r = static_cast<int>(hr), g = static_cast<int>(hg), b = static_cast<int>(hb);
  } else if (std::sscanf(text.c_str(), "rgb(%d,%d,%d)", &r, &g, &b) != 3 &&
             std::sscanf(text.c_str(), "rgba(%d,%d,%d", &r, &g, &b) != 3) {
    return {};
  }
  // "rgb(255,128,0)" passes here and prints as "#FF8000"; "rgb(300,0,0)" is out of range and gives
  // an empty text.
  if (r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255) return {};
  char out[8];
  std::snprintf(out, sizeof out, "#%02X%02X%02X", r, g, b);
  return out;
}

} // namespace

bool zenity_usable() {
  if (!set("DISPLAY") && !set("WAYLAND_DISPLAY")) return false;
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "/usr/bin:/bin";
  while (!dirs.empty()) {
    const size_t colon = dirs.find(':');
    const std::string dir(dirs.substr(0, colon));
    dirs = colon == std::string_view::npos ? std::string_view{} : dirs.substr(colon + 1);
    // Empty PATH entries are skipped rather than taken as the current folder.
    if (dir.empty()) continue;
    if (access((dir + "/zenity").c_str(), X_OK) == 0) return true;
  }
  return false;
}

std::string case_blind_pattern(std::string_view pattern) {
  std::string out;
  for (char c : pattern) {
    // The 0x80 check copies Windows-1252 letters unchanged, since isalpha may accept them in some
    // locales.
    if (std::isalpha(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 0x80) {
      out += '[';
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      out += ']';
    } else {
      out += c;
    }
  }
  return out;
}

std::vector<std::string> zenity_arguments(const Request& r, bool french) {
  std::vector<std::string> args{"zenity", "--title=" + cp1252_to_utf8(r.title)};
  switch (r.kind) {
  case Kind::message: add_message_arguments(r, french, args); break;
  case Kind::open_file:
  case Kind::save_file:
  case Kind::select_folder: add_file_arguments(r, args); break;
  case Kind::input:
    args.push_back("--entry");
    args.push_back("--text=" + escaped_prompt(r.text));
    args.push_back("--entry-text=" + cp1252_to_utf8(r.initial));
    break;
  case Kind::color:
    args.push_back("--color-selection");
    if (!r.initial.empty()) args.push_back("--color=" + cp1252_to_utf8(r.initial));
    break;
  }
  return args;
}

Reply zenity_reply(const Request& r, int exit_status, std::string_view output) {
  if (exit_status != zenity_ok && exit_status != zenity_cancel)
    return default_reply(r, "zenity failed with status " + std::to_string(exit_status));
  Reply reply;
  std::string_view answer = output;
  // zenity ends its answer with one line feed; only that one is dropped.
  if (!answer.empty() && answer.back() == '\n') answer.remove_suffix(1);
  if (r.kind == Kind::message) {
    if (r.buttons == Buttons::ok) reply.button = 1;
    else if (exit_status == zenity_ok) reply.button = 1;
    else if (r.buttons == Buttons::yesnocancel && answer.empty()) reply.button = 2; // "no"
    else reply.button = 0; // cancel, no, or the box was closed
    return reply;
  }
  // Cancel on a file, input or colour box returns the reply untouched.
  if (exit_status != zenity_ok) return reply;
  if (r.kind == Kind::color) {
    reply.text = hex_colour(answer);
    // An unreadable colour counts as not chosen.
    reply.chosen = !reply.text.empty();
    return reply;
  }
  reply.chosen = true;
  // The result is not checked: an answer holding characters outside Windows-1252 stays in UTF-8,
  // which still names the same file. A multiple selection is converted as one "|"-joined text.
  utf8_to_cp1252(answer, reply.text);
  return reply;
}

Reply zenity_show(const Request& r) {
  const RunResult run = run_program(zenity_arguments(r, ui_language_is_french()), true);
  // Both failures fall back to default_reply with the run's error text.
  if (!run.started) return default_reply(r, "cannot start zenity: " + run.error);
  if (!run.exited) return default_reply(r, "zenity did not end by itself: " + run.error);
  return zenity_reply(r, run.exit_code, run.output);
}

} // namespace platform::dlg
