#pragma once
// Progress of long computations on the main thread (the terrain load, the
// airspace preparation). The display side installs its routine at start-up:
// it stores the percentage, drains the window's messages without dispatching
// them and draws one frame. Until then, and headless, the call does nothing.

// percentage: 0..100, or a negative code when a computation starts (the
// overlay appears): -2 the terrain load, -6 the airspace preparation.
using prg_bar_fn = void (*)(int percentage);

// nullptr restores the stand-in.
void set_prg_bar_hook(prg_bar_fn hook);

void prg_bar(int percentage);
