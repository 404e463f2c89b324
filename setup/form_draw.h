#pragma once
// Drawing of the form window from its store: inputs with their values,
// ticks, arrows, frames, overflow markers and labels; texts, buttons,
// separators, the message of a failed check, the open list and the full
// text of an overflowing box. Only the hit rectangles (inpt_ovr, the open
// list's place and scroll bar) are kept between frames.

// The window kit's display callback: draws the window and shows it.
void frm_draw(int window);

// Whether the text of a colour box 0xRRGGBB is black (else white): black on
// anything but a dark colour.
bool col_text_is_black(int rgb);

namespace setup_form {
void drawWindowOne();
} // namespace setup_form
