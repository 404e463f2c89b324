#include "setup/form_keys.h"

#include "platform/wkit/codepage.h"
#include "setup/form_clipboard.h"
#include "setup/form_mouse.h"
#include "setup/form_records.h"
#include "setup/form_window_store.h"
#include "support/modifier_keys.h"

#include <algorithm>
#include <cstdio>

namespace wkit = platform::wkit;
using setup_form::kbd_hook;
using setup_form::LastDwnTime;
using setup_form::scancode_old;

namespace {

constexpr int vk_back = 8, vk_left = 37, vk_up = 38, vk_right = 39, vk_down = 40, vk_delete = 46;
constexpr int vk_ralt = 165;
constexpr int scan_enter = 28;
constexpr int ctrl_c = 3, ctrl_v = 22, ctrl_x = 24;

int text_len(int i) { return static_cast<int>(frmwin.inpt_cval[i].size()); }

// What the key typed, as a Windows-1252 code; 0 when nothing.
int produced_char(const wkit::KeyEvent& key) {
  if (key.character == 0) return 0;
  const int c = wkit::unicode_to_cp1252(key.character);
  return c > 0 ? c : 0;
}

void scroll_list(int vk) {
  const int n = frmwin.ddl_nbli[frmwin.CurDDL];
  if (vk == vk_up && frmwin.ddl_offset > 0) --frmwin.ddl_offset;
  if (vk == vk_down && frmwin.ddl_offset < n - 10) ++frmwin.ddl_offset;
}

void edit_text(int i, int k, int c, const wkit::KeyEvent& key) {
  std::string& t = frmwin.inpt_cval[i];
  int& ofs = frmwin.inpt_ofs[i];
  int& p1 = frmwin.CurPos_1;
  int& p2 = frmwin.CurPos_2;
  const bool selection = p1 < p2;
  const bool plain = c == 0;
  if (k == vk_back) {
    const bool scroll_back = !selection && p1 == 0 && ofs > 0;
    DeleteChar(t, ofs, p1, p2);
    if (scroll_back) --ofs;
  } else if (plain && key.vk == vk_delete) {
    if (selection) {
      DeleteChar(t, ofs, p1, p2);
    } else if (ofs + p1 < text_len(i)) { // at the end there is nothing to delete
      p2 = ++p1;
      DeleteChar(t, ofs, p1, p2);
    }
  } else if (plain && key.vk == vk_left) {
    if (p1 == 0 && ofs > 0) --ofs;
    else if (p1 > 0) --p1;
    p2 = p1;
  } else if (plain && key.vk == vk_right) {
    if (ofs + p1 < text_len(i)) {
      if (p1 < frmwin.inpt_siz[i]) ++p1;
      else ++ofs;
    }
    p2 = p1;
  } else if ((k == ctrl_c || k == ctrl_x) && selection) {
    const int from = std::min(ofs + p1, text_len(i));
    wr_clp(std::string_view(t).substr(from, p2 - p1));
    if (k == ctrl_x) DeleteChar(t, ofs, p1, p2);
  } else if (k == ctrl_v) {
    std::string paste;
    rd_clp(paste);
    for (char ch : paste)
      if (t.size() < win_value_len) InsertChar(t, ch, ofs, p1, p2);
  } else if (c >= 32 && !(key.mods & (wkit::mod_ctrl | wkit::mod_alt))) {
    // AltGr characters ("\", "@" on a French keyboard) are typed; Ctrl and Alt combinations are not.
    // A comma goes into a number box too: its check reads it as the French
    // decimal comma or refuses it with a reason, never drops it unseen.
    const int typ = frmwin.inpt_typ[i];
    if ((typ == typ_chr || IsNum(static_cast<char>(c)) || c == ',') && t.size() < win_value_len)
      InsertChar(t, static_cast<char>(c), ofs, p1, p2);
  }
}

void key_down(const wkit::KeyEvent& key, int sc) {
  if (sc != scancode_old) LastDwnTime = key.time_ms;
  scancode_old = sc;
  const int c = produced_char(key);
  if (frmwin.CurDDL >= 0 && frmwin.CurDDL < win_ddl) {
    if (c == 0) scroll_list(key.vk);
    return;
  }
  const int i = frmwin.CurInpt;
  if (i < 0 || i >= win_inpt) return;
  // With Ctrl a letter types its control code (Ctrl+C is 3).
  int k = c ? c : key.vk;
  if ((key.mods & wkit::mod_ctrl) && !(key.mods & wkit::mod_alt) && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
    k = (c & 0x1F);
  switch (frmwin.inpt_typ[i]) {
  case typ_key: frmwin.AltGr_Down_SVE = key.vk == vk_ralt ? 1 : 0; break;
  case typ_ifp:
  case typ_ofp:
  case typ_fld:
    if (c == 0 && key.vk == vk_delete) {
      frmwin.inpt_cval[i].clear();
      frmwin.CurInpt = -1;
    }
    break;
  case typ_int:
  case typ_flt:
  case typ_chr:
    if (frmwin.CurPos_1 >= 0) edit_text(i, k, c, key);
    break;
  default: break;
  }
}

// The key part of a binding, as the map's listener will match it: the
// virtual key of a top-row digit (whatever the layout types there, and with
// any modifier: "SHFT+8"), of a letter (its layout's letter: AZERTY A is
// "A") and of the space bar; for every other key its scan code, named after
// it, since the map sees a character's virtual key only on the key of that
// code ("-" is the virtual key of Insert).
int binding_key(const wkit::KeyEvent& key, int sc) {
  constexpr int first_digit_scan = 2, last_digit_scan = 11, vk_space = 32;
  const bool digit = sc >= first_digit_scan && sc <= last_digit_scan;
  const bool letter = key.vk >= 'A' && key.vk <= 'Z';
  return digit || letter || key.vk == vk_space ? key.vk : -sc;
}

// The binding a released key makes in a KEY box.
void take_binding(int i, const wkit::KeyEvent& key, int sc) {
  const int code = binding_key(key, sc);
  const bool shift = key.mods & wkit::mod_shift;
  const bool ctrl = (key.mods & wkit::mod_ctrl) && key.vk != vk_ralt;
  // AltGr is an Alt key to the map, as is the left one.
  const bool alt = key.mods & (wkit::mod_alt | wkit::mod_altgr);
  if (ctrl && code == -scan_enter) { // Ctrl+Enter unbinds
    frmwin.inpt_ival[i] = 0;
    frmwin.inpt_cval[i].assign(1, ' ');
  } else {
    // Held is measured between the key's own press and release times: a
    // short press handled late (during a redraw) is still short. A release
    // whose press was not seen, or either without the server's time (a dead
    // key's press), is short: a guess of LONG would bind a key no quick
    // press fires.
    const bool timed = sc == scancode_old && static_cast<unsigned>(LastDwnTime) != wkit::key_time_unknown &&
                       key.time_ms != wkit::key_time_unknown;
    const unsigned held = key.time_ms - LastDwnTime;
    int flags = timed && held > static_cast<unsigned>(long_press_ms) ? 8 : 0;
    if (!is_key_mod(static_cast<uint32_t>(sc), static_cast<uint32_t>(key.vk), static_cast<uint32_t>(key.flags))) {
      if (ctrl) flags += 1;
      if (shift) flags += 2;
      if (alt) flags += 4;
    }
    frmwin.inpt_ival[i] = flags * 10000 + code;
    frmwin.inpt_cval[i] = key_text(frmwin.inpt_ival[i]);
  }
  if (frmwin.AltGr_Down_SVE) frmwin.AltGr_Down_SVE = 0; // AltGr itself: wait for the key it modifies
  else frmwin.CurInpt = -1;
  // Every binding is checked again at once: a key the map would not fire
  // shows red with its reason, and both boxes of a mended pair lose their
  // marks, not only the one changed.
  frm_check_inputs_of_type(typ_key);
}

} // namespace

void frm_StartKbdHook(int flag) {
  if (kbd_hook) std::printf("STOP HOOK\n");
  kbd_hook = 0;
  if (flag) {
    std::printf("START HOOK\n");
    kbd_hook = 1;
  }
  LastDwnTime = 0;
  frmwin.AltGr_Down_SVE = 0;
  scancode_old = 0;
}

void frm_KdbHookProc(int, const wkit::KeyEvent& key) {
  if (!kbd_hook) return;
  const int sc = key.scan;
  if (key.state == wkit::key_press) {
    key_down(key, sc);
    frm_redisplay();
    return;
  }
  const int i = frmwin.CurInpt;
  if (i < 0 || i >= win_inpt) return;
  if (frmwin.inpt_typ[i] == typ_key) take_binding(i, key, sc);
  frm_redisplay();
}

void frm_name_key_inputs() {
  for (int i = 0; i < std::min(frmwin.nb_inpt, win_inpt); ++i)
    if (frmwin.inpt_typ[i] == typ_key && frmwin.inpt_ival[i] != 0) frmwin.inpt_cval[i] = key_text(frmwin.inpt_ival[i]);
  frm_redisplay();
}

void InsertChar(std::string& text, char c, int offset, int& p1, int& p2) {
  const std::size_t len = text.size();
  const std::size_t at = std::min(static_cast<std::size_t>(std::max(offset + p1, 0)), len);
  if (p1 < p2) {
    const std::size_t end = std::min(static_cast<std::size_t>(offset + p2), len);
    text.replace(at, end - at, 1, c);
  } else {
    text.insert(at, 1, c);
  }
  p1 = p2 = p1 + 1;
}

void DeleteChar(std::string& text, int offset, int& p1, int& p2) {
  const int len = static_cast<int>(text.size());
  if (p1 < p2) {
    const int from = std::clamp(offset + p1, 0, len);
    const int to = std::clamp(offset + p2, from, len);
    text.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
  } else if (offset + p1 > 0 && offset + p1 <= len) {
    text.erase(static_cast<std::size_t>(offset + p1 - 1), 1);
    if (p1 > 0) --p1;
  }
  p2 = p1;
}

bool IsNum(char c) { return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'E'; }
