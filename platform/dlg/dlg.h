#pragma once
// Dialogs: message boxes, questions, file and folder choosers, the input box
// and the colour chooser. Every box the programs show comes through here.
//
// Who answers, in this order:
//   - the file named by BRELVIN_DIALOG_SCRIPT (tests and CI), which also
//     records every box asked for;
//   - zenity, when a display is there and zenity is installed;
//   - the terminal (/dev/tty), when there is one;
//   - nobody: the box's default answer is taken and reported in the reply,
//     for the caller to log.
// Texts in and out are Windows-1252 bytes; the conversion to the UTF-8 of the
// desktop happens inside. Each call blocks until the box is answered.

#include <string>
#include <string_view>
#include <vector>

namespace platform::dlg {

enum class Kind { message, open_file, save_file, select_folder, input, color };
enum class Buttons { ok, okcancel, yesno, yesnocancel };
enum class Icon { info, warning, error, question };

struct Request {
  Kind kind = Kind::message;
  std::string title;
  std::string text;         // message or prompt; shown as given ("\", "&", "<" included)
  std::string initial;      // start path, default input text or "#RRGGBB" colour
  Buttons buttons = Buttons::ok;
  Icon icon = Icon::info;
  int default_button = 1;   // 1 OK/yes, 0 cancel/no, 2 no of yes/no/cancel
  std::vector<std::string> patterns; // file patterns such as "*.trn"; none = every file
  std::string description;  // name of the pattern list, may be blank
  bool multiple = false;    // open_file: several files, joined by "|"
};

struct Reply {
  // Message boxes: 1 OK or yes, 2 no of a yes/no/cancel box, 0 cancel, no
  // or a closed box.
  int button = 0;
  // The other kinds: whether something was chosen, and what (Windows-1252).
  bool chosen = false;
  std::string text;
  // Nobody could answer (no display and no terminal, or the dialog program
  // failed): the default was taken. note says why; the caller logs it.
  bool by_default = false;
  std::string note;
};

// Shows one box and waits for its answer.
Reply show(const Request& request);

// The answer given when nobody can answer: a message box's default button,
// no choice for the other kinds.
Reply default_reply(const Request& request, std::string note);

// Shorthands for the usual boxes.
Reply message_box(std::string_view title, std::string_view text, Buttons buttons, Icon icon,
                  int default_button = 1);
Reply open_file(std::string_view title, std::string_view initial_path,
                const std::vector<std::string>& patterns, std::string_view description,
                bool multiple);
Reply save_file(std::string_view title, std::string_view initial_path,
                const std::vector<std::string>& patterns, std::string_view description);
Reply select_folder(std::string_view title, std::string_view initial_path);
Reply input_box(std::string_view title, std::string_view prompt, std::string_view initial_text);
Reply color_chooser(std::string_view title, std::string_view initial_hex);

// Names used in the record of the scripted backend ("message", "open_file",
// ...; "ok", "yesno", ...; "info", "warning", ...).
const char* kind_name(Kind kind);
const char* buttons_name(Buttons buttons);
const char* icon_name(Icon icon);

} // namespace platform::dlg
