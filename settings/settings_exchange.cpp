/*
 * Exchanges the settings with the settings program for set_prm. set_prm builds an absolute
 * temporary file name in the program folder and notes fcalc and finishminalt. It then writes the
 * current settings into that file and runs the settings program on it while lending it the
 * keyboard, waiting until the program ends. A failure code produces a message box; a saved code
 * makes apply_saved_settings read the file back, pass the options through param_list and upd_prm,
 * and compare the noted values with the new ones. Once the write has been tried,
 * remove_exchange_files runs on both return paths, so neither the file nor its ".bak" copy is left
 * behind.
 */
#include "settings/settings_exchange.h"

#include "platform/keys/keyboard_lend.h"
#include "settings/param_list.h"
#include "settings/settings_file.h"
#include "settings/settings_records.h"
#include "settings/upd_prm.h"
#include "simulator/flight_plan_records.h"
#include "simulator/task_geometry.h"
#include "support/files.h"
#include "support/log.h"
#include "support/messages.h"
#include "support/program_state.h"
#include "support/text.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

constexpr int random_characters = 20;
constexpr float glide_ratio_change = 0.01f;   // qfc_chg above this
constexpr float finish_floor_change = 0.1f;   // m; the task geometry is rebuilt above this

// The file in the program folder, absolute so that the settings program
// finds it whatever folder it starts in.
std::string program_folder_file(const std::string& name) {
  // The name is appended with no separator, so app_path must already end with one.
  const std::string path = std::string(trim_right(cmndta000.app_path)) + name;
  std::error_code ec;
  const std::filesystem::path abs = std::filesystem::absolute(path, ec);
  // If the path cannot be made absolute, the folder-relative path is returned unchanged.
  return ec ? path : abs.string();
}

std::string joined(const std::vector<std::string>& argv) {
  std::string line;
  // Joins the arguments with single spaces and no quoting. The result is only printed and logged,
  // never run.
  for (const std::string& a : argv) line += (line.empty() ? "" : " ") + a;
  return line;
}

// Reads the edited settings back and brings everything that depends on them
// up to date.
void apply_saved_settings(const std::string& file, float old_fcalc, float old_finishminalt) {
  const int read = rd_local_ini(file);
  std::printf("set_prm read back %d\n", read);
  opt_array c_opt;
  // param_list fills c_opt from the settings just read, and upd_prm receives that array.
  param_list(c_opt);
  upd_prm(c_opt);
  // Set or cleared on every save. For example, fcalc going from 1.00 to 1.02 differs by 0.02,
  // which is above 0.01, so qfc_chg becomes true; a change of 0.005 leaves it false.
  quenth00.qfc_chg = std::fabs(loca00.fcalc - old_fcalc) > glide_ratio_change;
  // For example, going from 500 m to 500.05 m is not enough to rebuild the waypoints; going to
  // 500.2 m is.
  if (std::fabs(rd_fpl_4.finishminalt - old_finishminalt) > finish_floor_change) def_wp_n();
}

void remove_exchange_files(const std::string& file) {
  std::printf("set_prm delete %d %d\n", delete_file(file), delete_file(file + ".bak"));
}

} // namespace

std::string exchange_file_name() {
  std::string name = "Brelvin_TMP_";
  // The result is 12 + 20 + 4 = 36 characters long.
  for (int i = 0; i < random_characters; ++i) name += random_char();
  return name + ".ini";
}

int set_prm() {
  const std::string file = program_folder_file(exchange_file_name());
  std::printf("set_prm %s\n", escape_controls(file).c_str());
  const float old_fcalc = loca00.fcalc;
  const float old_finishminalt = rd_fpl_4.finishminalt;
  const std::vector<std::string> argv = {program_folder_file(setup_program_name), "-keep",
                                         cmndta001.qfr ? "-FR" : "-EN", "-F:" + file};
  std::printf("set_prm %s\n", escape_controls(joined(argv)).c_str());

  // If the write fails, the settings program is never started and 0 is returned, the same value as
  // setup_cancelled.
  if (wr_local_ini(file) != settings_write_done) {
    remove_exchange_files(file);
    return 0; // nothing ran, nothing changed
  }
  log_message_f(keep_slashes(joined(argv)));
  // Blocks until the settings program has ended.
  const platform::RunResult run = platform::keys::run_program_lending_keyboard(argv);
  // Kept when the program could not start or did not end by itself.
  int result = setup_not_run;
  if (run.started && run.exited) {
    result = run.exit_code;
    // setup_failed (32) is also at least setup_saved, so it must be tested first, or a failed
    // setup would be read back as a saved file.
    if (result == setup_failed) {
      int st = s_error;
      error_message_qzk(st, cmndta000.app_name,
                        cmndta001.qfr ? "Probl\xE8" "me de configuration/Voir le fichier : Setup_Logfile.txt"
                                      : "Setup problem/See file: Setup_Logfile.txt",
                        false);
    } else if (result >= setup_saved) {
      apply_saved_settings(file, old_fcalc, old_finishminalt);
    }
  } else {
    // Only a log warning is written here, with no message box, and the result stays setup_not_run.
    log_message_f("{W}" + keep_slashes(argv[0]) + " : " + keep_slashes(run.error));
  }
  remove_exchange_files(file);
  return result;
}
