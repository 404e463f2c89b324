// Provisional messages: log only, no boxes. Replaced by the dialog-backed routines.
#include "support/messages.h"

#include "support/log.h"

#include <string>

void error_message_tit(int& msg_status, std::string_view, std::string_view msg, bool) {
  if (msg_status == s_error || msg_status == s_warning) log_error_f(msg, msg_status);
}
void error_message(int& msg_status, std::string_view msg, bool qline) {
  error_message_tit(msg_status, "Fendri", msg, qline);
}
void error_message_qzk(int& msg_status, std::string_view tit, std::string_view msg, bool qli) {
  error_message_tit(msg_status, tit, msg, qli);
}
void error_message_qzk_c(const char* msg, int st) {
  error_message_qzk(st, "", msg ? msg : "", false);
}
void DisplayMessage(const char*, const char*, int&) {}
