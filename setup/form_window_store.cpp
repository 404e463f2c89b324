/*
 * Holds the program's single form-window store, frmwin, and its window globals; fills it through
 * registration calls and then reads and updates live values. Each registration call carries the
 * item count and one index: the count is clamped and stored on every call, but the slot is written
 * only when the index fits the fixed arrays. Value changes rerun check_depend and post a
 * redisplay. store_as_window forwards the engine-facing interface to these free functions, and
 * form_window_of_store hands out its one instance.
 */
#include "setup/form_window_store.h"

#include "platform/wkit/window.h"
#include "setup/form_records.h"
#include "setup/form_window_link.h"
#include "support/key_bindings.h"

#include <algorithm>
#include <cmath>
#include <numbers>

frm_window_t frmwin;

namespace setup_form {
window_info_t windowInfo;
std::uintptr_t hInstance = 0;
int kbd_hook = 0;
unsigned LastDwnTime = 0;
int scancode_old = 0;
} // namespace setup_form

// Every input starts passing and active, with no controlling input (-1), no list (-2) and no radio
// set. pprad[0] holds the 45-degree point, so the default NCRad of 1 already has its entry.
frm_window_t::frm_window_t() : lnd_nam(win_lnd) {
  inpt_OK.fill(1);
  inpt_act.fill(1);
  inpt_dep.fill(-1);
  inpt_ddl.fill(-2);
  rdio_set.fill(-1);
  ddl_inpt.fill(-1);
  pprad[0] = {std::cos(std::numbers::pi_v<float> / 4), std::sin(std::numbers::pi_v<float> / 4)};
}

// Assigning a default-constructed store also restores the constructor's fills; hInstance is kept.
void frm_reset_window() {
  frmwin = frm_window_t{};
  setup_form::windowInfo = {};
  setup_form::kbd_hook = 0;
  setup_form::LastDwnTime = 0;
  setup_form::scancode_old = 0;
}

namespace {

std::string cut(std::string_view s, std::size_t len) { return std::string(s.substr(0, std::min(s.size(), len))); }

// Bounded by both the registered count and the capacity, so an nb_inpt above win_inpt cannot index
// past the arrays.
bool is_input(int i) { return i >= 0 && i < std::min(frmwin.nb_inpt, win_inpt); }

} // namespace

std::string key_text(int code) {
  char name[key_name_size] = {};
  // A zero return means the code has no name.
  if (get_key_name(code, name) == 0) return "??????";
  std::string text(name);
  // The space bar's own character is a blank: the box would look unbound.
  constexpr int vk_space = 32;
  // Only a name whose last character is the blank is changed: that blank becomes "Space".
  if (decode_key_code(code).key == vk_space && !text.empty() && text.back() == ' ') text.replace(text.size() - 1, 1, "Space");
  return text;
}

void frm_redisplay() { platform::wkit::post_redisplay(setup_form::windowInfo.id); }

void set_opt(int act_win, int size, int debug) {
  frmwin.ActWin = act_win;
  frmwin.font_size = size;
  frmwin.DEBUG = debug;
}

void add_inpt(int count, int i, std::string_view label, std::string_view value, const std::array<int, 4>& pos,
              int ival, float rval, int siz, int typ, int arr, int act, int dep, int ddl, std::string_view ext) {
  // The count is stored even when the index below is rejected, so the last call's count wins.
  frmwin.nb_inpt = std::clamp(count, 0, win_inpt);
  if (i < 0 || i >= win_inpt) return;
  frmwin.inpt_txt[i] = cut(label, win_label_len);
  // A key input with a nonzero code shows the key's name, not the text passed in.
  frmwin.inpt_cval[i] = typ == typ_key && ival != 0 ? key_text(ival) : cut(value, win_value_len);
  frmwin.inpt_pos[i] = {pos[0], pos[1], 0, 0};
  frmwin.inpt_ptx[i] = {pos[2], pos[3]};
  frmwin.inpt_ival[i] = ival;
  frmwin.inpt_rval[i] = rval;
  frmwin.inpt_siz[i] = siz;
  frmwin.inpt_typ[i] = typ;
  frmwin.inpt_arr[i] = arr;
  frmwin.inpt_act[i] = act;
  frmwin.inpt_dep[i] = dep;
  // A list number at or above win_ddl becomes -2, meaning no list; a negative number is kept as
  // given and also means none.
  frmwin.inpt_ddl[i] = ddl < win_ddl ? ddl : -2;
  frmwin.inpt_ext[i] = cut(ext, win_filter_len);
  frmwin.inpt_OK[i] = 1;
  frmwin.inpt_inc[i] = 0;
}

void add_butt(int count, int b, std::string_view label, const std::array<int, 2>& pos, int width, int typ) {
  frmwin.nb_butt = std::clamp(count, 0, win_butt);
  if (b < 0 || b >= win_butt) return;
  frmwin.butt_txt[b] = cut(label, win_value_len);
  frmwin.butt_pos[b] = {pos[0], pos[1], 0, 0};
  frmwin.butt_siz[b] = width;
  frmwin.butt_typ[b] = typ;
}

void add_rdio(int count, const std::array<int, win_rdio>& counts,
              const std::array<std::array<int, win_rdio>, win_rdio>& members) {
  frmwin.nb_rdio = std::clamp(count, 0, win_rdio);
  // Cleared first, so inputs from an earlier registration do not stay in a set.
  frmwin.rdio_set.fill(-1);
  int s_max = 0;
  for (int s = 0; s < frmwin.nb_rdio; ++s) {
    frmwin.tick_rdio_count[s] = std::clamp(counts[s], 0, win_rdio);
    for (int m = 0; m < frmwin.tick_rdio_count[s]; ++m) {
      // Members arrive 1-based; a member of 0 becomes -1 and is kept in tick_rdio but skipped
      // below.
      const int i = members[s][m] - 1;
      frmwin.tick_rdio[s][m] = i;
      if (i < 0 || i >= win_inpt) continue; // the reader never gives one
      frmwin.rdio_set[i] = s;
      s_max = std::max(s_max, frmwin.inpt_siz[i]);
    }
  }
  const double pi = std::numbers::pi;
  // About one point per 1.5 pixels of circumference. For example, s_max 10 gives 10*pi/1.5 ≈ 20.9,
  // so 20 + 1 = 21 points. With no members, s_max 0 gives 1 point.
  frmwin.NCRad = std::clamp(static_cast<int>(s_max * pi / 1.5) + 1, 1, win_circle);
  for (int k = 0; k < frmwin.NCRad; ++k) {
    // The angles start at pi/4, as pprad[0] does in the constructor.
    const double a = k * 2.0 * pi / frmwin.NCRad + pi / 4.0;
    frmwin.pprad[k] = {static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))};
  }
}

void add_sepa(int count, const std::vector<std::array<int, 4>>& positions) {
  // Limited by the positions actually given as well as by capacity.
  frmwin.nb_sepa = std::clamp(std::min(count, static_cast<int>(positions.size())), 0, win_sepa);
  for (int s = 0; s < frmwin.nb_sepa; ++s) frmwin.sepa_pos[s] = positions[s];
}

void add_subt(int count, int t, std::string_view text, const std::array<int, 2>& pos) {
  frmwin.nb_subt = std::clamp(count, 0, win_subt);
  if (t < 0 || t >= win_subt) return;
  frmwin.subt_txt[t] = cut(text, win_label_len);
  frmwin.subt_pos[t] = pos;
}

void add_ddl(int list, int count, int entry, std::string_view text) {
  if (list < 0 || list >= win_ddl) return;
  frmwin.ddl_nbli[list] = std::clamp(count, 0, win_lis);
  if (entry < 0 || entry >= win_lis) return;
  frmwin.ddl_txt[list][entry] = cut(text, win_filter_len);
}

void add_lnd(int list, int count, int entry, std::string_view name) {
  if (list < 0 || list >= win_ddl) return;
  // Marks this list as the landscape list. Its count clamps to win_lnd rather than win_lis, and
  // its names go uncut into lnd_nam.
  frmwin.LndDDL = list;
  frmwin.ddl_nbli[list] = std::clamp(count, 0, win_lnd);
  if (entry < 0 || entry >= win_lnd) return;
  frmwin.lnd_nam[entry] = std::string(name);
}

std::string ddl_entry(int l, int e) {
  if (l < 0 || l >= win_ddl || e < 0 || e >= frmwin.ddl_nbli[l]) return {};
  // The landscape list is served from lnd_nam; any other list is served from ddl_txt.
  if (l == frmwin.LndDDL) return e < win_lnd ? frmwin.lnd_nam[e] : std::string();
  return e < win_lis ? frmwin.ddl_txt[l][e] : std::string();
}

void set_subt(int t, std::string_view text, int refresh) {
  if (t < 0 || t >= frmwin.nb_subt) return;
  frmwin.subt_txt[t] = cut(text, win_label_len);
  if (refresh) frm_redisplay();
}

void set_inpt_props(int i, std::string_view label, int active, int type, std::string_view filter, int refresh) {
  if (!is_input(i)) return;
  frmwin.inpt_txt[i] = cut(label, win_label_len);
  frmwin.inpt_ext[i] = cut(filter, win_filter_len);
  frmwin.inpt_act[i] = active;
  frmwin.inpt_typ[i] = type;
  if (refresh) frm_redisplay();
}

void set_inpt_val(int i, int ival, float rval, std::string_view text) {
  if (!is_input(i)) return;
  frmwin.inpt_ival[i] = ival;
  frmwin.inpt_rval[i] = rval;
  switch (frmwin.inpt_typ[i]) {
  // ival is the 0-based entry; an entry outside the list gives an empty text.
  case typ_ddl: frmwin.inpt_cval[i] = ddl_entry(frmwin.inpt_ddl[i], ival); break;
  case typ_key: {
    // A nameless key shows its modifiers alone.
    char name[key_name_size] = {};
    get_key_name(ival, name);
    frmwin.inpt_cval[i] = name;
    break;
  }
  default: frmwin.inpt_cval[i] = cut(text, win_value_len);
  }
  // A tick box that changed may switch its dependents on or off, so dependencies are reapplied
  // before the redisplay.
  check_depend();
  frm_redisplay();
}

int get_box_val(int i, int& ival, float& rval, std::string& text) {
  if (i < 0 || i >= win_inpt) return 0;
  // List entries are reported from 1: an internal entry 0 reads back as 1.
  ival = frmwin.inpt_ival[i] + (frmwin.inpt_typ[i] == typ_ddl ? 1 : 0);
  rval = frmwin.inpt_rval[i];
  text = frmwin.inpt_cval[i];
  return 1;
}

int get_box_num(int x, int y, int count, const std::array<int, 4>* rects) {
  for (int k = 0; k < count; ++k) {
    const auto& r = rects[k];
    // The comparisons are strict, so a point on an edge is outside; each rectangle is x1, y1, x2,
    // y2.
    if (r[0] < x && x < r[2] && r[1] < y && y < r[3]) return k;
  }
  return -1;
}

void check_depend() {
  const int n = std::min(frmwin.nb_inpt, win_inpt);
  for (int i = 0; i < n; ++i) {
    const int d = frmwin.inpt_dep[i];
    // A d from dep_inverted up to just below twice dep_inverted means input d - dep_inverted
    // controls i inversely. For example, dep_inverted + 3 makes i active while input 3 is
    // unticked.
    const bool inverted = d >= dep_inverted && d < 2 * dep_inverted;
    const int c = inverted ? d - dep_inverted : d;
    // The entry is skipped, leaving inpt_act as it was, when the controller is out of range, d is
    // at or above twice dep_inverted, or the controller is not a tick box.
    if (c < 0 || c >= n || (!inverted && d >= dep_inverted) || frmwin.inpt_typ[c] != typ_tck) continue;
    const int ticked = frmwin.inpt_ival[c] != 0 ? 1 : 0;
    frmwin.inpt_act[i] = inverted ? 1 - ticked : ticked;
  }
}

void set_check_result(int i, int ok) {
  if (i < 0 || i >= win_inpt) return;
  frmwin.inpt_OK[i] = ok;
  // The snapshot lets refusal_shown tell whether the box has changed since this check.
  frmwin.inpt_checked_cval[i] = frmwin.inpt_cval[i];
  frmwin.inpt_checked_ival[i] = frmwin.inpt_ival[i];
}

bool refusal_shown(int i) {
  if (i < 0 || i >= win_inpt || frmwin.inpt_OK[i] != 0) return false;
  return frmwin.inpt_cval[i] == frmwin.inpt_checked_cval[i] && frmwin.inpt_ival[i] == frmwin.inpt_checked_ival[i];
}

namespace {

class store_as_window final : public form_window_store {
public:
  void set_inpt_val(int i, int ival, float rval, std::string_view text) override {
    ::set_inpt_val(i, ival, rval, text);
  }
  void set_inpt_props(int i, std::string_view label, int active, int type, std::string_view filter,
                      int refresh) override {
    ::set_inpt_props(i, label, active, type, filter, refresh);
  }
  void set_subt(int t, std::string_view text, int refresh) override { ::set_subt(t, text, refresh); }
  int get_box_val(int i, int& ival, float& rval, std::string& text) override {
    return ::get_box_val(i, ival, rval, text);
  }
};

store_as_window the_store;

} // namespace

form_window_store& form_window_of_store() { return the_store; }
