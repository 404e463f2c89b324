#pragma once
// Map metres to the map viewport's pixels, for the layers that draw their
// labels in pixels (display/projection.h sets both projections).

// The label anchor of a map point: pixels from the viewport's bottom left,
// plus one half so that truncation rounds.
struct pixel_anchor {
  float x = 0.0f, y = 0.0f;
};
pixel_anchor map_to_label_anchor(float x, float y);
