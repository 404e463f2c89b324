#include "setup/setup_callback.h"

#include "settings/conf_files.h"
#include "setup/binding_checks.h"
#include "setup/form_items.h"
#include "setup/form_records.h"
#include "setup/form_mouse.h"
#include "setup/form_window_link.h"
#include "setup/form_window_store.h"
#include "setup/setting_checks.h"
#include "setup/setup_items.h"
#include "setup/setup_limits.h"
#include "support/log.h"
#include "support/program_state.h"
#include "support/text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace setup_app {

int iv_old = -1;

namespace {

constexpr std::size_t label_len = 64;
constexpr int metric_position = 1;
constexpr int button_save_default = 104;

std::string unit_label(int iv_new) { return iv_new == metric_position ? "(m)" : "(ft)"; }

// The altitude shown for one metre at a "Units" list position: feet for
// Imperial and Australian.
float shown_per_metre(int position) { return position == metric_position ? 1.0f : feet_per_metre; }

// Each altitude input's value in metres as loaded or last typed. Every units
// change shows it anew in whole units, so that a value nobody typed never
// drifts by being rounded to feet and back.
std::array<float, 3> alt_metres{};

int whole_shown(float metres, int position) {
  const double shown = std::round(static_cast<double>(metres) * shown_per_metre(position));
  return static_cast<int>(std::clamp(shown, -2.0e9, 2.0e9));
}

void relabel(int n, int iv_new) {
  int iv = 0;
  float rv = 0.0f;
  std::string cv;
  if (frm_get_prop(cla_input, n, prop_txt, iv, rv, cv) != 1) return;
  std::string label = cv.substr(0, std::min(cv.size(), label_len));
  const std::size_t open = label.find('(');
  label = open != std::string::npos ? label.substr(0, open) + unit_label(iv_new)
                                    : std::string(trim_right(label)) + " " + unit_label(iv_new);
  frm_set_prop(cla_input, n, prop_txt, 0, 0.0f, label.substr(0, std::min(label.size(), label_len)), true);
}

// The metre limits in the unit of iv_new, in whole units: a typed value is
// then in range when within half a shown unit of the metre limits.
void show_limits(int nna, int n, int iv_new) {
  const altitude_limit& l = altitude_limits[static_cast<std::size_t>(nna)];
  frm_set_prop(cla_input, n, prop_min, 0, static_cast<float>(whole_shown(l.min_m, iv_new)), "", true);
  frm_set_prop(cla_input, n, prop_max, 0, static_cast<float>(whole_shown(l.max_m, iv_new)), "", true);
}

// Input n's value from the unit of iv_old into that of iv_new. Its text is
// checked as OK checks it: a number other than the one shown was typed and
// becomes the metres; a text that does not read stays as typed, shown
// refused, and nothing is converted.
void convert_value(int nna, int n, int iv_new, int iv_old) {
  int iv = 0, it = 0;
  float rv = 0.0f;
  std::string cv;
  if (frm_check_input(n - 1, false) != 1) return;
  if (frm_get_cur_value(n, iv, rv, cv, it) == 1 && trim_right(cv).empty()) {
    frm_check_input(n - 1); // an emptied box holds no number either: refused, not converted
    return;
  }
  if (frm_get_value(n, iv, rv, cv, it) != 1) return;
  float& metres = alt_metres[static_cast<std::size_t>(nna)];
  if (std::lround(rv) != whole_shown(metres, iv_old)) metres = rv / shown_per_metre(iv_old);
  const int shown = whole_shown(metres, iv_new);
  frm_set_value(n, shown, static_cast<float>(shown), std::to_string(shown), true);
  frm_check_input(n - 1); // out of range in the new unit: shown refused
}

// A refusal may rest on another input (the grid-step pair, a switch and its
// value, two keys): after a click changed an input, every input still shown
// refused is checked again, and loses its mark when it now passes.
void check_refused_again() {
  for (int k = 0; k < std::min(frmwin.nb_inpt, win_inpt); ++k)
    if (refusal_shown(k)) frm_check_input(k);
}

} // namespace

void keep_altitudes_in_metres() {
  const std::array<int, 3> alt = nb__alt();
  for (std::size_t nna = 0; nna < alt.size(); ++nna) {
    int iv = 0, it = 0;
    std::string cv;
    alt_metres[nna] = 0.0f;
    frm_get_value(alt[nna], iv, alt_metres[nna], cv, it);
  }
}

std::array<int, 3> nb__alt() { return {brl.nb__sfty_g, brl.nb__arralt, brl.nb__finishminalt}; }

void set_val_min_max(int iv_new, int iv_old, int nna, const std::array<int, 3>& nb_alt) {
  const int n = nb_alt[static_cast<std::size_t>(nna)];
  relabel(n, iv_new);
  show_limits(nna, n, iv_new);
  convert_value(nna, n, iv_new, iv_old);
}

void set_alt_margins(int iv_new, int iv_old) {
  const std::array<int, 3> alt = nb__alt();
  for (int nna = 0; nna < 3; ++nna) set_val_min_max(iv_new, iv_old, nna, alt);
}

void frm_callback(int ncla, int num, int val) {
  std::printf("frm_callback %d %d %d\n", ncla, num, val);
  if (ncla == cla_button) {
    if (val != button_save_default) return;
    const std::string unread = update_all_the_bloody_stuff();
    if (!unread.empty()) {
      log_message_f("{E}" + unread + ": COULD NOT BE READ BACK");
      return;
    }
    write_conf(0);
    return;
  }
  if (ncla != cla_input) return;
  std::string nam;
  int iv_new = 0, it = 0;
  float rv = 0.0f;
  std::string cv;
  if (frm_get_name(num, nam) == 1 && nam == "Units" && frm_get_cur_value(num, iv_new, rv, cv, it) == 1) {
    if (iv_old == -1) frm_get_value(num, iv_old, rv, cv, it);
    set_alt_margins(iv_new, iv_old);
    iv_old = iv_new;
  }
  check_refused_again();
}

int check_values_app(int n, const std::string& nam, int& ival, float& rval, std::string&, std::string& msg) {
  std::printf("check_values_app %d %s %d\n", n, escape_controls(nam).c_str(), ival);
  if (check_setting_value(n, ival, rval, msg) == 0) return 0;
  // A key bound to two commands would make the map refuse the whole file.
  return check_key_input(n, ival, msg);
}

void install_hooks() {
  set_frm_callback_hook(frm_callback);
  set_check_values_app_hook(check_values_app);
  set_check_form_app_hook(check_bindings_before_save);
}

} // namespace setup_app
