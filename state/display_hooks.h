#pragma once
// Display-side actions that the computing side triggers. The display side
// installs its routines at start-up; until then, and in a program without a
// display, each call does nothing, so the computing side needs no display
// header and runs headless.

// Rebuilds the toolbar's buttons from the command list toolbar_list.
using define_commands_fn = void (*)();

// nullptr restores the stand-in.
void set_define_commands_hook(define_commands_fn hook);

void define_commands();
