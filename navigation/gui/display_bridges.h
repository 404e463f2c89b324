#pragma once
// Installs the display's routines behind the hooks through which the
// computing side hands over landing areas and the flight's summary texts
// (state/display_hooks.h). Called once at start-up.

#include <string>
#include <string_view>

void install_display_bridges();

// The display's add_c_msg: stores the texts and shows the file name in the
// window title ("Brelvin", a blank and the name, at most 299 characters).
void show_c_msg(std::string_view summary_text, std::string_view file_name, std::string_view terrain_path);

// The title show_c_msg gives the window.
std::string window_title_for(std::string_view file_name);
