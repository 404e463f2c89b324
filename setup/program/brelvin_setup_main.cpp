// Brelvin_Setup: the settings editor of the moving map.
#include "setup/setup_program.h"
#include "support/fatal.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
  // A fault ends the run with the fatal status, which the caller reads as
  // "not saved".
  set_fatal_status(setup_exit_fatal);
  report_faults("Brelvin_Setup");
  brelvin_setup(std::vector<std::string>(argv, argv + argc));
}
