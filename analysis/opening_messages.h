#pragma once
// Messages of the opening of a recorded flight, in the program's language,
// through the counting reporter.

#include "support/messages.h"
#include "support/program_state.h"

#include <string>

// Shows en or fr (by cmndta001.qfr) with status 0 information, 1 error or 2
// warning; returns the status as the reporter leaves it.
inline int opening_message(int status, const std::string& en, const std::string& fr) {
  int st = status;
  error_message_qzk(st, loca_c.msg_tit, cmndta001.qfr ? fr : en, cmndta001.qline);
  return st;
}
