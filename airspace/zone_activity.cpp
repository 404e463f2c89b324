/*
 * Checks the index against as_act before storing the flag, so a bad index changes nothing.
 */
#include "airspace/zone_activity.h"

#include "airspace/airspace_mod.h"
#include "support/log.h"
#include "support/program_state.h"

#include <cstdio>
#include <string>

void set_as_act(int i, int j) {
  auto& act = airspace_mod.as_act;
  if (i < 0 || static_cast<std::size_t>(i) >= act.size()) {
    log_message_f("set_as_act: no zone " + std::to_string(i));
    return;
  }
  // Any nonzero j means active.
  act[static_cast<std::size_t>(i)] = j != 0;
  if (quendbg00.qdbg_l_0) std::printf("set_as_act %d %d %d\n", i, j, act[static_cast<std::size_t>(i)] ? 1 : 0);
}
