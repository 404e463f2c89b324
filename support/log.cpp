// Provisional log: echoes to standard output only. Replaced by the full run
// log and error log.
#include "support/log.h"

#include "support/fatal.h"

#include <cstdio>
#include <string>

void log_message_f(std::string_view msg, std::string* created_name) {
  if (msg.substr(0, 6) == "CREATE") {
    if (created_name) *created_name = "Logfile.txt";
    return;
  }
  std::printf("%.*s\n", static_cast<int>(msg.size()), msg.data());
  if (msg.substr(0, 3) == "{F}") fatal_exit();
}

void log_error_f(std::string_view msg, int nsta) {
  std::printf("%.*s\n", static_cast<int>(msg.size()), msg.data());
  if (nsta == 3) fatal_exit();
}

void print_message(int, std::string_view text) {
  std::printf("%.*s\n", static_cast<int>(text.size()), text.data());
}

void log_message(const char* string) { log_message_f(string ? string : ""); }
void log_error(const char* string, int kind) { log_error_f(string ? string : "", kind); }
