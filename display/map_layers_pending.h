#pragma once
// Map layers still to come: the landing areas and markers, the reach area,
// the pass help, the glide-ratio labels, the arrival heights and the reach
// legend. Until they land each draws nothing.

void draw_apt();
void draw_markers();
void draw_reachable();
void draw_loc_alt();
void draw_reach_alt_scale();
void draw_arrival_altitude();
// The glide-ratio label of a point (map metres) and its elevation (m); the
// caller sets the pixel projection, the font size and blending.
void draw_GGR(float Xt, float Yt, float Zt);
