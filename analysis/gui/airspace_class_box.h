#pragma once
// The airspace class box of the analysis map: one entry per class at the
// map's left edge, green when the class takes part in the airspace check,
// red when not; a click on an entry flips it. Also the switch that limits
// the airspace shown to the zones the flight entered. Main thread.

#include "display/map_shapes.h"

#include <string>
#include <vector>

inline constexpr int class_box_font_points = 16, class_box_small_font_points = 12;

// A class name placed in map pixels (x from the left, y from the bottom).
struct class_box_text {
  int x = 0, y = 0, points = class_box_font_points;
  std::string text;
};
struct class_box_plan {
  map_shapes shapes;
  std::vector<class_box_text> texts;
};
// hh: the height of one entry (text height + 10); text_width measures a name
// at a font size.
class_box_plan plan_airspace_sel(int hh, int (*text_width)(const std::string& text, int points));
void draw_airspace_sel(); // writes AS_HTyp

// The entry under map pixel (x from the left, y from the bottom), from the
// entries AS_HTyp apart; -1 off the box.
int class_entry_at(int x, int y);

// Class i (0..19) selected for the airspace check (j != 0) or not.
void set_class_sel(int i, int j);
// Only the entered zones shown, or every zone: the flag, the menu mark 310,
// the computing side's copy, the toolbar, a redraw.
void toggle_ShoAct();
void set_as_show_act(int i);

// Fills the box's class names from the computing side's class table.
void fill_class_names();
