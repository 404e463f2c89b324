#pragma once
// The fixture world: a simulated installation of the soaring simulator in a
// Wine-style prefix, written from code. One call per file kind; make_world
// writes them all. Layout under the output folder:
//   prefix/user.reg                       the current user's registry
//   prefix/dosdevices/c: -> ../drive_c
//   prefix/drive_c/Condor3/               Condor.exe, Logs/Logfile.txt, Settings/UDP.ini,
//                                         Landscapes/Demo/ (Demo.trn, .bmp, .apt, .air)
//   prefix/drive_c/Condor2/               the same, when version 2 is asked for
//   prefix/drive_c/users/<user>/Documents/Condor3/Pilots/<pilot>/   controls.ini, FlightPlan.fpl,
//                                         DemoFlight.ftr (3040), DemoFlight_v2.ftr (2510),
//                                         DemoFlight.igc, DemoFlight_plan.igc (igc_file.h)
//   prefix/drive_c/users/<user>/Documents/Condor/Pilots/<pilot>/    the same for version 2
//   data/Outlanding.cup                   outlanding fields, beside the programs
//   data/Polars_data.txt, Murzol_data.txt the gliders' polars and flap data (glider_data.h)

#include "tools/mkworld/landscape.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct world_options {
  std::filesystem::path folder;   // output folder, made when missing
  landscape_options landscape;    // the Demo landscape: size, origin, seed
  bool condor2 = false;           // install simulator version 2
  bool condor3 = true;            // install simulator version 3
  int version_line = 3;           // line of each log holding "Condor version:"; 0 none
  std::vector<std::string> log_lines; // appended to each log, e.g. simulation markers
  std::vector<std::filesystem::path> missing; // paths under folder removed after writing
  std::string user = "pilot";
  std::string pilot = "Demo Pilot";
  std::string documents = "%USERPROFILE%\\Documents"; // the registry's Documents folder ("Personal")
  bool flight_tracks = true;      // the two flight-track files and the two IGC files in the pilot folder
  // The simulator's UDP port, in each UDP.ini and in data/Brelvin.ini (the
  // map's settings file); 0: the simulator's default and no settings file.
  // A world of its own port lets a test or a demo run beside a running map.
  int udp_port = 0;
};

inline constexpr int condor2_version_number = 2140; // the version line's numbers
inline constexpr int condor3_version_number = 3040;

// The log's simulation markers.
inline constexpr const char* entered_simulation = "ENTERED SIMULATION AT";
inline constexpr const char* leaving_simulation = "LEAVING SIMULATION AT";
inline constexpr const char* shutting_down = "SHUTTING DOWN CONDOR.";

std::filesystem::path prefix_dir(const world_options& o);

// The file in a prefix that says mkworld wrote it: the tools change only
// such prefixes, never a real one they are pointed at by mistake.
inline constexpr const char* world_marker_name = "brelvin_fixture_world.txt";
std::filesystem::path drive_c_dir(const world_options& o);
std::filesystem::path install_dir(const world_options& o, int version);   // drive_c/Condor<v>
std::filesystem::path documents_dir(const world_options& o);             // drive_c/users/<user>/Documents
std::filesystem::path pilot_dir(const world_options& o, int version);
std::filesystem::path log_file(const world_options& o, int version);
std::filesystem::path landscape_dir(const world_options& o, int version); // Landscapes/Demo
std::filesystem::path data_dir(const world_options& o);

// Each returns false with a reason in *error when the file cannot be written.
bool write_user_reg(const world_options& o, std::string* error);
bool write_dosdevices(const world_options& o, std::string* error);
bool write_condor_exe(const world_options& o, int version, std::string* error);
bool write_simulator_log(const world_options& o, int version, std::string* error);
bool write_landscape(const world_options& o, int version, std::string* error);
bool write_controls_ini(const world_options& o, int version, std::string* error);
bool write_outlanding_cup(const world_options& o, std::string* error);

// Appends one line to a version's log, as the simulator does while it runs.
bool append_log_line(const world_options& o, int version, std::string_view line, std::string* error);

bool make_world(const world_options& o, std::string* error);
