#pragma once
// TEMPORARY: routines the menus and the mouse call whose units have not
// landed yet: the display toggles, the task and view commands of the keys,
// the Parameters command, the toolbar's hit test and commands, the pilot's
// markers and the pass test. Each stand-in does nothing (the hit test finds
// no toolbar, the pass test no pass); the units' own routines replace them.

// Display toggles: each inverts its flag, refreshes the toolbar and the menu
// tick and posts a redraw. toggle_ShoGGR's mode 0 is plain on/off.
void toggle_ShoAS();
void toggle_ShoCIR();
void toggle_ShoGGR(int mode);
void toggle_ShoPRF();

// The task and view commands of the keys.
void FPL_display();
void go_to_next_TP();
void show_next_TP_C();
void show_prev_TP_C();
void reset_task();

// The Parameters command with the window id.
void do_params(int window);

// The toolbar: the button under window pixel (x, y from the top-left
// corner), toolbar_band_only on the band but off every button,
// toolbar_missed off the band; and the command of button b (from 0).
inline constexpr int toolbar_missed = -2, toolbar_band_only = -1;
int toolbar_hit(int x, int y);
void do_command(int b);


