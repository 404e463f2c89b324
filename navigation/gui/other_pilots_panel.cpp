/*
 * Draws the other-pilots panel in the right column of the map with immediate-mode OpenGL.
 * print_CNB sorts the list by the current mode and measures the font to size the rows. It then
 * paints a translucent backing tall enough for the header plus the listed rows, and walks the
 * sorted indices writing each visible pilot's name, altitude and climb mark. While drawing it
 * stores the row height in cnb_H and, in cnb_pos[1..], the list position of each drawn row.
 * climb_mark turns a climb rate into the mark's shape and colour, and print_CNB_when_listed is the
 * guard around print_CNB.
 */
#include "navigation/gui/other_pilots_panel.h"

#include "navigation/gui/display_start.h"
#include "display/projection.h"
#include "platform/wkit/text.h"
#include "state/display_globals.h"
#include "state/map_layout.h"
#include "state/other_pilots_display.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace wkit = platform::wkit;

namespace {

// Climbs at or below this draw a cross. The test is written as !(climb > ...), so a NaN climb also
// gives a cross.
constexpr float not_moving_below = -500.0f;
constexpr float level_band = 0.2f; // m/s either side of level flight

struct headers {
  const char* id;
  const char* alt;
};

// Modes outside 3 to 7 give empty headers, but print_CNB_when_listed never draws in those modes.
headers headers_of(int mode) {
  switch (mode) {
  case 3: return {"CN ^", "Alt."};
  case 4: return {"CN v", "Alt."};
  case 5: return {"CN", "Alt v"};
  case 6: return {"CN", "Alt ^"};
  case 7: return {"Fav.", "Alt."};
  default: return {"", ""};
  }
}

void text_at(int x, int y, const std::string& text) {
  glRasterPos2i(x, y);
  wkit::draw_text(Font, text);
}

} // namespace

cnb_climb_mark climb_mark(float climb, int h) {
  cnb_climb_mark m;
  if (!(climb > not_moving_below)) {
    m.cross = true;
    return m;
  }
  const int half = h / 2;
  // The apex offset is a tenth of the climb times h, truncated toward zero, then clamped to half
  // the text height. With h 20, a climb of 2.0 gives 4 px; a climb of 10 gives 20, clamped to 10.
  const float d = std::trunc(0.2f * climb * static_cast<float>(h) / 2.0f);
  m.d = static_cast<int>(std::clamp(d, static_cast<float>(-half), static_cast<float>(half)));
  // Between -0.2 and just under 0.2 the colour stays the default black; exactly -0.2 is black and
  // exactly 0.2 is blue.
  if (climb < -level_band) {
    m.red = 1.0f, m.green = 0.2f, m.blue = 0.2f;
  } else if (climb >= level_band) {
    m.red = 0.2f, m.green = 0.2f, m.blue = 1.0f;
  }
  return m;
}

void print_CNB(int) {
  sort_cnb(cnb_sort_key(k_cnb));
  glPushMatrix();
  glViewport(MapRight - RColWid_3, MapBot, RColWid_3, MapHeight);
  set2DIdentity(pixels_pilots);
  glEnable(GL_BLEND);
  glEnable(GL_LINE_SMOOTH);
  wkit::set_font_size(TxtFontSize);

  const wkit::TextBox www = wkit::text_box(Font, "WWW");
  const int w = www.width, h = www.height;
  const int m = wkit::text_box(Font, "=").width;
  // The row height is the text height plus 4 px, and it is recomputed on every draw.
  cnb_H = h + 4;

  // The backing covers listed + 1 rows (the extra one is the header) plus 8 px, measured down from
  // the top of the panel.
  const int listed = std::clamp(nb_cnb_list, 0, cnb_display_capacity);
  glColor4f(1.0f, 1.0f, 1.0f, 0.8f);
  glRectf(0.0f, static_cast<float>(MapHeight - (listed + 1) * cnb_H - 8), static_cast<float>(RColWid_2),
          static_cast<float>(MapHeight));

  const headers head = headers_of(k_cnb);
  glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
  const int header_y = MapHeight - cnb_H;
  text_at(6, header_y, head.id);
  text_at(RColWid_3 - (wkit::text_box(Font, "Alt.").width + m + 6), header_y, head.alt);

  // x1 and x3 are the ends of the climb mark, one "=" width wide at the right edge, and x2 is its
  // midpoint where the apex sits.
  const int x1 = RColWid_3 - (m + 6), x2 = RColWid_3 - (m / 2 + 6), x3 = RColWid_3 - 6;
  int y = header_y - 4;
  int row = 0;
  // Entries whose index is out of range or whose cnb_vis[j][1] is 0 are skipped without using a
  // row. cnb_pos is filled from index 1, so index 0 is never written here.
  for (int p = 0; p < std::clamp(nb_cnb, 0, cnb_display_capacity); ++p) {
    const int j = cnb_idx[p];
    if (j < 0 || j >= cnb_display_capacity || cnb_vis[j][1] == 0) continue;
    if (row >= cnb_display_capacity) break;
    cnb_pos[++row] = p;
    const int base = y - cnb_H;
    // Pilots shown on the map get a colour swatch behind black text; hidden ones get grey text and
    // no swatch.
    if (cnb_vis[j][0] != 0) {
      float r, g, b;
      cnb_color(j, r, g, b);
      glColor4f(r, g, b, 1.0f);
      glRectf(4.0f, static_cast<float>(base - 2), static_cast<float>(w + 4), static_cast<float>(y - 2));
      glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
    } else {
      glColor4f(0.6f, 0.6f, 0.6f, 1.0f);
    }
    text_at(6, base, cnb_cn[j]);
    const std::string alt = std::to_string(cnb_alt[j]);
    text_at(RColWid_3 - (wkit::text_box(Font, alt).width + m + 6), base, alt);

    const cnb_climb_mark mark = climb_mark(cnb_vz[j], h);
    const int half = h / 2;
    // The cross spans the full text height, from base to base + 2 * half.
    if (mark.cross) {
      glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
      glLineWidth(1.2f);
      glBegin(GL_LINES);
      glVertex2i(x1, base);
      glVertex2i(x3, base + 2 * half);
      glVertex2i(x1, base + 2 * half);
      glVertex2i(x3, base);
      glEnd();
    } else {
      // Rows go downward while y grows upward, so a positive d lifts the apex above the ends and a
      // negative d drops it below.
      const int ym = base + half;
      glColor4f(mark.red, mark.green, mark.blue, 1.0f);
      glLineWidth(2.0f);
      glBegin(GL_LINE_STRIP);
      glVertex2i(x1, ym);
      glVertex2i(x2, ym + mark.d);
      glVertex2i(x3, ym);
      glEnd();
    }
    y = base;
  }

  // Blending, smoothing and the line width are reset so that later drawing is not affected.
  glDisable(GL_BLEND);
  glDisable(GL_LINE_SMOOTH);
  glLineWidth(1.0f);
  glPopMatrix();
}

// A nonzero CnbError (a failed last fetch) hides the panel entirely.
void print_CNB_when_listed(int flag) {
  if (CnbError == 0 && k_cnb >= 3 && k_cnb <= 7) print_CNB(flag);
}
