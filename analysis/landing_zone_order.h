#pragma once
// The landing-zone table kept in order of distance from the glider: the
// local-flight check reorders it whenever the glider has moved far enough
// since the last ordering. The table is usually nearly sorted already, so a
// bubble sort that stops after a pass without a swap costs few passes; zones
// at equal distance keep their order.

#include <vector>

namespace quenthaler_mod {
// One distance per landing zone, m, held only while sort_lz runs.
inline std::vector<float> apt_dist;
} // namespace quenthaler_mod

// Sorts lz0000.apt 1..nb_lnd by horizontal distance from (xc, yc), landscape
// metres. When the distances cannot be held the table stays as it was and
// the log says so.
void sort_lz(float xc, float yc);
