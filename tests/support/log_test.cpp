#include "log_test_env.h"

#include "support/fatal.h"

#include <gmock/gmock.h>

#include <cerrno>
#include <thread>
#include <unistd.h>

namespace {

using log_test::LogTestEnv;
using log_test::read_file;

class Log : public LogTestEnv {};

// A golden file holds the expected run log (after its date line), error log
// and standard output of one message, each after a "== name" line.
std::string golden_section(const std::string& golden, const std::string& name) {
  const std::string head = "== " + name + "\n";
  const size_t start = golden.find(head) + head.size();
  const size_t end = golden.find("\n== ", start - 1);
  return golden.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start);
}

TEST_F(Log, MessagesMatchTheirGoldenFiles) {
  const struct {
    const char* message;
    const char* golden;
  } cases[] = {
      {"{W} Disk low", "warning_disk_low.txt"},
      {"{I}a/b", "info_slash.txt"},
      {"{E}", "error_alone.txt"},
      {"\"a/b\"", "quoted_slash.txt"},
      {"{W}one\ntwo", "warning_line_feed.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.golden);
    std::filesystem::remove(error_log_path());
    log_message_f("CREATE " + run_log_path().string());
    testing::internal::CaptureStdout();
    log_message_f(c.message);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string golden =
        read_file(std::string(BRELVIN_SOURCE_DIR) + "/tests/support/golden/" + c.golden);
    EXPECT_EQ(run_log_body(), golden_section(golden, "run log"));
    EXPECT_EQ(error_log(), golden_section(golden, "error log"));
    EXPECT_EQ(out, golden_section(golden, "standard output"));
  }
}

TEST_F(Log, OnlyAnExactLeadingPrefixChoosesALevel) {
  const struct {
    const char* message;
    const char* run_log;
  } cases[] = {
      {"{X} other", "{X} other\n"},
      {" {W} late", " {W} late\n"},
      {"{w} lower", "{w} lower\n"},
      {"   ", " \n"},
      {"a//b/", "a\n\nb\n\n"},
      {"  lead  /  trail  ", "  lead\n  trail\n"},
      {"\"", "\"\n"}, // a lone quote is no quoted text
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    log_message_f("CREATE " + run_log_path().string());
    log_message_f(c.message);
    EXPECT_EQ(run_log_body(), c.run_log);
  }
  EXPECT_FALSE(std::filesystem::exists(error_log_path()));
}

// Outside text (a name, a serial chunk) never picks a level nor moves the
// log, and wrapped with keep_slashes it cannot break or forge a line.
TEST_F(Log, OutsideTextReadsNoLevel) {
  const struct {
    std::string message;
    const char* run_log;
  } cases[] = {
      {"{F}noise", "{F}noise\n"},
      {"{E}" + keep_slashes("a/b\nc\r"), "{E}a/b\\x0Ac\\x0D\n"},
      {"CREATE " + keep_slashes((folder_ / "other.log").string()), nullptr}, // unescaped when written
      {keep_slashes("{W}x\x01y"), "{W}x\\x01y\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    log_message_f("CREATE " + run_log_path().string());
    log_plain_f(c.message);
    EXPECT_EQ(run_log_body(), c.run_log ? std::string(c.run_log) : unescape_slashes(c.message) + "\n");
  }
  EXPECT_FALSE(std::filesystem::exists(error_log_path()));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "other.log"));
}

// Text for standard output alone: control bytes shown as the log shows them,
// slashes and Windows-1252 letters as they are.
TEST(EscapeControls, ShowsControlBytesOnly) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"C:/Condor3/a b", "C:/Condor3/a b"},
      {"\x1B[31mred\a\nFORGED\r", "\\x1B[31mred\\x07\\x0AFORGED\\x0D"},
      {std::string("nul\0x\x1F\x7F\xE9", 8), "nul\\x00x\\x1F\x7F\xE9"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(escape_controls(c.in), c.out);
    EXPECT_EQ(unescape_slashes(keep_slashes(c.in)), c.out); // the same bytes as in the log
  }
}

TEST_F(Log, LongTextIsCutAt1024Characters) {
  log_message_f("{I}" + std::string(1030, 'x'));
  EXPECT_THAT(run_log_body(), testing::HasSubstr("\n" + std::string(1024, 'x') + "\n+-"));
}

TEST_F(Log, BlankCreateMakesTheDatedNameInTheCurrentFolder) {
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder_);
  const std::string expected =
      std::string(program_invocation_short_name) + "_2024_06_05-14_07_09.log";
  log_message_f("CREATE    ");
  EXPECT_EQ(read_file(folder_ / expected), "2024-06-05 14:07:09\n\n");
  std::filesystem::remove(folder_ / expected);

  std::string sent;
  log_message_f("CREATE-SEND-NAME   ", &sent);
  EXPECT_EQ(sent, expected);
  log_message_f("after");
  EXPECT_EQ(read_file(folder_ / expected), "2024-06-05 14:07:09\n\nafter\n");
  std::filesystem::current_path(previous);
}

TEST(LogStart, BeforeAnyCreateMessagesGoToLogfileTxt) {
  // A fresh process, in which nothing has created a run log yet.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::filesystem::path folder = log_test::make_temp_folder();
  EXPECT_EXIT(
      {
        std::filesystem::current_path(folder);
        log_message_f("early");
        const bool logged = read_file(folder / "Logfile.txt") == "early\n";
        std::filesystem::current_path("/");
        std::filesystem::remove_all(folder); // the child's own folder
        std::_Exit(logged ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  std::filesystem::remove_all(folder);
}

TEST_F(Log, WithoutLogsFolderTheErrorLogIsInTheProgramFolder) {
  std::filesystem::remove_all(folder_ / "Logs");
  log_error_f("no logs folder", 2);
  EXPECT_THAT(read_file(folder_ / "ErrorLog.txt"), testing::HasSubstr("\nno logs folder\n"));

  // A blank program folder is looked up again: the executable's own. The log
  // keeps that in its own copy and leaves the shared record alone.
  cmndta000.app_path = "  ";
  settle_log_folder();
  log_error_f("blank program folder", 2);
  const std::filesystem::path tests_dir(BRELVIN_TESTS_DIR);
  EXPECT_EQ(cmndta000.app_path, "  ");
  EXPECT_THAT(read_file(tests_dir / "ErrorLog.txt"), testing::HasSubstr("\nblank program folder\n"));
  // Until the next settling, a change of the record does not move the log.
  cmndta000.app_path = folder_.string() + "/";
  log_error_f("still settled", 2);
  EXPECT_THAT(read_file(tests_dir / "ErrorLog.txt"), testing::HasSubstr("\nstill settled\n"));
  std::filesystem::remove(tests_dir / "ErrorLog.txt");
}

TEST_F(Log, PrintMessageWritesToTheUnitAndStandardOutput) {
  testing::internal::CaptureStdout();
  print_message(fil_log, "x/y");
  print_message(fil_err, "\"p/q\"");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "x\ny\np/q\n");
  EXPECT_EQ(run_log_body(), "x\ny\n");
  EXPECT_EQ(error_log(), "p/q\n");
}

// Every fatal path ends with the program's fatal status, never 0, after the
// entries are complete in both logs.
TEST_F(Log, FatalMessageCompletesBothLogsAndExitsWithTheFatalStatus) {
  EXPECT_EXIT(log_message_f("{F} Disk gone"), testing::ExitedWithCode(9), "");
  EXPECT_EQ(run_log_body(),
            "+ FATAL ERROR +-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-\n"
            " Disk gone\n"
            "+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-\n");
  EXPECT_EQ(error_log(),
            "\n2024-06-05 14:07:09\n"
            "+ FATAL ERROR +-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-\n"
            " Disk gone\n");

  EXPECT_EXIT(log_error_f("fatal entry", 3), testing::ExitedWithCode(9), "");
  EXPECT_THAT(error_log(), testing::EndsWith("+-+-\nfatal entry\n"));
}

TEST_F(Log, ErrorLogThatCannotBeOpenedEndsTheProgram) {
  std::filesystem::create_directory(error_log_path()); // a folder where the file should be
  EXPECT_EXIT(
      {
        set_fatal_status(32);
        log_message_f("{E} lost");
      },
      testing::ExitedWithCode(32), "");
  EXPECT_EQ(run_log_body(),
            "+ ERROR +-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-\n"
            "+ FATAL ERROR +-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-\n" +
                error_log_path().string() +
                " : Error opening)\n"
                "+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-\n");
}

// Two threads logging at once: every message group reaches the run log, the
// error log and standard output whole.
TEST_F(Log, ConcurrentMessagesStayWhole) {
  constexpr int count = 1000;
  testing::internal::CaptureStdout();
  std::thread warnings([] {
    for (int i = 0; i < count; ++i) log_message_f("{W}W " + std::to_string(i));
  });
  std::thread infos([] {
    for (int i = 0; i < count; ++i) log_message_f("{I}I " + std::to_string(i));
  });
  warnings.join();
  infos.join();
  const std::string out = testing::internal::GetCapturedStdout();

  const std::string warning_banner = "+ WARNING +-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-";
  const std::string info_banner = "+ INFO +-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-";
  const std::string closing = "+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-";
  auto lines_of = [](const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  };
  // Each group, in order of appearance, must be one of these shapes; the
  // numbers of each thread must come in order.
  auto check = [&](const std::vector<std::string>& lines, bool warning_twice, const char* what) {
    SCOPED_TRACE(what);
    int next_w = 0, next_i = 0;
    size_t at = 0;
    while (at < lines.size() && ::testing::Test::HasNonfatalFailure() == false) {
      if (lines[at] == info_banner) {
        const std::vector<std::string> want{info_banner, "I " + std::to_string(next_i++), closing};
        ASSERT_LE(at + want.size(), lines.size());
        EXPECT_EQ(std::vector<std::string>(lines.begin() + at, lines.begin() + at + 3), want);
        at += 3;
      } else {
        const std::string text = "W " + std::to_string(next_w++);
        std::vector<std::string> want{warning_banner, text, closing};
        if (warning_twice) want = {warning_banner, warning_banner, text, text, closing};
        ASSERT_LE(at + want.size(), lines.size());
        EXPECT_EQ(std::vector<std::string>(lines.begin() + at, lines.begin() + at + want.size()), want);
        at += want.size();
      }
    }
    EXPECT_EQ(next_w, count);
    EXPECT_EQ(next_i, count);
  };
  check(lines_of(run_log_body()), false, "run log");
  check(lines_of(out), true, "standard output");

  const std::vector<std::string> errors = lines_of(error_log());
  ASSERT_EQ(errors.size(), 4u * count);
  for (int i = 0; i < count; ++i) {
    const std::vector<std::string> want{"", "2024-06-05 14:07:09", warning_banner, "W " + std::to_string(i)};
    ASSERT_EQ(std::vector<std::string>(errors.begin() + 4 * i, errors.begin() + 4 * i + 4), want);
  }
}

} // namespace
