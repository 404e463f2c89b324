#pragma once
// The side bar's line pitches and the size of its chat warning. They are
// measured with the window's faces, kept between frames, and measured again
// whenever the side-bar list is rebuilt, the base text size changes or the
// side bar changes width. The measures come in as functions, so the rules
// run without a display.

#include "state/shared_mod.h"

#include <array>
#include <functional>
#include <string>

// Height (or width) in pixels of a fixed text at a font size.
using text_measure = std::function<int(int size)>;

struct sidebar_layout {
  bool laid_out = false; // false until the first measure
  int list_version = 0, base_size = 0, width = 0; // what the measures were made for
  int dym2 = 0, dy = 0, dyp2 = 0, dyp4 = 0;       // bold pitches at base - 2, + 0, + 2, + 4
  std::array<int, sidebar_slots> dypos{};         // line pitch of each slot, at least 1
  std::array<int, sidebar_slots> dybot{};         // height of each slot below its first line
  int WrnFntSiz = 0;                              // size of the chat warning
};
extern sidebar_layout SideBarLayout;

// The list, TxtFontSize or RColWid changed since the last measure.
bool layout_stale(const sidebar_layout& l);

// Measures everything again: bold_height gives the height of "ABCgj0123" in
// the bold face, active_width the width of "ACTIVE" in the bold face. A
// slot's pitch is the bold height at its own size plus 2.
void lay_out_sidebar(sidebar_layout& l, const text_measure& bold_height, const text_measure& active_width);

// The chat warning's size: "ACTIVE" plus 12 px fills the width.
int chat_font_size(int width, const text_measure& active_width);

// Width in pixels of a text in the face and size it is drawn in.
using text_width = std::function<int(const std::string& text)>;

// Windows-1252 "..." as one character.
inline constexpr char ellipsis = '\x85';

// The text fitted to max_width pixels: whole when it fits, else shortened
// at its end with an ellipsis. With keep_limits, the part from its last ':'
// (an airspace zone's limits: "DEMO TMA:1981m-2896m") stays whole and the
// name before it is shortened instead, so no limit reads cut. Empty when not
// even the ellipsis fits.
std::string fit_to_column(const std::string& text, int max_width, bool keep_limits, const text_width& width_of);
