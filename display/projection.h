#pragma once
// Orthographic projections of the map's, the barogram's and the profile's
// world windows, and pixel projections of the window's panels. Each selects
// the projection matrix, loads it, and leaves the model-view matrix current
// and reset. Needs a current GL context.

inline constexpr int world_barogram = 0, world_map = 1, world_profile = 2;
// Pixel projections: map, barogram strip, side bar, weather block, pilot list;
// any other kind gives the whole window.
inline constexpr int pixels_map = 0, pixels_barogram = 1, pixels_sidebar = 2,
                     pixels_weather = 3, pixels_pilots = 5;

// The world window of kind 0..2; another kind only resets both matrices.
void set2DMatrix(int kind);
// (0, 0) to the panel's (width, height) in pixels.
void set2DIdentity(int kind);
