#pragma once
// The other pilots on the map: each listed and shown pilot's trail in its
// colour, and its label at the newest trail point. The map layer calls
// draw_cunimb inside the map's projection and draw_CN_labels after it.

#include <string>

// The label of pilot i in list mode `mode`: the ID, or in modes 2 and 8 the
// ID, ":" and the altitude in hundreds ("%s:%d").
std::string cnb_label_text(int i, int mode);

// A pilot drawn on the map: listed and shown, and inside the store.
bool cnb_on_map(int i);

void draw_cunimb();
void draw_CN_labels();
