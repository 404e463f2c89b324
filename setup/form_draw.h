#pragma once
// Drawing of the form window from its store: inputs with their values,
// ticks, arrows, frames, overflow markers and labels; texts, buttons,
// separators, the message of a failed check, the status line, the open list
// and the full text of an overflowing box. Only the hit rectangles
// (inpt_ovr, the open list's place and scroll bar) are kept between frames.

#include <string>

// The window kit's display callback: draws the window and shows it.
void frm_draw(int window);

// Whether the text of a colour box 0xRRGGBB is black (else white): black on
// anything but a dark colour.
bool col_text_is_black(int rgb);

// The status line: why the inputs of the last check were refused, each
// refused input's label and message in input order, so that the reason needs
// no right click. It stands right of the buttons on their lowest row, at
// (x, y) in window pixels; its text is empty while nothing is refused.
struct status_line {
  std::string text;
  int x = 0, y = 0;
};
status_line refusal_status_line();

namespace setup_form {
void drawWindowOne();
} // namespace setup_form
