#pragma once
// User messages and questions: every box the programs show goes through
// error_message_tit. A question's answer comes back in the status variable.

#include <string_view>

inline constexpr int s_info = 0;
inline constexpr int s_error = 1;
inline constexpr int s_warning = 2;
inline constexpr int s_fatal = 3;
inline constexpr int s_wait = 4;
inline constexpr int s_yesno = 11;        // answer: 1 yes, 0 no
inline constexpr int s_okcancel = 12;     // answer: 1 ok, 0 cancel
inline constexpr int s_yesnocancel = 13;  // answer: 1 yes, 2 no, 0 cancel

void error_message_tit(int& msg_status, std::string_view tit, std::string_view msg, bool qline);
void error_message(int& msg_status, std::string_view msg, bool qline);
// The counting reporter most modules use. With Disable_Warnings a question
// asks nothing and returns its status unchanged (11, 12, 13): callers act
// only on an answer of 1.
void error_message_qzk(int& msg_status, std::string_view tit, std::string_view msg, bool qli);
void error_message_qzk_c(const char* msg, int st);
void DisplayMessage(const char* title, const char* message, int& status);
