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
