#pragma once
// The airspace on the map: every zone of the display store as an outline in
// its class pen, then the zones under the mouse cursor once more on top.
//   - a zone with a proximity state is drawn 4.5 px wide; one without keeps
//     its class pen width and is left out while only zones with a state are
//     shown (AS_ShoAct);
//   - inactive zones are translucent grey, also when the glider is inside;
//   - near zones blink: OrangeCol in odd seconds, yellow in even ones;
//   - zones the glider is inside are red;
//   - classes not selected (AS_Sel) are never drawn, in neither pass.
// Dashed class pens dash only in the first pass. Outlines are open line
// strips: a closed zone repeats its first point.

#include <vector>

struct airspace_stroke {
  int first = 0;  // first point in AS_Pt
  int count = 0;  // points of the strip
  float width = 1.0f; // px
  float rgba[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  bool dashed = false; // stipple factor 1, pattern 0x0F0F
};

inline constexpr unsigned short airspace_dash_pattern = 0x0F0F;

// The strokes of one frame in drawing order, from the store, with `second`
// the wall clock's seconds (its parity drives the blink). Zones whose class
// or points lie outside the store's tables are skipped.
void plan_airspace_strokes(long long second, std::vector<airspace_stroke>& strokes);

// Draws the store in map coordinates (the map projection is set); leaves the
// GL state as it found it. The outlines are kept on the graphics side and
// recorded again only when the strokes or their points change.
void draw_airspace();
// Recordings of the kept outlines so far.
unsigned airspace_recordings();
