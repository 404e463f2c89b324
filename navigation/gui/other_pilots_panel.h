#pragma once
// The list of other pilots at the right edge of the map: a header, then one
// row per listed pilot in the order of the list mode, with the pilot's
// colour swatch (shown pilots) or grey text (hidden ones), the altitude and
// a climb mark.

// The climb mark of a row whose text is h px high: a bent line whose apex
// sits d px above its ends, in red (sinking faster than 0.2 m/s), blue
// (climbing 0.2 m/s or more) or black; or, for a pilot not moving (climb
// -500 or less), a black cross.
struct cnb_climb_mark {
  bool cross = false;
  int d = 0;
  float red = 0.0f, green = 0.0f, blue = 0.0f;
};
cnb_climb_mark climb_mark(float climb, int h);

// Draws the panel (flag: always 0); sorts the list and sets cnb_H and cnb_pos.
void print_CNB(int flag);

// The frame's call: the panel in list modes 3 to 7 while the last fetch
// went well.
void print_CNB_when_listed(int flag);
