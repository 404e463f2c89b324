/*
 * Reorders the landing-zone table by distance from a point. apt_dist is used as scratch: it is
 * filled, sorted alongside the zones and emptied again within one call.
 */
#include "analysis/landing_zone_order.h"

#include "support/log.h"
#include "terrain/landing_zones.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

void sort_lz(float xc, float yc) {
  using quenthaler_mod::apt_dist;
  // Holding the count to 0..max_landing_zones keeps both loops inside the table, even if nb_lnd is
  // negative or too large.
  const int nb = std::clamp(lz0000.nb_lnd, 0, max_landing_zones);
  apt_dist.clear();
  apt_dist.shrink_to_fit();
  try {
    apt_dist.assign(static_cast<std::size_t>(nb) + 1, 0.0f); // entries 1..nb
  } catch (const std::bad_alloc&) {
    log_message_f("Allocate apt_dist failed");
    return;
  }
  auto zone = [](int i) -> airport& { return lz0000.apt[static_cast<std::size_t>(i)]; };
  auto dist = [&](int i) -> float& { return apt_dist[static_cast<std::size_t>(i)]; };
  for (int i = 1; i <= nb; ++i) dist(i) = std::hypot(zone(i).x - xc, zone(i).y - yc);
  for (int m = nb; m > 1; --m) {
    bool swapped = false;
    for (int i = 2; i <= m; ++i) {
      if (dist(i - 1) > dist(i)) {
        // Zones and distances swap together so that dist(i) stays the distance of zone(i)
        // throughout the passes.
        std::swap(zone(i - 1), zone(i));
        std::swap(dist(i - 1), dist(i));
        swapped = true;
      }
    }
    if (!swapped) break;
  }
  apt_dist.clear();
  apt_dist.shrink_to_fit();
}
