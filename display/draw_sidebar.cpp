#include "display/draw_sidebar.h"

#include "display/projection.h"
#include "display/sidebar_layout.h"
#include "display/sidebar_values.h"
#include "platform/wkit/text.h"
#include "settings/define_sidebar.h"
#include "state/display_globals.h"
#include "state/flight_display.h"
#include "state/map_layout.h"
#include "state/shared_mod.h"
#include "state/sidebar_inputs.h"

#include <GL/gl.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace wkit = platform::wkit;

constexpr std::string_view pitch_text = "ABCgj0123";
constexpr int text_left = 4, value_right_gap = 3;
constexpr int progress_height = 12, blank_height = 8, bottom_line_y = 6;
constexpr int sb_label_value_gap = 4; // px at least between a line's left text and its value
constexpr int sb_strip_gap = 3;  // px between the bottom strip and what stands above it

void colour(sb_rgb c) { glColor4f(c.r, c.g, c.b, 1.0f); }

int height_of(wkit::Font* face, std::string_view text, int size) {
  wkit::set_font_size(kit_size(size));
  return wkit::text_box(face, text).height;
}

int width_of(wkit::Font* face, std::string_view text) { return wkit::text_box(face, text).width; }

void text_at(wkit::Font* face, int x, int y, std::string_view text) {
  glRasterPos2i(x, y);
  wkit::draw_text(face, text);
}

void right_aligned(wkit::Font* face, int y, std::string_view text) {
  text_at(face, RColWid - (width_of(face, text) + value_right_gap), y, text);
}

// Room for a line's left text: the column less the value right of it.
int room_left_of(wkit::Font* value_face, const std::string& value) {
  const int value_room = value.empty() ? 0 : width_of(value_face, value) + sb_label_value_gap;
  return RColWid - text_left - value_right_gap - value_room;
}

// The left text of a line fitted to its room, in the current size.
std::string fitted(wkit::Font* face, const std::string& text, int room, bool keep_limits) {
  return fit_to_column(text, room, keep_limits, [face](const std::string& t) { return width_of(face, t); });
}

// One block line at baseline y in the current size.
void draw_line(const sidebar_line& l, int y) {
  wkit::Font* label_face = l.label_bold ? Font_C : Font;
  wkit::Font* value_face = l.value_bold ? Font_C : Font;
  colour(l.label_colour);
  text_at(label_face, text_left, y, fitted(label_face, l.label, room_left_of(value_face, l.value), false));
  if (l.value.empty()) return;
  colour(l.value_colour);
  right_aligned(value_face, y, l.value);
}

void filled_rect(int x0, int y0, int x1, int y1) {
  glBegin(GL_TRIANGLE_STRIP);
  glVertex2i(x0, y0);
  glVertex2i(x1, y0);
  glVertex2i(x0, y1);
  glVertex2i(x1, y1);
  glEnd();
}

// Ordinary blocks: band, then the lines one pitch apart. Returns the last baseline.
int draw_ordinary(int i, int& top) {
  const std::size_t k = static_cast<std::size_t>(i);
  const int pitch = SideBarLayout.dypos[k];
  int y = top - pitch;
  const int bottom = y - SideBarLayout.dybot[k];
  draw_SB_bgd(i, bottom, top);
  wkit::set_font_size(kit_size(SideBarFntSiz[i]));
  for (const sidebar_line& l : block_lines(SideBarBlocks[i], slot_text_colour(i))) {
    draw_line(l, y);
    y -= pitch;
  }
  top = bottom;
  return bottom + 3;
}

// Drawn at the base size + 4 whatever the slot's size, so its pitch is
// measured there too (the slot's size is that of the last list reading).
int draw_nxtp(int i, int& top) {
  const int pitch = SideBarLayout.dyp4;
  const std::vector<sidebar_line> lines = nxtp_lines(slot_text_colour(i));
  const int band = std::max<int>(4, static_cast<int>(lines.size())) * pitch + 3;
  const int bottom = top - band;
  draw_SB_bgd(i, bottom, top);
  wkit::set_font_size(kit_size(TxtFontSize + 4));
  int y = top;
  for (const sidebar_line& l : lines) {
    y -= pitch;
    draw_line(l, y);
  }
  wkit::set_font_size(kit_size(TxtFontSize));
  top = bottom;
  return y;
}

int draw_tpti(int i, int& top, int last) {
  const tpti_block b = tpti_lines(slot_text_colour(i));
  if (b.lines.empty()) return last; // no time: no room at all
  int size = SideBarFntSiz[i], pitch = SideBarLayout.dypos[static_cast<std::size_t>(i)];
  if (!TPOK[1]) {
    size = SideBarFntSiz[i] + 2;
    pitch = std::max(1, height_of(Font_C, pitch_text, size) + 2);
  }
  const int band = b.lines.size() > 1 ? 2 * pitch : pitch + 3;
  const int bottom = top - band;
  draw_SB_bgd(i, bottom, top);
  wkit::set_font_size(kit_size(size));
  int y = top;
  for (const sidebar_line& l : b.lines) {
    y -= pitch;
    draw_line(l, y);
  }
  top = bottom;
  return y;
}

int draw_tphd(int i, int& top) {
  const std::size_t k = static_cast<std::size_t>(i);
  const int y = top - SideBarLayout.dypos[k];
  const int bottom = y - SideBarLayout.dybot[k];
  draw_SB_bgd(i, bottom, top);
  wkit::set_font_size(kit_size(SideBarFntSiz[i]));
  const tphd_texts t = tphd_lines();
  colour(target_colour(slot_text_colour(i)));
  text_at(Font_C, text_left, y, t.turn);
  right_aligned(Font_C, y, t.bearing);
  top = bottom;
  return bottom + 3;
}

int draw_prgb(int& top) {
  const progress_bar p = progress_geometry(RColWid);
  glDisable(GL_BLEND);
  glColor4f(0.0f, 0.75f, 0.0f, 1.0f);
  filled_rect(0, top - progress_height, p.x, top - 1);
  glColor4f(0.9f, 0.9f, 0.9f, 1.0f);
  filled_rect(p.x, top - progress_height, RColWid, top - 1);
  glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
  glLineWidth(1.0f);
  glBegin(GL_LINES);
  for (int x : p.ticks) {
    glVertex2i(x, top - 1);
    glVertex2i(x, top - progress_height);
  }
  glEnd();
  glEnable(GL_BLEND);
  const int last = top - 7;
  top -= progress_height;
  return last;
}

// Ink of "ABCgj0123" at a size: its height and its lowest point against
// the baseline (negative below it).
wkit::TextBox pitch_box(wkit::Font* face, int size) {
  wkit::set_font_size(kit_size(size));
  return wkit::text_box(face, pitch_text);
}

struct placed_status_line {
  status_line line;
  int y = 0;             // baseline
  wkit::TextBox ink;     // of the pitch text at the line's size
};

// Baselines from the blocks' last baseline y down, each line one pitch or
// its own step lower.
std::vector<placed_status_line> status_baselines(const std::vector<status_line>& lines, int y) {
  std::vector<placed_status_line> placed;
  int pitch = SideBarLayout.dy;
  for (const status_line& s : lines) {
    wkit::Font* face = s.bold ? Font_C : Font;
    const wkit::TextBox ink = pitch_box(face, s.size);
    if (s.own_step) {
      pitch = ink.height + 6;
      y -= ink.height + 10;
    } else {
      y -= pitch;
    }
    placed.push_back({s, y, ink});
    if (s.regular_pitch_after) pitch = pitch_box(Font, TxtFontSize).height + 6;
  }
  return placed;
}

int ink_bottom(const placed_status_line& p) { return p.y + p.ink.y_offset; }
int ink_top(const placed_status_line& p) { return p.y + p.ink.y_offset + p.ink.height; }

// The lowest ink and the highest ink of placed lines.
struct ink_span {
  int bottom = 0, top = 0;
};
ink_span span_of(const std::vector<placed_status_line>& placed) {
  ink_span s{ink_bottom(placed.front()), ink_top(placed.front())};
  for (const placed_status_line& p : placed) {
    s.bottom = std::min(s.bottom, ink_bottom(p));
    s.top = std::max(s.top, ink_top(p));
  }
  return s;
}

// Where the status lines go. Below the blocks' last baseline while they
// keep above floor (the reach line and the chat warning); otherwise the
// lowest blocks give way: the lines start under the lowest block edge that
// leaves them room, on a band of their own down to floor. Lines that fit
// under no edge are left out from the last one up (the other pilots'
// failure first, then the zones).
struct status_place {
  std::vector<placed_status_line> lines;
  int band_top = 0; // the band from floor up to here; 0: no band
};

status_place place_status_lines(std::vector<status_line> lines, int last_baseline, int floor,
                                const std::vector<int>& block_bottoms) {
  status_place place;
  for (; !lines.empty(); lines.pop_back()) {
    place.lines = status_baselines(lines, last_baseline);
    if (span_of(place.lines).bottom >= floor + sb_strip_gap) return place;
    for (auto edge = block_bottoms.rbegin(); edge != block_bottoms.rend(); ++edge) {
      if (*edge <= floor) continue;
      place.lines = status_baselines(lines, *edge == MapHeight ? MapHeight + 2 : *edge + 3); // as after a block
      const ink_span s = span_of(place.lines);
      if (s.bottom >= floor + sb_strip_gap && s.top <= MapHeight) {
        place.band_top = *edge;
        return place;
      }
    }
  }
  place.lines.clear();
  return place;
}

void draw_status_lines(int last_baseline, int floor, const std::vector<int>& block_bottoms) {
  const status_place place = place_status_lines(status_lines(), last_baseline, floor, block_bottoms);
  if (place.band_top > floor) draw_SB_bgd(-1, floor, place.band_top);
  for (const placed_status_line& p : place.lines) {
    const status_line& s = p.line;
    wkit::Font* face = s.bold ? Font_C : Font;
    wkit::set_font_size(kit_size(s.size));
    colour(s.text_colour);
    text_at(face, text_left, p.y, fitted(face, s.text, room_left_of(face, s.value), true));
    if (!s.value.empty()) {
      colour(s.value_colour);
      right_aligned(face, p.y, s.value);
    }
  }
}

void draw_reach_line() {
  const reach_line_texts r = reach_line();
  wkit::set_font_size(kit_size(TxtFontSize));
  colour(sb_reach_line_colour);
  text_at(Font, text_left, bottom_line_y, r.grid);
  right_aligned(Font, bottom_line_y, r.time);
}

// The chat warning's two words: "ACTIVE" stands on the reach line, not
// over it, and "CHAT" above it.
struct chat_warning_place {
  wkit::TextBox active, chat;
  int active_y = 0, chat_y = 0; // baselines
};

chat_warning_place chat_warning_geometry() {
  chat_warning_place c;
  c.active_y = bottom_line_y + pitch_box(Font, TxtFontSize).height + bottom_line_y;
  wkit::set_font_size(SideBarLayout.WrnFntSiz);
  c.active = wkit::text_box(Font_C, "ACTIVE");
  c.chat = wkit::text_box(Font_C, "CHAT");
  c.chat_y = c.active.height + c.active_y + 12;
  return c;
}

void draw_chat_warning() {
  const chat_warning_place c = chat_warning_geometry();
  wkit::set_font_size(SideBarLayout.WrnFntSiz);
  colour(chat_warning_red() ? red_colour() : sb_black);
  text_at(Font_C, (RColWid - c.active.width) / 2, c.active_y, "ACTIVE");
  text_at(Font_C, (RColWid - c.chat.width) / 2, c.chat_y, "CHAT");
}

// Top of what the bottom of the column holds: the reach line, and the chat
// warning while it shows.
int bottom_strip_top() {
  const wkit::TextBox reach = pitch_box(Font, TxtFontSize);
  int top = bottom_line_y + reach.y_offset + reach.height;
  if (ChatActive) {
    const chat_warning_place c = chat_warning_geometry();
    top = std::max(top, c.chat_y + c.chat.y_offset + c.chat.height);
  }
  return top;
}

// Draws only above the bottom strip while it lives: a list of blocks longer
// than the column ends there instead of running over the reach line.
class above_strip {
public:
  explicit above_strip(int floor) {
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    glGetBooleanv(GL_SCISSOR_TEST, &was_on_);
    glGetIntegerv(GL_SCISSOR_BOX, box_);
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp[0], vp[1] + floor, vp[2], std::max(0, vp[3] - floor));
  }
  ~above_strip() {
    glScissor(box_[0], box_[1], box_[2], box_[3]);
    if (!was_on_) glDisable(GL_SCISSOR_TEST);
  }
  above_strip(const above_strip&) = delete;
  above_strip& operator=(const above_strip&) = delete;

private:
  GLboolean was_on_ = GL_FALSE;
  GLint box_[4] = {0, 0, 0, 0};
};

} // namespace

void draw_SB_bgd(int i, int bottom, int top) {
  glDisable(GL_BLEND);
  if (i >= 0 && i < sidebar_slots)
    glColor4f(SideBarBgdCol[i][0], SideBarBgdCol[i][1], SideBarBgdCol[i][2], 1.0f);
  else
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glEnable(GL_POLYGON_SMOOTH);
  filled_rect(0, bottom, RColWid, top);
  glDisable(GL_POLYGON_SMOOTH);
  glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
  glBegin(GL_LINES);
  glVertex2i(0, top);
  glVertex2i(RColWid, top);
  glVertex2i(0, bottom);
  glVertex2i(RColWid, bottom);
  glEnd();
  glEnable(GL_BLEND);
}

void draw_sidebar() {
  if (layout_stale(SideBarLayout))
    lay_out_sidebar(
        SideBarLayout, [](int size) { return height_of(Font_C, pitch_text, size); },
        [](int size) {
          wkit::set_font_size(size);
          return width_of(Font_C, "ACTIVE");
        });

  set2DIdentity(pixels_sidebar);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  int top = MapHeight, last = MapHeight + 2;
  const int floor = bottom_strip_top() + sb_strip_gap;
  const int n = std::clamp(NbSideBarBlocks, 0, sidebar_slots);
  std::optional<above_strip> clip(std::in_place, floor);
  std::vector<int> block_bottoms{MapHeight}; // the column's top, then each block's bottom
  // A block draws its band before its texts: these wait for the block's end.
  for (int i = 0; i < n; ++i) {
    wkit::begin_text_batch();
    switch (SideBarBlocks[i]) {
    case sb_nxtp:
      last = draw_nxtp(i, top);
      break;
    case sb_tpti:
      last = draw_tpti(i, top, last);
      break;
    case sb_prgb:
      last = draw_prgb(top);
      break;
    case sb_blnk:
      draw_SB_bgd(i, top - blank_height, top);
      top -= blank_height;
      break;
    case sb_tphd:
      last = draw_tphd(i, top);
      break;
    default:
      last = draw_ordinary(i, top);
      break;
    }
    wkit::end_text_batch();
    if (top < block_bottoms.back()) block_bottoms.push_back(top);
  }

  wkit::begin_text_batch();
  draw_status_lines(last, floor, block_bottoms);
  wkit::end_text_batch();
  clip.reset();

  wkit::begin_text_batch();
  draw_reach_line();
  if (ChatActive) draw_chat_warning();
  wkit::end_text_batch();
  wkit::set_font_size(kit_size(TxtFontSize));
  glDisable(GL_BLEND);
}
