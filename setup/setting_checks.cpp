/*
 * Applies the program's own rules to a value the form accepted, in a fixed order. Unknown or
 * inactive inputs pass first. Then come, in turn, an emptied number box, a switch that needs a
 * value above 0, the real-value rules and the reach-grid step pair. The first rule that fails
 * writes msg, in French when cmndta001.qfr is set, and returns 0.
 */
#include "setup/setting_checks.h"

#include "setup/form_items.h"
#include "setup/form_records.h"
#include "setup/setup_items.h"
#include "setup/setup_limits.h"
#include "support/program_state.h"
#include "support/text.h"

namespace setup_app {
namespace {

std::string said(const std::string& english, const std::string& french) { return cmndta001.qfr ? french : english; }

// Linear search for the item whose bound input number is n; null when none is bound to it.
const setup_item* item_of_input(int n) {
  for (const setup_item& item : setup_items())
    if (brl.*item.binding == n) return &item;
  return nullptr;
}

bool number_kind(item_kind k) {
  return k == item_kind::integer || k == item_kind::real || k == item_kind::altitude || k == item_kind::kilometres;
}

// Input n shows a blank text now.
bool shows_blank(int n) {
  int iv = 0, it = 0;
  float rv = 0.0f;
  std::string cv;
  // Judged on the shown text, because an emptied box still holds its previous number.
  return frm_get_cur_value(n, iv, rv, cv, it) == 1 && trim_right(cv).empty();
}

// The switch input that turns input n on through its value above 0, or 0.
int switch_of(int n) {
  if (n == brl.nb__arralt) return brl.nb__qarralt;
  if (n == brl.nb__autotherm) return brl.nb__qautoth;
  return 0;
}

// The map raises a coarsest reach-grid step finer than the finest: both
// inputs refuse that pair instead.
bool grid_steps_refused(int n, std::string& msg) {
  if (n != brl.nb__k_gri && n != brl.nb__k_mxgri) return false;
  // Both steps are read as currently shown, so the pair is refused whichever of the two was just
  // edited.
  if (frm_shown_int(brl.nb__k_mxgri) >= frm_shown_int(brl.nb__k_gri)) return false;
  msg = said("The coarsest step cannot be finer than the finest",
             "Le pas le plus large ne peut \xEAtre plus fin que le pas le plus fin");
  return true;
}

bool real_refused(int n, float rval, std::string& msg) {
  const real_rule* rule = real_rule_of(n);
  if (rule == nullptr) return false;
  // A value above 0 up to the automatic limit is refused; 0 itself passes.
  if (rval > 0.0f && rval <= rule->automatic_up_to) {
    msg = said("0 (automatic size) or above 0.1", "0 (taille automatique) ou plus de 0,1");
    return true;
  }
  // Passes when keeping rule->decimals decimals leaves the value unchanged.
  if (kept_decimals(rval, rule->decimals) == rval) return false;
  const std::string d = std::to_string(rule->decimals);
  msg = said("At most " + d + " decimals: the settings keep no more",
             d + " d\xE9" "cimales au plus : les param\xE8tres n'en gardent pas plus");
  return true;
}

} // namespace

int check_setting_value(int n, int ival, float rval, std::string& msg) {
  const setup_item* item = item_of_input(n);
  if (item == nullptr || n < 1 || n > max_inpt) return 1;
  if (frmi01.inpt_act[n] == 0) return 1; // not in force: the value is not used
  if (number_kind(item->kind) && shows_blank(n)) {
    msg = said("A value is required", "Une valeur est requise");
    return 0;
  }
  const int on = switch_of(n);
  // Altitudes are judged on their real value, other inputs on the integer.
  const bool value_above_0 = item->kind == item_kind::altitude ? rval > 0.0f : ival > 0;
  if (on != 0 && frm_shown_int(on) != 0 && !value_above_0) {
    msg = said("Must be above 0 while \"" + frm_get_label(on) + "\" is ticked",
               "Doit \xEAtre sup\xE9rieur \xE0 0 tant que \xAB " + frm_get_label(on) + " \xBB est coch\xE9");
    return 0;
  }
  if (real_refused(n, rval, msg) || grid_steps_refused(n, msg)) return 0;
  return 1;
}

} // namespace setup_app
