/*
 * Runs the settings program once. It reads the command line, makes the two file names absolute
 * against the starting folder, enters the program folder and reads the settings, then reads the
 * form file and checks its version. Once every item is bound and loaded and the output file is
 * known to be writable, it sets limits, hooks and altitude margins, then creates and runs the form
 * through the runner. On OK it stores the accepted values, writes the file and derives the exit
 * status by comparing the reported settings with those read at start. Each failure is logged and
 * returns 32, which brelvin_setup turns into a fatal exit.
 */
#include "setup/setup_program.h"

#include "platform/fs/host_path.h"
#include "settings/settings_defaults.h"
#include "settings/settings_file.h"
#include "settings/settings_records.h"
#include "setup/binding_checks.h"
#include "setup/f_eq.h"
#include "setup/form_create.h"
#include "setup/form_items.h"
#include "setup/form_keys.h"
#include "setup/form_mouse.h"
#include "setup/form_reader.h"
#include "setup/form_records.h"
#include "setup/setup_callback.h"
#include "setup/setup_items.h"
#include "setup/setup_limits.h"
#include "state/shared_mod.h"
#include "support/fatal.h"
#include "support/files.h"
#include "support/language.h"
#include "support/log.h"
#include "support/messages.h"
#include "support/program_folder.h"
#include "support/program_state.h"
#include "support/single_instance.h"
#include "support/startup_paths.h"
#include "support/text.h"
#include "support/units.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

constexpr std::size_t title_len = 64;

bool starts_with_option(const std::string& arg, char letter) {
  // Both cases match, since letter plus ('a' - 'A') is the lower-case form of an upper-case
  // letter: 'I' accepts "-Ifile" and "-ifile". A lone "-" is too short to match.
  return arg.size() >= 2 && arg[0] == '-' && (arg[1] == letter || arg[1] == letter + ('a' - 'A'));
}

// A failure the program cannot go on from: the reason into the log.
int fail(const std::string& reason) {
  log_message_f("{E}" + reason);
  return setup_exit_fatal;
}

// Zero-padded, so version 312 prints as 0312 in the mismatch message.
std::string four_digits(int v) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d", v);
  return text;
}

// The file names of the options, absolute against the folder the program was
// started from, then placed by the program-folder rule.
void place_files(setup_command_line& cl, const std::string& program_folder) {
  std::error_code ec;
  // When the current folder cannot be read, here stays empty and gets no slash.
  std::string here = std::filesystem::current_path(ec).string();
  if (!ec && !here.empty() && here.back() != '/') here += '/';
  // Only names an option gave are made absolute; the default Brelvin.ini is left for
  // locate_file_in to place.
  if (cl.ini_named) cl.inifile = absolute_file_name(cl.inifile, here);
  if (cl.out_named) cl.outfile = absolute_file_name(cl.outfile, here);
  locate_file_in(cl.inifile, false, program_folder);
  locate_file_in(cl.outfile, false, program_folder);
  // A Windows-form name ("C:\\Cfg\\x.ini") reaches the disk through the prefix.
  cl.inifile = platform::host_path(cl.inifile);
  cl.outfile = platform::host_path(cl.outfile);
}

void set_window_title() {
  std::string first;
  if (frm_get_txt_name(1, first) != 1) return;
  // Example: a first text "Settings  " becomes "Settings - V" followed by the version text, then
  // is cut to 64 characters.
  std::string title = std::string(trim_right(first)) + " - V" + numver_to_char(settings_program_version);
  frm_set_prop(cla_text, 1, prop_txt, 0, 0.0f, title.substr(0, std::min(title.size(), title_len)), true);
}

// The settings whose change the exit status reports, as read at start: the
// caller compares with its own settings, which a save as default in between
// did not change.
struct reported_settings {
  bool qtez = false;
  float sfty_g = 0.0f;
  int k_gri = 0, k_mxgri = 0;
};
reported_settings reported_now() { return {quenth00.qtez, loca00.sfty_g, quenth00.k_gri, quenth00.k_mxgri}; }

int exit_status_after_save(const reported_settings& at_start) {
  const reported_settings now = reported_now();
  // The clearance is a real, so it is compared with f_eq rather than exact inequality; a changed
  // clearance sets both flags.
  const bool clearance = !f_eq(now.sfty_g, at_start.sfty_g);
  qzkstp001.qmod1 = now.qtez != at_start.qtez || clearance;
  qzkstp001.qmod2 = now.k_gri != at_start.k_gri || now.k_mxgri != at_start.k_mxgri || clearance;
  // Example: only k_gri changed gives 1 + 0 + 4 = 5; a changed ground clearance gives 1 + 2 + 4 =
  // 7.
  return 1 + 2 * (qzkstp001.qmod1 ? 1 : 0) + 4 * (qzkstp001.qmod2 ? 1 : 0);
}

// A failure found before the form opens: the user is told why, in the
// form's language, and the log keeps it.
int refuse_before_the_form(const std::string& reason) {
  int status = s_error;
  error_message_tit(status, loca_c.msg_tit, reason, false);
  return fail(reason);
}

} // namespace

setup_command_line read_setup_command_line(const std::vector<std::string>& args) {
  setup_command_line cl;
  // A program name with no ':', '\' or '/' keeps the console window unless later overridden;
  // "-keep" can only turn it on.
  if (!args.empty()) cl.qkeepwnd = args[0].find_first_of(":\\/") == std::string::npos;
  // The first pass finds the last argument beginning with '-'. The loop below reads only up to it,
  // so arguments after it are ignored, and a last_opt of 0 reads none.
  for (std::size_t i = 1; i < args.size(); ++i)
    if (!args[i].empty() && args[i][0] == '-') cl.last_opt = static_cast<int>(i);
  for (int i = 1; i <= cl.last_opt; ++i) {
    const std::string arg(trim_right(args[static_cast<std::size_t>(i)]));
    std::string key, name;
    if (arg == "-keep") {
      cl.qkeepwnd = true;
    } else if (arg == "-EN" || arg == "-en") {
      cl.language = 0;
    } else if (arg == "-FR" || arg == "-fr") {
      cl.language = 1;
    } else if (starts_with_option(arg, 'I') || starts_with_option(arg, 'F')) {
      extract_key_val(arg, key, name);
      const bool both = starts_with_option(arg, 'F');
      // An option without a file name records itself in unnamed; a later option that names a file
      // clears it again. setup_main refuses the run while unnamed is set.
      if (name.empty()) {
        cl.unnamed = arg;
      } else {
        cl.unnamed.clear();
      }
      // Even an empty name replaces inifile; -F also makes the output file the same name.
      cl.inifile = name;
      cl.ini_named = true;
      if (both) {
        cl.outfile = name;
        cl.out_named = true;
      }
    }
  }
  return cl;
}

setup_form_runner form_window_runner() { return {frm_create_form, frm_do_form}; }

int setup_main(const std::vector<std::string>& args, const std::string& program_folder,
               const setup_form_runner& runner) {
  // Reset at each run so flags from an earlier run in the same process cannot reach this run's
  // exit status.
  qzkstp001 = qzkstp001_t{};
  setup_command_line cl = read_setup_command_line(args);
  place_files(cl, program_folder);
  std::vector<std::string> no_files;
  std::string error;
  // Must follow place_files, which resolved relative names against the folder the program started
  // in.
  if (!enter_program_folder(no_files, FileArgumentRules{}, program_folder, error)) {
    std::fprintf(stderr, "%s\n", escape_controls(error).c_str());
    return fail(keep_slashes(error));
  }
  cmndta000.app_path = program_folder;
  cmndta000.app_name = "Brelvin_Setup";
  loca_c.msg_tit = cmndta000.app_name;
  log_message_f(std::string("CREATE ") + setup_log_name);

  // Language -1 (no option) asks the system; otherwise only 1 selects French.
  cmndta001.qfr = cl.language < 0 ? IsLanguageFrench() != 0 : cl.language == 1;
  store_settings_defaults(program_kind::settings_program);
  const std::string cvers = numver_to_char(settings_program_version);
  log_message_f("Brelvin_Setup - Version " + cvers);
  quenth00.qnav = true;
  if (!cl.qkeepwnd) HideConsole();
  init_units();

  // A -I or -F that named no file ends the run before the settings file is read.
  if (!cl.unnamed.empty()) return fail(cl.unnamed + ": no settings file named");
  std::printf("Settings file %s -> %s\n", escape_controls(cl.inifile).c_str(), escape_controls(cl.outfile).c_str());
  const int read = rd_local_ini(cl.inifile);
  // Duplicate keys are only a warning, so the run goes on and the form can show them.
  if (read == settings_read_duplicates) {
    log_message_f("{W}" + keep_slashes(cl.inifile) + ": Duplicate key definitions: the form shows them to be mended");
  } else if (read != settings_read_complete) {
    return fail(keep_slashes(cl.inifile) + ": Error reading, " + settings_read_failure());
  }
  // Taken before the form runs; exit_status_after_save compares the saved values with these.
  const reported_settings at_start = reported_now();

  // Example: the French form is program_folder followed by "Brelvin_Setup_form_FR.frm".
  const std::string fnam = program_folder + setup_form_stem + (cmndta001.qfr ? "_FR.frm" : ".frm");
  quenth00.qopt_ddh = opt_ddh != 0;
  quenth00.qopt_sect = opt_sect != 0;
  frm_init_form();
  if (frm_read_form(fnam) != 0) return fail(keep_slashes(fnam) + " ERROR OPENING");
  const int nv_form = frm_get_version();
  // Only the hundreds must agree: form 1203 with program 1250 passes, while 1302 does not.
  if (nv_form / 100 != settings_program_version / 100)
    return fail("Version numbers do not match:/App:" + four_digits(settings_program_version) + "/Form:" +
                four_digits(nv_form));

  reset_items();
  const std::string unbound = bind_items();
  if (!unbound.empty()) {
    std::fprintf(stderr, "%s NOT DEFINED\n", escape_controls(unbound).c_str());
    return fail(unbound + " NOT DEFINED");
  }
  set_window_title();
  // The switches and the kilometre view size are derived before load_items, which shows them in
  // their inputs.
  loca00.qarralt = loca00.arralt > 0.0f;
  quenth00.qautoth = quenth00.autotherm > 0;
  // Divided, not multiplied by 0.001f: 12500 m shows as 12.5, not 12.500001.
  quenth00.cvradkm = quenth00.centered_view_size / 1000.0f;
  const std::string unloaded = load_items();
  if (!unloaded.empty()) {
    std::printf("%s: COULD NOT BE LOADED\n", escape_controls(unloaded).c_str());
    return fail(unloaded + ": COULD NOT BE LOADED");
  }

  // OK must be able to save: found out now, not after the user's edits.
  const std::string unsaveable = settings_write_problem(cl.outfile);
  if (!unsaveable.empty()) return refuse_before_the_form(unsaveable);

  apply_setting_limits();
  setup_app::install_hooks();
  setup_app::iv_old = -1;
  setup_app::keep_altitudes_in_metres();
  setup_app::read_simulator_keys();
  // A runner that creates no window (id 0) ends the run as a failure.
  if (runner.create() == 0) return fail("The form window could not be created");
  frm_name_key_inputs();
  setup_app::set_alt_margins(units.nunit + 1, 1);
  // The maximum arrival height input is active only while its switch is on.
  frm_set_prop(cla_input, brl.nb__arralt, prop_act, loca00.qarralt ? 1 : 0, 0.0f, "", true);
  // Bindings the map would refuse or never fire show red from the start, not
  // only at OK; two that no input shows get a box.
  frm_check_inputs_of_type(typ_key);
  setup_app::show_repeats_outside_the_form();

  const int exitstat = runner.run();
  std::printf("exitstat %d\n", exitstat);
  // Any closing status other than 1 counts as a cancel: nothing is stored or written, and the
  // status is 0.
  if (exitstat != 1) return setup_exit_cancelled;
  // A failure here returns before writing, so the settings file is left as it was.
  const std::string unread = update_all_the_bloody_stuff();
  if (!unread.empty()) {
    std::printf("%s: COULD NOT BE LOADED\n", escape_controls(unread).c_str());
    return fail(unread + ": COULD NOT BE LOADED");
  }
  if (wr_local_ini(cl.outfile) != settings_write_done)
    return fail(keep_slashes(cl.outfile) + ": the settings could not be written");
  // Computed only after the write succeeded, so both flags describe settings actually saved.
  const int status = exit_status_after_save(at_start);
  log_message_f("Saved " + keep_slashes(cl.outfile) + ", exit status " + std::to_string(status));
  return status;
}

void brelvin_setup(const std::vector<std::string>& args) {
  set_fatal_status(setup_exit_fatal);
  const int status = setup_main(args, get_inst_path(), form_window_runner());
  // Only status 32 goes through fatal_exit; any other status flushes the log and ends the process
  // with that status.
  if (status == setup_exit_fatal) fatal_exit();
  log_finish();
  std::exit(status);
}
