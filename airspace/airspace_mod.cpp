/*
 * Holds the computing-side airspace arrays and one spare cell index. A release keeps the larger
 * index storage aside, and the next build takes it back once.
 */
#include "airspace/airspace_mod.h"

#include "airspace/airspace_records.h"

#include <utility>

airspace_mod_t airspace_mod;

namespace {
as_grid_cells spare_cell_index;
}

void release_airspace_mod() {
  as0001.nb_zon = 0;
  if (airspace_mod.as_gr.capacity() > spare_cell_index.capacity()) spare_cell_index.swap(airspace_mod.as_gr);
  airspace_mod = airspace_mod_t{};
}

as_grid_cells take_spare_cell_index() { return std::exchange(spare_cell_index, {}); }

void drop_spare_cell_index() {
  spare_cell_index.clear();
  spare_cell_index.shrink_to_fit();
}
