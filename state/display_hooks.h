#pragma once
// Display-side actions that the computing side triggers. The display side
// installs the real ones at start-up; until then each is an empty stand-in,
// so the computing side never needs a display header and runs headless.

struct display_hooks_t {
  // Rebuilds the toolbar's buttons from the command list toolbar_list.
  void (*define_commands)() = [] {};
};
extern display_hooks_t display_hooks;

// Puts every hook back to its empty stand-in (tests, and a program that
// shuts its display down).
void reset_display_hooks();

// Sets every toggle button of the toolbar from the display flags.
using init_tlbr_fn = void (*)();
// Sets (checked 1) or clears (0) the check mark of a menu entry.
using check_menu_entry_fn = void (*)(int id, int checked);
// Asks the window kit to draw the map again.
using post_redisplay_fn = void (*)();

inline constexpr int menu_show_airspace = 309; // the top menu's airspace-display entry

// nullptr restores the stand-in.
void set_init_tlbr_hook(init_tlbr_fn hook);
void set_check_menu_entry_hook(check_menu_entry_fn hook);
void set_post_redisplay_hook(post_redisplay_fn hook);

void init_tlbr();
void check_menu_entry(int id, int checked);
void post_redisplay();
