#pragma once
// Places for the analysis map's own labels, clear of what is drawn before
// them: a label (or a stack of lines moved as one) tries a list of offsets
// from where it was planned and takes the first that keeps every box inside
// the map and off the boxes to keep clear.

#include "display/map_label_list.h"

#include <optional>
#include <span>
#include <vector>

// A box in map pixels: lower left (x0, y0), upper right (x1, y1).
struct label_box {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
// The box a label takes where it is anchored.
using label_measure = label_box (*)(const map_label& l);

// Offset of a label's anchor, px.
struct label_shift {
  float dx = 0.0f, dy = 0.0f;
};

bool boxes_meet(const label_box& a, const label_box& b);

// The labels moved together by the first shift that puts every box within
// map_width by map_height px and off every box of keep_clear; none when no
// shift does.
std::optional<std::vector<map_label>> first_clear_place(const std::vector<map_label>& labels,
                                                        std::span<const label_shift> shifts, label_measure measure,
                                                        const std::vector<label_box>& keep_clear, int map_width,
                                                        int map_height);

// The box a label takes on the map with the window's label fonts.
label_box measured_label_box(const map_label& l);
