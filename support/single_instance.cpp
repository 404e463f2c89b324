/*
 * Guards against a second running copy. check_other_instance takes the executable's file name from
 * GetExePath and stores its folder in app_path. It then asks other_instance to scan the process
 * list for another process with that name, showing an error and ending when one is found.
 */
#include "support/single_instance.h"

#include "platform/proc/processes.h"
#include "support/fatal.h"
#include "support/log.h"
#include "support/messages.h"
#include "support/program_folder.h"
#include "support/program_state.h"

#include <cstdio>
#include <vector>

void check_other_instance() {
  char buffer[4096];
  const int length = GetExePath(buffer, sizeof buffer);
  // GetExePath NUL-terminates even a cut path, so the string is built from at most 4095 bytes.
  const std::string exe = length > 0 ? std::string(buffer) : std::string();
  std::printf("%d %s\n", length, escape_controls(exe).c_str());
  std::string name;
  extract_path_name(exe, cmndta000.app_path, name);
  std::printf("%s\n", escape_controls(name).c_str());
  // A result of -1 (process list unreadable) also lets the program run on.
  if (other_instance(name) != 1) return;

  // The title is the name before ".exe"; names here have none, so the whole name.
  const size_t dot_exe = name.find(".exe");
  const std::string title = dot_exe == std::string::npos ? name : name.substr(0, dot_exe);
  const std::string msg = cmndta001.qfr ? "Une autre instance de " + name + " tourne d\xE9j\xE0"
                                        : "Another instance of " + name + " is already running";
  int status = s_error;
  error_message_tit(status, title, msg, false);
  fatal_exit();
}

int other_instance(std::string_view exename) {
  const int self = platform::own_pid();
  std::vector<platform::ProcessEntry> processes;
  if (!platform::list_processes(processes)) return -1;
  for (const platform::ProcessEntry& p : processes)
    if (p.pid != 0 && p.pid != self && p.name == exename) return 1;
  std::printf("%s  (PID: %u)\n", escape_controls(exename).c_str(), static_cast<unsigned>(self));
  return 0;
}

void GetProcessNameAndID(int processID, std::string& processName) {
  processName = platform::process_name(processID);
}

void HideConsole() { log_message("HideConsole: no console window of its own to hide"); }
