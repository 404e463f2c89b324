#pragma once
// Where every item of the form window goes and how large the window is, and
// the 2-D projection that follows the window's size. The layout runs once,
// after the fonts are measured and before the window is created.

#include <string_view>

// Label extent in the label font at a size: width and height in pixels.
struct label_extent {
  int width = 0;
  int height = 0;
};
label_extent label_size(std::string_view text, int size);

// Places the items and sets the window's size (setup_form::windowInfo).
void form_setup();
// x of an anchored position code (anchor x 10000 + pixels, or minus anchor x
// 10000 + tenths of a percent of the window width) for an item of width w.
int anchored_x(int code, int item_width, int window_width);
// The open list (frmwin.CurDDL) under its input: its rectangle ddl_pos, up
// from the window's bottom edge when it would hang below it, whether it
// scrolls, and the scroll bar's thumb for the current ddl_offset.
void place_open_list();
// The window kit's reshape callback: a size of 0 counts as 1.
void frm_reshape(int window, int width, int height);

namespace setup_form {
// Orthographic projection of the window's pixels, origin at the lower left.
void set2DMatrix();
} // namespace setup_form
