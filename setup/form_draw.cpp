/*
 * Draws the form window each frame with fixed-function OpenGL, reading the frmwin store; y grows
 * upward, so a box's top is its y2. drawWindowOne clears the window and draws in a fixed order,
 * and each later item overlays the earlier ones: inputs, texts, buttons, separators, the refusal
 * status line, the check message, then the open list and the overflow view on top. frm_draw runs
 * it and swaps the buffers. The status line is built by refusal_status_line, which gathers the
 * refusal reasons, places them right of the lowest buttons and wraps them into the height free
 * above. Drawing also writes back into the store: inpt_ovr for each input, and xmsg when the
 * message would run off the window.
 */
#include "setup/form_draw.h"

#include "platform/wkit/text.h"
#include "platform/wkit/window.h"
#include "setup/form_layout.h"
#include "setup/form_records.h"
#include "setup/form_window_store.h"
#include "support/text.h"

#include <GL/gl.h>

#include <algorithm>
#include <string>

namespace wkit = platform::wkit;
using setup_form::windowInfo;

// Luma with weights 0.3/0.59/0.11 against 0.16. Pure red (0.3) and 0x404040 (about 0.25) get black
// text; pure blue (0.11) and 0x202020 (about 0.125) get white.
bool col_text_is_black(int rgb) {
  const float r = ((rgb >> 16) & 0xFF) / 255.0f, g = ((rgb >> 8) & 0xFF) / 255.0f, b = (rgb & 0xFF) / 255.0f;
  return 0.3f * r + 0.59f * g + 0.11f * b > 0.16f;
}

namespace {

void grey(float v) { glColor4f(v, v, v, 1.0f); }

void rect(int x1, int y1, int x2, int y2) { glRecti(x1, y1, x2, y2); }

// The half-pixel offsets put the lines on pixel centres, and the far edges are pulled in by 0.5,
// so the loop stays inside the rectangle.
void outline(int x1, int y1, int x2, int y2) {
  glBegin(GL_LINE_LOOP);
  glVertex2f(x1 + 0.5f, y1 + 0.5f);
  glVertex2f(x2 - 0.5f, y1 + 0.5f);
  glVertex2f(x2 - 0.5f, y2 - 0.5f);
  glVertex2f(x1 + 0.5f, y2 - 0.5f);
  glEnd();
}

void line(int x1, int y1, int x2, int y2) {
  glBegin(GL_LINES);
  glVertex2f(x1 + 0.5f, y1 + 0.5f);
  glVertex2f(x2 + 0.5f, y2 + 0.5f);
  glEnd();
}

// Restores the window's font size afterwards, so a caller that draws at another size (the first
// text, at +2) leaves later text unchanged. An empty string draws nothing.
void text_at(wkit::Font* font, int size, int x, int y, const std::string& s) {
  if (s.empty()) return;
  wkit::set_font_size(size);
  glEnable(GL_BLEND);
  glRasterPos2i(x, y);
  wkit::draw_text(font, s);
  glDisable(GL_BLEND);
  wkit::set_font_size(frmwin.font_size);
}

int text_width(wkit::Font* font, const std::string& s) { return wkit::text_box(font, s).width; }

// The sunken (or raised) frame: inner left/top, outer left/top, inner bottom/right, outer bottom/right.
void frame(int x1, int y1, int x2, int y2, const float (&c)[4]) {
  glLineWidth(1.0f);
  grey(c[0]);
  line(x1, y1, x1, y2 + 1);
  line(x1 - 1, y2 + 1, x2, y2 + 1);
  grey(c[1]);
  line(x1 - 1, y1, x1 - 1, y2 + 2);
  line(x1 - 2, y2 + 2, x2 + 2, y2 + 2);
  grey(c[2]);
  line(x1 - 1, y1, x2 + 1, y1);
  line(x2 + 1, y1, x2 + 1, y2 + 1);
  grey(c[3]);
  line(x1 - 2, y1 - 1, x2 + 2, y1 - 1);
  line(x2 + 2, y1 - 1, x2 + 2, y2 + 2);
}

constexpr float sunken[4] = {0.412f, 0.627f, 0.89f, 1.0f};
constexpr float raised[4] = {0.89f, 1.0f, 0.627f, 0.412f};

// Walks the frmwin.pprad table of unit points scaled by r. A step of 2 uses every other point, for
// a coarser polygon.
void circle(float cx, float cy, float r, int step, GLenum mode) {
  glBegin(mode);
  for (int k = 0; k < frmwin.NCRad; k += step) glVertex2f(cx + r * frmwin.pprad[k][0], cy + r * frmwin.pprad[k][1]);
  glEnd();
}

void smooth(bool on) {
  if (on) {
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_BLEND);
  } else {
    glDisable(GL_LINE_SMOOTH);
    glDisable(GL_BLEND);
  }
}

// The cursor and selection are placed as p * DxI pixels from the box start, so each character is
// taken as one DxI cell. A selection is drawn as a blue band, and a caret appears when p2 is -1 or
// equals p1.
void value_text(int i, int x1, int y1, int y2) {
  const std::string& t = frmwin.inpt_cval[i];
  const int typ = frmwin.inpt_typ[i], siz = frmwin.inpt_siz[i], ofs = frmwin.inpt_ofs[i];
  const int dx = frmwin.DxI, yo = frmwin.Yoffset;
  const bool edited = i == frmwin.CurInpt && frmwin.CurPos_1 >= 0;
  const int p1 = frmwin.CurPos_1, p2 = frmwin.CurPos_2;
  if (edited && p1 < p2) {
    glColor4f(0.2f, 0.6f, 1.0f, 1.0f);
    rect(x1 + yo + p1 * dx, y1 + 2, x1 + yo + p2 * dx, y2 - 2);
  } else if (edited && (p2 == -1 || p2 == p1)) {
    glColor4f(0, 0, 0, 1);
    line(x1 + yo + p1 * dx, y1 + 2, x1 + yo + p1 * dx, y2 - 2);
  }
  const bool black = typ != typ_col || col_text_is_black(frmwin.inpt_ival[i]);
  grey(black ? 0.0f : 1.0f);
  const int tx = x1 + yo, ty = y1 + yo + 1;
  const int len = static_cast<int>(t.size());
  // Clamps both ends, so an offset past the text, or a negative count, gives an empty piece
  // instead of throwing.
  auto piece = [&](int from, int n) {
    from = std::clamp(from, 0, len);
    return t.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(std::clamp(n, 0, len - from)));
  };
  std::string shown;
  // With a selection, the three pieces join into the siz+1 characters starting at ofs.
  if (edited && p1 < p2) {
    shown = piece(ofs, p1) + piece(ofs + p1, p2 - p1) + piece(ofs + p2, siz - p2 + 1);
  } else if (typ == typ_key && i == frmwin.CurInpt) {
    glColor4f(0.0f, 0.28f, 0.0f, 1.0f);
    shown = "Hit a key";
  } else if (typ > typ_col && len > siz) {
    shown = "..." + t.substr(static_cast<std::size_t>(len - std::max(siz - 3, 0)));
  } else {
    shown = piece(ofs, std::min(siz, len - ofs));
  }
  text_at(frmwin.Inp_Font, frmwin.font_size, tx, ty, shown);
}

// The marker sits under the box's right end. Its rectangle is kept in inpt_ovr for hit tests
// between frames. For a value that fits, or a tick, key or colour box, the rectangle is zeroed, so
// a marker from an earlier frame cannot linger.
void overflow_marker(int i, int y1, int x2) {
  const int typ = frmwin.inpt_typ[i];
  const bool text_type = typ != typ_tck && typ != typ_key && typ != typ_col;
  if (!text_type || static_cast<int>(frmwin.inpt_cval[i].size()) <= frmwin.inpt_siz[i]) {
    frmwin.inpt_ovr[i] = {0, 0, 0, 0};
    return;
  }
  const wkit::TextBox dots = wkit::text_box(frmwin.Inp_Font, "...");
  frmwin.inpt_ovr[i] = {x2 - dots.width - 4, y1 - dots.height - 5, x2, y1 - 1};
  const auto& o = frmwin.inpt_ovr[i];
  grey(1.0f);
  rect(o[0], o[1], o[2], o[3]);
  grey(0.412f);
  text_at(frmwin.Inp_Font, frmwin.font_size, x2 - dots.width - 2, y1 - dots.height - 3, "...");
  grey(0.0f);
  outline(o[0], o[1], o[2], o[3]);
}

// Layers one input: fill, refusal tint, list chevron, value or tick, spinner arrows, frame or rim,
// overflow marker, label.
void draw_input(int i) {
  const auto& p = frmwin.inpt_pos[i];
  int x1 = p[0], y1 = p[1], x2 = p[2], y2 = p[3];
  const int typ = frmwin.inpt_typ[i], dx = frmwin.DxI, h = y2 - y1;
  const bool radio = frmwin.rdio_set[i] >= 0;
  const float cx = (x1 + x2) / 2 + 2.0f, cy = (y1 + y2) / 2 + 2.0f, r = frmwin.inpt_siz[i] / 2.0f;
  // Fill.
  if (!frmwin.inpt_act[i]) grey(0.666f);
  else if (typ == typ_col) {
    const int v = frmwin.inpt_ival[i];
    glColor4f(((v >> 16) & 0xFF) / 255.0f, ((v >> 8) & 0xFF) / 255.0f, (v & 0xFF) / 255.0f, 1.0f);
  } else if (i == frmwin.CurInpt && typ != typ_tck) glColor4f(0.88f, 0.94f, 1.0f, 1.0f);
  else grey(1.0f);
  if (radio) circle(cx, cy, r, 1, GL_POLYGON);
  else rect(x1, y1, x2, y2 + 1);
  // The half-transparent red covers the whole rectangle, even for a radio button.
  if (refusal_shown(i)) {
    glEnable(GL_BLEND);
    glColor4f(1.0f, 0.0f, 0.0f, 0.5f);
    rect(x1, y1, x2, y2 + 1);
    glDisable(GL_BLEND);
  }
  // The chevron takes the box's last 2*DxI pixels.
  if (typ == typ_ddl) {
    smooth(true);
    grey(0.0f);
    glBegin(GL_LINE_STRIP);
    glVertex2i(x2 - 2 * dx + 2, y2 - 5);
    glVertex2i(x2 - dx, y1 + 5);
    glVertex2i(x2 - 2, y2 - 5);
    glEnd();
    smooth(false);
  }
  if (typ != typ_tck) value_text(i, x1, y1, y2);
  else if (frmwin.inpt_ival[i] != 0) {
    if (!radio) {
      const int d = h / 4;
      smooth(true);
      glLineWidth(2.0f);
      grey(0.0f);
      glBegin(GL_LINE_STRIP);
      glVertex2i(x1 + 3, y1 + 2 * d);
      glVertex2i(x1 + 2 * d, y1 + d);
      glVertex2i(x2 - 3, y2 - 3);
      glEnd();
      glLineWidth(1.0f);
      smooth(false);
    } else {
      grey(0.2f);
      // A set radio button gets a dot one third of the box height across (radius h*10/30), drawn
      // with every other table point.
      circle(cx, cy, h * 10.0f / 30.0f, 2, GL_POLYGON);
    }
  }
  if (frmwin.inpt_arr[i]) {
    const int mid = (y1 + y2) / 2;
    // Draws the up arrow in the upper half (dir 1) and the down arrow in the lower half. The arrow
    // matching inpt_inc is filled light blue.
    for (int dir : {1, -1}) {
      const int yb = mid + dir, yt = dir > 0 ? y2 - 1 : y1 + 1;
      const auto arrow = [&](GLenum mode) {
        glBegin(mode);
        glVertex2i(x2 + 2, yb);
        glVertex2i(x2 + dx, yt);
        glVertex2i(x2 + 2 * dx - 2, yb);
        glEnd();
      };
      if (frmwin.inpt_inc[i] == dir) {
        glColor4f(0.66f, 0.83f, 1.0f, 1.0f);
        arrow(GL_TRIANGLES);
      }
      smooth(true);
      grey(0.0f);
      arrow(GL_LINE_LOOP);
      smooth(false);
    }
    // Widens the box by the arrows, so the frame and overflow marker drawn next enclose them.
    x2 += 2 * dx;
  }
  if (!radio) {
    frame(x1, y1, x2, y2, sunken);
  } else {
    smooth(true);
    glLineWidth(1.5f);
    glBegin(GL_LINES);
    for (int k = 0; k < frmwin.NCRad; ++k) {
      const int n = (k + 1) % frmwin.NCRad;
      // The first half of the table's points is drawn dark and the second half light, giving a
      // bevelled rim.
      grey(k < frmwin.NCRad / 2 ? 0.412f : 0.89f);
      glVertex2f(cx + r * frmwin.pprad[k][0], cy + r * frmwin.pprad[k][1]);
      glVertex2f(cx + r * frmwin.pprad[n][0], cy + r * frmwin.pprad[n][1]);
    }
    glEnd();
    glLineWidth(1.0f);
    smooth(false);
  }
  overflow_marker(i, y1, x2);
  grey(frmwin.inpt_act[i] ? 0.0f : 0.7f);
  text_at(frmwin.Txt_Font, frmwin.font_size, frmwin.inpt_ptx[i][0], frmwin.inpt_ptx[i][1], frmwin.inpt_txt[i]);
}

// The current button looks pressed (sunken) and the others raised. The text is centred in
// butt_siz, not in the rectangle's width: with butt_siz 80 and text 40 wide, it starts 20 pixels
// in.
void draw_buttons() {
  for (int b = 0; b < frmwin.nb_butt; ++b) {
    const auto& p = frmwin.butt_pos[b];
    frame(p[0], p[1], p[2], p[3], b == frmwin.CurButt ? sunken : raised);
    grey(0.0f);
    const int w = text_width(frmwin.Txt_Font, frmwin.butt_txt[b]);
    text_at(frmwin.Txt_Font, frmwin.font_size, p[0] + (frmwin.butt_siz[b] - w) / 2, p[1] + frmwin.Yoffset,
            frmwin.butt_txt[b]);
  }
}

// Nothing is drawn while xmsg is negative or MsgInpt is out of range.
void draw_message() {
  if (frmwin.xmsg < 0 || frmwin.MsgInpt < 0 || frmwin.MsgInpt >= win_inpt) return;
  const std::string& m = frmwin.inpt_msg[frmwin.MsgInpt];
  const wkit::TextBox box = wkit::text_box(frmwin.Txt_Font, m);
  // Shifts the message left into the window and stores the shift. With width 800, xmsg 700 and a
  // box 150 wide, 852 > 800, so xmsg becomes 648. It never goes below 0.
  if (frmwin.xmsg + box.width + 2 > windowInfo.width) frmwin.xmsg = std::max(windowInfo.width - box.width - 2, 0);
  grey(1.0f);
  rect(frmwin.xmsg - 2, frmwin.ymsg - frmwin.Yoffset - 2, frmwin.xmsg + box.width + 2, frmwin.ymsg + box.height + 2);
  glColor4f(0, 0, 1, 1);
  text_at(frmwin.Txt_Font, frmwin.font_size, frmwin.xmsg, frmwin.ymsg, m);
}

void draw_status_line() {
  const status_line status = refusal_status_line();
  glColor4f(0.7f, 0.0f, 0.0f, 1.0f);
  const int rows = static_cast<int>(status.rows.size());
  // rows are held top first but drawn upward from y. With 3 rows, row 0 is at y + 2*row_height and
  // the last is at y.
  for (int k = 0; k < rows; ++k)
    text_at(frmwin.Txt_Font, frmwin.font_size, status.x, status.y + (rows - 1 - k) * status.row_height,
            status.rows[static_cast<std::size_t>(k)]);
}

void draw_open_list() {
  if (frmwin.CurDDL < 0 || frmwin.CurDDL >= win_ddl) return;
  const int i = frmwin.ddl_inpt[frmwin.CurDDL];
  if (i < 0) return;
  // Called first because the list's rectangle and scroll bar are read from ddl_pos and
  // YScrl0/YScrl1 afterwards.
  place_open_list();
  const int h = frmwin.inpt_pos[i][3] - frmwin.inpt_pos[i][1];
  const int x1 = frmwin.ddl_pos[0], top = frmwin.ddl_pos[1], x2 = frmwin.ddl_pos[2], bottom = frmwin.ddl_pos[3];
  // A scrolling list shows 10 rows starting at ddl_offset, and other lists show all their entries.
  // Rows stack downward from top, one input height each.
  const int n = frmwin.ddl_nbli[frmwin.CurDDL], rows = frmwin.Scroll ? 10 : n;
  grey(1.0f);
  rect(x1, bottom, x2, top);
  grey(0.85f);
  outline(x1, bottom, x2, top);
  // CurDDL_N is counted from the list's first entry, so subtracting ddl_offset gives the visible
  // row to highlight. It is skipped when that row is scrolled out of view.
  const int hl = frmwin.CurDDL_N - frmwin.ddl_offset;
  if (hl >= 0 && hl < rows) {
    glColor4f(0.66f, 0.83f, 1.0f, 1.0f);
    rect(x1 + 2, top - (hl + 1) * h + 2, x2 - frmwin.DxScrl - 2, top - hl * h - 2);
  }
  for (int k = 0; k < rows; ++k) {
    const int e = frmwin.ddl_offset + k, rb = top - (k + 1) * h, rt = top - k * h;
    grey(0.0f);
    text_at(frmwin.Inp_Font, frmwin.font_size, x1 + frmwin.Yoffset, rb + frmwin.Yoffset + 1,
            ddl_entry(frmwin.CurDDL, e));
    // The entry held by the input gets a thick outline, on top of any highlight.
    if (e == frmwin.inpt_ival[i]) {
      glColor4f(0.66f, 0.83f, 1.0f, 1.0f);
      glLineWidth(2.5f);
      outline(x1 + 1, rb + 1, x2 - 2, rt - 1);
      glLineWidth(1.0f);
    }
  }
  // The scroll bar has a track, a thumb that darkens while dragged, and two arrow triangles at its
  // ends.
  if (!frmwin.Scroll) return;
  const int ds = frmwin.DxScrl, dx = frmwin.DxI;
  grey(0.813f);
  rect(x2 - ds, bottom, x2, top);
  grey(frmwin.ScrollDrag ? 0.33f : 0.66f);
  rect(x2 - ds, frmwin.YScrl0, x2, frmwin.YScrl1);
  glBegin(GL_TRIANGLES);
  glVertex2i(x2 - ds + 3, top - ds + 3);
  glVertex2i(x2 - 3, top - ds + 3);
  glVertex2i(x2 - dx, top - 3);
  glVertex2i(x2 - ds + 3, bottom + ds - 3);
  glVertex2i(x2 - 3, bottom + ds - 3);
  glVertex2i(x2 - dx, bottom + 3);
  glEnd();
}

// Shows an overflowing value in full, split into rows of siz characters.
void draw_overflow_view() {
  const int i = frmwin.CurOverflow;
  if (i < 0 || i >= win_inpt) return;
  const auto& p = frmwin.inpt_pos[i];
  const int h = p[3] - p[1], siz = std::max(frmwin.inpt_siz[i], 1);
  const std::string& t = frmwin.inpt_cval[i];
  // Rounds up: siz 20 with 45 characters gives 3 rows.
  const int n = (static_cast<int>(t.size()) + siz - 1) / siz;
  // The view hangs down from the box's top unless it would reach below y = 1; then it grows up
  // from the box's bottom. With h 20, 3 rows and a top at 40, 40 - 60 < 1, so the view's top
  // becomes p[1] + 60.
  const int top = p[3] - n * h >= 1 ? p[3] : p[1] + n * h;
  grey(1.0f);
  rect(p[0], top - n * h, p[2], top);
  grey(0.0f);
  outline(p[0], top - n * h, p[2], top);
  for (int k = 0; k < n; ++k)
    text_at(frmwin.Inp_Font, frmwin.font_size, p[0] + frmwin.Yoffset, top + frmwin.Yoffset - h - k * h,
            t.substr(static_cast<std::size_t>(k * siz), static_cast<std::size_t>(siz)));
}

} // namespace

namespace {

// Each reason once, after the labels of the inputs it refused.
std::string refusal_reasons() {
  std::vector<std::pair<std::string, std::string>> reasons; // message, labels
  for (int i = 0; i < std::min(frmwin.nb_inpt, win_inpt); ++i) {
    if (!refusal_shown(i)) continue;
    const std::string& msg = frmwin.inpt_msg[i];
    const std::string& label = frmwin.inpt_txt[i];
    auto same = std::find_if(reasons.begin(), reasons.end(), [&](const auto& r) { return r.first == msg; });
    if (same == reasons.end()) reasons.emplace_back(msg, label);
    else if (!label.empty()) same->second += (same->second.empty() ? "" : ", ") + label;
  }
  std::string text;
  for (const auto& [msg, labels] : reasons) {
    if (!text.empty()) text += ";  ";
    text += labels.empty() ? msg : labels + ": " + msg;
  }
  return text;
}

// Where the status starts: right of the buttons on their lowest row.
void place_status(status_line& line) {
  line.x = 2 * frmwin.DxI;
  line.y = frmwin.Yoffset;
  int lowest = -1;
  for (int b = 0; b < frmwin.nb_butt; ++b) {
    const auto& p = frmwin.butt_pos[b];
    if (lowest < 0 || p[1] < frmwin.butt_pos[lowest][1]) lowest = b;
  }
  if (lowest < 0) return;
  line.y = frmwin.butt_pos[lowest][1] + frmwin.Yoffset;
  for (int b = 0; b < frmwin.nb_butt; ++b)
    if (frmwin.butt_pos[b][1] == frmwin.butt_pos[lowest][1])
      line.x = std::max(line.x, frmwin.butt_pos[b][2] + 2 * frmwin.DxI);
}

// The lowest thing drawn above the status's first row: an input's box or
// label, a text or a separator, whatever its column.
int room_top(const status_line& line) {
  int top = windowInfo.height;
  auto lower_to = [&](int y) {
    if (y > line.y + line.row_height / 2) top = std::min(top, y);
  };
  for (int i = 0; i < std::min(frmwin.nb_inpt, win_inpt); ++i) {
    lower_to(frmwin.inpt_pos[i][1]);
    lower_to(frmwin.inpt_ptx[i][1] - frmwin.Yoffset);
  }
  for (int t = 0; t < frmwin.nb_subt; ++t) lower_to(frmwin.subt_pos[t][1]);
  for (int s = 0; s < frmwin.nb_sepa; ++s) lower_to(std::min(frmwin.sepa_pos[s][1], frmwin.sepa_pos[s][3]));
  return top;
}

// The text in rows of at most `room` pixels, broken between words; past
// `rows` rows the last ends with "...", the rest staying in each red box's
// own message (right click).
std::vector<std::string> wrap(const std::string& text, int room, int rows) {
  auto fits = [&](const std::string& s) { return text_width(frmwin.Txt_Font, s) <= room; };
  std::vector<std::string> out(1);
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at + 1);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(at, end - at); // with the blank before it
    if (!out.back().empty() && !fits(out.back() + word)) out.emplace_back(std::string(trim_left(word)));
    else out.back() += out.back().empty() ? std::string(trim_left(word)) : word;
    at = end;
  }
  if (static_cast<int>(out.size()) <= rows) return out;
  out.resize(static_cast<std::size_t>(std::max(rows, 1)));
  std::string& last = out.back();
  // Binary search with keep always fitting and over never fitting. The last row is cut to the
  // longest head that still fits with "..." after it. At least one row is kept.
  std::size_t keep = 0, over = last.size() + 1; // the longest head that fits with "...", by halves
  while (over - keep > 1) {
    const std::size_t mid = (keep + over) / 2;
    (fits(last.substr(0, mid) + "...") ? keep : over) = mid;
  }
  last = last.substr(0, keep) + "...";
  return out;
}

} // namespace

status_line refusal_status_line() {
  status_line line;
  line.text = refusal_reasons();
  place_status(line);
  // The place and row height are set even when nothing is refused.
  line.row_height = frmwin.font_size + frmwin.Yoffset + 3;
  if (line.text.empty()) return line;
  const int room = windowInfo.width - line.x - frmwin.DxI;
  // At least one row, however low the room. With room_top 200, y 10, Yoffset 4 and rows 19 high,
  // (200-10-4)/19 = 9 rows.
  const int rows = std::max(1, (room_top(line) - line.y - frmwin.Yoffset) / line.row_height);
  line.rows = wrap(line.text, room, rows);
  return line;
}

namespace setup_form {
// The first text is drawn 2 sizes larger. The open list and overflow view come last, so they cover
// whatever lies under them.
void drawWindowOne() {
  glClearColor(0.941f, 0.941f, 0.941f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  set2DMatrix();
  wkit::set_font_size(frmwin.font_size);
  for (int i = 0; i < std::min(frmwin.nb_inpt, win_inpt); ++i) draw_input(i);
  grey(0.0f);
  for (int t = 0; t < frmwin.nb_subt; ++t)
    text_at(frmwin.Txt_Font, t == 0 ? frmwin.font_size + 2 : frmwin.font_size, frmwin.subt_pos[t][0],
            frmwin.subt_pos[t][1], frmwin.subt_txt[t]);
  draw_buttons();
  grey(0.0f);
  for (int s = 0; s < frmwin.nb_sepa; ++s) {
    const auto& p = frmwin.sepa_pos[s];
    line(p[0], p[1], p[2], p[3]);
  }
  draw_status_line();
  draw_message();
  draw_open_list();
  draw_overflow_view();
}
} // namespace setup_form

void frm_draw(int window) {
  setup_form::drawWindowOne();
  // The frame is drawn into the back buffer and shown only by this swap.
  wkit::swap_buffers(window);
}
