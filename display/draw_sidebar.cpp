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
#include <string_view>

namespace {

namespace wkit = platform::wkit;

constexpr std::string_view pitch_text = "ABCgj0123";
constexpr int text_left = 4, value_right_gap = 3;
constexpr int progress_height = 12, blank_height = 8, bottom_line_y = 6;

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

// One block line at baseline y in the current size.
void draw_line(const sidebar_line& l, int y) {
  colour(l.label_colour);
  text_at(l.label_bold ? Font_C : Font, text_left, y, l.label);
  if (l.value.empty()) return;
  colour(l.value_colour);
  right_aligned(l.value_bold ? Font_C : Font, y, l.value);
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

void draw_status_lines(int y) {
  int pitch = SideBarLayout.dy;
  for (const status_line& s : status_lines()) {
    wkit::Font* face = s.bold ? Font_C : Font;
    const int h = height_of(face, pitch_text, s.size);
    if (s.own_step) {
      pitch = h + 6;
      y -= h + 10;
    } else {
      y -= pitch;
    }
    colour(s.text_colour);
    text_at(face, text_left, y, s.text);
    if (!s.value.empty()) {
      colour(s.value_colour);
      right_aligned(face, y, s.value);
    }
    if (s.regular_pitch_after) pitch = height_of(Font, pitch_text, TxtFontSize) + 6;
  }
}

void draw_reach_line() {
  const reach_line_texts r = reach_line();
  wkit::set_font_size(kit_size(TxtFontSize));
  colour(sb_reach_line_colour);
  text_at(Font, text_left, bottom_line_y, r.grid);
  right_aligned(Font, bottom_line_y, r.time);
}

// The warning stands on the reach line, not over it: both stay readable.
void draw_chat_warning() {
  const int active_y = bottom_line_y + height_of(Font, pitch_text, TxtFontSize) + bottom_line_y;
  wkit::set_font_size(SideBarLayout.WrnFntSiz);
  const wkit::TextBox active = wkit::text_box(Font_C, "ACTIVE");
  colour(chat_warning_red() ? red_colour() : sb_black);
  text_at(Font_C, (RColWid - active.width) / 2, active_y, "ACTIVE");
  text_at(Font_C, (RColWid - width_of(Font_C, "CHAT")) / 2, active.height + active_y + 12, "CHAT");
}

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
  const int n = std::clamp(NbSideBarBlocks, 0, sidebar_slots);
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
  }

  wkit::begin_text_batch();
  draw_status_lines(last);
  draw_reach_line();
  if (ChatActive) draw_chat_warning();
  wkit::end_text_batch();
  wkit::set_font_size(kit_size(TxtFontSize));
  glDisable(GL_BLEND);
}
