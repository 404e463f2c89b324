#pragma once
// Screen messages and the view message, posted by the computing side (the
// flight computer, the tick, the map background). The display side installs
// its routines at start-up; until then set_message keeps the wait line and
// the message line in state/startup_state.h and set_view_msg does nothing,
// so the computing side runs headless.

#include <string_view>

// A timed screen message: level 4 the wait line, 0..3 the message line.
using set_message_fn = void (*)(int level, std::string_view text);
// Shows the current preset view's name as the screen message.
using set_view_msg_fn = void (*)();

// nullptr restores the stand-in.
void set_set_message_hook(set_message_fn hook);
void set_set_view_msg_hook(set_view_msg_fn hook);

void set_message(int level, std::string_view text);
void set_view_msg();
