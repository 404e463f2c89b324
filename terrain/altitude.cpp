/*
 * Defines altitude::zp, the height window declared in the header.
 */
#include "terrain/altitude.h"

namespace altitude {
height_window zp;
}
