#pragma once
// The settings program's own behaviour inside the form window: the
// save-as-default button, the altitude inputs following the unit category
// chosen in "Units", and the checks the form engine leaves to the program
// (setting_checks.h, and no key bound twice).

#include <array>
#include <string>

namespace setup_app {

// List position (1 Metric, 2 Imperial, 3 Australian) of the category the
// altitude inputs show; -1 until "Units" first changes.
extern int iv_old;

// The inputs of "Ground_clearance", "Max_Arrival_Height" and "FinishMinAlt".
std::array<int, 3> nb__alt();

// The window's callback: a button (ncla 6, val its type) or a changed input
// (ncla 1, num its number, val its new value). After a changed input every
// input still shown refused is checked again.
void frm_callback(int ncla, int num, int val);

// The program's check of an accepted value of input n: 1 accepts, 0 refuses
// with msg.
int check_values_app(int n, const std::string& nam, int& ival, float& rval, std::string& cval, std::string& msg);

// Keeps the values of the three altitude inputs, as loaded, in metres; called
// once before the first set_alt_margins.
void keep_altitudes_in_metres();

// Relabels the three altitude inputs for the category at list position
// iv_new and shows each value kept in metres, and the altitude limits, in
// that category's unit in whole units. A value typed since the last change
// is checked first, as OK checks it: a number becomes the value in metres,
// from the unit of iv_old; a text that does not read stays as typed and
// shows refused.
void set_alt_margins(int iv_new, int iv_old);
// The same for the altitude input nb_alt[nna] (nna from 0).
void set_val_min_max(int iv_new, int iv_old, int nna, const std::array<int, 3>& nb_alt);

// Installs the callback and the check in the form engine.
void install_hooks();

} // namespace setup_app
