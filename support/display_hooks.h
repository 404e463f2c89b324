#pragma once
// What the messages hand to the display side: the error and warning totals
// for the status screen, and a message shown on the map. The display side
// installs its routines at start-up; until then (and in the settings
// program) these calls do nothing.

// nberr, nbwarn: errors and warnings since start.
using upd_err_count_fn = void (*)(int nberr, int nbwarn);
// status: the message's status code; nlines 1..3 used lines, each at most
// 127 characters (unused lines are empty).
using screen_message_fn = void (*)(int status, int nlines, const char* line1, const char* line2,
                                   const char* line3);

// nullptr restores the stand-in.
void set_upd_err_count_hook(upd_err_count_fn hook);
void set_screen_message_hook(screen_message_fn hook);

void upd_err_count(int nberr, int nbwarn);
void screen_message(int status, int nlines, const char* line1, const char* line2, const char* line3);
