// Brelvin: the live moving map. The computing side starts the program (the
// folder, the log, the command line, the settings, the simulator), then the
// display side takes the main thread for good.
#include "navigation/gui/display_start.h"
#include "navigation/program_start.h"
#include "support/fatal.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
  report_faults("Brelvin");
  std::vector<std::string> args(argv, argv + argc);
  const start_handover h = program_start(std::move(args));
  start_graphics(h.c_opt, h.version.c_str(), h.program_folder.c_str());
}
