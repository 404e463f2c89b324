#pragma once
// The point of a start or finish line to aim at. A line turnpoint is a
// segment of half-length tprad centred on the turnpoint, across the first leg
// (the start) or the last leg (the finish). Of four candidates (the centre,
// the two ends, the foot of the perpendicular from the glider) the nearest
// that a straight glide reaches above the finish floor wins; the centre when
// none does. Landscape metres.

inline constexpr float out_of_glide = 2.0e10f; // finish_line: the candidate cannot be reached

// Distance from (x, y) to the candidate (xf, yf), or out_of_glide when a
// glider there at altitude z (m MSL) would arrive below the ground or the
// effective finish floor.
void finish_line(float x, float y, float z, float xf, float yf, float& dd);

// The offset from the centre of turnpoint np to the chosen point of its line,
// seen from (x, y) at altitude z.
void optim_line(int np, float x, float y, float z, float& dxtgt, float& dytgt);
