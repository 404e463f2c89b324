#include "state/flight_hooks.h"

#include "state/startup_state.h"

#include <algorithm>
#include <cstring>

namespace {
set_message_fn set_message_hook = nullptr;
set_view_msg_fn set_view_msg_hook = nullptr;
} // namespace

void set_set_message_hook(set_message_fn hook) { set_message_hook = hook; }
void set_set_view_msg_hook(set_view_msg_fn hook) { set_view_msg_hook = hook; }

// Until the screen messages are drawn with their timing and sound, the
// status screen and the frame read the wait line and the message line as
// stored here.
void keep_message(int level, std::string_view text) {
  char* line = level == 4 ? WaitMsg : TmpMsg;
  const std::size_t n = std::min(text.size(), static_cast<std::size_t>(screen_text_size - 1));
  std::memcpy(line, text.data(), n);
  line[n] = '\0';
  if (level != 4) MsgLevel = level;
}

void set_message(int level, std::string_view text) {
  if (set_message_hook) set_message_hook(level, text);
  else keep_message(level, text);
}

void set_view_msg() {
  if (set_view_msg_hook) set_view_msg_hook();
}
