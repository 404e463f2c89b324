/*
 * Draws planned labels inside one label batch: each label's anchor and colour are copied into the
 * shared label state before its drawer gets the style and text.
 */
#include "display/map_label_list.h"

#include "display/draw_label.h"
#include "display/label_batch.h"

void show_labels(const std::vector<map_label>& labels, label_drawer drawer) {
  begin_label_batch();
  for (const map_label& l : labels) {
    LabX = l.x;
    LabY = l.y;
    for (int c = 0; c < 3; ++c) LabCol[c] = l.colour[c];
    drawer(l.style, l.text.c_str());
  }
  end_label_batch();
}

void show_labels(const std::vector<map_label>& labels) { show_labels(labels, draw_label); }
