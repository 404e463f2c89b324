#pragma once
// Where the soaring simulator is installed (versions 2 and 3), whether each
// version is really there, the user and pilot folders of each, and which one
// is active. Folders are Windows-form texts as the registry gives them
// ("C:\Condor3"), without a trailing backslash unless stated; files in them
// are opened through host_path.

#include <string>
#include <string_view>

inline constexpr std::size_t inst_path_len = 256; // every folder text is cut to this

struct inst00_t {
  std::string condor_1_path; // reserved
  std::string cndrpilpath;   // pilot folder of the active version (also pilot_path)
  std::string instpath1;     // install folder of version 1 (only a version-1 request fills it)
  std::string instpath2;     // install folder of version 2
  std::string instpath3;     // install folder of version 3
  std::string rootpath2;     // user folder of version 2: Documents\Condor\ (trailing backslash kept)
  std::string rootpath3;     // user folder of version 3: Documents\Condor3\ (trailing backslash kept)
  std::string pilpath2;      // pilot folder of version 2
  std::string pilpath3;      // pilot folder of version 3
  std::string cndrinstpath;  // install folder of the active version
  std::string cndrrootpath;  // user folder of the active version
  int icndr = 2;             // set at start, read by nothing
  int cndrvers = 0;          // active version: 2, 3, or 0 for none (also condor_version)
  bool qc1 = false;          // version 1 detected: never
  bool qc2 = false;          // version 2 detected (its log names version 2 and Condor.exe exists)
  bool qc3 = false;          // version 3 detected
};
extern inst00_t inst00;

// Names other parts of the program use for the same storage.
inline int& condor_version = inst00.cndrvers;
inline std::string& pilot_path = inst00.cndrpilpath;

// Install folder of version |nc| (1, 2 or 3) from the registry, into path;
// the result is the major version its log names in its first 6 lines ("Condor
// version: 3040" gives 3), 0 when there is none. -2 and -3 first reuse
// instpath2 or instpath3 when already known. silent: no box when the version
// has no registry key. Any other nc ends the program.
int get_condor_inst_dir(int nc, std::string& path, bool silent);

// Detects versions 2 and 3 (the log names the version and Condor.exe exists),
// fills their folders and makes version 3, else 2, active. Result: the active
// version, or 0 (the active set cleared). msgpltfldr titles folder dialogs.
int check_condor_install(std::string_view msgpltfldr);

// With both versions installed, the one whose flight plan or log was written
// last becomes active (ties to the flight plans, then to version 3).
void get_active_condor_version();

// The user folder (Documents\Condor3\, qpilot off) or the pilot folder
// (Documents\Condor3\Pilots\<last pilot>, qpilot on) of a version into
// condoruserpath. On the way in condoruserpath holds "3" for version 3 (any
// other text: version 2) or, with qdocreg off, the Documents folder itself.
// Result 1 when a folder was produced, 0 otherwise (condoruserpath unchanged).
int get_condor_user_path(std::string_view msgpltfldr, bool qconfirm, bool qpilot, bool qdocreg,
                         std::string& condoruserpath);

// The folder part of the configured simulator user folder that the pilot
// folder lookup starts from: up to its last "\Condor", or the whole path.
std::string user_folder_start(const std::string& condor_user_path);

// The active version's pilot folder as the map finds it at start: the last
// pilot's under the Documents folder from the registry (qdocreg) or under the
// configured user folder. False, folder unchanged, when there is none.
bool active_pilot_folder(bool qdocreg, const std::string& condor_user_path, std::string& folder);

// get_condor_user_path with the Documents folder from the registry.
int get_condor_2_path(std::string_view msgpltfldr, bool qconfirm, bool qpilot, std::string& condoruserpath);

namespace setup_form {
// The settings program's detection: every version without a registry key is
// told in a box, and when nothing is detected the active set stays as it was.
int check_condor_install(std::string_view msgpltfldr);
} // namespace setup_form
