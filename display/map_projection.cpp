/*
 * Converts map metres to viewport pixels from the view's origin and resolution.
 */
#include "display/map_projection.h"

#include "state/map_layout.h"
#include "state/map_view.h"


pixel_anchor map_to_label_anchor(float x, float y) {
  // Example: xwMmin 1000, resol 20 and x 1090 give 4.5 + 0.5 = 5.
  return {(x - xwMmin) / resol + 0.5f, (y - ywMmin) / resol + 0.5f};
}
