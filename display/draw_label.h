#pragma once
// The map's boxed label: a text in a box at a pixel anchor, placed and
// coloured by a style. Every map label goes through draw_label.
//   -9, -3, 3  centred below the anchor (the box's top edge on it); -9 has
//              no box and a bold text in LabCol
//   4, -4      centred above the anchor
//   other styles up to 1: from the anchor rightwards, moved left to stay
//              inside the map; style 1 carries a colour bar in LabCol
//   other styles above 1: from the anchor rightwards
// Fills: 10 light green, 11 pink, 12 light cyan, 13 pink and cyan split on
// the diagonal, 101 orange, 102 red, -3 LabCol at two thirds, other styles
// above 1 LabCol, -2 to 1 white; none below -3.

#include "display/map_shapes.h"

#include <string>

// Anchor in map pixels (origin bottom left), truncated when used, and the
// colour of the styles that take one. Callers set them before draw_label.
extern float LabX, LabY;
extern float LabCol[3];

struct label_plan {
  int x0 = 0, y0 = 0;          // box's lower left, px
  int x1 = 0, y1 = 0;          // its upper right
  int text_x = 0, text_y = 0;  // where the text's baseline starts
  map_shapes box;              // fills and the colour bar, in map pixels
  rgba text_colour;
  bool bold = false;           // the bold face at 15 points, else the regular at 14
};

// The bold face's styles.
inline constexpr int label_style_bold = -9;
inline int label_font_points(int style) { return style == label_style_bold ? 15 : 14; }

// The label of a text w by h px at (anchor_x, anchor_y) in a map map_width
// px wide, with `colour` as LabCol.
label_plan plan_label(int style, int w, int h, float anchor_x, float anchor_y, int map_width,
                      const float (&colour)[3]);

// Draws `text` at (LabX, LabY); switches to the map's pixel projection and
// restores both matrices.
void draw_label(int style, const char* text);
