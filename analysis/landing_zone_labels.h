#pragma once
// The landing zones as the display lists them: "<name> (<elevation> <unit>)",
// the elevation in the display's altitude unit. The display keeps 39
// characters of a label, so a long name is shortened to keep the elevation
// part whole.

#include <string>

inline constexpr std::size_t zone_label_limit = 39; // characters the display keeps

// The label of lz0000.apt[na].
std::string zone_label(int na);

// Hands zones 1..nb_lnd to the display (add_apt) with their labels, map X,
// y, elevation, difficulty class and selection.
void hand_zones_to_display();
