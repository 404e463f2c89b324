#pragma once
// The mouse in the form window: a click selects and edits inputs, ticks
// boxes, opens lists and the file, folder and colour dialogs, steps numbers
// with the arrows and presses buttons, which check the form, call the
// application back and close the window. Pointer positions arrive from the
// window kit with y from the top; they are turned to y upwards first.

// state 0 press, 1 release, 2 wheel (notches in x, away from the user
// positive); button 0 left, 1 middle, 2 right.
void frm_mouseclick(int window, int state, int button, int x, int y);
// An arrow under (x, y upwards) steps its input once.
void get_arrow(int x, int y);
// state 1: the pointer left the window or it lost the focus.
void frm_mouseentry(int window, int state);
void frm_mousemove(int window, int x, int y);
void frm_mousedrag(int window, int button, int x, int y);

// Checks input k (from 0) as a validating button does: 1 passed; 0 refused,
// and it shows red with its message under a right click. With whole false
// only the text is checked (it reads as a value of the input's type), not
// the application's rules nor the range.
int frm_check_input(int k, bool whole = true);
// Checks every input of one type so.
void frm_check_inputs_of_type(int type);

// Ends the window's loop (a closing button, cancel or the close request).
void end_form_loop();
