#pragma once
// What a toolbar button does, and a left click on the toolbar band. Main
// thread only.

// Runs the command of button index (0-based); a code that names no command
// only writes its trace line.
void do_command(int index);

// A left click at window pixel (x, y) from the top-left corner: false when
// it is not on the shown toolbar. On it, the button hit runs, and a
// floating toolbar hides again.
bool toolbar_click(int x, int y);
