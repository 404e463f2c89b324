#include "airspace/airspace_mod.h"

#include "airspace/airspace_records.h"

airspace_mod_t airspace_mod;

void release_airspace_mod() {
  as0001.nb_zon = 0;
  airspace_mod = airspace_mod_t{};
}
