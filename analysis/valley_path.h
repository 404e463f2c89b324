#pragma once
// The valley-following clearance path: from the glider's position the path
// walks down the terrain, one cell at a time to the lowest cell nearby, and
// tries a straight glide to the landing zone after every move.

#include "analysis/clearance_path.h"

inline constexpr float valley_near_target = 1.2f; // x dxy: the valley path is at the zone
inline constexpr float valley_store_spacing = 250.0f; // m between stored points of the walk

// The offsets (kimin, kjmin), each -nvois..nvois, of the lowest cell around
// window cell (ii, jj) within 1..ni x 1..nj, the cell itself included;
// scanning kj then ki upward, the first of equal heights wins. Written only
// when a cell is taken.
void min_loc(int nvois, int ii, int jj, int ni, int nj, const height_window& zp, int& kimin, int& kjmin);

// Arguments and results as ligne_crb_crete (analysis/clearance_path.h);
// qblock is set when the walk stops in a basin. A start outside the window
// gives false with the path unchanged; a path that would need a 76th vertex
// ends false.
bool ligne_crb_talweg(float& xx, float& yy, float& zz, path_buffer& ppp, int& nndd, float xxta, float yyta,
                      float zzta, const height_window& zp, float& zg, float& dhg, float& ddh, bool& qblock,
                      const glide_settings& gs);
bool ligne_crb_talweg(float& xx, float& yy, float& zz, path_buffer& ppp, int& nndd, float xxta, float yyta,
                      float zzta, const height_window& zp, float& zg, float& dhg, float& ddh, bool& qblock);
