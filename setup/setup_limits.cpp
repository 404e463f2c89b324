#include "setup/setup_limits.h"

#include "setup/form_items.h"
#include "setup/form_records.h"

void apply_integer_limits() {
  for (const integer_limit& l : integer_limits) {
    const int n = brl.*l.input;
    frm_set_prop(cla_input, n, prop_min, 0, static_cast<float>(l.min), "", false);
    frm_set_prop(cla_input, n, prop_max, 0, static_cast<float>(l.max), "", false);
  }
}
