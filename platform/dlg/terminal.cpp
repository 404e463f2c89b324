/*
 * Asks a request on /dev/tty rather than on standard output. A message box is asked again until an
 * answer names one of its buttons. Every other kind reads one line of text. Texts go out as UTF-8
 * and come back as Windows-1252; no terminal, or the end of input, gives default_reply.
 */
#include "platform/dlg/terminal.h"

#include "platform/dlg/text_encoding.h"

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace platform::dlg {
namespace {

struct Tty {
  FILE* file = nullptr;
  Tty() {
    const int fd = open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY);
    // Without this close a failed fdopen would keep the descriptor open; on success the
    // destructor's fclose closes it.
    if (fd >= 0) file = fdopen(fd, "r+");
    if (fd >= 0 && file == nullptr) close(fd);
  }
  ~Tty() {
    if (file) std::fclose(file);
  }
  void say(std::string_view cp1252) {
    const std::string utf8 = cp1252_to_utf8(cp1252);
    std::fwrite(utf8.data(), 1, utf8.size(), file);
    // Flushed so the prompt shows before fgets waits for input.
    std::fflush(file);
  }
  bool line(std::string& out) { // false at end of input
    char buffer[4096];
    if (std::fgets(buffer, sizeof buffer, file) == nullptr) return false;
    std::string utf8(buffer);
    while (!utf8.empty() && (utf8.back() == '\n' || utf8.back() == '\r')) utf8.pop_back();
    // The conversion's result is not checked: text that Windows-1252 cannot carry stays as the
    // UTF-8 that was typed.
    utf8_to_cp1252(utf8, out);
    return true;
  }
};

const char* choices(Buttons b) {
  switch (b) {
  case Buttons::ok: return "[o]k";
  case Buttons::okcancel: return "[o]k / [c]ancel";
  case Buttons::yesno: return "[y]es / [n]o";
  case Buttons::yesnocancel: return "[y]es / [n]o / [c]ancel";
  }
  return "[o]k";
}

// -1 when the answer names no button of the box.
int button_of(Buttons b, const std::string& answer, int default_button) {
  if (answer.empty()) return default_button;
  // OR-ing with 0x20 lowers an ASCII capital, so "Y", "yes" and "yeah" all read as y; only the
  // first character counts.
  const char c = static_cast<char>(answer[0] | 0x20);
  if (b == Buttons::ok) return 1;
  // Results are 1 for ok or yes, 0 for cancel (or for no in a yes/no box) and 2 for no when a
  // cancel button is also present.
  if ((c == 'o' && b == Buttons::okcancel) || (c == 'y' && b != Buttons::okcancel)) return 1;
  if (c == 'n' && b == Buttons::yesno) return 0;
  if (c == 'n' && b == Buttons::yesnocancel) return 2;
  if (c == 'c' && b != Buttons::yesno) return 0;
  return -1;
}

} // namespace

bool terminal_usable() {
  const int fd = open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  close(fd);
  return true;
}

Reply terminal_show(const Request& r) {
  Tty tty;
  if (tty.file == nullptr) return default_reply(r, "no terminal to ask on");
  tty.say("\n== " + r.title + " ==\n" + r.text + "\n");
  Reply reply;
  std::string answer;
  if (r.kind == Kind::message) {
    for (;;) {
      tty.say(std::string(choices(r.buttons)) + ": ");
      if (!tty.line(answer)) return default_reply(r, "terminal closed");
      reply.button = button_of(r.buttons, answer, r.default_button);
      // A result of -1 asks again; only a valid answer or the end of input leaves the loop.
      if (reply.button >= 0) return reply;
    }
  }
  if (!r.initial.empty()) tty.say("[" + r.initial + "]\n");
  tty.say("(Enter keeps the text in brackets, a single \"-\" cancels): ");
  if (!tty.line(answer)) return default_reply(r, "terminal closed");
  if (answer == "-") return reply;
  // Enter keeps the initial text; chosen is set only when the resulting text is not empty.
  reply.text = answer.empty() ? r.initial : answer;
  reply.chosen = !reply.text.empty();
  return reply;
}

} // namespace platform::dlg
