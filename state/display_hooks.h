#pragma once
// Display-side actions that the computing side triggers. The display side
// installs its routines at start-up; until then, and in a program without a
// display, each call does nothing, so the computing side needs no display
// header and runs headless.

// Rebuilds the toolbar's buttons from the command list toolbar_list.
using define_commands_fn = void (*)();
// Sets every toggle button of the toolbar from the display flags.
using init_tlbr_fn = void (*)();
// Sets (checked 1) or clears (0) the check mark of a menu entry.
using check_menu_entry_fn = void (*)(int id, int checked);
// Asks the window kit to draw the map again.
using post_redisplay_fn = void (*)();

inline constexpr int menu_show_airspace = 309; // the top menu's airspace-display entry

// nullptr restores the stand-in.
void set_define_commands_hook(define_commands_fn hook);
void set_init_tlbr_hook(init_tlbr_fn hook);
void set_check_menu_entry_hook(check_menu_entry_fn hook);
void set_post_redisplay_hook(post_redisplay_fn hook);

void define_commands();
void init_tlbr();
void check_menu_entry(int id, int checked);
void post_redisplay();
