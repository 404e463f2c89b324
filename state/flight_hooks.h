#pragma once
// Display-side actions of the flight computer: the screen messages of the
// automatic thermal view. The display side installs its routines at start-up; until then each call does
// nothing, so the flight computer runs headless.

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
