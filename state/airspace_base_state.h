#pragma once
// A zone's proximity state without the cursor mark: the map's warning labels
// and the side bar read the glider's own state, whatever the mouse points at.

#include "state/airspace_store.h"

// 100 (marked, nothing else) gives 0, 101 gives inside (1), 99 near (-1),
// 98 the further state (-2); states without the mark stay as they are.
inline int airspace_base_state(int state) {
  return state >= as_trig_mark / 2 ? state - as_trig_mark : state;
}
