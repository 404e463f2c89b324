/*
 * Drives the form reader over fixture files and over short texts written by the shared fixture,
 * then checks the model records (frm000 counts, frmi01/frmi02/frmi03 input fields, frmc01 texts,
 * frmt01 radio sets), the log lines and the message boxes. Each test starts from the fixture's
 * fresh state, so each read fills the records from empty. The log's first line is the file name,
 * and each failed check adds one line with its item number. A read that counts errors shows one
 * summary box, except in the repeated-name and unreadable-file cases tested here.
 */
#include "setup/form_reader.h"

#include "setup/form_records.h"
#include "support/log.h"
#include "tests/setup/form_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using form_test::form_fixture;
using form_test::input;

// The fixture files valid.frm and errors.frm are read from the source tree, next to this test.
const std::string fixtures = std::string(BRELVIN_SOURCE_DIR) + "/tests/setup/";

class form_reader_test : public form_fixture {};

TEST_F(form_reader_test, ValidFileFillsTheModel) {
  const std::string fnam = fixtures + "valid.frm";
  // A return of 0 means no check failed, so the log holds only the file name and no box is shown.
  ASSERT_EQ(frm_read_form(fnam), 0);
  EXPECT_EQ(log_lines(), std::vector<std::string>{fnam});
  EXPECT_TRUE(messages.boxes().empty());

  EXPECT_EQ(frm000.nb_inpt, 10);
  EXPECT_EQ(frm000.nb_rdio, 1);
  EXPECT_EQ(frm000.nb_sepa, 1);
  EXPECT_EQ(frm000.nb_titl, 1);
  EXPECT_EQ(frm000.nb_butt, 3);
  EXPECT_EQ(frm000.nvers, 1700);
  EXPECT_EQ(frm000.f_size, 14);
  EXPECT_FLOAT_EQ(frm000.tick_size, 12.0f);
  EXPECT_EQ(frm999.iact, 1);
  EXPECT_EQ(frmc00.wintit, "Test form");
  EXPECT_EQ(frmc00.f_name, "arial.ttf");

  // A tick box takes the form's tick size and no arrows, whatever it says.
  EXPECT_EQ(frmi01.inpt_typ[1], typ_tck);
  // The tick box's size equals TickSize from [General] in valid.frm, which the tick_size check
  // above reads as 12.
  EXPECT_EQ(frmi01.inpt_siz[1], 12);
  EXPECT_EQ(frmi01.inpt_arr[1], 0);

  EXPECT_EQ(frmi01.inpt_typ[2], typ_flt);
  // The label place holds lab_r in both label slots, the value a reset also leaves in every slot.
  EXPECT_EQ(frmi01.inpt_pos[2], (std::array<int, 4>{10, 50, lab_r, lab_r}));
  EXPECT_EQ(frmi01.inpt_dep[2], 0);
  EXPECT_EQ(frmi01.inpt_arr[2], 1);
  EXPECT_FLOAT_EQ(frmi03.inpt_min[2], 0.0f);
  EXPECT_FLOAT_EQ(frmi03.inpt_max[2], 1000.0f);
  EXPECT_EQ(frmi02.inpt_var[2], "sfty_g");
  EXPECT_EQ(frmc01.inpt_txt[2], "Ground clearance (m)");

  // "-" makes the input inactive; INT limits are the reader's own.
  EXPECT_EQ(frmi01.inpt_act[3], 0);
  EXPECT_EQ(frmc01.inpt_txt[3], "Count");
  // An inactive input is still read in full: its dependency holds 1000 and it keeps its own
  // position.
  EXPECT_EQ(frmi01.inpt_dep[3], 1000);
  EXPECT_EQ(frmi01.inpt_pos[3], (std::array<int, 4>{10, 80, 200, 80}));
  EXPECT_FLOAT_EQ(frmi03.inpt_min[3], -1.0e9f);
  EXPECT_FLOAT_EQ(frmi03.inpt_max[3], 1.0e9f);

  // An inline list: the label before the first ",", then the entries.
  EXPECT_EQ(frmi01.inpt_ddl[4], 1);
  EXPECT_EQ(frmc01.inpt_txt[4], "Units");
  EXPECT_EQ(frmi01.ddl_nbli[1], 3);
  EXPECT_EQ(frmc01.ddl_txt[1][1], "Metric");
  EXPECT_EQ(frmc01.ddl_txt[1][2], "Imperial");
  EXPECT_EQ(frmc01.ddl_txt[1][3], "Australian");
  // The label x slot holds the TxPos code lab_tl rather than a pixel count.
  EXPECT_EQ(frmi01.inpt_pos[4][pos_lab_x], lab_tl);
  EXPECT_EQ(frmi01.inpt_arr[4], 0);

  EXPECT_EQ(frmi01.inpt_siz[5], 7); // a colour box shows "#RRGGBB"
  EXPECT_EQ(frmi01.inpt_arr[6], 0);
  EXPECT_EQ(frmi02.inpt_ext[7], "*.txt");
  EXPECT_EQ(frmi01.inpt_pos[7][pos_box_x], -10);

  // File and landscape lists get their entries with the window.
  EXPECT_EQ(frmi01.inpt_ddl[8], 2);
  EXPECT_EQ(frmc01.inpt_txt[8], "Map|file:maps.txt");
  // Both list counts stay 0 here; only the inline list of input 4 has entries after the read.
  EXPECT_EQ(frmi01.ddl_nbli[2], 0);
  EXPECT_EQ(frmi01.inpt_ddl[9], 3);
  EXPECT_EQ(frmi01.ddl_nbli[3], 0);

  // The radio set names inputs 1 and 10 by their 1-based slots in the input records.
  EXPECT_EQ(frmt01.tick_rdio_count[1], 2);
  EXPECT_EQ(frmt01.tick_rdio[1][1], 1);
  EXPECT_EQ(frmt01.tick_rdio[1][2], 10);
  EXPECT_EQ(frmi01.sepa_pos[1], (std::array<int, 4>{0, 300, 400, 300}));
  EXPECT_EQ(frmc01.titl_txt[1], "Settings; of the map");
  // The title's x holds the same code that HorizontalPositions expects for "C50%". Buttons 2 and 3
  // below hold the codes for "R30" and "C50%".
  EXPECT_EQ(frmi01.titl_pos[1], (std::array<int, 2>{-10500, -20}));
  EXPECT_EQ(frmi01.butt_pos[1], (std::array<int, 2>{10, 320}));
  EXPECT_EQ(frmi01.butt_pos[2], (std::array<int, 2>{20030, 320}));
  EXPECT_EQ(frmi01.butt_pos[3], (std::array<int, 2>{-10500, 320}));
  EXPECT_EQ(frmi01.butt_typ[1], 1);
  EXPECT_EQ(frmi01.butt_typ[2], -1);
  EXPECT_EQ(frmi01.butt_typ[3], 104);
  EXPECT_EQ(frmi01.butt_siz[3], 120);
  EXPECT_EQ(frmc01.butt_txt[2], "Cancel");
}

TEST_F(form_reader_test, FailedChecksAreLoggedAndCounted) {
  const std::string fnam = fixtures + "errors.frm";
  // The seven failed checks are the seven log lines after the file name. Item 5 fails twice, once
  // for its position and once for its size.
  ASSERT_EQ(frm_read_form(fnam), 7);
  EXPECT_EQ(log_lines(), (std::vector<std::string>{
                             fnam,
                             "   1 : radio member undefined: Nobody",
                             "   1 : type undefined",
                             "   2 : name undefined",
                             "   3 : inpt_min, inpt_max inverted",
                             "   4 : invalid position       -1       -1",
                             "   5 : invalid position   -20000       30",
                             "   5 : invalid size        0",
                         }));
  // A tick box and a colour box need no size; the unknown member is skipped.
  EXPECT_EQ(frmt01.tick_rdio_count[1], 1);
  // Input 6 is the one known member that is kept. An unknown name adds a log line but takes no
  // slot in the set.
  EXPECT_EQ(frmt01.tick_rdio[1][1], 6);
  // One box, the path whole on its first line.
  const auto boxes = messages.boxes();
  ASSERT_EQ(boxes.size(), 1u);
  // The box gives the path, then the error count, then the log's name, each on its own line.
  EXPECT_EQ(boxes[0].text, fnam + "\n7 errors detected\nsee frm_forms.log");
}

// The summary box sends the user to the log, so the log is whole on disk
// while the box is up. A stand-in dialog program copies it as it finds it.
TEST_F(form_reader_test, LogIsOnDiskWhenTheSummaryBoxShows) {
  const testkit::ScratchFolder& dir = messages.folder();
  // A zenity script placed first on PATH copies frm_forms.log at the moment it runs. The copy
  // therefore shows what was on disk while the summary box was up.
  dir.write("bin/zenity", "#!/bin/sh\ncp frm_forms.log log_seen_by_the_box.txt\n");
  std::filesystem::permissions(dir.at("bin/zenity"), std::filesystem::perms::owner_all);
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
  const bool had_display = std::getenv("DISPLAY") != nullptr;
  const std::string display_before = had_display ? std::getenv("DISPLAY") : "";
  // DISPLAY is set so that a dialog program is used at all. PATH and DISPLAY are put back right
  // after the read, and DISPLAY is unset again when it was absent before.
  setenv("PATH", (dir.at("bin") + ":" + path).c_str(), 1);
  setenv("DISPLAY", ":stand-in", 1);
  unsetenv("BRELVIN_DIALOG_SCRIPT");
  const std::string fnam = fixtures + "errors.frm";
  EXPECT_EQ(frm_read_form(fnam), 7);
  setenv("PATH", path.c_str(), 1);
  if (had_display) setenv("DISPLAY", display_before.c_str(), 1);
  else unsetenv("DISPLAY");
  const std::string seen = testkit::ScratchFolder::read(dir.at("log_seen_by_the_box.txt"));
  // The copy must equal the whole final log, and the last check's line ("invalid size") must
  // already be in it.
  EXPECT_EQ(seen, form_log());
  EXPECT_NE(seen.find("invalid size"), std::string::npos);
}

TEST_F(form_reader_test, SummaryInFrenchAndCutWithoutBreakingAPath) {
  frm999.qfr = true;
  // The lower-case "ddl" is an undefined type, so this read counts one error. Its summary is the
  // French box checked below.
  EXPECT_EQ(read_inputs(input("A", "ddl")), 1);
  // A path whose kept slash straddles the 128th character: the cut drops the
  // whole pair rather than leave a stray backslash.
  frm999.qfr = false;
  // The prefix is measured in the kept-slash form. With 127 - prefix letters "d", the slash before
  // "test.frm" falls on the 128th character of that form.
  const std::size_t prefix = keep_slashes(messages.folder().path() + "/").size();
  ASSERT_LT(prefix, 127u);
  const std::string name = std::string(127 - prefix, 'd') + "/test.frm";
  EXPECT_EQ(read_text("[Input-boxes]\n" + input("A", "ddl"), name), 1);
  const auto boxes = messages.boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[0].text.find("\n1 erreurs d"), std::string::npos) << boxes[0].text;
  EXPECT_NE(boxes[0].text.find("es\nvoir frm_forms.log"), std::string::npos) << boxes[0].text;
  // The second box ends at the last whole directory name. The dropped slash pair takes the rest of
  // the path and the summary with it.
  EXPECT_EQ(boxes[1].text, messages.folder().path() + "/" + std::string(127 - prefix, 'd'));
}

// Names are compared without regard to case. This holds across Name and Var, and within one item.
// The log repeats the name as the later item spells it.
TEST_F(form_reader_test, RepeatedNameStopsTheRead) {
  struct {
    std::string items, logged;
  } cases[] = {
      {input("Units", "T") + input("units", "T") + input("Later", "T"), "NAME: units multiple definition"},
      {input("A", "T", "Var=Alt") + input("B", "T", "Var=ALT"), "NAME: ALT multiple definition"},
      {"{ Txt=x; Name=Same; Name=SAME; Type=T; Pos=1,1 }\n", "NAME: SAME multiple definition"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read_inputs(c.items), 1) << c.items;
    const auto lines = log_lines();
    // Only the file name and the NAME line are logged, and the read returns 1.
    ASSERT_EQ(lines.size(), 2u) << c.items;
    EXPECT_EQ(lines[1], c.logged);
    // The input count is 0 in every case, even when inputs came before the repeat.
    EXPECT_EQ(frm000.nb_inpt, 0); // nothing after the repeat was taken
  }
  // A repeated name shows no summary box, although the read returns 1.
  EXPECT_TRUE(messages.boxes().empty());
}

TEST_F(form_reader_test, FilesWithoutInputsOrUnreadable) {
  // A file with only comments and [General] keys returns 0. Its log holds just the file name.
  EXPECT_EQ(read_text("# only comments\n\n[General]\nVersion = 1700\n# more\n"), 0);
  EXPECT_EQ(frm000.nb_inpt, 0);
  EXPECT_EQ(frm000.nvers, 1700);
  EXPECT_EQ(log_lines().size(), 1u);

  const std::string missing = messages.folder().at("missing.frm");
  // An unreadable file gives a positive count and the single line "ERROR OPENING", with no box.
  EXPECT_GT(frm_read_form(missing), 0);
  EXPECT_EQ(log_lines(), (std::vector<std::string>{missing, "ERROR OPENING"}));
  EXPECT_TRUE(messages.boxes().empty());
}

// Type codes are case-sensitive: "ddl" and "INTEGER" are refused, while the short forms "IR" and
// "CT" read as INT and CHR.
TEST_F(form_reader_test, InputTypes) {
  struct {
    std::string type;
    int code;
  } cases[] = {
      {"I", typ_int}, {"R", typ_flt}, {"F", typ_col}, {"IR", typ_int}, {"CT", typ_chr}, {"TCK", typ_tck},
      {"KEY", typ_key}, {"OFP", typ_ofp}, {"DDL", typ_ddl}, {"ddl", typ_none}, {"X", typ_none}, {"INTEGER", typ_none},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read_inputs(input("A", c.type)), c.code == typ_none ? 1 : 0) << c.type;
    // A refused type still leaves typ_none in the slot, next to the "type undefined" log line.
    EXPECT_EQ(frmi01.inpt_typ[1], c.code) << c.type;
    if (c.code == typ_none) {
      EXPECT_EQ(log_lines().back(), "   1 : type undefined");
    }
  }
}

// Dep names an earlier input exactly, case included. Here Ctl is the fifth input and gives 4, one
// less than its 1-based slot. A leading "-" adds 1000, giving 1004.
TEST_F(form_reader_test, Dependencies) {
  struct {
    std::string dep;
    int code;
  } cases[] = {
      {"Ctl", 4}, {"-Ctl", 1004}, {"Dependent", dep_none}, {"ctl", dep_none}, {"Nobody", dep_none}, {"-", dep_none},
  };
  for (const auto& c : cases) {
    const std::string items = input("I1", "T") + input("I2", "T") + input("I3", "T") + input("I4", "T") +
                              input("Ctl", "T") + input("Dependent", "R", "Dep=" + c.dep);
    // No case counts an error, not even a dependency on itself, on a wrong-case name, on an
    // unknown name or on "-". Each of these only leaves dep_none.
    ASSERT_EQ(read_inputs(items), 0) << c.dep;
    EXPECT_EQ(frmi01.inpt_dep[6], c.code) << c.dep;
  }
}

TEST_F(form_reader_test, HorizontalPositions) {
  struct {
    std::string text;
    int code;
  } cases[] = {
      {"C50%", -10500}, {"R30", 20030},   {"C", 0},     {"", 0},         {"L10", 10}, {"120", 120},
      {"12.5%", -125},  {"R 0.05%", -20001}, {"%", 0}, {"C2147483647", 0}, {"x5", 0},
  };
  // Every text that does not read gives 0: a bare "C", an empty text, a lone "%", a number too
  // large for an int and an unknown leading letter.
  for (const auto& c : cases) EXPECT_EQ(get_hor_pos(c.text), c.code) << c.text;
}

// One file per case: the lines, and what the first input or the form holds.
TEST_F(form_reader_test, LineAndFieldRules) {
  struct {
    std::string what, text;
    int result;
    // The predicate runs after that case's read, so it sees only the records that one text filled.
    std::function<bool()> holds;
  } cases[] = {
      {"a version above 9999 is ignored", "[General]\nVersion = 12000\n", 0, [] { return frm000.nvers == 0; }},
      {"[General] keys are exact", "[General]\nFontSizes = 3\nFontSize=9\n", 0, [] { return frm000.f_size == 9; }},
      {"a lower-case header is no section", "[input-boxes]\n" + input("A", "T"), 0,
       [] { return frm000.nb_inpt == 0; }},
      {"a header with more after it is no section", "[Input-boxes] x]\n" + input("A", "T"), 0,
       [] { return frm000.nb_inpt == 0; }},
      {"a \"}\" at a line's start loses the fields after it",
       "[Input-boxes]\n{ Txt=a; Name=A; Type=T; Pos=1,1\n} Name=Lost\n", 0,
       [] { return frmi02.inpt_nam[1] == "A"; }},
      {"a field outside an item is ignored", "[Input-boxes]\nName=Outside\n" + input("A", "T"), 0,
       [] { return frmi02.inpt_nam[1] == "A"; }},
      {"fields on several lines, the item closed at a line's end",
       "[Input-boxes]\n{\nTxt=a\nName=A; Type=T\nPos=1,1 }\nName=After\n", 0,
       [] { return frmi02.inpt_nam[1] == "A" && frmi01.inpt_pos[1][pos_box_y] == 1; }},
      {"a key is known by its beginning, before the first \"=\"",
       "[Input-boxes]\n{ Txtlabel=a; Name:x = A:B; Type=T; Pos=1,1 }\n", 0,
       [] { return frmc01.inpt_txt[1] == "a" && frmi02.inpt_nam[1] == "A:B"; }},
      {"a number that does not read keeps the value",
       "[Input-boxes]\n{ Txt=a; Name=A; Type=R; Pos=1,1; Size=8; Size=x9; Min=2; Min=,3 }\n", 0,
       [] { return frmi01.inpt_siz[1] == 8 && frmi03.inpt_min[1] == 2.0f; }},
      {"a filter only after an IFP or OFP type",
       "[Input-boxes]\n{ Txt=a; Name=A; Ext=*.a; Type=IFP; Pos=1,1; Size=8 }\n"
       "{ Txt=b; Name=B; Type=OFP; Ext=\"*.b\"; Pos=1,1; Size=8 }\n",
       0, [] { return frmi02.inpt_ext[1].empty() && frmi02.inpt_ext[2] == "*.b"; }},
      {"TxPos codes and pixels", "[Input-boxes]\n" + input("A", "T", "TxPos=LA") + input("B", "T", "TxPos=Q"), 0,
       [] { return frmi01.inpt_pos[1][pos_lab_y] == lab_la && frmi01.inpt_pos[2][pos_lab_x] == lab_r; }},
      {"a list cut at its first empty entry", "[Input-boxes]\n" + input("A", "DDL", "Txt=Lab,one,two,,three"), 0,
       [] { return frmc01.inpt_txt[1] == "Lab" && frmi01.ddl_nbli[1] == 2; }},
      {"a list without \",\" is its own only entry", "[Input-boxes]\n" + input("A", "DDL", "Txt=Only"), 0,
       [] { return frmi01.ddl_nbli[1] == 1 && frmc01.ddl_txt[1][1] == "Only"; }},
      {"list entries hold 31 characters", "[Input-boxes]\n" + input("A", "DDL", "Txt=L," + std::string(40, 'e')), 0,
       [] { return frmc01.ddl_txt[1][1] == std::string(31, 'e'); }},
      {"a button type that is not a number is 0", "[Buttons]\n{ Type=Yes; Size=5 }\n{ Type=ok }\n", 0,
       [] { return frmi01.butt_typ[1] == 0 && frmi01.butt_typ[2] == 0 && frmi01.butt_siz[1] == 5; }},
      {"a second Set replaces the members",
       "[Input-boxes]\n" + input("A", "T") + input("B", "T") + "[Radio-buttons]\n{ Set=A,B; Set=B }\n", 0,
       [] { return frmt01.tick_rdio_count[1] == 1 && frmt01.tick_rdio[1][1] == 2; }},
      {"a line counts up to 256 characters",
       "[Input-boxes]\n{ Txt=a; Name=A; Type=T; Pos=1,1;" + std::string(230, ' ') + "Name=Cut }\n", 0,
       [] { return frmi02.inpt_nam[1] == "A"; }},
  };
  for (const auto& c : cases) {
    // Every case expects 0 errors. Each rule shows only in the values the predicate checks.
    EXPECT_EQ(read_text(c.text), c.result) << c.what;
    EXPECT_TRUE(c.holds()) << c.what;
  }
}

// Items beyond the model's capacities are refused whole, with one log line
// each, so a form cut short never reaches the window.
TEST_F(form_reader_test, CapacitiesAreRefused) {
  // The helper builds n items numbered from 1, so item i can carry its own name.
  auto repeat = [](int n, const std::function<std::string(int)>& item) {
    std::string out;
    for (int i = 1; i <= n; ++i) out += item(i);
    return out;
  };
  auto tick = [](int i) { return input("I" + std::to_string(i), "T"); };
  struct {
    std::string what, text, logged;
    int errors;
  } cases[] = {
      {"101 inputs", "[Input-boxes]\n" + repeat(101, tick), " 101 : too many inputs      100", 1},
      {"11 buttons", "[Buttons]\n" + repeat(11, [](int) { return std::string("{ Type=OK }\n"); }),
       "  11 : too many buttons       10", 1},
      {"21 texts", "[Text]\n" + repeat(21, [](int) { return std::string("{ Title=t }\n"); }),
       "  21 : too many texts       20", 1},
      {"22 separators", "[Separators]\n" + repeat(22, [](int) { return std::string("{ Separ=1,2,3,4 }\n"); }),
       "  22 : too many separators       20", 2},
      {"11 radio sets",
       "[Input-boxes]\n" + tick(1) + "[Radio-buttons]\n" + repeat(11, [](int) { return std::string("{ Set=I1 }\n"); }),
       "  11 : too many radio sets       10", 1},
      {"11 members in a set",
       "[Input-boxes]\n" + repeat(11, tick) + "[Radio-buttons]\n{ Set=I1,I2,I3,I4,I5,I6,I7,I8,I9,I10,I11 }\n",
       "   1 : too many radio members       10", 1},
      {"31 lists", "[Input-boxes]\n" + repeat(31, [](int i) { return input("D" + std::to_string(i), "DDL"); }),
       "  31 : too many lists       30", 1},
  };
  for (const auto& c : cases) {
    // Each case starts with a TickSize so that nothing but the capacity check fails. The expected
    // count is the number of items over the limit, so 22 separators against 20 give 2.
    EXPECT_EQ(read_text("[General]\nTickSize=12\n" + c.text), c.errors) << c.what;
    const auto lines = log_lines();
    // The capacity line may sit anywhere in the log. On a miss, the whole log is printed.
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.logged), lines.end()) << c.what << "\n" << form_log();
  }
  // What fits is kept.
  EXPECT_EQ(read_text("[Input-boxes]\n" + repeat(101, tick)), 1);
  EXPECT_EQ(frm000.nb_inpt, max_inpt);
  EXPECT_EQ(frmi02.inpt_nam[100], "I100");
  // A set with 11 members keeps the first max_rdio, so member 10 names input I10.
  EXPECT_EQ(read_text("[Input-boxes]\n" + repeat(11, tick) +
                      "[Radio-buttons]\n{ Set=I1,I2,I3,I4,I5,I6,I7,I8,I9,I10,I11 }\n"),
            1);
  EXPECT_EQ(frmt01.tick_rdio_count[1], max_rdio);
  EXPECT_EQ(frmt01.tick_rdio[1][10], 10);
}

TEST_F(form_reader_test, RadioMembersNameEarlierInputs) {
  const std::string text = "[General]\nTickSize=12\n[Input-boxes]\n" + input("A", "T") +
                           "[Radio-buttons]\n{ Set=A, B, a }\n[Input-boxes]\n" + input("B", "T");
  // Members must name inputs defined before the set, with exact case. B comes later and "a"
  // differs in case, so these are two errors and A alone is kept.
  EXPECT_EQ(read_text(text), 2);
  EXPECT_EQ(frmt01.tick_rdio_count[1], 1);
  EXPECT_EQ(frmt01.tick_rdio[1][1], 1);
  const auto lines = log_lines();
  EXPECT_EQ(lines[1], "   1 : radio member undefined: B");
  EXPECT_EQ(lines[2], "   1 : radio member undefined: a");
}

// After a full read, frm_init_form is run with window_id and qfr set by hand.
TEST_F(form_reader_test, ResetKeepsWindowLanguageAndListCounts) {
  ASSERT_EQ(frm_read_form(fixtures + "valid.frm"), 0);
  frm999.window_id = 3;
  frm999.qfr = true;
  frm_init_form();
  EXPECT_EQ(frm999.window_id, 3);
  EXPECT_TRUE(frm999.qfr);
  // The list count from valid.frm survives the reset, although the list texts are cleared.
  EXPECT_EQ(frmi01.ddl_nbli[1], 3);
  EXPECT_EQ(frm000.nb_inpt, 0);
  EXPECT_EQ(frm999.iact, 0);
  EXPECT_EQ(frmi01.inpt_act[4], 1);
  EXPECT_EQ(frmi01.inpt_dep[2], dep_none);
  EXPECT_EQ(frmi01.inpt_ddl[4], -1);
  EXPECT_EQ(frmi01.inpt_pos[3], (std::array<int, 4>{lab_r, lab_r, lab_r, lab_r}));
  // A reset input's limits are ±2e25, wider than the INT limits of ±1e9 the reader sets.
  EXPECT_FLOAT_EQ(frmi03.inpt_min[2], -2.0e25f);
  EXPECT_FLOAT_EQ(frmi03.inpt_max[2], 2.0e25f);
  EXPECT_TRUE(frmc01.ddl_txt[1][1].empty());
  EXPECT_TRUE(frmi02.inpt_nam[1].empty());
}

} // namespace
