/*
 * Lays out the form window in pixels with y counting upwards. form_setup places each input box and
 * its label and grows running extents over inputs, buttons and texts. It then sizes the window so
 * that the left and bottom margins repeat on the right and top, and only after that places
 * anchored buttons and texts, whose x needs that width. place_open_list derives the open list's
 * rectangle and scroll thumb from its input's box, and set2DMatrix and frm_reshape keep the
 * projection matched to the window's size.
 */
#include "setup/form_layout.h"

#include "platform/wkit/text.h"
#include "setup/form_records.h"
#include "setup/form_window_store.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>

namespace wkit = platform::wkit;
using setup_form::windowInfo;

// Measuring changes the kit's font size, so it is set back to the form's own size afterwards.
label_extent label_size(std::string_view text, int size) {
  if (text.empty()) return {};
  wkit::set_font_size(size);
  const wkit::TextBox box = wkit::text_box(frmwin.Txt_Font, text);
  wkit::set_font_size(frmwin.font_size);
  return {box.width, box.height};
}

// a is the anchor (0 left, 1 centre, 2 right) and shifts the item left by a half widths: code
// -10500 in an 800 pixel window gives 400, so a 100 wide item starts at 350.
int anchored_x(int code, int item_width, int window_width) {
  const int a = std::abs(code) / 10000;
  int p = std::abs(code) % 10000;
  if (code < 0) p = p * window_width / 1000;
  return p - item_width * a / 2;
}

namespace {

// The running extents of the layout.
struct extents {
  // Callers pass the current minimum or a 0 maximum for the axis they must not grow.
  int min_x = 32767, min_y = 32767, max_x = 0, max_y = 0;
  void low(int x, int y) {
    min_x = std::min(min_x, x);
    min_y = std::min(min_y, y);
  }
  void high(int x, int y) {
    max_x = std::max(max_x, x);
    max_y = std::max(max_y, y);
  }
};

// A tick box is inpt_siz pixels square; any other box is inpt_siz characters of DxI wide plus
// Yoffset on each side, and one text row high.
void place_input(int i, extents& e) {
  auto& pos = frmwin.inpt_pos[i];
  auto& lab = frmwin.inpt_ptx[i];
  const int dx = frmwin.DxI, yo = frmwin.Yoffset;
  const bool tick = frmwin.inpt_typ[i] == typ_tck;
  const int w = tick ? frmwin.inpt_siz[i] : frmwin.inpt_siz[i] * dx + 2 * yo;
  const int h = tick ? frmwin.inpt_siz[i] : frmwin.font_size + yo;
  const int arrows = frmwin.inpt_arr[i] != 0 ? 2 * dx : 0;
  const label_extent l = label_size(frmwin.inpt_txt[i], frmwin.font_size);
  const int x1 = pos[0], y1 = pos[1], code = lab[0];
  auto box_from = [&](int x) {
    pos[0] = x;
    pos[2] = x + w;
    pos[3] = y1 + h;
  };
  if (x1 < 0) { // label on the left at -x1, the box after it
    lab = {-x1, y1 + yo};
    box_from(frmwin.inpt_txt[i].empty() ? -x1 : -x1 + dx / 2 + l.width);
    e.low(frmwin.inpt_txt[i].empty() ? pos[0] : lab[0], y1);
    e.high(pos[2] + arrows, pos[3]);
    return;
  }
  switch (code) {
  case lab_r:
    box_from(x1);
    lab = {pos[2] + arrows + dx / 2, y1 + yo};
    e.low(x1, y1);
    e.high(lab[0] + l.width, pos[3]);
    break;
  case lab_tl:
  case lab_tc:
    box_from(x1);
    e.low(x1, y1);
    e.high(pos[2] + arrows, 0);
    // y counts upwards, so the label sits Yoffset above the box's upper edge; TC centres it over
    // the box.
    lab = {code == lab_tl ? x1 + yo : (x1 + pos[2] - l.width) / 2, pos[3] + yo};
    e.high(lab[0] + l.width, lab[1] + l.height);
    break;
  case lab_la:
  case lab_l: // L with a box x of 0 or more would put the label left of the window: aligned instead
    lab = {x1 - dx - l.width, y1 + yo};
    e.low(lab[0], y1);
    box_from(x1);
    e.high(pos[2] + arrows, pos[3]);
    break;
  default:
    if (code < 0) return; // no such code: nothing placed
    box_from(x1);
    e.low(x1, y1);
    e.high(pos[2] + arrows + dx / 2, y1 + yo);
    e.low(lab[0], lab[1]);
    e.high(lab[0] + l.width, lab[1] + l.height);
  }
}

bool absolute_x(int x) { return x >= 0 && x <= 9999; }

// Text 0 is drawn two points larger, so it is measured at that size.
int text_size(int t) { return t == 0 ? frmwin.font_size + 2 : frmwin.font_size; }

} // namespace

void form_setup() {
  extents e;
  frmwin.ddl_inpt.fill(-1);
  const int n = std::min(frmwin.nb_inpt, win_inpt);
  for (int i = 0; i < n; ++i) {
    frmwin.inpt_ofs[i] = 0;
    place_input(i, e);
    const int l = frmwin.inpt_ddl[i];
    if (frmwin.inpt_typ[i] == typ_ddl && l >= 0 && l < win_ddl) frmwin.ddl_inpt[l] = i;
  }
  check_depend();
  const int row = frmwin.font_size + frmwin.Yoffset;
  for (int b = 0; b < frmwin.nb_butt; ++b) {
    auto& p = frmwin.butt_pos[b];
    if (absolute_x(p[0])) { // 0 and 9999 too, so that every button can be pressed
      p[2] = p[0] + frmwin.butt_siz[b];
      e.low(p[0], e.min_y);
      e.high(p[2], 0);
    }
    p[3] = p[1] + row;
    e.low(e.min_x, p[1]);
    e.high(0, p[3]);
  }
  // A negative y of a text or separator counts up from 10 pixels above the highest item so far: y
  // -20 with items up to 300 gives 330.
  const int top = e.max_y + 10;
  for (int t = 0; t < frmwin.nb_subt; ++t) {
    auto& p = frmwin.subt_pos[t];
    const label_extent l = label_size(frmwin.subt_txt[t], text_size(t));
    if (p[0] > 0 && p[0] <= 9998) {
      e.low(p[0], e.min_y);
      e.high(p[0] + l.width, 0);
    }
    if (p[1] >= 0) {
      e.low(e.min_x, p[1]);
      e.high(0, p[1] + l.height);
    } else {
      p[1] = top - p[1];
      e.high(0, p[1] + l.height);
    }
  }
  if (e.min_x == 32767) e.min_x = 0; // a form without items
  if (e.min_y == 32767) e.min_y = 0;
  e.min_x = std::max(e.min_x, 0);
  for (int s = 0; s < frmwin.nb_sepa; ++s) {
    auto& p = frmwin.sepa_pos[s];
    if (p[1] == p[3] && p[1] < 0) p[1] = p[3] = top - p[1];
  }
  // The smallest x repeats as the right margin: items spanning 20 to 400 give a width of 420.
  // Anchored items placed below do not grow the window.
  windowInfo.width = std::max(e.min_x + e.max_x, 1);
  windowInfo.height = std::max(e.min_y + e.max_y, 1);
  for (int b = 0; b < frmwin.nb_butt; ++b) {
    auto& p = frmwin.butt_pos[b];
    if (absolute_x(p[0])) continue;
    p[0] = anchored_x(p[0], frmwin.butt_siz[b], windowInfo.width);
    p[2] = p[0] + frmwin.butt_siz[b];
  }
  for (int t = 0; t < frmwin.nb_subt; ++t) {
    auto& p = frmwin.subt_pos[t];
    if (p[0] >= 0 && p[0] <= 9999) continue;
    p[0] = anchored_x(p[0], label_size(frmwin.subt_txt[t], text_size(t)).width, windowInfo.width);
  }
}

void place_open_list() {
  const int l = frmwin.CurDDL;
  const int i = l >= 0 && l < win_ddl ? frmwin.ddl_inpt[l] : -1;
  if (i < 0) return;
  const auto& box = frmwin.inpt_pos[i];
  const int n = frmwin.ddl_nbli[l];
  frmwin.Scroll = n >= 11 ? 1 : 0;
  const int rows = frmwin.Scroll ? 10 : n;
  const int h = box[3] - box[1];
  // The list hangs down from its box's upper edge; with 11 entries or more it shows 10 rows and a
  // scroll bar.
  int top = box[1], bottom = top - rows * h;
  if (bottom < 0) { // hangs below the window: lifted to 12 px above its edge
    top = rows * h + 12;
    bottom = 12;
  }
  frmwin.ddl_pos = {box[0], top, box[2], bottom};
  frmwin.DxScrl = frmwin.Scroll ? 2 * frmwin.DxI : 0;
  if (!frmwin.Scroll) return;
  // The thumb lies between the two arrow squares, sized by the share of entries shown: 20 entries,
  // offset 5, top 300, bottom 100 and DxScrl 16 give a 168 track and a thumb from 158 to 242.
  const int track = top - bottom - 2 * frmwin.DxScrl;
  frmwin.YScrl1 = top - frmwin.DxScrl - track * frmwin.ddl_offset / n;
  frmwin.YScrl0 = top - frmwin.DxScrl - track * (frmwin.ddl_offset + 10) / n;
}

namespace setup_form {
void set2DMatrix() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0.0, windowInfo.width, 0.0, windowInfo.height, -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}
} // namespace setup_form

void frm_reshape(int window, int width, int height) {
  windowInfo.width = std::max(width, 1);
  windowInfo.height = std::max(height, 1);
  // The size is stored first, so it is kept even when there is no window to project.
  if (window == 0) return; // no window: nothing to project
  setup_form::set2DMatrix();
  glViewport(0, 0, windowInfo.width, windowInfo.height);
}
