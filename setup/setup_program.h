#pragma once
// The settings program: it reads its command line and the settings file,
// reads and checks its form file, binds the 67 settings to the form's inputs,
// shows the form, stores what was accepted, writes the settings file and
// answers its caller with the exit status:
//   0           cancelled or closed; nothing written
//   1, 3, 5, 7  saved: 1, plus 2 when the TEZ switch or the ground clearance
//               changed, plus 4 when a reach-grid size or the ground
//               clearance changed
//   32          it could not do its work; the reason is in Setup_Logfile.txt

#include <functional>
#include <string>
#include <vector>

inline constexpr int setup_exit_cancelled = 0;
inline constexpr int setup_exit_fatal = 32;

inline constexpr const char* setup_log_name = "Setup_Logfile.txt";
inline constexpr const char* setup_form_stem = "Brelvin_Setup_form";

// What the command line asks for. Only the arguments up to the last one that
// begins with "-" are examined; a repeated option's last use wins.
struct setup_command_line {
  std::string inifile = "Brelvin.ini"; // read
  std::string outfile = "Brelvin.ini"; // written
  bool qkeepwnd = false;
  int last_opt = 0;    // position of the last argument beginning with "-"
  int language = -1;   // -1 the user's interface language, 0 English, 1 French
  bool ini_named = false, out_named = false; // an -I or -F option named these
  std::string unnamed; // the last -I or -F option that named no file
};
setup_command_line read_setup_command_line(const std::vector<std::string>& args);

// How the form is shown: create gives the window's id (0: none), run the
// closing status. The program's own shows it in the form window; tests may
// answer for the user.
struct setup_form_runner {
  std::function<int()> create;
  std::function<int()> run;
};
setup_form_runner form_window_runner();

// One whole run, from the folder it was started in, with its program folder
// (ending with "/"): the exit status. The process is now in the program folder.
int setup_main(const std::vector<std::string>& args, const std::string& program_folder,
               const setup_form_runner& runner);

// The program: one run, then the process ends with its status.
[[noreturn]] void brelvin_setup(const std::vector<std::string>& args);
