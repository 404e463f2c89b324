#pragma once
// The toolbar on the display side: the button states, the button size
// measured from the labels, the drawing of the band and the hit test. The
// table itself is state/toolbar_table.h; what a button does is
// navigation/gui/toolbar_commands.h. Main thread only.

#include "state/toolbar_table.h"

// Per button: 1 or 2 on (drawn green), 0 off (red), -1 no toggle (black).
extern int ButState[toolbar_capacity];

inline constexpr int ToolBarMargin = 8;       // px from the top edge that show a floating toolbar
inline constexpr int button_pad_width = 6;    // px added to the widest label
inline constexpr int button_pad_height = 15;  // px added to the two label heights
inline constexpr float toolbar_grey = 0.8f;   // the band's grey level

// Sets every used button's state from the display flags; installed behind
// init_tlbr (state/display_hooks.h), which every caller uses.
void set_button_states();

// ButWidth and ButHeight from the labels in the bold face at TxtFontSize
// (6 x 15 without buttons).
void set_button_size();

// Draws the band, the grid and the labels over the whole window.
void draw_ToolBar();

// The button under a window point (px from the top-left corner): -1 when
// the point is on the band but on no button, -2 when it is not on the band
// (or the toolbar is hidden). The strip right of the last full column
// selects nothing.
inline constexpr int toolbar_no_button = -1, toolbar_missed = -2;
int toolbar_button_at(int x, int y);
