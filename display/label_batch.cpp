/*
 * Collects labels while a batch is open and draws them when the outermost batch ends. Each queued
 * label gets a paint box, which is the box of its shapes united with its padded text ink, and
 * overlap_layers sorts these boxes into layers. Layer by layer, the shapes are drawn as one
 * shape_batch and then the texts as one text batch, inside a pixel projection pushed before and
 * popped after. The queue is one function-local static shared by every caller. Outside a batch a
 * label is drawn at once in the current projection.
 */
#include "display/label_batch.h"

#include "display/overlap_layers.h"
#include "display/projection.h"
#include "display/shape_batch.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace wkit = platform::wkit;

namespace {

// The cell size handed to overlap_layers.
constexpr float layer_cell = 64.0f; // px, about a label's width
constexpr float text_margin = 2.0f; // px a glyph's bitmap may pass its measured ink

// Keeps its own copy of the text, because label_text only holds a string_view that must not be
// relied on until end_label_batch. points is the font size at the time the label was queued, since
// the drawing happens later.
struct queued_label {
  map_shapes shapes;
  wkit::Font* face = nullptr;
  int points = 0;
  std::string text;
  int x = 0, y = 0;
  rgba colour;
  paint_box text_area;
};

struct label_queue {
  int depth = 0;
  std::vector<queued_label> labels;
};

// A function-local static, so one queue with one depth serves all layers.
label_queue& queue() {
  static label_queue q;
  return q;
}

// Pushes both matrices so that pop_projection gives the caller back its own projection and
// modelview.
void push_pixel_projection() {
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  set2DIdentity(pixels_map);
}

void pop_projection() {
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}

paint_box united(const paint_box& a, const paint_box& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// The text's ink with room for a glyph overhanging its advance (a quarter
// of the size).
paint_box text_paint_box(const label_text& t, int points) {
  // Example: at (100, 50), with x_offset -1, width 40, y_offset -3, height 12 and 12 points, left
  // is -1 and right is 40 + 3 = 43. The box becomes (97, 45, 145, 61).
  const float x = static_cast<float>(t.x), y = static_cast<float>(t.y);
  const float left = static_cast<float>(std::min(0, t.extent.x_offset));
  const float right = static_cast<float>(std::max(t.extent.width, t.extent.x_offset)) + 0.25f * points;
  const float bottom = static_cast<float>(t.extent.y_offset), top = bottom + static_cast<float>(t.extent.height);
  return {x + left - text_margin, y + bottom - text_margin, x + right + text_margin, y + top + text_margin};
}

paint_box label_paint_box(const queued_label& l) {
  paint_box b;
  // When the shapes give no box, only the text counts; when the text is empty, only the shapes
  // count.
  if (!plan_paint_box(l.shapes, 1.0f, b)) return l.text_area;
  return l.text.empty() ? b : united(b, l.text_area);
}

void draw_in_layers(std::vector<queued_label>& labels) {
  std::vector<paint_box> boxes;
  boxes.reserve(labels.size());
  for (const queued_label& l : labels) boxes.push_back(label_paint_box(l));
  const std::vector<int> layer = overlap_layers(boxes, layer_cell);
  // Layer indices start at 0, so there are max + 1 layers; no labels gives 0 layers.
  const int layers = layer.empty() ? 0 : *std::max_element(layer.begin(), layer.end()) + 1;
  std::vector<std::vector<const queued_label*>> in_layer(static_cast<std::size_t>(layers));
  for (std::size_t i = 0; i < labels.size(); ++i) in_layer[static_cast<std::size_t>(layer[i])].push_back(&labels[i]);
  // Each label sets its own font size, so the caller's size is saved here and restored after the
  // last layer.
  const int points = wkit::font_size();
  shape_batch shapes;
  for (const auto& members : in_layer) {
    for (const queued_label* l : members) shapes.add(l->shapes);
    // A layer's shapes go down before its texts, and each later layer is drawn over the earlier
    // ones.
    shapes.draw();
    wkit::begin_text_batch();
    for (const queued_label* l : members) {
      wkit::set_font_size(l->points);
      wkit::queue_text(l->face, l->text, static_cast<float>(l->x), static_cast<float>(l->y),
                       {l->colour.r, l->colour.g, l->colour.b, l->colour.a});
    }
    wkit::end_text_batch();
  }
  wkit::set_font_size(points);
}

} // namespace

void begin_label_batch() { ++queue().depth; }

void end_label_batch() {
  label_queue& q = queue();
  // An end without a begin does nothing, and only the outermost end draws.
  if (q.depth == 0 || --q.depth > 0) return;
  if (q.labels.empty()) return;
  push_pixel_projection();
  draw_in_layers(q.labels);
  glDisable(GL_BLEND);
  pop_projection();
  // Emptied after drawing, so the next batch starts with no labels.
  q.labels.clear();
}

bool label_batch_open() { return queue().depth > 0; }

void draw_boxed_label(const map_shapes& shapes, const label_text& t) {
  if (label_batch_open()) {
    queued_label l;
    l.shapes = shapes;
    l.face = t.face;
    l.points = wkit::font_size();
    l.text = t.text;
    l.x = t.x, l.y = t.y;
    l.colour = t.colour;
    l.text_area = text_paint_box(t, l.points);
    queue().labels.push_back(std::move(l));
    return;
  }
  // The immediate path draws in whatever projection is current, shapes first, then the text at its
  // raster position.
  draw_shapes(shapes);
  glEnable(GL_BLEND);
  glColor4f(t.colour.r, t.colour.g, t.colour.b, t.colour.a);
  glRasterPos2i(t.x, t.y);
  wkit::draw_text(t.face, t.text);
}
