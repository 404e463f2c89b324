#pragma once
// Where the soaring simulator is installed (versions 2 and 3), whether each
// version is really there, the user and pilot folders of each, and which one
// is active. Folders are Windows-form texts as the registry gives them
// ("C:\Condor3"), without a trailing backslash unless stated; files in them
// are opened through host_path.

#include <string>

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
