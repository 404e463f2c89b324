#pragma once
// The labels of a layer drawn together. Between begin_label_batch and
// end_label_batch the label drawers hand their shapes and texts here;
// end_label_batch draws them in the map's pixel projection, in overlap
// layers (see overlap_layers.h): per layer every label's shapes as a
// shape_batch, then their texts as one text batch. The picture is that of
// drawing the labels one by one. Outside a batch each is drawn at once, in
// the current projection. Batches do not nest: an inner pair only counts.

#include "display/map_shapes.h"
#include "platform/wkit/text.h"

#include <string_view>

void begin_label_batch();
void end_label_batch();
bool label_batch_open();

// A label's text: its extent as text_box measured it, its baseline from
// map pixel (x, y), drawn at the current font size.
struct label_text {
  platform::wkit::Font* face = nullptr;
  std::string_view text;
  platform::wkit::TextBox extent;
  int x = 0, y = 0;
  rgba colour;
};

// A label: its shapes in map pixels, then its text.
void draw_boxed_label(const map_shapes& shapes, const label_text& text);
