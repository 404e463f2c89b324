/*
 * Finds map positions for the analysis map's labels. Each shift is tried in order on a fresh copy
 * of the labels, and the first copy whose measured boxes all lie within the map and touch none of
 * the keep-clear boxes is returned. measured_label_box measures a label with the window's fonts
 * and the shared label layout.
 */
#include "analysis/gui/label_places.h"

#include "display/draw_label.h"
#include "platform/wkit/text.h"
#include "state/display_fonts.h"
#include "state/map_layout.h"

namespace {

// Stops at the first label that is out of the map or meets a kept box; an empty label list always
// counts as clear.
bool clear(const std::vector<map_label>& labels, label_measure measure, const std::vector<label_box>& keep_clear,
           int map_width, int map_height) {
  for (const map_label& l : labels) {
    const label_box b = measure(l);
    // A box may end exactly on the map's right or top edge (x1 == map_width passes).
    if (b.x0 < 0 || b.y0 < 0 || b.x1 > map_width || b.y1 > map_height) return false;
    for (const label_box& o : keep_clear)
      if (boxes_meet(b, o)) return false;
  }
  return true;
}

} // namespace

bool boxes_meet(const label_box& a, const label_box& b) {
  // The comparisons are strict, so boxes that only share an edge do not meet: a.x1 = 10 and b.x0 =
  // 10 fail on 10 < 10.
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

std::optional<std::vector<map_label>> first_clear_place(const std::vector<map_label>& labels,
                                                        std::span<const label_shift> shifts, label_measure measure,
                                                        const std::vector<label_box>& keep_clear, int map_width,
                                                        int map_height) {
  // The shifts do not add up, because each one moves a copy of the original labels. The planned
  // position itself is tried only if the list holds a (0, 0) shift, and an empty list gives
  // nullopt.
  for (const label_shift& s : shifts) {
    std::vector<map_label> moved = labels;
    for (map_label& l : moved) {
      l.x += s.dx;
      l.y += s.dy;
    }
    if (clear(moved, measure, keep_clear, map_width, map_height)) return moved;
  }
  return std::nullopt;
}

label_box measured_label_box(const map_label& l) {
  namespace wkit = platform::wkit;
  // Bold labels are measured with Font_C and every other style with Font, at the style's point
  // size, so the box matches the text as drawn.
  wkit::Font* face = l.style == label_style_bold ? Font_C : Font;
  wkit::set_font_size(::label_font_points(l.style));
  const wkit::TextBox e = wkit::text_box(face, l.text);
  // The box comes from the same plan_label layout the drawing uses, so it covers the label's real
  // extent around its anchor on a map MapWid px wide.
  const label_plan p = plan_label(l.style, e.width, e.height, l.x, l.y, MapWid, l.colour);
  return {p.x0, p.y0, p.x1, p.y1};
}
