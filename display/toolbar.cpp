/*
 * Draws the toolbar as a grid of labelled buttons in OpenGL and maps clicks to button indices.
 * set_button_size sizes each cell from the widest and tallest labels, set_button_states records
 * each used button's toggle state in ButState, and draw_ToolBar then paints the background, grid
 * and labels coloured by those states. toolbar_button_at turns a click into a row and column with
 * the same cell sizes, so it depends on set_button_size having run. Button count comes from NbBut
 * held within toolbar_capacity.
 */
#include "display/toolbar.h"

#include "display/projection.h"
#include "platform/wkit/text.h"
#include "state/airspace_store.h"
#include "state/display_fonts.h"
#include "state/display_globals.h"
#include "state/map_layer_inputs.h"
#include "state/map_layout.h"
#include "state/shared_mod.h"
#include "state/startup_state.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace wkit = platform::wkit;

// Per-slot state used for label colours; -1 for unused slots and commands without a toggle.
int ButState[toolbar_capacity];

namespace {

int used_buttons() { return std::clamp(NbBut, 0, toolbar_capacity); }

const Tlb_But& button(int k) { return toolbar_mod::buttons[static_cast<std::size_t>(k)]; }

// Maps a command to the global that holds its on/off state; -1 for others.
int state_for(int cmd) {
  switch (cmd) {
  case tb_shorch: return ShoRch;
  case tb_shorgr: return ShoGGR;
  case tb_shoprf: return ShoPRF;
  case tb_shotsk: return ShoCIR;
  case tb_shoas: return ShoAS;
  case tb_detas: return AS_Chk;
  case tb_thrcnt: return CenterTherm;
  case tb_toggte: return TEZ;
  default: return -1;
  }
}

// State 0 is red, 1 or 2 green, anything else black.
void label_colour(int state) {
  if (state == 0) glColor3f(RedCol[0], RedCol[1], RedCol[2]);
  else if (state == 1 || state == 2) glColor3f(GreenCol[0], GreenCol[1], GreenCol[2]);
  else glColor3f(0.0f, 0.0f, 0.0f);
}

void draw_label(std::string_view text, int x, int y) {
  glRasterPos2i(x, y);
  wkit::draw_text(Font, text);
}

// One horizontal line per row boundary; vertical lines are skipped past the last used button, so
// an unfilled row has no empty cells.
void draw_grid(int w, int h) {
  glColor3f(0.0f, 0.0f, 0.0f);
  glBegin(GL_LINES);
  for (int i = 0; i <= NbButLines; ++i) {
    const int y = h - i * ButHeight;
    glVertex2i(0, y);
    glVertex2i(w, y);
    for (int j = 0; j <= NbButPerLine; ++j) {
      if (j + i * NbButPerLine > NbBut) continue;
      glVertex2i(j * ButWidth, y);
      glVertex2i(j * ButWidth, h - (i + 1) * ButHeight);
    }
  }
  glEnd();
}

void draw_labels(int h) {
  wkit::set_font_size(TxtFontSize);
  for (int k = 0; k < used_buttons(); ++k) {
    const int t = k / NbButPerLine, u = k % NbButPerLine;
    label_colour(ButState[k]);
    const Tlb_But& b = button(k);
    const wkit::TextBox b1 = wkit::text_box(Font, b.str1);
    const int x1 = u * ButWidth + (ButWidth - b1.width) / 2;
    // A non-empty second string splits the label over two lines in the cell; otherwise one line is
    // centred vertically.
    if (b.str2[0] != '\0') {
      const wkit::TextBox b2 = wkit::text_box(Font, b.str2);
      draw_label(b.str1, x1, h - 5 - b1.height - t * ButHeight);
      draw_label(b.str2, u * ButWidth + (ButWidth - b2.width) / 2, h + 5 - (t + 1) * ButHeight);
    } else {
      draw_label(b.str1, x1, h - t * ButHeight - ButHeight / 2 - b1.height / 2);
    }
  }
}

} // namespace

void set_button_states() {
  for (int k = 0; k < toolbar_capacity; ++k) ButState[k] = k < used_buttons() ? state_for(button(k).cmd) : -1;
}

// Cells are as wide as the widest label line plus padding, and as tall as the tallest first and
// second lines together plus padding.
void set_button_size() {
  wkit::set_font_size(TxtFontSize);
  int widest = 0, h1 = 0, h2 = 0;
  for (int k = 0; k < used_buttons(); ++k) {
    const wkit::TextBox l1 = wkit::text_box(Font_C, button(k).str1);
    const wkit::TextBox l2 = wkit::text_box(Font_C, button(k).str2);
    widest = std::max({widest, l1.width, l2.width});
    h1 = std::max(h1, l1.height);
    h2 = std::max(h2, l2.height);
    std::printf("button %d %s %s %d %d\n", k, button(k).str1, button(k).str2, l1.width, l2.width);
  }
  std::printf("widest label %d\n", widest);
  ButWidth = widest + button_pad_width;
  ButHeight = h1 + h2 + button_pad_height;
}

void draw_ToolBar() {
  const int w = windowInfo.width, h = windowInfo.height;
  glLineWidth(1.0f);
  glViewport(0, 0, w, h);
  set2DIdentity(-1);
  glColor3f(toolbar_grey, toolbar_grey, toolbar_grey);
  glRecti(0, h - ToolBarHeight, w, h);
  draw_grid(w, h);
  glEnable(GL_BLEND);
  draw_labels(h);
  glDisable(GL_BLEND);
}

// y counts downward from the toolbar's top: with ButWidth 80, ButHeight 40 and five per line,
// (170, 50) gives column 2, row 1, index 7.
int toolbar_button_at(int x, int y) {
  if (ToolBarAct == 0 || y >= ToolBarHeight || x < 0 || y < 0) return toolbar_missed;
  // std::max with 1 avoids division by zero before set_button_size has run.
  const unsigned column = static_cast<unsigned>(x) / static_cast<unsigned>(std::max(ButWidth, 1));
  const unsigned row = static_cast<unsigned>(y) / static_cast<unsigned>(std::max(ButHeight, 1));
  const unsigned index = row * static_cast<unsigned>(NbButPerLine) + column;
  std::printf("Toolbar : Button #%u %u %u\n", index, column, row);
  // Clicks past the last column or the last used button hit no button.
  if (column >= static_cast<unsigned>(NbButPerLine) || index >= static_cast<unsigned>(used_buttons()))
    return toolbar_no_button;
  return static_cast<int>(index);
}
