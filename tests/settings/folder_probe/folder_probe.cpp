// A small program that starts as the main program does and writes what a
// program folder holds: it settles its folder, makes Logs/, checks the folder
// with the write probe, starts a run log there, logs an error and writes its
// settings file. It prints the program folder it found on standard output.
#include "settings/settings_defaults.h"
#include "settings/settings_file.h"
#include "support/files.h"
#include "support/log.h"
#include "support/program_folder.h"
#include "support/program_state.h"

#include <cstdio>

int main() {
  settle_program_folder();
  const std::string folder = cmndta000.app_path;
  if (check_dir(folder + "Logs") != 1) return 2;
  check_writable_folder(folder, "Brelvin");
  log_message_f("CREATE " + folder + "Logs/Brelvin.log");
  log_message_f("{E}an error for the error log");
  store_settings_defaults(program_kind::main_program);
  if (wr_local_ini(settings_file_name) != settings_write_done) return 3;
  std::printf("FOLDER %s\n", folder.c_str());
  return 0;
}
