#pragma once
// Check marks of the menu bar: the entries that follow a display flag are
// ticked in the window kit's menu model. The menus' builder sets topmenu0;
// while it is 0 (no menu bar) a check mark changes nothing.

inline constexpr int menu_show_profile = 317, menu_show_glide_ratio = 312, menu_show_task = 311;
// menu_show_airspace (309) is in state/display_hooks.h.

extern int topmenu0; // menu bar handle of the kit's model; 0 none

// Ticks (checked != 0) or clears entry id of the menu bar; installed behind
// check_menu_entry (state/display_hooks.h).
void set_menu_check(int id, int checked);
