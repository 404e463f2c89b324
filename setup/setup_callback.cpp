#include "setup/setup_callback.h"

#include "settings/conf_files.h"
#include "setup/binding_checks.h"
#include "setup/form_items.h"
#include "setup/form_records.h"
#include "setup/form_window_link.h"
#include "setup/setup_items.h"
#include "support/log.h"
#include "support/text.h"
#include "support/units.h"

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

// The conversion factor between two list positions, 0 when the value stays.
float conversion(int iv_new, int iv_old) {
  const bool to_feet = iv_old == metric_position && (iv_new == 2 || iv_new == 3);
  const bool to_metres = (iv_old == 2 || iv_old == 3) && iv_new == metric_position;
  return to_feet ? feet_per_metre : to_metres ? metres_per_foot : 0.0f;
}

} // namespace

std::array<int, 3> nb__alt() { return {brl.nb__sfty_g, brl.nb__arralt, brl.nb__finishminalt}; }

void set_val_min_max(int iv_new, int iv_old, int nna, const std::array<int, 3>& nb_alt) {
  const int n = nb_alt[static_cast<std::size_t>(nna)];
  int iv = 0, it = 0;
  float rv = 0.0f;
  std::string cv;
  if (frm_get_prop(cla_input, n, prop_txt, iv, rv, cv) != 1) return;
  std::string label = cv.substr(0, std::min(cv.size(), label_len));
  const std::size_t open = label.find('(');
  label = open != std::string::npos ? label.substr(0, open) + unit_label(iv_new)
                                    : std::string(trim_right(label)) + " " + unit_label(iv_new);
  frm_set_prop(cla_input, n, prop_txt, 0, 0.0f, label.substr(0, std::min(label.size(), label_len)), true);

  const float factor = conversion(iv_new, iv_old);
  if (frm_get_cur_value(n, iv, rv, cv, it) == 1 && factor != 0.0f) {
    convert_and_round(rv, factor);
    const long whole = std::lround(rv);
    frm_set_value(n, static_cast<int>(std::clamp(whole, -2000000000L, 2000000000L)), rv, std::to_string(whole),
                  true);
  }
  for (const int limit : {prop_min, prop_max}) {
    if (frm_get_prop(cla_input, n, limit, iv, rv, cv) != 1) continue;
    if (factor != 0.0f) convert_and_round(rv, factor);
    frm_set_prop(cla_input, n, limit, 0, rv, "", true);
  }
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
  if (frm_get_name(num, nam) != 1 || nam != "Units") return;
  int iv_new = 0, it = 0;
  float rv = 0.0f;
  std::string cv;
  if (frm_get_cur_value(num, iv_new, rv, cv, it) != 1) return;
  if (iv_old == -1) frm_get_value(num, iv_old, rv, cv, it);
  set_alt_margins(iv_new, iv_old);
  iv_old = iv_new;
}

int check_values_app(int n, const std::string& nam, int& ival, float&, std::string&, std::string& msg) {
  std::printf("check_values_app %d %s %d\n", n, nam.c_str(), ival);
  if (n == brl.nb__txtfontsize && (ival < min_text_size || ival > max_text_size)) {
    msg = "Value must be in [" + std::to_string(min_text_size) + "," + std::to_string(max_text_size) + "]";
    return 0;
  }
  // A key bound to two commands would make the map refuse the whole file.
  return check_key_input(n, ival, msg);
}

void install_hooks() {
  set_frm_callback_hook(frm_callback);
  set_check_values_app_hook(check_values_app);
  set_check_form_app_hook(check_bindings_before_save);
}

} // namespace setup_app
