#pragma once
// Display-side actions that opening a recorded flight triggers. The window
// installs its routines; until then, and headless, each call does nothing.

// Asks the user for a waypoint file and adds it to the settings.
using add_cup_fn = void (*)();
// Sets GenMap: the next shading image is also written out as the map.
void set_genmap();

// nullptr restores the stand-in.
void set_add_cup_hook(add_cup_fn hook);
// The opening's request for a waypoint file; the window installs the
// settings' add_cup behind it.
void request_cup_file();
