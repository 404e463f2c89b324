/*
 * Applies the rules of setup_limits.h to the bound form inputs. Each integer input gets its min
 * and max properties. Each real input whose value can be read is rounded to the decimals kept, and
 * a small automatic scale is shown as 0. The value is written back only when this changes it.
 */
#include "setup/setup_limits.h"

#include "setup/form_items.h"
#include "setup/form_records.h"

#include <cmath>
#include <string>

const real_rule* real_rule_of(int n) {
  // Every unbound binding is 0, so input 0 must match no rule even though an unbound rule's input
  // also reads 0.
  if (n == 0) return nullptr;
  for (const real_rule& r : real_rules)
    if (brl.*r.input == n) return &r;
  return nullptr;
}

float kept_decimals(float r, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return static_cast<float>(std::round(static_cast<double>(r) * scale) / scale);
}

void apply_setting_limits() {
  for (const integer_limit& l : integer_limits) {
    const int n = brl.*l.input;
    frm_set_prop(cla_input, n, prop_min, 0, static_cast<float>(l.min), "", false);
    frm_set_prop(cla_input, n, prop_max, 0, static_cast<float>(l.max), "", false);
  }
  for (const real_rule& rule : real_rules) {
    const int n = brl.*rule.input;
    int iv = 0, it = 0;
    float rv = 0.0f;
    std::string cv;
    if (frm_get_value(n, iv, rv, cv, it) != 1) continue;
    float kept = kept_decimals(rv, rule.decimals);
    // Example: a plane scale of 0.08 keeps 0.08, which is at most 0.1, so it is shown as 0, the
    // map's automatic size.
    if (rule.automatic_up_to > 0.0f && kept <= rule.automatic_up_to) kept = 0.0f;
    if (kept != rv) frm_set_value(n, static_cast<int>(std::lround(kept)), kept, " ", true);
  }
}
