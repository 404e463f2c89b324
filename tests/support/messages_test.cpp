/*
 * Exercises the message-box entry points in support/messages.h against the log fixture. Each test
 * scripts its answers, calls error_message_tit or one of its fixed-title forms, then checks the
 * recorded boxes, the returned status, the run log and ErrorLog.txt. Slashes in the text break
 * lines unless they are escaped or kept with keep_slashes, errors and warnings go to the error
 * log, and questions turn the scripted answer into a number. With quendbg00.qdis_wrn set, the qzk
 * form shows no box and sends the text through the count and screen-message hooks instead. Those
 * hooks fill the file-level Seen record, and the fixture's TearDown clears them after each test.
 */
#include "log_test_env.h"

#include "support/messages.h"

#include <gmock/gmock.h>

#include <vector>

namespace {

using testing::HasSubstr;

// Adds nothing to the fixture; the name only groups these tests.
class Messages : public log_test::LogTestEnv {};

// Worked cases: "\\/" shows a plain slash, "\\//" shows a slash and then a break, a leading slash
// gives an empty first line, and trailing blanks are dropped.
TEST_F(Messages, SlashesBecomeLineBreaksUnlessEscaped) {
  const struct {
    const char* msg;
    const char* shown;
  } cases[] = {
      {"one/two", "one\ntwo"},
      {"a\\/b", "a/b"},
      {"word\\//next", "word/\nnext"},
      {"/lead", "\nlead"},
      {"no slash   ", "no slash"},
  };
  // script() truncates the file for each box, but the record keeps growing, so after the loop it
  // holds one entry per case in call order.
  for (const auto& c : cases) {
    script({"ok"});
    // An information box answered with ok gives back s_info unchanged.
    int status = s_info;
    error_message_tit(status, "T", c.msg, false);
    EXPECT_EQ(status, s_info);
  }
  const auto shown = boxes();
  ASSERT_EQ(shown.size(), std::size(cases));
  for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i].text, cases[i].shown) << cases[i].msg;
  EXPECT_FALSE(std::filesystem::exists(error_log_path())); // information is not logged
}

// Paths hold slashes: kept with keep_slashes, they stay on one line everywhere.
TEST_F(Messages, KeptSlashesStayWholeInTheBoxAndTheLogs) {
  script({"ok"});
  int status = s_error;
  // keep_slashes protects the path's own slashes, while the slash joining the path to "Download
  // failed" still breaks the line, both in the box and in ErrorLog.txt.
  error_message_tit(status, "T", keep_slashes("/opt/x/Polars_data.txt") + "/Download failed", false);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "/opt/x/Polars_data.txt\nDownload failed");
  EXPECT_THAT(error_log(), testing::HasSubstr("\n/opt/x/Polars_data.txt\nDownload failed\n"));
  // The {W} prefix does not start the logged line, and the kept slashes stay in place.
  log_message_f("{W}" + keep_slashes("/a/b.txt") + " missing");
  EXPECT_THAT(run_log_body(), testing::HasSubstr("\n/a/b.txt missing\n"));
}

TEST_F(Messages, StatusesChooseTheBoxAndScriptedAnswersComeBack) {
  // The returned column shows that info, error, warning and fatal keep their status whatever is
  // answered, so an error answered with cancel stays s_error and s_fatal returns here rather than
  // ending the program. For questions, yes or ok gives 1, no on yesnocancel gives 2, and any other
  // no or cancel gives 0.
  const struct {
    int status;
    const char* answer;
    int returned;
    const char* buttons;
    const char* icon;
  } cases[] = {
      {s_info, "ok", s_info, "ok", "info"},
      {s_error, "cancel", s_error, "ok", "error"},
      {s_warning, "ok", s_warning, "ok", "warning"},
      {s_fatal, "ok", s_fatal, "ok", "error"},
      {s_yesno, "yes", 1, "yesno", "question"},
      {s_yesno, "no", 0, "yesno", "question"},
      {s_okcancel, "ok", 1, "okcancel", "question"},
      {s_okcancel, "cancel", 0, "okcancel", "question"},
      {s_yesnocancel, "yes", 1, "yesnocancel", "question"},
      {s_yesnocancel, "no", 2, "yesnocancel", "question"},
      {s_yesnocancel, "cancel", 0, "yesnocancel", "question"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.status << " " << c.answer);
    script({c.answer});
    int status = c.status;
    error_message_tit(status, "Title", "text", false);
    EXPECT_EQ(status, c.returned);
    // back() is the box this case added, because earlier cases' boxes stay in the record.
    const auto shown = boxes();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().kind, "message");
    EXPECT_EQ(shown.back().buttons, c.buttons);
    EXPECT_EQ(shown.back().icon, c.icon);
    EXPECT_EQ(shown.back().title, "Title");
  }
  // No box for s_wait or an unknown status, and the status stays.
  for (int status : {s_wait, 7, -1}) {
    // s_wait, 7 and -1 add no box, and the count checked below against the table proves it.
    int s = status;
    error_message_tit(s, "Title", "text", false);
    EXPECT_EQ(s, status);
  }
  EXPECT_EQ(boxes().size(), std::size(cases));
}

TEST_F(Messages, ErrorsAndWarningsAreLoggedWhateverTheAnswerQuestionsNever) {
  script({"cancel", "ok", "yes"});
  int status = s_error;
  error_message_tit(status, "T", "broken/badly", false);
  status = s_warning;
  error_message_tit(status, "T", "careful", false);
  status = s_yesno;
  error_message_tit(status, "T", "sure?", false);
  // Each entry is an empty line, the fixed wall-clock stamp, a banner naming the level, and the
  // text with its slashes turned into line breaks. The cancel answer does not stop the error from
  // being logged, and the s_yesno question adds nothing.
  EXPECT_EQ(error_log(),
            "\n2024-06-05 14:07:09\n"
            "+ ERROR +-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-\n"
            "broken\nbadly\n"
            "\n2024-06-05 14:07:09\n"
            "+ WARNING +-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-\n"
            "careful\n");
}

TEST_F(Messages, BoxTextAndTitleAreCutTheErrorLogKeepsAll) {
  script({"ok"});
  const std::string long_text(600, 'x');
  int status = s_error;
  // Worked limits: the 600-character text is shown as its first 511 characters and the
  // 70-character title as its first 63, while ErrorLog.txt keeps all 600.
  error_message_tit(status, std::string(70, 't'), long_text, false);
  const auto shown = boxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, std::string(511, 'x'));
  EXPECT_EQ(shown[0].title, std::string(63, 't'));
  EXPECT_THAT(error_log(), HasSubstr("\n" + long_text + "\n"));
}

TEST_F(Messages, ConsoleFormWritesTheTextInsteadOfABox) {
  testing::internal::CaptureStdout();
  int status = s_yesno;
  // When the last argument is true, the text goes to standard output with slashes still breaking
  // lines, no box is recorded, and the question's status comes back untouched instead of as an
  // answer.
  error_message_tit(status, "T", "on/console", true);
  EXPECT_THAT(testing::internal::GetCapturedStdout(), HasSubstr("on\nconsole"));
  EXPECT_EQ(status, s_yesno);
  EXPECT_TRUE(boxes().empty());
}

TEST_F(Messages, NobodyToAnswerTakesTheFirstButtonAndLogsIt) {
  script({}); // no answer left
  int status = s_okcancel;
  error_message_tit(status, "Stop", "Do you really want to stop ?", false);
  // With nobody to answer, the first button is taken, so ok on okcancel gives 1, and the reason
  // goes to the run log.
  EXPECT_EQ(status, 1);
  // The reason names the script's path: its slashes stay on the line.
  EXPECT_THAT(run_log_body(), HasSubstr("No one to answer the box \"Stop\" (dialog script " +
                                        script_ + " has no answer left): default answer 1\n"));

  // A title holding a slash stays whole as well.
  status = s_info;
  // The run-log reason quotes the title as given, slash included.
  error_message_tit(status, "Map/Terrain", "x", false);
  EXPECT_THAT(run_log_body(), HasSubstr("\nNo one to answer the box \"Map/Terrain\" ("));
}

TEST_F(Messages, FixedTitles) {
  script({"ok", "ok", "ok"});
  int status = s_info;
  // error_message titles its box Fendri whatever loca_c.msg_tit holds, while both qzk forms take
  // loca_c.msg_tit. The title passed to error_message_qzk does not reach the box.
  error_message(status, "hello", false);
  loca_c.msg_tit = "Brelvin";
  error_message_qzk(status, "ignored", "counted", false);
  error_message_qzk_c("from the display", s_info);
  const auto shown = boxes();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].title, "Fendri");
  EXPECT_EQ(shown[1].title, "Brelvin");
  EXPECT_EQ(shown[2].title, "Brelvin");
}

// Holds the last values passed to the two hooks: -1 marks a value no hook has set yet, and calls
// counts screen messages.
struct Seen {
  int nberr = -1, nbwarn = -1, calls = 0, status = -1, nlines = -1;
  std::vector<std::string> lines;
};
// A global, because the hooks are plain functions with no context. Tests that need fresh values
// reset it before installing the hooks.
Seen seen;
// Receives the running error and warning totals.
void count_hook(int nberr, int nbwarn) { seen.nberr = nberr, seen.nbwarn = nbwarn; }
// Building std::string from a null pointer is undefined, so the cases below rely on unused lines
// arriving as empty strings.
void map_hook(int status, int nlines, const char* l1, const char* l2, const char* l3) {
  ++seen.calls;
  seen.status = status;
  seen.nlines = nlines;
  seen.lines = {l1, l2, l3};
}

TEST_F(Messages, CountingReporterCountsAndShowsBoxes) {
  set_upd_err_count_hook(count_hook);
  script({"ok", "ok", "ok", "yes"});
  int status = s_error;
  error_message_qzk(status, "", "e1", false);
  status = s_warning;
  error_message_qzk(status, "", "w1", false);
  status = s_error;
  error_message_qzk(status, "", "e2", false);
  // After e1, w1 and e2 the hook holds 2 and 1, so the totals add up across calls.
  EXPECT_EQ(seen.nberr, 2);
  EXPECT_EQ(seen.nbwarn, 1);
  status = s_yesno;
  error_message_qzk(status, "", "sure?", false);
  // Counting does not suppress boxes: the yes answer gives 1, and every one of the four calls
  // showed a box.
  EXPECT_EQ(status, 1);
  EXPECT_EQ(boxes().size(), 4u);
}

TEST_F(Messages, DisableWarningsLogsAndShowsOnTheMapWithoutBoxes) {
  quendbg00.qdis_wrn = true;
  seen = {};
  set_upd_err_count_hook(count_hook);
  set_screen_message_hook(map_hook);

  const std::string first(130, 'a');
  int status = s_error;
  // Worked case: 130 'a's followed by three slash-separated parts. The map gets three lines, the
  // first cut to 127 characters, and "fourth" is dropped.
  error_message_qzk(status, "", first + "/second/third/fourth", false);
  EXPECT_EQ(status, s_error);
  EXPECT_EQ(seen.nberr, 1);
  EXPECT_EQ(seen.nbwarn, 0);
  EXPECT_EQ(seen.status, s_error);
  EXPECT_EQ(seen.nlines, 3);
  EXPECT_EQ(seen.lines, (std::vector<std::string>{std::string(127, 'a'), "second", "third"}));
  // The error banner opens the run-log body, so the message reaches the run log as well as
  // ErrorLog.txt.
  EXPECT_THAT(run_log_body(), testing::StartsWith("+ ERROR +-"));
  EXPECT_THAT(error_log(), HasSubstr("+ ERROR +-"));

  // The map lines end at "/", or at a line feed where the rest has no "/".
  const struct {
    const char* msg;
    int nlines;
    std::vector<std::string> lines;
  } cases[] = {
      {"single", 1, {"single", "", ""}},
      {"a\nb/c", 2, {"a\nb", "c", ""}},
      {"a/b\nc", 3, {"a", "b", "c"}},
      {"a/", 2, {"a", "", ""}},
  };
  // A line feed before any slash stays inside the first line ("a\nb"), a line feed after the last
  // slash ends a line ("a/b\nc" gives three lines), and a trailing slash still counts a second,
  // empty line.
  for (const auto& c : cases) {
    status = s_info;
    error_message_qzk(status, "", c.msg, false);
    EXPECT_EQ(seen.nlines, c.nlines) << c.msg;
    EXPECT_EQ(seen.lines, c.lines) << c.msg;
  }

  // A question asks nothing and keeps its status; the log gets a plain line.
  status = s_yesno;
  error_message_qzk(status, "", "Exit now?", false);
  EXPECT_EQ(status, s_yesno);
  // The question is logged with three leading spaces and no banner.
  EXPECT_THAT(run_log_body(), HasSubstr("\n   Exit now?\n"));
  EXPECT_TRUE(boxes().empty());
}

TEST_F(Messages, DisableWarningsFatalEndsInTheLogBeforeTheMap) {
  quendbg00.qdis_wrn = true;
  // The hook prints to stderr, where the death matcher looks, so the matcher can tell whether the
  // hook ran before the exit.
  set_screen_message_hook([](int, int, const char*, const char*, const char*) {
    std::fputs("shown on the map", stderr);
  });
  int status = s_fatal;
  // s_fatal ends the child with code 9 before the map hook runs, yet the run log, read afterwards
  // by the parent, already holds the fatal banner.
  EXPECT_EXIT(error_message_qzk(status, "", "no terrain", false), testing::ExitedWithCode(9),
              testing::Not(HasSubstr("shown on the map")));
  EXPECT_THAT(run_log_body(), HasSubstr("+ FATAL ERROR +-"));
}

TEST_F(Messages, DisplaySideEntryCutsAt256AndKeepsItsStatus) {
  script({"yes"});
  const std::string text(300, 'd');
  // The display-side entry takes a C string and a status by value. It shows the first 256 of the
  // 300 characters and, since the status is a question, uses up the scripted yes.
  error_message_qzk_c(text.c_str(), s_yesno);
  const auto shown = boxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, std::string(256, 'd'));
}

} // namespace
