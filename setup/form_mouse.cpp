/*
 * Turns mouse events of the form window into edits. frm_mouseclick flips y upwards and routes left
 * clicks: while a list is open, a release goes to the list. Otherwise the pointer picks a button
 * or an active input, and the input's type decides whether the click sets a caret, ticks, opens a
 * list or a chooser, or takes keys. A release on a button with no input under it presses that
 * button. Each click stops key taking unless a list is open, and the handler that needs keys
 * starts it again.
 */
#include "setup/form_mouse.h"

#include "platform/dlg/dlg.h"
#include "platform/wkit/window.h"
#include "setup/form_keys.h"
#include "setup/form_layout.h"
#include "setup/form_records.h"
#include "setup/form_window_link.h"
#include "setup/form_window_store.h"
#include "setup/value_checks.h"
#include "support/language.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace wkit = platform::wkit;
namespace dlg = platform::dlg;
using setup_form::windowInfo;

void end_form_loop() {
  frmwin.loop_ended = true;
  wkit::break_main_loop();
}

namespace {

// The window's text and message of input i in the buffers the value
// checks take, and back.
struct check_buffers {
  // The value checks work on 256-byte zero-terminated arrays: texts are cut to 255 characters
  // going in, and they are copied back up to the first zero.
  explicit check_buffers(int i) : i_(i) {
    copy_in(text, frmwin.inpt_cval[i]);
    copy_in(message, frmwin.inpt_msg[i]);
  }
  void text_back() const { frmwin.inpt_cval[i_] = text.data(); }
  void message_back() const { frmwin.inpt_msg[i_] = message.data(); }
  std::array<char, 256> text{};
  std::array<char, 256> message{};

private:
  static void copy_in(std::array<char, 256>& buf, const std::string& s) {
    const std::size_t n = std::min(s.size(), buf.size() - 1);
    std::memcpy(buf.data(), s.data(), n);
    buf[n] = '\0';
  }
  int i_;
};

int n_inputs() { return std::min(frmwin.nb_inpt, win_inpt); }

void close_list() {
  frm_StartKbdHook(0);
  frmwin.CurDDL_N = frmwin.CurDDL = frmwin.CurInpt = -1;
  frmwin.ddl_offset = 0;
  frmwin.ddl_pos = {-1, -1, -1, -1};
}

int list_rows_height() {
  const int i = frmwin.ddl_inpt[frmwin.CurDDL];
  // Row height of the open list is its input's box height, at least 1, so the row divisions never
  // divide by 0.
  return i >= 0 ? std::max(frmwin.inpt_pos[i][3] - frmwin.inpt_pos[i][1], 1) : 1;
}

void release_on_open_list(int x, int y) {
  const auto& p = frmwin.ddl_pos; // x1, top, x2, bottom
  const int n = frmwin.ddl_nbli[frmwin.CurDDL];
  // Without a scroll bar DxScrl is 0, so no x lies on the bar. An arrow click moves the offset by
  // one row, held to 0..n-10.
  const bool on_bar_x = x > p[2] - frmwin.DxScrl && x < p[2];
  if (on_bar_x && y > p[3] && y < p[3] + frmwin.DxScrl) {
    if (frmwin.ddl_offset < n - 10) ++frmwin.ddl_offset;
  } else if (on_bar_x && y > p[1] - frmwin.DxScrl && y < p[1]) {
    if (frmwin.ddl_offset > 0) --frmwin.ddl_offset;
  } else if (x > p[0] && x < p[2] - frmwin.DxScrl && y > p[3] && y < p[1]) {
    const int i = frmwin.ddl_inpt[frmwin.CurDDL];
    // Rows count down from the top: top 300, rows 20 high, y 255 and offset 5 give entry 7.
    const int e = (p[1] - y) / list_rows_height() + frmwin.ddl_offset;
    if (i >= 0 && e >= 0 && e < n) {
      frmwin.inpt_ival[i] = e;
      frmwin.inpt_cval[i] = ddl_entry(frmwin.CurDDL, e);
      frm_callback(cla_input, i + 1, e + 1);
    }
    close_list();
    return;
  } else if (!frmwin.ScrollDrag) {
    close_list();
    return;
  }
  place_open_list();
}

bool french() { return IsLanguageFrench() != 0; }

// "#RRGGBB" as 0xRRGGBB, or -1.
int colour_of(const std::string& text) {
  // Example: "#FF8000" gives 0xFF8000; any other length, a missing "#" or a non-hex digit gives
  // -1.
  if (text.size() != 7 || text[0] != '#') return -1;
  int v = 0;
  for (std::size_t k = 1; k < 7; ++k) {
    const char ch = text[k];
    int d;
    if (ch >= '0' && ch <= '9') d = ch - '0';
    else if (ch >= 'a' && ch <= 'f') d = ch - 'a' + 10;
    else if (ch >= 'A' && ch <= 'F') d = ch - 'A' + 10;
    else return -1;
    v = v * 16 + d;
  }
  return v;
}

void choose_colour(int i) {
  const dlg::Reply r = dlg::color_chooser("choose a nice color", frmwin.inpt_cval[i]);
  const int v = r.chosen ? colour_of(r.text) : -1;
  if (v < 0) return; // cancelled
  frmwin.inpt_cval[i] = r.text;
  frmwin.inpt_ival[i] = v;
}

void choose_path(int i) {
  frm_StartKbdHook(0);
  const int typ = frmwin.inpt_typ[i];
  std::vector<std::string> patterns;
  if (!frmwin.inpt_ext[i].empty()) patterns.push_back(frmwin.inpt_ext[i]);
  dlg::Reply r;
  if (typ == typ_ifp) r = dlg::open_file(frmwin.Title, frmwin.inpt_cval[i], patterns, "", false);
  else if (typ == typ_ofp) r = dlg::save_file(frmwin.Title, frmwin.inpt_cval[i], patterns, "");
  else r = dlg::select_folder(frmwin.Title, frmwin.inpt_cval[i]);
  if (r.chosen && !r.text.empty()) {
    frmwin.inpt_cval[i] = r.text.substr(0, win_value_len);
  } else {
    const char* none = typ == typ_fld ? (french() ? "Aucun dossier s\xE9lectionn\xE9" : "No folder selected")
                                      : (french() ? "Aucun fichier sp\xE9" "cifi\xE9" : "No file specification returned");
    dlg::message_box("Error", none, dlg::Buttons::ok, dlg::Icon::error);
  }
  // Forgetting the last input makes the next click on this input a first click again, which
  // selects it rather than reopening the dialog.
  frmwin.CurInptOld = -1;
  wkit::set_cursor(windowInfo.id, wkit::cursor_arrow);
}

void tick(int i) {
  const int s = frmwin.rdio_set[i];
  // Outside a radio set a click toggles the box. Inside a set it ticks this box and unticks the
  // others, and a click on the member already ticked leaves it ticked.
  if (s < 0 || s >= win_rdio) {
    frmwin.inpt_ival[i] = frmwin.inpt_ival[i] != 0 ? 0 : 1;
  } else if (frmwin.inpt_ival[i] == 0) {
    for (int m = 0; m < frmwin.tick_rdio_count[s]; ++m) {
      const int k = frmwin.tick_rdio[s][m];
      if (k >= 0 && k < win_inpt) frmwin.inpt_ival[k] = 0;
    }
    frmwin.inpt_ival[i] = 1;
  }
  check_depend();
}

void caret_at(int i, bool press, int x) {
  const int len_shown = static_cast<int>(frmwin.inpt_cval[i].size()) - frmwin.inpt_ofs[i];
  // Caret column from the pointer: box left 100, Yoffset 4, DxI 8 and x 141 give 4, held to the
  // characters shown.
  int p = (x - frmwin.inpt_pos[i][0] - frmwin.Yoffset) / std::max(frmwin.DxI, 1);
  p = std::clamp(p, 0, std::max(len_shown, 0));
  (press ? frmwin.CurPos_1 : frmwin.CurPos_2) = p;
  // left_button clears both ends on each press, so keys are taken only after the release sets the
  // second end; equal ends make a caret.
  if (frmwin.CurPos_1 >= 0 && frmwin.CurPos_2 >= 0) {
    if (frmwin.CurPos_2 < frmwin.CurPos_1) std::swap(frmwin.CurPos_1, frmwin.CurPos_2);
    frm_StartKbdHook(1);
  } else {
    frm_StartKbdHook(0);
  }
}

void click_on_input(int i, bool press, int x) {
  const bool release = !press;
  switch (frmwin.inpt_typ[i]) {
  case typ_ddl:
    if (release && frmwin.inpt_ddl[i] >= 0) {
      frmwin.CurDDL = frmwin.inpt_ddl[i];
      place_open_list();
      frm_StartKbdHook(1); // Up and Down scroll it
    }
    break;
  case typ_int:
  case typ_flt:
  case typ_chr: caret_at(i, press, x); break;
  case typ_tck:
    if (release) tick(i);
    break;
  case typ_key:
    frm_StartKbdHook(1);
    frmwin.CurPos_1 = frmwin.CurPos_2 = -1;
    break;
  case typ_col:
    if (release) choose_colour(i);
    break;
  case typ_ifp:
  case typ_ofp:
  case typ_fld:
    // CurInptOld is the input selected before this press. A click on another input only selects
    // it, so Delete can clear it; a further click on the same input opens the dialog on release.
    if (i != frmwin.CurInptOld) { // first click: selected, Delete clears it
      frm_StartKbdHook(1);
      frmwin.CurPos_1 = frmwin.CurPos_2 = -1;
    } else if (release) {
      choose_path(i);
    }
    break;
  default: break;
  }
  if (release) frm_callback(cla_input, i + 1, frmwin.inpt_ival[i]);
}

void release_on_button(int b) {
  const int t = frmwin.butt_typ[b];
  frmwin.ExitStat = t;
  if (t < 0) {
    end_form_loop();
  } else {
    bool valid = true;
    // OK (1) and types above 100 check every input, so each one shows its own refusal, then the
    // application's rules; types above 1000 also close the window. Negative types close at once,
    // with no check and no callback.
    if (t == 1 || t > 100) {
      for (int k = 0; k < n_inputs(); ++k) valid = frm_check_input(k) == 1 && valid;
      valid = valid && check_form_app(t) == 1;
    }
    if (valid) {
      frm_callback(cla_button, b + 1, frmwin.ExitStat);
      if (t == 1 || t > 1000) end_form_loop();
    }
  }
  frmwin.CurButt = -1;
}

void left_button(int state, int x, int y) {
  const bool press = state == wkit::mouse_press;
  if (press) {
    // A press starts caret and selection over. A press on the scroll thumb starts a drag, and
    // DyScrl0 keeps the grab's height above the thumb's lower edge.
    frmwin.CurPos_1 = frmwin.CurPos_2 = -1;
    frmwin.CurOverflow = get_box_num(x, y, n_inputs(), frmwin.inpt_ovr.data());
    const auto& p = frmwin.ddl_pos;
    if (frmwin.CurDDL >= 0 && frmwin.Scroll && x > p[2] - frmwin.DxScrl && x < p[2] && y > frmwin.YScrl0 &&
        y < frmwin.YScrl1) {
      frmwin.ScrollDrag = 1;
      frmwin.DyScrl0 = y - frmwin.YScrl0;
    } else {
      frmwin.DyScrl0 = -1;
      frmwin.ScrollDrag = 0;
    }
  } else {
    frmwin.CurOverflow = -1;
  }
  // While a list is open the pointer picks no button or input. Its release goes to the list first,
  // which may close it and clear CurInpt.
  if (frmwin.CurDDL < 0) {
    frmwin.CurButt = get_box_num(x, y, frmwin.nb_butt, frmwin.butt_pos.data());
    const int k = get_box_num(x, y, n_inputs(), frmwin.inpt_pos.data());
    if (k < 0 || !frmwin.inpt_act[k]) {
      frmwin.CurInpt = -1;
    } else {
      if (press) frmwin.CurInptOld = frmwin.CurInpt;
      frmwin.CurInpt = k;
    }
  } else if (!press) {
    release_on_open_list(x, y);
  }
  if (frmwin.CurInpt >= 0) {
    click_on_input(frmwin.CurInpt, press, x);
  } else if (!press && frmwin.CurButt >= 0) {
    release_on_button(frmwin.CurButt);
  } else if (press) {
    get_arrow(x, y);
  } else {
    frmwin.inpt_inc.fill(0);
  }
}

void right_button(int state, int x, int y) {
  frmwin.MsgInpt = get_box_num(x, y, n_inputs(), frmwin.inpt_pos.data());
  if (frmwin.MsgInpt < 0 || state == wkit::mouse_release) {
    frmwin.xmsg = frmwin.ymsg = -1;
  } else if (refusal_shown(frmwin.MsgInpt)) {
    frmwin.xmsg = x;
    frmwin.ymsg = y;
  }
}

} // namespace

int frm_check_input(int k, bool whole) {
  if (k < 0 || k >= n_inputs()) return 0;
  check_buffers b(k);
  // With whole, the range test runs only once the first check passes; a failed first check is
  // stored as 0.
  const auto check = whole ? check_values : check_value_text;
  int ok = check(k, frmwin.inpt_act[k], frmwin.inpt_ival[k], frmwin.inpt_rval[k], b.text, b.message);
  if (ok == 1 && whole) ok = check_minmax(k, frmwin.inpt_ival[k], frmwin.inpt_rval[k], b.text, b.message);
  else if (ok != 1) ok = 0;
  b.text_back();
  b.message_back();
  set_check_result(k, ok);
  return ok;
}

void frm_check_inputs_of_type(int type) {
  for (int k = 0; k < n_inputs(); ++k)
    if (frmwin.inpt_typ[k] == type) frm_check_input(k);
  frm_redisplay();
}

void frm_mouseclick(int, int state, int button, int x, int y) {
  if (frmwin.CurDDL < 0) frm_StartKbdHook(0);
  if (state == wkit::mouse_wheel) {
    if (frmwin.CurDDL < 0) return;
    const int n = frmwin.ddl_nbli[frmwin.CurDDL];
    // x holds the wheel notches, and turning away from the user moves toward earlier rows: a
    // scrolling list moves its 10 shown rows, a short list moves its highlight, both held to the
    // entries.
    if (frmwin.Scroll) frmwin.ddl_offset = std::clamp(frmwin.ddl_offset - x, 0, std::max(n - 10, 0));
    else frmwin.CurDDL_N = std::clamp(frmwin.CurDDL_N - x, 0, std::max(n - 1, 0));
    place_open_list();
    frm_redisplay();
    return;
  }
  const int yu = windowInfo.height - y;
  if (button == wkit::button_left) left_button(state, x, yu);
  else if (button == wkit::button_right) right_button(state, x, yu);
  frm_redisplay();
}

void get_arrow(int x, int y) {
  for (int i = 0; i < n_inputs(); ++i) {
    if (!frmwin.inpt_act[i]) {
      frmwin.inpt_inc[i] = 0;
      continue;
    }
    if (!frmwin.inpt_arr[i]) continue;
    const auto& p = frmwin.inpt_pos[i];
    const int mid = (p[1] + p[3]) / 2;
    // The arrow pair lies right of the box, 2 DxI wide with 2-pixel margins. The upper half steps
    // up and the lower half steps down, and the upper half wins on the shared row mid+1.
    if (x < p[2] + 2 || x > p[2] + 2 * frmwin.DxI - 2) continue;
    if (y >= mid + 1 && y <= p[3] - 1) frmwin.inpt_inc[i] = 1;
    else if (y >= p[1] + 1 && y <= mid + 1) frmwin.inpt_inc[i] = -1;
    else continue;
    frmwin.CurInpt = i;
    check_buffers b(i);
    // A value is stepped only from a text that checks, and the step starts from the checked text
    // written back, hence the second buffers.
    if (check_values(i, frmwin.inpt_act[i], frmwin.inpt_ival[i], frmwin.inpt_rval[i], b.text, b.message) == 1) {
      b.text_back();
      check_buffers s(i);
      incrm_val(i, frmwin.inpt_ival[i], frmwin.inpt_rval[i], s.text, frmwin.inpt_inc[i]);
      s.text_back();
    } else {
      b.text_back();
    }
    b.message_back();
    return;
  }
}

void frm_mouseentry(int, int state) {
  if (state != 1) return;
  frm_StartKbdHook(0);
  frmwin.CurInpt = frmwin.CurPos_1 = frmwin.CurPos_2 = frmwin.CurDDL = frmwin.CurDDL_N = -1;
  frm_redisplay();
}

void frm_mousemove(int, int x, int y) {
  if (frmwin.CurDDL < 0) return;
  const int yu = windowInfo.height - y;
  const auto& p = frmwin.ddl_pos;
  if (x > p[0] && x < p[2] && yu > p[3] && yu < p[1]) {
    frmwin.CurDDL_N = (p[1] - yu) / list_rows_height() + frmwin.ddl_offset;
    frm_redisplay();
  }
}

void frm_mousedrag(int, int button, int x, int y) {
  if (frmwin.CurDDL < 0 || !frmwin.Scroll || button != wkit::button_left || frmwin.DyScrl0 < 0) return;
  const auto& p = frmwin.ddl_pos;
  if (!(x > p[2] - frmwin.DxScrl && x < p[2])) return;
  const int yu = windowInfo.height - y;
  const int free = (p[1] - p[3] - 2 * frmwin.DxScrl) - (frmwin.YScrl1 - frmwin.YScrl0);
  if (free <= 0) return;
  // f is the height of the thumb's lower edge above the lower arrow, as a share of the travel,
  // inverted because offset 0 puts the thumb at the top: with 84 of travel and the edge 42 up, 20
  // entries give offset 5.
  const double f = std::clamp(
      1.0 - static_cast<double>(yu - frmwin.DyScrl0 - p[3] - frmwin.DxScrl) / free, 0.0, 1.0);
  frmwin.ddl_offset = static_cast<int>((frmwin.ddl_nbli[frmwin.CurDDL] - 10) * f);
  frmwin.ScrollDrag = 1;
  place_open_list();
  frm_redisplay();
}
