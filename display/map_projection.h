#pragma once
// The map's two projections for its layers: the world window (map metres,
// xwMmin..xwMmax by ywMmin..ywMmax) and the map viewport's pixels (origin at
// the bottom left, MapWid by MapHeight). Each loads the projection matrix and
// leaves the model-view matrix current and reset, as the frame's own
// projections do.

void map_world_projection();
void map_pixel_projection();

// The label anchor of a map point: pixels from the viewport's bottom left,
// plus one half so that truncation rounds.
struct pixel_anchor {
  float x = 0.0f, y = 0.0f;
};
pixel_anchor map_to_label_anchor(float x, float y);
