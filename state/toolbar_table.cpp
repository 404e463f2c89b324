/*
 * Defines the toolbar's button table and empties it with its count for tests.
 */
#include "state/toolbar_table.h"

#include "state/map_layout.h"

namespace toolbar_mod {
std::array<Tlb_But, toolbar_capacity> buttons;
}

void reset_toolbar_table() {
  toolbar_mod::buttons = {};
  NbBut = 0;
}
