#pragma once
// Labels a layer plans before it draws them: each sets the label state
// (LabX, LabY, LabCol) and goes through a label drawer, draw_label unless a
// caller passes another.

#include <string>
#include <vector>

struct map_label {
  int style = 0;
  float x = 0.0f, y = 0.0f;          // anchor, map px (LabX, LabY)
  float colour[3] = {0.0f, 0.0f, 0.0f}; // LabCol
  std::string text;
};

using label_drawer = void (*)(int style, const char* text);

void show_labels(const std::vector<map_label>& labels, label_drawer drawer);
void show_labels(const std::vector<map_label>& labels);
