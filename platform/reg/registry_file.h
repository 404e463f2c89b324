#pragma once
// Values of Wine's registry files (user.reg, system.reg) in their text form:
//
//   [Software\\Condor3] 1797082128
//   #time=1dd8a3cb83d729c
//   "InstallDir"="C:\\Condor3"
//   "Personal"=str(2):"%USERPROFILE%\\Documents"
//
// Key and value names compare ignoring case; the number after a key's "]"
// and the "#" lines are ignored. Strings carry Wine's escapes (\\, \", \n,
// \xHHHH, octal) and UTF-8; values come back as Windows-1252 bytes.

#include <string>
#include <string_view>

namespace platform {

enum class RegStatus {
  ok,        // value read
  no_file,   // the registry file cannot be read
  no_key,    // no such key
  no_value,  // the key exists, the value does not
  not_text,  // the value exists but is no string (dword, hex, ...)
};

struct RegValue {
  std::string text;        // Windows-1252; characters it lacks become "?"
  bool expandable = false; // str(2): may hold %NAME% references
};

// Looks a value up in the text of a registry file. A trailing "\" of the key
// is ignored; an empty value name means the key's default value ("@").
RegStatus find_registry_value(std::string_view file_text, std::string_view key,
                              std::string_view name, RegValue& value);

// The same in a registry file on disk.
RegStatus read_registry_value(const std::string& file, std::string_view key,
                              std::string_view name, RegValue& value);

// The current user's and the machine's registry files of the Wine prefix.
std::string user_registry_file();
std::string machine_registry_file();

// A value of the current user's hive.
RegStatus read_user_value(std::string_view key, std::string_view name, RegValue& value);

// A value of the classes root: the user's "Software\Classes", then the machine's.
RegStatus read_classes_value(std::string_view key, std::string_view name, RegValue& value);

// An environment variable as a Windows program sees it: the process
// environment, then the user's "Volatile Environment" and "Environment" keys
// (where USERPROFILE is "C:\users\<name>"). False when none defines it.
bool environment_value(std::string_view name, std::string& value);

} // namespace platform
