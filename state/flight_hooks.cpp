#include "state/flight_hooks.h"

namespace {
add_c_msg_fn add_c_msg_hook = nullptr;
set_message_fn set_message_hook = nullptr;
set_view_msg_fn set_view_msg_hook = nullptr;
} // namespace

void set_add_c_msg_hook(add_c_msg_fn hook) { add_c_msg_hook = hook; }
void set_set_message_hook(set_message_fn hook) { set_message_hook = hook; }
void set_set_view_msg_hook(set_view_msg_fn hook) { set_view_msg_hook = hook; }

void add_c_msg(std::string_view summary, std::string_view infile, std::string_view trn_path) {
  if (add_c_msg_hook) add_c_msg_hook(summary, infile, trn_path);
}

void set_message(int level, std::string_view text) {
  if (set_message_hook) set_message_hook(level, text);
}

void set_view_msg() {
  if (set_view_msg_hook) set_view_msg_hook();
}
