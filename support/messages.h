#pragma once
// User messages and questions: every box the programs show goes through
// error_message_tit. A question's answer comes back in the status variable.
// Texts are Windows-1252; "/" starts a new line in a box, "\/" shows a slash.

#include <string>
#include <string_view>

inline constexpr int s_info = 0;
inline constexpr int s_error = 1;
inline constexpr int s_warning = 2;
inline constexpr int s_fatal = 3;         // an error box; ending the program is the caller's
inline constexpr int s_wait = 4;          // no box
inline constexpr int s_yesno = 11;        // answer: 1 yes, 0 no
inline constexpr int s_okcancel = 12;     // answer: 1 ok, 0 cancel
inline constexpr int s_yesnocancel = 13;  // answer: 1 yes, 2 no, 0 cancel

// Shows one box titled tit (or, with qline, writes the text to standard
// output). Errors and warnings also go to the error log, whatever the answer.
// The box holds at most 511 characters of text and 63 of title.
void error_message_tit(int& msg_status, std::string_view tit, std::string_view msg, bool qline);

// error_message_tit titled "Fendri".
void error_message(int& msg_status, std::string_view msg, bool qline);

// The counting reporter most modules use: counts errors and warnings for the
// status screen and shows the box titled with loca_c.msg_tit (tit is not
// used). With Disable_Warnings the message goes to the log (a fatal one ends
// the program there) and onto the map instead, and a question asks nothing
// and returns its status unchanged (11, 12, 13): callers act only on an
// answer of 1 (yes, OK).
void error_message_qzk(int& msg_status, std::string_view tit, std::string_view msg, bool qli);

// For NUL-terminated text (at most 256 characters taken); st is not changed.
void error_message_qzk_c(const char* msg, int st);

// The box itself, for the status codes above; any other status shows nothing.
// When nobody can answer, the first button is taken and the log says so.
void DisplayMessage(const char* title, const char* message, int& status);

// The last error, warning or question reported (its "/" line breaks shown
// as " - "), empty after forget_last_problem(): a batch run names with it
// why a flight gave no row.
std::string last_problem();
void forget_last_problem();
// Keeps msg (an error, warning or question status) as the last problem
// without showing it: for what a batch run only logs.
void note_problem(int status, std::string_view msg);

// During a batch run (quenth02.qbatch) nobody answers: true, after a log
// line naming what was not shown or asked, which counts as declined (no,
// cancel). False outside a batch run. Every box goes through this.
bool batch_declines(std::string_view what);
