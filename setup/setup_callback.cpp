#include "setup/setup_callback.h"

#include "settings/conf_files.h"
#include "setup/binding_checks.h"
#include "setup/form_items.h"
#include "setup/form_records.h"
#include "setup/form_window_link.h"
#include "setup/setup_items.h"
#include "support/log.h"
#include "support/program_state.h"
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

// The map raises a coarsest reach-grid step finer than the finest to the
// finest: both inputs refuse that pair instead.
bool grid_steps_refused(int n, std::string& msg) {
  if (n != brl.nb__k_gri && n != brl.nb__k_mxgri) return false;
  if (frm_shown_int(brl.nb__k_mxgri) >= frm_shown_int(brl.nb__k_gri)) return false;
  msg = cmndta001.qfr ? "Le pas le plus large ne peut \xEAtre plus fin que le pas le plus fin"
                      : "The coarsest step cannot be finer than the finest";
  return true;
}

// The limits of the altitude inputs as the form file gives them, in metres:
// each units change derives the shown limits from these, so that a limit
// converted to feet and back never drifts from its metres.
std::array<std::array<float, 2>, 3> metre_limits{};
bool metre_limits_kept = false;

constexpr std::array<int, 2> limit_props = {prop_min, prop_max};

} // namespace

void keep_metre_limits() {
  const std::array<int, 3> alt = nb__alt();
  for (std::size_t nna = 0; nna < alt.size(); ++nna)
    for (std::size_t k = 0; k < limit_props.size(); ++k) {
      int iv = 0;
      std::string cv;
      float& limit = metre_limits[nna][k];
      limit = (k == 0 ? -2.0f : 2.0f) * great; // no limit, as the form reader starts
      frm_get_prop(cla_input, alt[nna], limit_props[k], iv, limit, cv);
    }
  metre_limits_kept = true;
}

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
  if (!metre_limits_kept) return;
  for (std::size_t k = 0; k < limit_props.size(); ++k) {
    float limit = metre_limits[static_cast<std::size_t>(nna)][k];
    if (iv_new != metric_position) convert_and_round(limit, feet_per_metre);
    frm_set_prop(cla_input, n, limit_props[k], 0, limit, "", true);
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
  std::printf("check_values_app %d %s %d\n", n, escape_controls(nam).c_str(), ival);
  if (grid_steps_refused(n, msg)) return 0;
  // A key bound to two commands would make the map refuse the whole file.
  return check_key_input(n, ival, msg);
}

void install_hooks() {
  set_frm_callback_hook(frm_callback);
  set_check_values_app_hook(check_values_app);
  set_check_form_app_hook(check_bindings_before_save);
}

} // namespace setup_app
