/*
 * Builds and draws the airspace class box, then maps clicks back to its entries. plan_airspace_sel
 * lays out each class as a coloured outline, a green or red square and a centred name, in map
 * pixels from selboxtop down. It takes a width callback, so a plan can be made without a font.
 * draw_airspace_sel measures the entry height into AS_HTyp first; class_entry_at then uses that
 * height to find the clicked entry.
 */
#include "analysis/gui/airspace_class_box.h"
#include "support/log.h"

#include "airspace/airspace_records.h"
#include "analysis/gui/analysis_state.h"
#include "display/projection.h"
#include "platform/wkit/text.h"
#include "support/program_state.h"
#include "state/airspace_store.h"
#include "state/display_fonts.h"
#include "state/display_hooks.h"
#include "state/map_view.h"
#include "support/text.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr rgba box_colour{0.965f, 0.885f, 0.797f, 1.0f};
constexpr rgba selected_colour{0.2f, 1.0f, 0.2f, 1.0f};
constexpr rgba unselected_colour{1.0f, 0.0f, 0.0f, 1.0f};
constexpr float outline_width = 2.5f;
constexpr unsigned short dashed = 0x0F0F;
constexpr int small_from_class = 10; // from the 11th class on the names are smaller

map_shape quad(float x1, float y1, float x2, float y2, const rgba& c) {
  map_shape s;
  s.kind = shape_kind::quads;
  s.blend = false;
  s.smooth = false;
  s.add(x1, y1, c), s.add(x2, y1, c), s.add(x2, y2, c), s.add(x1, y2, c);
  return s;
}

int class_count() { return std::clamp(AS_NbTyp, 0, as_store_classes); }

int measured_width(const std::string& text, int points) {
  // The font size is global state, so it is set before measuring.
  platform::wkit::set_font_size(points);
  return platform::wkit::text_box(Font, text).width;
}

} // namespace

class_box_plan plan_airspace_sel(int hh, int (*text_width)(const std::string& text, int points)) {
  class_box_plan plan;
  const int n = class_count();
  const float top = static_cast<float>(selboxtop);
  plan.shapes.push_back(quad(0, top - static_cast<float>(hh * n) - 135.0f, class_box_width, top - 130.0f, box_colour));
  for (int i = 0; i < n; ++i) {
    const float c = static_cast<float>((i + 1) * hh);
    const float h = static_cast<float>(hh);
    map_shape outline;
    outline.kind = shape_kind::line_loop;
    outline.width = outline_width;
    if (AS_SP[i][0] != 0) outline.stipple = dashed;
    const rgba colour{AS_Col[i][0], AS_Col[i][1], AS_Col[i][2], 1.0f};
    // Example: with hh = 26 and i = 0 the outline runs from top - 157 to top - 134. The filled
    // square sits 2 px inside at the sides and bottom and 1 px below the top.
    const float y1 = top - c - 131.0f, y2 = top + h - c - 134.0f;
    outline.add(2, y1, colour), outline.add(28, y1, colour), outline.add(28, y2, colour), outline.add(2, y2, colour);
    plan.shapes.push_back(std::move(outline));
    plan.shapes.push_back(quad(4, top - c - 129.0f, 26, top + h - c - 135.0f,
                               AS_Sel[i] != 0 ? selected_colour : unselected_colour));
    class_box_text t;
    // The last entry also takes the small font.
    t.points = i >= small_from_class || i == n - 1 ? class_box_small_font_points : class_box_font_points;
    t.text = AS_Typ[static_cast<std::size_t>(i)];
    const int x = (class_box_width - text_width(t.text, t.points)) / 2;
    // A name wider than the box starts at x = 1 instead of a negative x.
    t.x = x < 0 ? 1 : x;
    t.y = selboxtop + hh - (i + 1) * hh - 150;
    plan.texts.push_back(std::move(t));
  }
  return plan;
}

void draw_airspace_sel() {
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  set2DIdentity(pixels_map);
  platform::wkit::set_font_size(class_box_font_points);
  // Must be set before planning, and before any click is tested, since class_entry_at reads the
  // same height.
  AS_HTyp = platform::wkit::text_box(Font, "A").height + 10;
  const class_box_plan plan = plan_airspace_sel(AS_HTyp, measured_width);
  draw_shapes(plan.shapes);
  glEnable(GL_BLEND);
  glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
  for (const class_box_text& t : plan.texts) {
    platform::wkit::set_font_size(t.points);
    glRasterPos2i(t.x, t.y);
    platform::wkit::draw_text(Font, t.text);
  }
  glDisable(GL_BLEND);
  glLineWidth(1.0f);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}

int class_entry_at(int x, int y) {
  // Entry i runs from selboxtop - (i + 1) * AS_HTyp - 131, its outline's bottom, up to one height
  // above. Example: selboxtop 600 and height 26 put entry 0 at y 443..468. An AS_HTyp of 0 or less
  // finds no entry.
  if (x < 1 || x > class_box_width - 1 || AS_HTyp <= 0) return -1;
  for (int i = 0; i < class_count(); ++i) {
    const int bottom = selboxtop - (i + 1) * AS_HTyp - 131;
    if (y >= bottom && y < bottom + AS_HTyp) return i;
  }
  return -1;
}

void set_class_sel(int i, int j) {
  if (i < 0 || i >= n_airspace_classes) return;
  as0001.qseltyp[static_cast<std::size_t>(i)] = j != 0;
  if (quendbg00.qdbg_l_0)
    std::printf("set_class_sel %d %s %d\n", i,
                escape_controls(trim_right(as000c.typ0[static_cast<std::size_t>(i)])).c_str(), j != 0 ? 1 : 0);
}

void set_as_show_act(int i) { as0003.qshowas_act = i != 0; }

void toggle_ShoAct() {
  AS_ShoAct = AS_ShoAct != 0 ? 0 : 1;
  check_menu_entry(310, AS_ShoAct);
  set_as_show_act(AS_ShoAct);
  init_tlbr();
  post_redisplay();
}

void fill_class_names() {
  int n = 0;
  for (int i = 0; i < n_airspace_classes; ++i) {
    const std::string name(trim_right(as000c.typ0[static_cast<std::size_t>(i)]));
    // Names stop at the first blank one; classes after it are not counted, and AS_Typ entries from
    // index n on keep what they held.
    if (name.empty()) break;
    AS_Typ[static_cast<std::size_t>(i)] = name;
    n = i + 1;
  }
  AS_NbTyp = n;
}
