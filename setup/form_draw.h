#pragma once
// Drawing of the form window from its store: inputs with their values,
// ticks, arrows, frames, overflow markers and labels; texts, buttons,
// separators, the message of a failed check, the status line, the open list
// and the full text of an overflowing box. Only the hit rectangles
// (inpt_ovr, the open list's place and scroll bar) are kept between frames.

#include <string>
#include <vector>

// The window kit's display callback: draws the window and shows it.
void frm_draw(int window);

// Whether the text of a colour box 0xRRGGBB is black (else white): black on
// anything but a dark colour.
bool col_text_is_black(int rgb);

// The status line: why the inputs of the last check were refused, each
// reason once, after the labels of the inputs it refused (in input order), so
// that the reasons need no right click. An input that changed since its
// check has no reason here any more. The rows start right of the buttons:
// the last on the buttons' lowest row, the others above it, up to the lowest
// thing drawn above the buttons; a text longer than that room ends its last
// row with "...". text is empty while nothing is refused.
struct status_line {
  std::string text;              // the reasons on one line
  std::vector<std::string> rows; // as drawn, top row first
  int x = 0, y = 0;              // where the last row starts, window pixels
  int row_height = 0;
};
status_line refusal_status_line();

namespace setup_form {
void drawWindowOne();
} // namespace setup_form
