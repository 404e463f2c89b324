#include "setup/binding_checks.h"

#include "settings/settings_bindings.h"
#include "setup/form_items.h"
#include "setup/form_records.h"
#include "setup/form_window_store.h"
#include "setup/setup_items.h"
#include "support/log.h"
#include "support/messages.h"
#include "support/program_state.h"
#include "support/text.h"

#include <cstdio>
#include <string_view>
#include <vector>

namespace setup_app {
namespace {

// The form shown is the French one.
bool french() { return cmndta001.qfr; }

bool is_key_item(int n) {
  for (const setup_item& item : setup_items())
    if (item.kind == item_kind::key_code && brl.*item.binding == n) return true;
  return false;
}

// The key code input m holds now: what the window shows, else what was accepted.
int key_code_of(int m) { return frm_shown_int(m); }

std::string label_of(int m) { return frm_get_label(m); }

// A pass key works in the map window only and has no input here: the
// message names the key and what it does there.
std::string pass_key_message(std::string_view setting, const std::string& key) {
  const bool help = setting == "Key Pass Help";
  if (french())
    return key + (help ? " affiche et masque d\xE9j\xE0 l'aide aux cols" : " trouve d\xE9j\xE0 le col proche du pointeur");
  return key + (help ? " already shows and hides the pass help" : " already finds the pass near the pointer");
}

struct binding_in_force {
  std::string name; // the input's label, or the settings key when the form has no input for it
  int code = 0;
  bool in_form = false;
};

// Every binding as the file would hold it, in the map's order.
std::vector<binding_in_force> bindings_in_force() {
  std::vector<binding_in_force> all;
  for (const key_binding_setting& b : key_binding_settings()) {
    const int n = input_of_setting(b.code);
    if (n != 0) all.push_back({label_of(n), key_code_of(n), true});
    else all.push_back({std::string(b.name), *b.code, false});
  }
  return all;
}

std::string quoted(const std::string& name) {
  std::string q(1, '"');
  q += keep_slashes(name);
  q += '"';
  return q;
}

std::string same_key_box_text(const binding_in_force& a, const binding_in_force& b) {
  const std::string key = keep_slashes(key_text(a.code));
  const bool outside = !a.in_form && !b.in_form;
  std::string text = quoted(a.name);
  if (french()) {
    text += " et " + quoted(b.name) + " ont la m\xEAme touche " + key + " : la carte refuserait ces param\xE8tres./";
    text += outside ? "Aucun des deux n'est dans ce formulaire : changez l'un d'eux dans le fichier de param\xE8tres."
                    : "Changez l'un d'eux.";
  } else {
    text += " and " + quoted(b.name) + " have the same key " + key + ": the map would refuse these settings./";
    text += outside ? "Neither is in this form: change one of them in the settings file." : "Change one of them.";
  }
  return text;
}

} // namespace

int check_key_input(int n, int code, std::string& msg) {
  if (code == 0 || !is_key_item(n)) return 1;
  for (const setup_item& item : setup_items()) {
    const int m = brl.*item.binding;
    if (item.kind != item_kind::key_code || m == n || m == 0) continue;
    if (key_code_of(m) == code) {
      msg = (french() ? "M\xEAme touche que " : "Same key as ") + label_of(m);
      return 0;
    }
  }
  for (const key_binding_setting& pass : key_binding_settings()) {
    if (pass.pass_key && *pass.code == code) {
      msg = pass_key_message(pass.name, key_text(code));
      return 0;
    }
  }
  return 1;
}

int check_bindings_before_save(int button_type) {
  const std::vector<binding_in_force> all = bindings_in_force();
  std::vector<int> codes;
  for (const binding_in_force& b : all) codes.push_back(b.code);
  const std::optional<repeated_codes> repeat = repeated_binding(codes);
  if (!repeat) return 1;
  std::printf("check_bindings_before_save %d: %s = %s\n", button_type,
              escape_controls(all[repeat->earlier].name).c_str(), escape_controls(all[repeat->later].name).c_str());
  int status = s_error;
  error_message_tit(status, loca_c.msg_tit, same_key_box_text(all[repeat->earlier], all[repeat->later]), false);
  return 0;
}

} // namespace setup_app
