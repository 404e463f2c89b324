#pragma once
// The form window's start-up and its loop: fonts and metrics, the layout,
// the window without a sizing border (and without a close button for a form
// that is not Active), the callbacks, and the run until a button or the
// close button ends the form.

#include <string_view>

// Opens the window for the registered items; its id, or 0 (logged) when no
// window can be made. Font names are bare file names; one that cannot be
// loaded falls back to "arial.ttf" with a log line.
int frm_start_graphics(std::string_view font_file, std::string_view title);
// Runs the window until it closes and hides it: ExitStat (the closing
// button's type, or exit_closed); 0 at once without a window.
int frm_do_graphics();
// The window kit's window callback: 1 created, 0 close request.
void frm_window(int window, int state);
