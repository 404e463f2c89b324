#include "setup/setup_items.h"

#include "airspace/airspace_records.h"
#include "settings/settings_records.h"
#include "setup/f_eq.h"
#include "setup/form_items.h"
#include "simulator/flight_plan_records.h"
#include "state/shared_mod.h"
#include "support/program_state.h"
#include "support/units.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <variant>

namespace {

using setting_ref = std::variant<int*, bool*, float*>;

// Where each item's setting lives, in table order.
const std::array<setting_ref, setup_item_count>& settings_of_items() {
  static const std::array<setting_ref, setup_item_count> refs = {
#define BRELVIN_SETUP_SETTING(record, member, name, kind, modified) setting_ref(&record.member),
      BRELVIN_SETUP_ITEMS(BRELVIN_SETUP_SETTING)
#undef BRELVIN_SETUP_SETTING
  };
  return refs;
}

int held_int(long long v) { return static_cast<int>(std::clamp<long long>(v, INT32_MIN, INT32_MAX)); }

// The list position (from 1) minus the setting it stands for.
long long list_shift(item_kind k) { return k == item_kind::list_position ? 1 : 0; }

bool real_kind(item_kind k) {
  return k == item_kind::real || k == item_kind::altitude || k == item_kind::kilometres;
}

// The setting as the form shows it: an integer (list positions from 1) or a real.
void form_value(const setup_item& item, const setting_ref& ref, int& iv, float& rv) {
  if (bool* const* b = std::get_if<bool*>(&ref)) {
    iv = **b ? 1 : 0;
    rv = static_cast<float>(iv);
  } else if (int* const* i = std::get_if<int*>(&ref)) {
    // In 64 bits: a setting at the int limit stays a number; the form holds
    // a list position to its list.
    iv = held_int(static_cast<long long>(**i) + list_shift(item.kind));
    rv = static_cast<float>(iv);
  } else {
    rv = *std::get<float*>(ref);
    iv = static_cast<int>(std::lround(std::fmin(std::fmax(rv, -2.0e9f), 2.0e9f)));
  }
}

// The altitude factor of a "Units" list position: feet for Imperial and Australian.
float altitude_factor(int units_position) { return units_position == 1 ? 1.0f : feet_per_metre; }

// One accepted value into its setting; true when the setting changed.
bool store_value(const setup_item& item, const setting_ref& ref, int iv, float rv, int units_position) {
  if (bool* const* b = std::get_if<bool*>(&ref)) {
    const bool changed = (**b ? 1 : 0) != iv;
    **b = iv != 0;
    return changed;
  }
  if (int* const* i = std::get_if<int*>(&ref)) {
    const int v = held_int(static_cast<long long>(iv) - list_shift(item.kind));
    const bool changed = **i != v;
    **i = v;
    return changed;
  }
  float& setting = *std::get<float*>(ref);
  const float v = item.kind == item_kind::altitude ? rv / altitude_factor(units_position) : rv;
  const bool changed = !f_eq(v, setting);
  setting = v;
  return changed;
}

} // namespace

const std::array<setup_item, setup_item_count>& setup_items() {
  static const std::array<setup_item, setup_item_count> items = {{
#define BRELVIN_SETUP_ITEM(record, member, name, kind, modified) \
  {name, modified, item_kind::kind, &brl_t::nb__##member, &brl_m_t::qm__##member},
      BRELVIN_SETUP_ITEMS(BRELVIN_SETUP_ITEM)
#undef BRELVIN_SETUP_ITEM
  }};
  return items;
}

void reset_items() {
  brl = brl_t{};
  brl_m = brl_m_t{};
}

std::string bind_items() {
  const int count = frm_get_count();
  for (int i = 1; i <= count; ++i) {
    std::string nam;
    if (frm_get_name(i, nam) != 1) continue;
    for (const setup_item& item : setup_items())
      if (nam == item.name) brl.*item.binding = i;
  }
  if (count == 0) return {};
  for (const setup_item& item : setup_items())
    if (brl.*item.binding == 0) return item.name;
  return {};
}

int input_of_setting(const int* setting) {
  const auto& refs = settings_of_items();
  for (std::size_t k = 0; k < refs.size(); ++k) {
    int* const* i = std::get_if<int*>(&refs[k]);
    if (i && *i == setting) return brl.*setup_items()[k].binding;
  }
  return 0;
}

std::string load_items() {
  const auto& refs = settings_of_items();
  for (std::size_t k = 0; k < setup_items().size(); ++k) {
    const setup_item& item = setup_items()[k];
    int iv = 0;
    float rv = 0.0f;
    form_value(item, refs[k], iv, rv);
    if (!real_kind(item.kind)) rv = 0.0f;
    if (frm_set_value(brl.*item.binding, iv, rv, " ", true) != 1) return item.name;
  }
  return {};
}

std::string update_all_the_bloody_stuff() {
  const auto& items = setup_items();
  const auto& refs = settings_of_items();
  // The altitudes come back in the unit category the form shows at the end.
  int units_position = 0, it = 0;
  float rv = 0.0f;
  std::string cv;
  if (frm_get_value(brl.nb__nunit, units_position, rv, cv, it) != 1) return "Units";
  for (std::size_t k = 0; k < items.size(); ++k) {
    int iv = 0;
    if (frm_get_value(brl.*items[k].binding, iv, rv, cv, it) != 1) return items[k].name;
    brl_m.*items[k].changed = store_value(items[k], refs[k], iv, rv, units_position);
  }
  for (const setup_item& item : items)
    if (brl_m.*item.changed) std::printf("%s : MODIFIED\n", item.modified);
  if (!loca00.qarralt) loca00.arralt = 0.0f;
  // The thermal mode turned off clears its delay; a delay below 0 read from
  // the file shows the switch off too but stays as read: the map reads any
  // delay but 0 as the mode on.
  if (!quenth00.qautoth && quenth00.autotherm > 0) quenth00.autotherm = 0;
  set_units_cat(units.nunit);
  set_conv_fact();
  quenth00.centered_view_size = 1000.0f * quenth00.cvradkm;
  opt_ddh = quenth00.qopt_ddh ? 1 : 0;
  opt_sect = quenth00.qopt_sect ? 1 : 0;
  return {};
}
