#include "state/flight_hooks.h"

namespace {
set_message_fn set_message_hook = nullptr;
set_view_msg_fn set_view_msg_hook = nullptr;
} // namespace

void set_set_message_hook(set_message_fn hook) { set_message_hook = hook; }
void set_set_view_msg_hook(set_view_msg_fn hook) { set_view_msg_hook = hook; }

void set_message(int level, std::string_view text) {
  if (set_message_hook) set_message_hook(level, text);
}

void set_view_msg() {
  if (set_view_msg_hook) set_view_msg_hook();
}
