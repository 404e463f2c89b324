/*
 * Scans the loaded zones' boxes for one of a derogation class that holds the point.
 */
#include "airspace/derogation.h"

#include "airspace/airspace_mod.h"
#include "airspace/airspace_records.h"

#include <algorithm>

bool notinderog(float xx, float yy) {
  // The count is held to nb_zon, the as_nb entries and mxzon + 1, so no index runs past either
  // store.
  const int n = std::min({as0001.nb_zon, static_cast<int>(airspace_mod.as_nb.size()), mxzon + 1});
  for (int k = 0; k < n; ++k) {
    if (!is_derogation_class(airspace_mod.as_nb[k][0])) continue;
    const auto& lim = as0001.as_lim[k];
    if (lim[lim_xmin] <= xx && xx <= lim[lim_xmax] && lim[lim_ymin] <= yy && yy <= lim[lim_ymax]) return false;
  }
  return true;
}
