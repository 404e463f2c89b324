#pragma once
// The hand-over of the form model to the form window and the run of the
// window: the options, every item registered in the window's store, the
// drop-down lists filled from their files or from the simulator's installed
// landscapes, and the window opened.

#include <string>
#include <string_view>
#include <vector>

// The window's id (also frm999.window_id), or 0 for a form without inputs
// (then no window exists).
int frm_create_form();
// 0 without a window; else runs it until it closes: the closing button's
// type, or exit_closed after the close button.
int frm_do_form();
// Registers the whole form in the window's store.
void load_form();

// The landscapes installed under a simulator folder ("C:\Condor3", with or
// without a trailing "\"): the names of the folders of its Landscapes folder
// that hold <name>\<name>.trn, sorted ignoring case; at most max (more are
// logged once).
std::vector<std::string> installed_landscapes(std::string_view inst_folder, int max);
