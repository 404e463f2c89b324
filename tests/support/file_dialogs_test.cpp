/*
 * Tests language detection from the locale variables, the filter and substring helpers behind the
 * file dialogs, and the dialogs themselves, answered from a script by the LogTestEnv fixture.
 * LocaleGuard saves LC_ALL, LC_MESSAGES and LANG, lets a test set them, and restores them when it
 * is destroyed. The scripted tests read back each box shown through boxes(). They check the chosen
 * names, the lengths returned by reference, and the warning written to the error log when a dialog
 * is cancelled.
 */
#include "log_test_env.h"

#include "support/file_dialogs.h"
#include "support/language.h"

#include <gmock/gmock.h>

#include <optional>

namespace {

using testing::HasSubstr;

// Sets the locale variables for one test and puts the old values back.
class LocaleGuard {
public:
  // Saves each variable that is set now. An unset one leaves its optional empty, so the destructor
  // unsets it again.
  LocaleGuard(const char* lc_all, const char* lc_messages, const char* lang) {
    for (int i = 0; i < 3; ++i) {
      const char* old = std::getenv(names_[i]);
      if (old) saved_[i] = old;
    }
    set(lc_all, lc_messages, lang);
  }
  ~LocaleGuard() {
    for (int i = 0; i < 3; ++i) put(names_[i], saved_[i] ? saved_[i]->c_str() : nullptr);
  }
  void set(const char* lc_all, const char* lc_messages, const char* lang) {
    put("LC_ALL", lc_all);
    put("LC_MESSAGES", lc_messages);
    put("LANG", lang);
  }

private:
  // A null value unsets the variable. An empty string stays set, and the last case of the language
  // test depends on that difference.
  static void put(const char* name, const char* value) {
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  const char* names_[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::optional<std::string> saved_[3];
};

// The first non-empty variable of LC_ALL, LC_MESSAGES and LANG decides. A "C" LC_ALL hides a
// French LANG, and "fry_NL" is not taken as French.
TEST(Language, FrenchFromTheFirstLocaleVariableSet) {
  const struct {
    const char *lc_all, *lc_messages, *lang;
    int french;
  } cases[] = {
      {nullptr, nullptr, "fr_FR.UTF-8", 1},
      {nullptr, nullptr, "fr", 1},
      {nullptr, nullptr, "fr_CA@euro", 1},
      {nullptr, nullptr, "en_US.UTF-8", 0},
      {nullptr, nullptr, "fry_NL", 0},
      {nullptr, nullptr, nullptr, 0},
      {nullptr, "fr_BE.UTF-8", "en_GB", 1},
      {"C", "fr_FR", "fr_FR", 0},
      {"", "", "fr_CH", 1}, // empty variables are skipped
  };
  // The guard starts with all three variables unset and restores the real values when the test
  // ends.
  LocaleGuard guard(nullptr, nullptr, nullptr);
  for (const auto& c : cases) {
    guard.set(c.lc_all, c.lc_messages, c.lang);
    EXPECT_EQ(IsLanguageFrench(), c.french)
        << (c.lc_all ? c.lc_all : "-") << " " << (c.lc_messages ? c.lc_messages : "-") << " "
        << (c.lang ? c.lang : "-");
  }
}

// A filter that starts with a comma is kept whole. A doubled comma keeps its second comma in the
// next pattern, and a trailing comma adds no empty pattern.
TEST(FileDialogs, FilterSplitsAtCommasAfterAPattern) {
  const struct {
    const char* filter;
    std::vector<std::string> patterns;
  } cases[] = {
      {"*.trn,*.dem,*.asc", {"*.trn", "*.dem", "*.asc"}},
      {"*.cup", {"*.cup"}},
      {"", {}},
      {",*.trn,*.dem", {",*.trn,*.dem"}},
      {"*.trn,,*.asc", {"*.trn", ",*.asc"}},
      {"*.trn,", {"*.trn"}},
  };
  for (const auto& c : cases) EXPECT_EQ(split_filter(c.filter), c.patterns) << c.filter;
}

TEST(FileDialogs, SubstringsStayInsideTheText) {
  std::string sub;
  const struct {
    int p1, p2;
    const char* sub;
  } positions[] = {{0, 2, "abc"}, {2, 2, "c"}, {3, 1, ""}, {4, 99, "ef"}, {-3, 0, "a"}, {9, 12, ""}};
  for (const auto& c : positions) {
    // substrpos takes inclusive start and end positions clamped to the text. A negative start
    // counts from 0, an end past the text stops at its last character, and an end before the start
    // gives an empty string.
    substrpos("abcdef", sub, c.p1, c.p2);
    EXPECT_EQ(sub, c.sub) << c.p1 << " " << c.p2;
  }
  const struct {
    int p, l, taken;
    const char* sub;
  } counts[] = {{1, 3, 3, "bcd"}, {0, 0, 0, ""}, {4, 5, 2, "ef"}, {6, 1, 0, ""}, {-1, 2, 0, ""}};
  for (const auto& c : counts) {
    // substring takes a start and a count and returns how many characters it copied. A negative
    // start, or a start at the end of the text, copies none.
    EXPECT_EQ(substring("abcdef", sub, c.p, c.l), c.taken) << c.p << " " << c.l;
    EXPECT_EQ(sub, c.sub) << c.p << " " << c.l;
  }
}

class FileDialogsAnswered : public log_test::LogTestEnv {};

TEST_F(FileDialogsAnswered, ChosenNamesComeBackWithTheirLength) {
  // Each script line answers the next dialog in order: "text" supplies the chosen value and
  // "cancel" dismisses the dialog.
  script({"text /data/a.trn", "text /data/a.trn|/data/b.dem", "text /out/x.ini", "text /pilots/Ann",
          "text my words"});
  std::string file, folder, words;
  int len = -1;
  EXPECT_EQ(GetFileName(file, "Open terrain", "/data/", "*.trn,*.dem,*.asc", "Terrain", 0, len), 1);
  EXPECT_EQ(file, "/data/a.trn");
  // The length comes back by reference: 11 is the length of /data/a.trn.
  EXPECT_EQ(len, 11);
  EXPECT_EQ(GetFileName(file, "Open", "/data/", "*.trn", "", 1, len), 1);
  EXPECT_EQ(file, "/data/a.trn|/data/b.dem");
  EXPECT_EQ(SaveFileName(file, "Save configuration", "/out/", "*.ini", "", len), 1);
  EXPECT_EQ(file, "/out/x.ini");
  // GetFolder returns 0 when a folder is chosen, while the file dialogs return 1.
  EXPECT_EQ(GetFolder("Pilot folder", "/pilots/", len, folder), 0);
  EXPECT_EQ(folder, "/pilots/Ann");
  EXPECT_EQ(len, 11);
  GetString("Name", "Your name?", words, "none", len);
  EXPECT_EQ(words, "my words");
  EXPECT_EQ(len, 8);

  const auto shown = boxes();
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(shown[0].kind, "open_file");
  EXPECT_EQ(shown[0].title, "Open terrain");
  EXPECT_EQ(shown[0].initial, "/data/");
  EXPECT_EQ(shown[0].patterns, (std::vector<std::string>{"*.trn", "*.dem", "*.asc"}));
  EXPECT_EQ(shown[2].kind, "save_file");
  EXPECT_EQ(shown[3].kind, "select_folder");
  EXPECT_EQ(shown[4].kind, "input");
  EXPECT_EQ(shown[4].initial, "none");
  // A dialog that gets an answer writes nothing to the error log.
  EXPECT_FALSE(std::filesystem::exists(error_log_path()));
}

TEST_F(FileDialogsAnswered, CancelIsReportedInTheInterfaceLanguage) {
  const std::string fr_file = "Aucun fichier sp\xE9" "cifi\xE9";
  const std::string fr_folder = "Aucun dossier sp\xE9" "cifi\xE9";
  const struct {
    const char* lang;
    bool qfr; // the program's own language must not matter
    const char* title;
    std::string text;
  } cases[] = {
      {"fr_FR.UTF-8", false, "Get file", fr_file},
      {"en_US.UTF-8", true, "Get file", "No file specification returned"},
      {"fr_FR.UTF-8", false, "Save File", fr_file},
      {"en_US.UTF-8", false, "Save File", "No file specification returned"},
      {"fr_FR.UTF-8", false, "Select Folder", fr_folder},
      {"C", true, "Select Folder", "No folder returned"},
  };
  LocaleGuard guard(nullptr, nullptr, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.title) + " " + c.lang);
    guard.set(nullptr, nullptr, c.lang);
    // The program's own language flag is set against the locale, so the message has to follow the
    // locale alone.
    cmndta001.qfr = c.qfr;
    std::filesystem::remove(error_log_path());
    // The error log and the script's record are removed each round, so error_log() and boxes() see
    // only this round's dialog and warning.
    std::filesystem::remove(platform::dlg::script_record_path(script_));
    // "cancel" answers the file or folder dialog and "ok" dismisses the warning box that follows,
    // which makes two boxes.
    script({"cancel", "ok"});
    std::string name = "untouched";
    int len = -1;
    const std::string title = c.title;
    if (title == "Get file") EXPECT_EQ(GetFileName(name, "t", "/", "*.trn", "", 0, len), 0);
    else if (title == "Save File") EXPECT_EQ(SaveFileName(name, "t", "/", "*.trn", "", len), 0);
    else EXPECT_EQ(GetFolder("t", "/", len, name), 1);
    EXPECT_EQ(len, 0);
    const auto shown = boxes();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].title, c.title);
    EXPECT_EQ(shown[1].text, c.text);
    EXPECT_EQ(shown[1].buttons, "ok");
    EXPECT_EQ(shown[1].icon, "warning");
    EXPECT_THAT(error_log(), HasSubstr("+ WARNING +-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-\n" +
                                       c.text + "\n"));
  }
}

TEST_F(FileDialogsAnswered, CancelledInputGivesLengthZero) {
  script({"cancel"});
  std::string words = "old";
  int len = -1;
  GetString("Name", "Your name?", words, "none", len);
  EXPECT_EQ(len, 0);
  // A cancelled input empties the string rather than keeping its old text.
  EXPECT_EQ(words, "");

  // Nobody answers a dialog: the log line keeps the title and the script's path whole.
  GetString("Map/Terrain", "Your name?", words, "none", len);
  EXPECT_THAT(run_log_body(), testing::HasSubstr("No one to answer the dialog \"Map/Terrain\" (dialog script " +
                                                 script_ + " has no answer left): nothing chosen\n"));
}

} // namespace
