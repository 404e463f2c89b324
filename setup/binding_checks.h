#pragma once
// The settings program's checks of the key bindings against the map's own
// rules: no code other than 0 on two bindings, the two pass keys included,
// which the form has no input for (the settings file keeps them as read);
// and no binding the map never fires: keys its chat lock takes (Enter,
// Backspace, the simulator's chat key) and simulator keys it tests before
// the binding and leaves to the simulator. Messages come in the language of
// the form shown.

#include <string>

namespace setup_app {

// Reads the simulator's own keys (chat, turnpoint keys) from the pilot's
// key mapping, found as the map finds it at start; none when there is no
// simulator or no mapping. Before the form opens.
void read_simulator_keys();

// Input n holding the binding code `code`, accepted by the form: 1 when the
// map fires it and no other binding has it, else 0 with a message saying
// why (the key the map leaves alone, or what already has the code: another
// input by its label, a pass key by the key and its command). Inputs that
// are no key binding pass.
int check_key_input(int n, int code, std::string& msg);

// At a button that saves (OK, save as default), once every input passed:
// the map's own duplicate test over the bindings the file would hold. 1
// passes; 0 after a box that names the two settings, and the form stays open.
int check_bindings_before_save(int button_type);

// At open: a box for bindings on one code that no input shows (the two pass
// keys), which the inputs' red marks cannot tell. True when one was shown.
bool show_repeats_outside_the_form();

} // namespace setup_app
