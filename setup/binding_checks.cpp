#include "setup/binding_checks.h"

#include "platform/keys/key_model.h"
#include "platform/keys/key_names.h"
#include "settings/settings_bindings.h"
#include "settings/settings_records.h"
#include "setup/form_items.h"
#include "setup/form_records.h"
#include "setup/form_window_store.h"
#include "setup/setup_items.h"
#include "simulator/condor_install.h"
#include "simulator/condor_state.h"
#include "support/key_bindings.h"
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

// The map's chat lock takes every release of these keys, whatever the
// modifiers, before it tests a binding: Enter ends the simulator's chat,
// Backspace (its virtual key) and the simulator's chat key open it.
constexpr int enter_scan = 28;
constexpr int backspace_scan = 14;
constexpr int vk_backspace = 8;

// Whether a binding's key part matches the key of this scan code, as the
// map matches a release: by its virtual key under the user's layout, or by
// minus its scan code.
bool fires_on_key(int key, int scan) {
  return scan > 0 && (key == -scan || (key > 0 && key == platform::keys::layout_vk_of_scan(scan)));
}

// One of the simulator's keys (its key mapping's numbering) as our scan code.
int simulator_scan(int directinput_code) { return platform::keys::directinput_to_scan(directinput_code); }

std::string said(const std::string& english, const std::string& french_text) {
  return french() ? french_text : english;
}

// Why the chat lock takes the binding's key; empty when it does not.
std::string chat_lock_reason(int key) {
  if (fires_on_key(key, enter_scan))
    return said("Enter ends the simulator's chat: the map never takes it for a command",
                "Entr\xE9" "e termine le chat du simulateur : la carte ne la prend jamais pour une commande");
  if (key == vk_backspace || fires_on_key(key, backspace_scan))
    return said("Backspace opens the simulator's chat: the map would ignore every key until Enter",
                "Retour arri\xE8re ouvre le chat du simulateur : la carte ignorerait toutes les touches "
                "jusqu'\xE0 Entr\xE9" "e");
  const int chat = simulator_scan(keydef_cndr.scnchato);
  if (fires_on_key(key, chat)) {
    const std::string name = platform::keys::scan_code_name(chat);
    return said(name + " opens the simulator's chat: the map would ignore every key until Enter",
                name + " ouvre le chat du simulateur : la carte ignorerait toutes les touches jusqu'\xE0 Entr\xE9" "e");
  }
  return {};
}

// Why a simulator key that the map tests before input n, and that ends its
// test, takes the binding's key; empty when none does. The map tests "Show
// next turnpoint", "Show previous turnpoint" (each, when unbound, on the
// simulator's own key), then the simulator's advance-turnpoint key, then
// "Reachable area" and "Map background".
std::string earlier_simulator_key_reason(int n, const KeyBinding& b) {
  if (b.flags != 0) return {}; // the simulator's keys match no modifier
  const bool after_previous = n == brl.nb__keyshorch || n == brl.nb__keymap;
  const bool after_next = after_previous || n == brl.nb__keyprevtp;
  const int next = simulator_scan(keydef_cndr.scnnxtp), previous = simulator_scan(keydef_cndr.scnprtp);
  if (after_next && frm_shown_int(brl.nb__keynexttp) == 0 && fires_on_key(b.key, next)) {
    const std::string name = platform::keys::scan_code_name(next), label = label_of(brl.nb__keynexttp);
    return said(name + " is the simulator's next-turnpoint key, which \"" + label + "\" takes while it has no key",
                name + " est la touche du simulateur pour le point suivant, que \"" + label +
                    "\" prend tant qu'il n'a pas de touche");
  }
  if (after_previous && frm_shown_int(brl.nb__keyprevtp) == 0 && fires_on_key(b.key, previous)) {
    const std::string name = platform::keys::scan_code_name(previous), label = label_of(brl.nb__keyprevtp);
    return said(name + " is the simulator's previous-turnpoint key, which \"" + label +
                    "\" takes while it has no key",
                name + " est la touche du simulateur pour le point pr\xE9" "c\xE9" "dent, que \"" + label +
                    "\" prend tant qu'il n'a pas de touche");
  }
  const int advance = simulator_scan(keydef_cndr.scnadvtp);
  if (after_previous && fires_on_key(b.key, advance)) {
    const std::string name = platform::keys::scan_code_name(advance);
    return said(name + " advances the simulator's task: the map leaves this key to the simulator",
                name + " avance la t\xE2" "che du simulateur : la carte laisse cette touche au simulateur");
  }
  return {};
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

void read_simulator_keys() {
  keydef_cndr = keydef_cndr_t{};
  // The pilot folder as the map finds it at start.
  if (check_condor_install("") == 0) return;
  std::string folder;
  if (!active_pilot_folder(quenth00.qdocreg, quenth01.condor_user_path, folder)) return;
  read_controls_keys(std::string(trim_right(folder)) + "\\controls.ini", inst00.qc3);
}

int check_key_input(int n, int code, std::string& msg) {
  if (code == 0 || !is_key_item(n)) return 1;
  const KeyBinding binding = decode_key_code(code);
  std::string never = chat_lock_reason(binding.key);
  if (never.empty()) never = earlier_simulator_key_reason(n, binding);
  if (!never.empty()) {
    msg = never;
    return 0;
  }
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

bool show_repeats_outside_the_form() {
  const std::vector<binding_in_force> all = bindings_in_force();
  for (std::size_t i = 0; i < all.size(); ++i)
    for (std::size_t j = i + 1; j < all.size(); ++j) {
      if (all[i].code == 0 || all[i].code != all[j].code || all[i].in_form || all[j].in_form) continue;
      int status = s_error;
      error_message_tit(status, loca_c.msg_tit, same_key_box_text(all[i], all[j]), false);
      return true;
    }
  return false;
}

} // namespace setup_app
