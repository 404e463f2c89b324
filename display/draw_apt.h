#pragma once
// The landing areas and markers of the display table as symbols at their
// map positions, sized in pixels whatever the scale: filled by kind (grey
// when not selected), outlined black, or magenta and wider for the one
// under the pointer (SelApt). Kind 0 carries an aircraft pictogram.

#include "display/map_shapes.h"

inline constexpr int apt_marker_kind = 5;
inline constexpr float apt_symbol_px = 400.0f / 48.0f; // pixels per symbol unit of kind 0
inline constexpr float apt_small_symbol = 0.75f;       // the other kinds' share of it

// The outline of entry i: width (px) and colour.
struct apt_outline_style {
  float width = 1.5f;
  rgba colour;
};
apt_outline_style apt_outline(int i);
// Sets the outline's line width and colour for entry i.
void HltApt(int i);

rgba apt_fill(int kind, bool selected);
// Entry i's symbol in map metres at the scale resol (m per px).
map_shapes plan_apt(int i, float resol);

void draw_apt();
