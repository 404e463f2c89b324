/*
 * Tests the dialog layer, mostly without a display. It covers how a Request becomes zenity's
 * argument vector and how zenity's exit status and output become a Reply. It also covers text
 * conversion between Windows-1252 and UTF-8 and the default reply when nobody can answer. Further
 * cases run prompts on a pseudo-terminal and use the scripted mode chosen by
 * BRELVIN_DIALOG_SCRIPT, which takes answers in order from a file and records every box shown.
 * Cases that change the environment or the session run in death-test children.
 */
#include "platform/dlg/dlg.h"
#include "platform/dlg/script.h"
#include "platform/dlg/terminal.h"
#include "platform/dlg/text_encoding.h"
#include "platform/dlg/zenity.h"
#include "platform/keys/keyboard_lend.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fnmatch.h>

#include <cstdlib>
#include <filesystem>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>

namespace {

using namespace platform::dlg;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;

// Builds a message-box request; every other Request field keeps its default.
Request message(std::string title, std::string text, Buttons buttons, Icon icon) {
  Request r;
  r.title = std::move(title);
  r.text = std::move(text);
  r.buttons = buttons;
  r.icon = icon;
  return r;
}

// Texts reach zenity as they are: the argument vector has no shell to
// interpret quotes or "&|;", markup is off so "&" and "<" show, and doubled
// backslashes come out single. "/" and line feeds are not touched here.
TEST(ZenityArguments, TextsReachZenityUnchanged) {
  const auto args = zenity_arguments(
      message("say \"hi\" & | ; done", "C:\\path & <b>/x\nnext", Buttons::ok, Icon::warning), false);
  // Expected order: title, box kind, icon name, --no-markup, then the text with its backslash
  // doubled.
  EXPECT_THAT(args, ElementsAre("zenity", "--title=say \"hi\" & | ; done", "--warning",
                                "--icon-name=dialog-warning", "--no-markup",
                                "--text=C:\\\\path & <b>/x\nnext"));
}

TEST(ZenityArguments, EachKindOfBox) {
  // Each case gives the request, whether the labels are French, and the arguments expected after
  // "zenity --title=t". Note that yes/no/cancel adds an extra Cancel button, each file filter is
  // followed by a case-blind copy, a folder box drops its patterns, and an entry text doubles its
  // underscore and backslash.
  const struct {
    Request request;
    bool french;
    std::vector<std::string> after_title;
  } cases[] = {
      {message("t", "q", Buttons::yesno, Icon::question), false,
       {"--question", "--icon-name=dialog-question", "--no-markup", "--text=q"}},
      {message("t", "q", Buttons::okcancel, Icon::question), true,
       {"--question", "--icon-name=dialog-question", "--no-markup", "--text=q", "--ok-label=OK",
        "--cancel-label=Annuler"}},
      {message("t", "q", Buttons::yesnocancel, Icon::question), false,
       {"--question", "--icon-name=dialog-question", "--no-markup", "--text=q",
        "--extra-button=Cancel"}},
      {message("t", "\xE9t\xE9", Buttons::ok, Icon::error), false, // Windows-1252 "été"
       {"--error", "--icon-name=dialog-error", "--no-markup", "--text=\xC3\xA9t\xC3\xA9"}},
      {Request{Kind::open_file, "t", "", "/data/", Buttons::ok, Icon::info, 1, {"*.trn", "*.dem"}, "", true}, false,
       {"--file-selection", "--multiple", "--separator=|", "--filename=/data/",
        "--file-filter=*.trn *.dem | *.[tT][rR][nN] *.[dD][eE][mM]"}},
      {Request{Kind::save_file, "t", "", "", Buttons::ok, Icon::info, 1, {"*.jpg"}, "Pictures", false}, false,
       {"--file-selection", "--save", "--file-filter=Pictures | *.[jJ][pP][gG]"}},
      {Request{Kind::select_folder, "t", "", "/home/", Buttons::ok, Icon::info, 1, {"*.x"}, "", false}, false,
       {"--file-selection", "--directory", "--filename=/home/"}},
      {Request{Kind::input, "t", "Your_name\\", "Ann", Buttons::ok, Icon::info, 1, {}, "", false}, false,
       {"--entry", "--text=Your__name\\\\", "--entry-text=Ann"}},
      {Request{Kind::color, "t", "", "#FF0000", Buttons::ok, Icon::info, 1, {}, "", false}, false,
       {"--color-selection", "--color=#FF0000"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> want{"zenity", "--title=t"};
    want.insert(want.end(), c.after_title.begin(), c.after_title.end());
    EXPECT_EQ(zenity_arguments(c.request, c.french), want) << kind_name(c.request.kind);
  }
  // default_button 0 means the first button is not the default, so zenity gets --default-cancel.
  Request no_default = message("t", "q", Buttons::okcancel, Icon::question);
  no_default.default_button = 0;
  EXPECT_THAT(zenity_arguments(no_default, false), Contains("--default-cancel"));
}

TEST(ZenityReply, ExitStatusAndOutputGiveTheAnswer) {
  const Request yes_no_cancel = message("t", "q", Buttons::yesnocancel, Icon::question);
  const Request ok_cancel = message("t", "q", Buttons::okcancel, Icon::question);
  // Status 0 is the first button, and status 1 is the second. When the output names the extra
  // Cancel button, the result is 0. An ok-only box closed with status 1 still counts as its one
  // button.
  const struct {
    Request request;
    int status;
    const char* output;
    int button;
  } buttons[] = {
      {yes_no_cancel, 0, "", 1},
      {yes_no_cancel, 1, "", 2},
      {yes_no_cancel, 1, "Cancel\n", 0},
      {ok_cancel, 0, "", 1},
      {ok_cancel, 1, "", 0},
      {message("t", "m", Buttons::ok, Icon::info), 1, "", 1},
  };
  for (const auto& c : buttons) {
    const Reply r = zenity_reply(c.request, c.status, c.output);
    EXPECT_EQ(r.button, c.button) << buttons_name(c.request.buttons) << " " << c.status;
    EXPECT_FALSE(r.by_default);
  }

  Request open;
  open.kind = Kind::open_file;
  // File output loses its line feed. A colour in rgb() or rgba() form becomes #RRGGBB with alpha
  // dropped, for example rgb(255,0,16) gives #FF0010. Output that cannot be parsed means nothing
  // was chosen.
  const struct {
    Kind kind;
    int status;
    const char* output;
    bool chosen;
    const char* text;
  } choices[] = {
      {Kind::open_file, 0, "/a/x.trn|/a/y.trn\n", true, "/a/x.trn|/a/y.trn"},
      {Kind::open_file, 0, "/a/\xC3\xA9t\xC3\xA9.trn\n", true, "/a/\xE9t\xE9.trn"},
      {Kind::open_file, 1, "", false, ""},
      {Kind::color, 0, "rgb(255,0,16)\n", true, "#FF0010"},
      {Kind::color, 0, "rgba(1,2,3,0.5)\n", true, "#010203"},
      {Kind::color, 0, "nonsense\n", false, ""},
  };
  for (const auto& c : choices) {
    open.kind = c.kind;
    const Reply r = zenity_reply(open, c.status, c.output);
    EXPECT_EQ(r.chosen, c.chosen) << c.output;
    EXPECT_EQ(r.text, c.text) << c.output;
  }

  // Any other status is a failure: the first button by default, with the status in the note.
  const Reply failed = zenity_reply(ok_cancel, 255, "");
  EXPECT_TRUE(failed.by_default);
  EXPECT_EQ(failed.button, 1);
  EXPECT_THAT(failed.note, testing::HasSubstr("255"));
}

// When UTF-8 cannot be fully converted, the function returns false and out holds the input as
// given.
TEST(TextEncoding, Windows1252AndUtf8) {
  EXPECT_EQ(cp1252_to_utf8("\x80 \xE9"), "\xE2\x82\xAC \xC3\xA9");
  EXPECT_EQ(cp1252_to_utf8("a\x81z"), "a?z"); // no character at 0x81
  std::string out;
  EXPECT_TRUE(utf8_to_cp1252("\xE2\x82\xAC\xC3\xA9", out));
  EXPECT_EQ(out, "\x80\xE9");
  EXPECT_FALSE(utf8_to_cp1252("\xE4\xB8\xAD", out)); // not in Windows-1252: kept as it was
  EXPECT_EQ(out, "\xE4\xB8\xAD");
}

// The first button is chosen unless default_button is 0, which gives 0. A folder box chooses
// nothing, and its note is stored as passed.
TEST(DefaultReply, FirstButtonOrNothingChosen) {
  EXPECT_EQ(default_reply(message("t", "m", Buttons::ok, Icon::info), "n").button, 1);
  EXPECT_EQ(default_reply(message("t", "m", Buttons::yesnocancel, Icon::question), "n").button, 1);
  Request no_first = message("t", "m", Buttons::yesno, Icon::question);
  no_first.default_button = 0;
  EXPECT_EQ(default_reply(no_first, "n").button, 0);
  Request folder;
  folder.kind = Kind::select_folder;
  folder.initial = "/x";
  const Reply r = default_reply(folder, "why");
  EXPECT_FALSE(r.chosen);
  EXPECT_TRUE(r.by_default);
  EXPECT_EQ(r.note, "why");
}

// With no display and no terminal nobody can answer: the first button.
TEST(DefaultReply, NoDisplayAndNoTerminal) {
  // EXPECT_EXIT runs the block in a child process, so the unset variables and setsid leave the
  // test process untouched. The child reports through its exit code.
  EXPECT_EXIT(
      {
        unsetenv("BRELVIN_DIALOG_SCRIPT");
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        setsid(); // away from any terminal
        const Reply r = message_box("t", "m", Buttons::okcancel, Icon::question);
        std::_Exit(r.by_default && r.button == 1 && r.note == "no display and no terminal" ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

// With no display, a terminal answers: on a pseudo-terminal made the
// controlling terminal of a fresh session, with the answers typed in advance.
TEST(TerminalDialogs, AnswersTypedOnTheTerminal) {
  // After setsid the session has no controlling terminal, so opening the slave without O_NOCTTY
  // makes it one. The typed lines are consumed in order: "maybe" then "n" gives button 2, an empty
  // line keeps Ann, "-" cancels, and the last line is the folder. Exit codes 2 to 4 mark setup
  // failures.
  EXPECT_EXIT(
      {
        setsid();
        const int master = posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) std::_Exit(2);
        const int slave = open(ptsname(master), O_RDWR); // becomes the controlling terminal
        if (slave < 0 || !terminal_usable()) std::_Exit(3);
        const std::string typed = "maybe\nn\n\n-\n/home/\xC3\xA9t\xC3\xA9\n";
        if (write(master, typed.data(), typed.size()) != static_cast<ssize_t>(typed.size())) std::_Exit(4);
        const Reply no = terminal_show(message("t", "sure?", Buttons::yesnocancel, Icon::question));
        Request input;
        input.kind = Kind::input;
        input.initial = "Ann";
        const Reply kept = terminal_show(input);
        const Reply cancelled = terminal_show(input);
        input.kind = Kind::select_folder;
        const Reply folder = terminal_show(input);
        const bool ok = no.button == 2 && kept.chosen && kept.text == "Ann" && !cancelled.chosen &&
                        folder.chosen && folder.text == "/home/\xE9t\xE9";
        std::_Exit(ok ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

// Each test gets its own folder from mkdtemp and points BRELVIN_DIALOG_SCRIPT at answers.txt in
// it. read_dialog_record reads the recorded boxes back from that same path.
class ScriptedDialogs : public testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "brelvin_dlg_XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    script_ = (folder_ / "answers.txt").string();
    setenv("BRELVIN_DIALOG_SCRIPT", script_.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("BRELVIN_DIALOG_SCRIPT");
    std::filesystem::remove_all(folder_);
  }
  void write_script(const std::string& text) { std::ofstream(script_, std::ios::binary) << text; }
  std::filesystem::path folder_;
  std::string script_;
};

TEST_F(ScriptedDialogs, AnswersAreTakenInOrderAndEveryBoxIsRecorded) {
  // Comment and blank lines are skipped. The numbered answer 2 picks button 2, and "default" asks
  // for the default reply.
  write_script("# comment\n\nyes\nno\ntext /a/b.trn|/a/c.trn\nok\ncancel\ntext #00FF7F\n2\ndefault\n");
  EXPECT_EQ(message_box("Q", "sure?", Buttons::yesno, Icon::question).button, 1);
  EXPECT_EQ(message_box("Q", "sure?", Buttons::yesnocancel, Icon::question).button, 2);
  const Reply files = open_file("Open", "/a/", {"*.trn", ",x"}, "", true);
  EXPECT_TRUE(files.chosen);
  EXPECT_EQ(files.text, "/a/b.trn|/a/c.trn");
  const Reply kept = input_box("Name", "Your name?", "Ann");
  EXPECT_TRUE(kept.chosen);
  EXPECT_EQ(kept.text, "Ann");
  EXPECT_FALSE(select_folder("Folder", "/").chosen);
  EXPECT_EQ(color_chooser("Colour", "#000000").text, "#00FF7F");
  EXPECT_EQ(message_box("Q", "which?", Buttons::yesnocancel, Icon::question).button, 2);
  const Reply asked_default = save_file("Save", "/s/", {"*.png"}, "");
  EXPECT_TRUE(asked_default.by_default);
  EXPECT_FALSE(asked_default.chosen);
  // With the answers used up, the box takes its default and the note says so.
  const Reply exhausted = message_box("Stop", "stop?", Buttons::okcancel, Icon::question);
  EXPECT_TRUE(exhausted.by_default);
  EXPECT_EQ(exhausted.button, 1);
  EXPECT_THAT(exhausted.note, testing::HasSubstr("no answer left"));

  // All nine boxes are recorded, including the two that took the default, and the patterns are
  // kept as given.
  const auto boxes = read_dialog_record(script_);
  ASSERT_EQ(boxes.size(), 9u);
  EXPECT_EQ(boxes[0].kind, "message");
  EXPECT_EQ(boxes[0].buttons, "yesno");
  EXPECT_EQ(boxes[0].icon, "question");
  EXPECT_EQ(boxes[0].title, "Q");
  EXPECT_EQ(boxes[0].text, "sure?");
  EXPECT_EQ(boxes[2].kind, "open_file");
  EXPECT_EQ(boxes[2].initial, "/a/");
  EXPECT_EQ(boxes[2].patterns, (std::vector<std::string>{"*.trn", ",x"}));
  EXPECT_EQ(boxes[5].kind, "color");
  EXPECT_EQ(boxes[8].title, "Stop");
}

// While a box is up the user types into it: the keyboard is lent for the
// box's time and comes back once, whatever the box answered.
TEST_F(ScriptedDialogs, TheKeyboardIsLentWhileABoxIsUp) {
  write_script("ok\ntext C:/x.ini\n");
  // Compared as a difference, because the count is not reset between tests.
  const unsigned returns = platform::keys::keyboard_returns();
  message_box("Q", "sure?", Buttons::okcancel, Icon::question);
  EXPECT_EQ(platform::keys::keyboard_returns(), returns + 1);
  open_file("Open", "/", {}, "", false);
  EXPECT_EQ(platform::keys::keyboard_returns(), returns + 2);
  EXPECT_FALSE(platform::keys::keyboard_lent());
}

// Tabs, line feeds and backslashes must come back from the record byte for byte.
TEST_F(ScriptedDialogs, RecordKeepsTabsLineFeedsAndBackslashes) {
  write_script("ok\n");
  message_box("a\tb", "line\nnext \\ end\t", Buttons::ok, Icon::info);
  const auto boxes = read_dialog_record(script_);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "a\tb");
  EXPECT_EQ(boxes[0].text, "line\nnext \\ end\t");
  EXPECT_EQ(boxes[0].initial, "");
}

// A text answer to a message box and "maybe" to a file box do not fit, so each box falls back to
// its default.
TEST_F(ScriptedDialogs, AnAnswerThatDoesNotFitTakesTheDefault) {
  write_script("text oops\nmaybe\n");
  const Reply wrong_kind = message_box("Q", "sure?", Buttons::yesno, Icon::question);
  EXPECT_TRUE(wrong_kind.by_default);
  EXPECT_EQ(wrong_kind.button, 1);
  EXPECT_TRUE(open_file("Open", "/", {}, "", false).by_default);
}

// Files of the Windows world come in any case: a pattern offers them all.
TEST(ZenityArguments, PatternsMatchWhateverTheCase) {
  // Each ASCII letter becomes a bracket holding its lower and upper case, so fnmatch accepts any
  // mix of case but not another extension.
  const std::string p = case_blind_pattern("*.igc");
  EXPECT_EQ(p, "*.[iI][gG][cC]");
  for (const char* name : {"F.IGC", "f.igc", "F.Igc"}) EXPECT_EQ(fnmatch(p.c_str(), name, 0), 0) << name;
  EXPECT_NE(fnmatch(p.c_str(), "F.ftr", 0), 0);
  EXPECT_EQ(case_blind_pattern("\xE9*.1"), "\xE9*.1"); // only ASCII letters
}

} // namespace
