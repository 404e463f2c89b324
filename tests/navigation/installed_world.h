#pragma once
// Shared by the flight set-up tests: a fixture world installed as the main
// program finds it at start.

#include "navigation/flight_setup.h"
#include "settings/settings_defaults.h"
#include "simulator/condor_install.h"
#include "support/program_state.h"
#include "support/units.h"
#include "tests/fixtures/world_fixture.h"

#include <gtest/gtest.h>

namespace flight_test {

// The world's prefix in use, the main program's default settings, the data
// folder as the program folder, no plan named yet, the units as at start,
// and the simulator's installation found; false when it is not (the
// benchmarks use this one).
inline bool installs_world(temp_world& world) {
  world.use_prefix();
  store_settings_defaults(program_kind::main_program);
  cmndta000.app_path = data_dir(world.options()).string() + "/";
  loca_c.msg_tit = "Brelvin";
  loca_c.infile.clear();
  data_host.clear();
  units = units_t{};
  unitc = unitc_t{};
  inst00 = {};
  return check_condor_install("pilot folder") > 0;
}
// The same in a test. Wrap in ASSERT_NO_FATAL_FAILURE.
inline void install_world(temp_world& world) { ASSERT_TRUE(installs_world(world)) << "the world's installation"; }

} // namespace flight_test
