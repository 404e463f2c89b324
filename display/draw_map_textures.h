#pragma once
// The map's background: texture 1 (the simulator's map image, or the
// shading image once it is built) on the part of the view that the image
// covers; beyond it the view keeps the clear colour.

struct background_quad {
  bool visible = false;      // false when the image lies outside the view
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0; // map metres
  float s0 = 0, t0 = 0, s1 = 0, t1 = 0; // texture coordinates of the corners
};

// The image's rectangle clipped to the world window.
background_quad plan_map_textures();

// Sets the world projection and draws the background.
void draw_map_textures();
