/*
 * Takes the main program from its launch to the settings hand-over. program_start sets the
 * language and the defaults, and moves into the program folder with file arguments made absolute.
 * It then opens the log, redirects output unless -noredir is given, checks for another instance,
 * clears the run state and runs the first pass of the command line. start_from_settings reads the
 * settings file, runs the second pass, checks the simulator's installation and the pilot folder,
 * and fills the hand-over. A start that cannot go on ends through fatal_exit after its message.
 */
#include "navigation/program_start.h"

#include "navigation/command_line.h"
#include "navigation/communication_records.h"
#include "navigation/task_progress_records.h"
#include "navigation/udp_settings.h"
#include "navigation/udp_telemetry.h"
#include "reach/reach_results.h"
#include "platform/clock/clock.h"
#include "settings/settings_defaults.h"
#include "settings/settings_file.h"
#include "settings/settings_records.h"
#include "simulator/condor_install.h"
#include "simulator/glider_records.h"
#include "simulator/polar.h"
#include "state/flight_display.h"
#include "state/map_background.h"
#include "state/map_pointer.h"
#include "state/reach_display.h"
#include "state/reach_statistics.h"
#include "state/startup_state.h"
#include "support/fatal.h"
#include "support/files.h"
#include "support/language.h"
#include "support/log.h"
#include "support/messages.h"
#include "support/program_folder.h"
#include "support/program_state.h"
#include "support/redirect.h"
#include "support/single_instance.h"
#include "support/startup_paths.h"
#include "support/text.h"
#include "support/units.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int program_version = main_program_version;
constexpr std::size_t infile_length = 260;

void show_error(const std::string& text) {
  int status = s_error;
  error_message_qzk(status, loca_c.msg_tit, text, cmndta001.qline);
}

// Run-time state that every start clears.
void clear_run_state() {
  // Task, telemetry, pilot-list and communication records go back to their defaults; the fields
  // set below take fixed start values, such as Next_WP 1.
  my_task = my_task_t{};
  udpdata = udpdata_t{};
  cnb_00 = cnb_00_t{};
  cnb_c0 = cnb_c0_t{};
  gggpol.calage = 0.0f;
  gggmas.wmass = 0.0f;
  inst00.icndr = 2;
  init_murzol_msg();
  Next_WP = 1;
  init_fconv();
  communic_0 = communic_0_t{};
  communic_c = communic_c_t{};
  pilot_path.clear();
}

bool contains_any(const std::string& s, const char* chars) { return s.find_first_of(chars) != std::string::npos; }

} // namespace

void vers_num(int& version) { version = program_version; }

bool start_from_settings(const std::vector<std::string>& args, const std::string& settings_name,
                         start_handover& handover) {
  quenth00.nvers = program_version;
  loca00.nbcup = 0;
  quenth00.qnav = true;

  // A name made only of blanks counts as empty and gives settings_file_name.
  std::string settings = trim_right(settings_name).empty() ? settings_file_name : settings_name;
  locate_file(settings, false);
  std::printf("Settings file %s\n", escape_controls(settings).c_str());
  const int read = rd_local_ini(settings);
  // A read that failed outright and a read that is incomplete (any result other than
  // settings_read_complete, reported as duplicate keys) both stop the start, each with its own
  // message.
  if (read == settings_read_failed) {
    show_error(keep_slashes(std::string(trim_right(settings))) + ": Error reading, " + settings_read_failure());
    return false;
  }
  if (read != settings_read_complete) {
    show_error(keep_slashes(std::string(trim_right(settings))) + ": Duplicate key definitions");
    return false;
  }
  // Only a settings file that was read whole gets updated.
  update_old_settings_file(settings);

  second_pass(args);

  if (check_condor_install("") == 0) {
    show_error("No Condor installation detected");
    log_message_f("No Condor installation detected");
    return false;
  }
  std::string folder;
  // The pilot folder comes from quenth00.qdocreg and the configured user path. Without one, the
  // start stops with a message in French or English, chosen by qfr.
  if (!active_pilot_folder(quenth00.qdocreg, quenth01.condor_user_path, folder)) {
    show_error(cmndta001.qfr
                   ? "Le dossier DOCUMENTS n'a pas pu \xEAtre obtenu \xE0 partir de la base de registre/"
                     "Editez le fichier Brelvin.ini et renseignez/\"Condor user folder=\""
                   : "The DOCUMENTS folder could not be obtained from the registry/Edit the Brelvin.ini file "
                     "and set/\"Condor user folder=\"");
    return false;
  }
  pilot_path = folder;

  // With qwait set, the flight-plan file is the one in the pilot folder, with the name fitted to
  // 260 characters.
  if (quenth00.qwait) loca_c.infile = fit_field(std::string(trim_right(pilot_path)) + "\\Flightplan.fpl", infile_length);

  // Both reach drivers write their rows through this writer.
  set_reach_stats_writer([](const std::string& row) { append_reach_statistics(row); });
  // A statistics file that cannot be created is only logged, and the start goes on.
  if (!open_reach_statistics(cmndta001.qfr))
    log_message_f(std::string("{W}") + reach_statistics_file_name + " could not be created");

  param_list(handover.c_opt);
  std::printf("Units %d %d %d %d %d ndisreach %d\n", units.nunit, units.nunitalt, units.nunitdis, units.nunitv,
              units.nunitv_z, quenth00.ndisreach);
  if (quendbg00.qdbg_l_0)
    std::printf("gotfile %g infile %s\n", quenth00.gotfile, escape_controls(loca_c.infile).c_str());
  handover.version = std::string(trim_left(trim_right(numver_to_char(program_version))));
  handover.program_folder = std::string(trim_left(trim_right(cmndta000.app_path)));
  // Output is flushed, so the start's printed lines are written before the hand-over returns.
  std::fflush(stdout);
  return true;
}

start_handover program_start(std::vector<std::string> args) {
  // The language is set first, because later messages, such as the pilot-folder one, choose French
  // or English by qfr.
  cmndta001.qfr = IsLanguageFrench() != 0;
  store_settings_defaults(program_kind::main_program);
  loca_c.msg_tit = "Brelvin";
  cmndta000.app_name = "Brelvin";

  cmndta000.app_path = get_inst_path();
  std::printf("%s\n", escape_controls(cmndta000.app_path).c_str());
  // File names on the command line are made absolute before the program
  // works from its own folder.
  FileArgumentRules rules;
  // -I takes a file name after it, and every bare argument is a file name. Both kinds are made
  // absolute before the working folder changes.
  rules.options_before_file = {"-I"};
  rules.bare_arguments_are_files = true;
  std::string error;
  if (!enter_program_folder(args, rules, cmndta000.app_path, error)) {
    std::fprintf(stderr, "%s\n", escape_controls(error).c_str());
    fatal_exit();
  }
  check_writable_folder(cmndta000.app_path, loca_c.msg_tit);
  // When check_dir does not give 1 for the Logs folder, the start ends before any log file is
  // named.
  if (check_dir(cmndta000.app_path + "Logs") != 1) fatal_exit();
  std::string log_file = cmndta000.app_path + "Logs/Brelvin.log";
  locate_file(log_file, false);
  log_message_f("CREATE " + log_file);

  // -noredir is recognised only as the first argument after the program name.
  const bool no_redirect = args.size() > 1 && args[1] == "-noredir";
  if (!no_redirect) begin_redirect();

  std::printf("check_other_instance\n");
  check_other_instance();

  my_tsk2.t_start = platform::epoch_seconds();
  std::printf("t_start %lld\n", my_tsk2.t_start);
  clear_run_state();
  init_units();
  vers_num(quenth00.nvers);
  const std::string version(trim_left(trim_right(numver_to_char(quenth00.nvers))));
  log_message_f("Brelvin - Version " + version);

  const first_pass_result first = first_pass(args);
  // stop_ok finishes the log and exits with status 0; stop_fatal goes through fatal_exit.
  if (first.verdict == start_verdict::stop_ok) {
    log_finish();
    std::exit(0);
  }
  if (first.verdict == start_verdict::stop_fatal) fatal_exit();

  // The console is hidden only outside batch mode and only when args[0] holds a colon, a backslash
  // or a slash, that is, when the program was started by a path.
  if (!quenth02.qbatch && !args.empty() && contains_any(args[0], ":\\/")) HideConsole();
  if (quendbg00.qdbg_l_0)
    std::printf("qdbg_l_0 qdbg_l_1 %d %d %s\n", quendbg00.qdbg_l_0 ? 1 : 0, quendbg00.qdbg_l_1 ? 1 : 0,
                escape_controls(cmndta000.app_path).c_str());

  start_handover handover;
  // Every failing settings step has already shown its message, so only fatal_exit is left to do.
  if (!start_from_settings(args, first.settings_file, handover)) fatal_exit();
  return handover;
}
