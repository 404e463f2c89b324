#pragma once
// The settings program's checks of the key bindings against the map's own
// rule: no code other than 0 on two bindings, the two pass keys included,
// which the form has no input for (the settings file keeps them as read).
// Messages come in the language of the form shown.

#include <string>

namespace setup_app {

// Input n holding the binding code `code`, accepted by the form: 1 when no
// other binding has it, else 0 with a message naming what already has it
// (another input by its label; a pass key by the key and its command).
// Inputs that are no key binding pass.
int check_key_input(int n, int code, std::string& msg);

// At a button that saves (OK, save as default), once every input passed:
// the map's own duplicate test over the bindings the file would hold. 1
// passes; 0 after a box that names the two settings, and the form stays open.
int check_bindings_before_save(int button_type);

} // namespace setup_app
