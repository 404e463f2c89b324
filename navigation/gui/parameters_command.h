#pragma once
// The Parameters command: the settings program edits the settings while
// the map waits, then the map takes up what changed (button size, units,
// the centred view's name, the reach grid) and recomputes the reach at once
// when the settings program asks for it. Main thread only.

// Runs the command; the caller redraws.
void do_params(int window);

// The centred view's screen name from PresetViewRadius in the display's
// distance unit ("View=Centered 10.0km").
void name_centred_view();

// The settings exchange do_params runs: set_prm (settings/settings_exchange.h)
// unless a test puts its own in; nullptr restores it.
using set_prm_fn = int (*)();
void set_set_prm_hook(set_prm_fn hook);

inline constexpr const char* setup_not_started_en = "Brelvin_Setup could not be started";
inline constexpr const char* setup_not_started_fr = "Brelvin_Setup n'a pas pu \xEAtre lanc\xE9";
