#pragma once
// The form file: a text file of sections ("[Input-boxes]", "[Radio-buttons]",
// "[General]", "[Separators]", "[Text]", "[Buttons]") whose items are braced
// groups of key=value fields separated by ";". The reader turns it into the
// form model (form_records.h), checks it, and writes what it finds wrong to
// frm_forms.log in the current folder, anew at every read.

#include <string_view>

inline constexpr const char* form_log_name = "frm_forms.log";

// Every member of the model to its reset value; the window id, the language
// flag and the list entry counts keep theirs.
void frm_init_form();

// Reads one form file into the model. 0: read and every check passed.
// Otherwise the form must not be used: the open failure's status when the
// file cannot be opened, 1 after a repeated input name or variable name (the
// read stops there), else the number of failed checks, with one summary box.
// Items beyond the model's capacities are refused and counted as failed
// checks: a form cut short would lose inputs the application binds.
int frm_read_form(std::string_view fnam);

// Horizontal position of a text or a button, at most 16 characters: an
// optional anchor letter "L", "C" or "R" (0, 1, 2), then pixels, giving
// anchor * 10000 + pixels, or a percentage ending in "%", giving
// -(anchor * 10000 + tenths of a percent). 0 when the number does not read.
int get_hor_pos(std::string_view text);
