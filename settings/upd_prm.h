#pragma once
// The display side's half of the settings hand-over: copies the words of the
// hand-over array (settings/param_list.h) into the display globals
// (state/display_globals.h) with their conversions, the weather of one zone,
// the reach-grid step, the key names and the display units.

#include "settings/param_list.h"

#include <string_view>

// Every setting word (words 37, 38, 59 and 60 are the display start-up's),
// then the derived flags, the key names and the toolbar state.
void upd_prm(const opt_array& f_opt);

// Only the flight-plan dependent words and the settings that travel with
// them; then the key names, the toolbar state, the airspace menu tick and a
// redisplay.
void upd_prm_2(const opt_array& f_opt);

// The weather of one zone and its name (at most 32 characters). A zone other
// than the one shown before opens the flight-plan box (FPLViewTime).
void upd_wx(const wx_array& f_opt, std::string_view n);

// The reach-grid step of the last run, terrain cells; safe from any thread.
void upd_rchgri(int n);

// The display names of the 22 key bindings and the longest name's length.
void init_key_names();

// The unit factors and texts from the four unit flags; a flag other than 0
// or 1 leaves its unit as it was.
void DefineUnits();
