/*
 * Sends the form's clipboard reads and writes through the functions that tests install, or through
 * the window kit when none is set. Failures are logged and return 0. A read is cut to
 * win_value_len characters.
 */
#include "setup/form_clipboard.h"

#include "platform/wkit/window.h"
#include "setup/form_window_store.h"
#include "support/log.h"

#include <cstdio>

namespace {

clipboard_reader reader;
clipboard_writer writer;

// The kit's read reports no failure here, so it always succeeds; an empty clipboard simply gives
// empty text.
bool kit_read(std::string& text, std::string*) {
  text = platform::wkit::clipboard_text();
  return true;
}

} // namespace

void set_form_clipboard(clipboard_reader read, clipboard_writer write) {
  // An empty function makes the matching call fall back to the window kit.
  reader = std::move(read);
  writer = std::move(write);
}

int rd_clp(std::string& buffer) {
  std::string text, error;
  const bool ok = reader ? reader(text, &error) : kit_read(text, &error);
  if (!ok) {
    log_message_f("Can't read the clipboard: " + keep_slashes(error));
    buffer.clear();
    return 0;
  }
  // Cut so that pasted text fits a value box.
  buffer = text.substr(0, win_value_len);
  return 1;
}

int wr_clp(std::string_view text) {
  std::string error;
  const bool ok = writer ? writer(text, &error) : platform::wkit::set_clipboard_text(text, &error);
  std::printf("wr_clp: %zu characters\n", text.size());
  if (!ok) {
    log_message_f("Can't write to the clipboard: " + keep_slashes(error));
    return 0;
  }
  return 1;
}
