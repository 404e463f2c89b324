#pragma once
// The 67 settings the settings program edits, each shown in the form input of
// the same name: binding the names once the form is read, loading the
// settings into their inputs before the window opens, and storing the values
// the form accepted back into the settings (on OK and on save-as-default).
// Altitudes pass in metres when loaded; the window shows them in the unit
// category of "Units" (setup_callback.h) and they come back in metres.

#include "setup/setup_records.h"

#include <array>
#include <string>

// How a value passes between its setting and its input. A list_position
// setting counts its list's entries from 0 (the input's first entry is 0);
// a list_value setting is the entry's position itself, from 1, for a
// setting whose values start at 1.
enum class item_kind { key_code, colour, tick, list_position, list_value, integer, real, altitude, kilometres };

struct setup_item {
  const char* name;     // the input's name in the form file
  const char* modified; // printed when the store-back changed the setting
  item_kind kind;
  int brl_t::*binding;
  bool brl_m_t::*changed;
};

// The items in binding, loading and storing order.
const std::array<setup_item, setup_item_count>& setup_items();

// Clears every binding and change flag.
void reset_items();

// Binds each input whose name is an item's (exact; a later input of the same
// name wins). Returns the name of the first item left unbound, in table order,
// or an empty text when all are bound or the form has no input at all.
std::string bind_items();

// The input that edits the setting at this address (bound by bind_items);
// 0 when no item edits it.
int input_of_setting(const int* setting);

// Loads every setting into its input. Returns the name of the first item that
// could not be loaded, or an empty text.
std::string load_items();

// Stores the accepted value of every item into its setting, flags and prints
// the changed ones, then derives what depends on them (the arrival-height and
// thermal switches, the unit category, the centred-view size, the two
// optimisation switches). Returns the name of an item whose value could not
// be read (nothing is derived then), or an empty text.
std::string update_all_the_bloody_stuff();

// Metres to feet.
inline constexpr float feet_per_metre = 3.2808399f;
