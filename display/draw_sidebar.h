#pragma once
// The side bar beside the map: the configured blocks from the top, each on
// its band, then the status lines, the reach-grid line at the bottom and the
// blinking chat warning. The frame composer calls draw_sidebar on every
// redraw of the map view once the first fixes have arrived, with the
// viewport set to the side-bar rectangle (RColWid x MapHeight). Main thread,
// current GL context; text through the window kit's faces Font and Font_C.

// Draws the whole side bar; sets its own pixel projection and leaves
// blending off.
void draw_sidebar();

// The band of slot i (white when i < 0) from y bottom to y top, full width,
// with black lines at both edges. Leaves blending on.
void draw_SB_bgd(int i, int bottom, int top);
