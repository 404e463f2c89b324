#pragma once
// The cell index of the loaded zones is built at the end of every load, after
// the computing-side copy. Until the index builder is installed the call goes
// to an empty stand-in.

// nbzon: the zones of the load.
using airspace_grid_fn = void (*)(int nbzon);

// nullptr restores the stand-in.
void set_airspace_grid_hook(airspace_grid_fn hook);
void call_airspace_grid(int nbzon);
