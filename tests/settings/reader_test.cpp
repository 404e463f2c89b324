// Reading settings files: one small file per value kind and rule.
#include "settings_test_env.h"

#include "airspace/airspace_records.h"
#include "navigation/communication_records.h"
#include "settings/settings_records.h"
#include "settings/settings_values.h"
#include "simulator/flight_plan_records.h"
#include "state/display_hooks.h"
#include "state/map_layout.h"
#include "state/toolbar_table.h"
#include "state/shared_mod.h"
#include "support/program_folder.h"
#include "support/units.h"
#include "terrain/landing_zones.h"
#include "terrain/terrain_records.h"

#include <omp.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace settings_test {
namespace {

// One row of the table: a settings file's text, the value the read returns, and the checks on the
// records afterwards.
struct reader_case {
  const char* name;
  const char* lines;
  int result;
  // Runs after the read and inspects the globals the reader filled in; it captures nothing, so it
  // depends only on global state.
  std::function<void()> check;
};

// Each row starts from the main program's defaults, so a check may rely on a default value, such
// as a ground clearance of 150 or a UDP port of 55278.
const reader_case reader_cases[] = {
    {"clearance clamped up", "Ground_clearance=10\n", 1, [] { EXPECT_EQ(loca00.sfty_g, 30.0f); }},
    {"clearance in feet clamped down", "Ground_clearance=5000 ft\n", 1,
     [] { EXPECT_EQ(loca00.sfty_g, 1000.0f); }},
    {"clearance not a number", "Ground_clearance=high\n", 0,
     [] { EXPECT_EQ(loca00.sfty_g, 150.0f); }},
    {"bare number after Units", "Units=Imperial\nSafety_height=984\n", 1,
     [] {
       // The unit line comes first, so the bare number that follows is taken in feet: 984 ft times
       // 0.3048 is 299.92 m.
       EXPECT_EQ(units.nunit, units_imperial);
       EXPECT_NEAR(loca00.sfty_h, 299.92f, 0.005f);
     }},
    {"window full screen", "Window Size=FULL\n", 1,
     [] {
       EXPECT_EQ(quenth02.wsize_x, -1);
       EXPECT_EQ(quenth02.wsize_y, -1);
     }},
    // A single number has no written form: it used to be taken and then
    // lost on the next save.
    {"window height alone", "Window Size=800\n", 0,
     [] {
       // A size without its second number is refused as a whole and leaves the default 1024 by
       // 768.
       EXPECT_EQ(quenth02.wsize_x, 1024);
       EXPECT_EQ(quenth02.wsize_y, 768);
     }},
    {"window position alone", "Window Position=50\n", 0,
     [] { EXPECT_EQ(quenth02.wpos_y, window_auto_position); }},
    // An empty number used to end the reading as if the file ended, so the
    // next save dropped every later line.
    {"window size without height", "Window Size=800x\nGround_clearance=500\n", 0,
     [] {
       // Neither the height nor the later clearance line is taken: the read stops at the bad line
       // and returns 0, yet the file stays as written.
       EXPECT_EQ(quenth02.wsize_y, 768);
       EXPECT_EQ(loca00.sfty_g, 150.0f);
     }},
    {"window position", "Window Position=100,-50\n", 1,
     [] {
       EXPECT_EQ(quenth02.wpos_x, 100);
       EXPECT_EQ(quenth02.wpos_y, -50);
     }},
    {"window position auto", "Window Position=5,5\nWindow Position=AUTO\n", 1,
     [] { EXPECT_EQ(quenth02.wpos_x, window_auto_position); }},
    {"com port", "COM port=COM12\n", 1, [] { EXPECT_EQ(communic_c.cmprt, "COM12"); }},
    {"com port kept whole up to 8", "COM port=SERIAL4\nPort=1\n", 0,
     [] {
       // SERIAL4 is kept whole, but the Port line after it is not applied: the UDP port keeps its
       // default.
       EXPECT_EQ(communic_c.cmprt, "SERIAL4");
       EXPECT_EQ(communic_0.udp_port, 55278);
     }},
    {"single class changes nothing", "Active Airspace Classes=E\n", 1,
     [] { EXPECT_FALSE(as0001.qseltyp[4]); }},
    // The list is the whole selection: a class left out is switched off.
    {"class list in lower case", "Active Airspace Classes=e,f\n", 1,
     [] {
       // Class letters are matched in any case, and e and f land at indices 4 and 5.
       EXPECT_TRUE(as0001.qseltyp[4]);
       EXPECT_TRUE(as0001.qseltyp[5]);
       EXPECT_FALSE(as0001.qseltyp[0]);
       EXPECT_FALSE(as0001.qseltyp[13]);
     }},
    {"one class with its comma", "Active Airspace Classes=ALL\nActive Airspace Classes=CTR,\n", 1,
     [] {
       // The earlier ALL line is undone: the list replaces the whole selection, and CTR at index
       // 12 is the only class left on.
       EXPECT_EQ(std::count(as0001.qseltyp.begin(), as0001.qseltyp.end(), true), 1);
       EXPECT_TRUE(as0001.qseltyp[12]);
     }},
    {"all classes", "Active Airspace Classes=all\n", 1,
     [] {
       // ALL switches on indices 0 through 13 but not 14, so index 14 is outside what ALL covers.
       for (int i = 0; i <= 13; ++i) EXPECT_TRUE(as0001.qseltyp[i]) << i;
       EXPECT_FALSE(as0001.qseltyp[14]);
     }},
    {"landing classes", "LA_select=1,y,0,n\n", 1,
     [] {
       // The entries 1 and y switch a class on, while 0 and n switch it off; the two classes the
       // line does not name come out false.
       const std::array<bool, 5> expected{true, true, false, false, false};
       EXPECT_EQ(lz0000.quse, expected);
       EXPECT_EQ(quenth01.listfile, "");
     }},
    {"landing list file", "LA_select=fields.txt\n", 1,
     [] {
       // A value that is not a class list is taken as a list file name, and class index 2 stays
       // on.
       EXPECT_EQ(quenth01.listfile, "fields.txt");
       EXPECT_TRUE(lz0000.quse[2]);
     }},
    {"profile ceiling above ground", "Profile_max_alt=2000 ft AGL\n", 1,
     [] {
       EXPECT_EQ(quenth00.eprf_max, eprf_agl);
       // 2000 ft is 609.6 m, stored rounded as 610.
       EXPECT_EQ(quenth00.eprf_height, 610);
     }},
    {"profile ceiling cloud base", "Profile_max_alt=3000m BASE\n", 1,
     [] {
       EXPECT_EQ(quenth00.eprf_max, eprf_bas);
       EXPECT_EQ(quenth00.eprf_height, 3000);
     }},
    {"profile ceiling empty is automatic", "Profile_max_alt=2500\nProfile_max_alt=\n", 1,
     [] {
       // An empty value after a set height goes back to automatic and clears the height.
       EXPECT_EQ(quenth00.eprf_max, eprf_auto);
       EXPECT_EQ(quenth00.eprf_height, 0);
     }},
    {"profile ceiling without height", "Profile_max_alt=2500\nProfile_max_alt=CUR\n", 0,
     [] {
       // CUR without a height fails the line and leaves the automatic ceiling rather than keeping
       // 2500.
       EXPECT_EQ(quenth00.eprf_max, eprf_auto);
       EXPECT_EQ(quenth00.eprf_height, 0);
     }},
    {"reach area", "Max_Reachable_Area_Size=100 km\n", 1,
     [] { EXPECT_EQ(quenth00.nrcdim0, 1113); }},
    {"reach area written by default", "Max_Reachable_Area_Size=100.62 km\n", 1,
     [] { EXPECT_EQ(quenth00.nrcdim0, 1121); }},
    {"reach area absurd", "Max_Reachable_Area_Size=1E30 km\n", 1,
     [] { EXPECT_GT(quenth00.nrcdim0, 1121); }},
    {"grid sizes", "Grid_size=2\n", 1,
     [] {
       EXPECT_EQ(quenth00.min_gri, 4);
       EXPECT_EQ(quenth00.max_gri, 8);
     }},
    {"grid then max grid", "Grid_size=2\nMax_Grid_size=1\n", 1,
     [] {
       // Max_Grid_size given after Grid_size recomputes max_gri from the grid size, so the order
       // of the two lines matters.
       EXPECT_EQ(quenth00.k_mxgri, 2);
       EXPECT_EQ(quenth00.max_gri, 4);
     }},
    {"negative grid ignored", "Grid_size=-1\n", 1, [] { EXPECT_EQ(quenth00.k_gri, 1); }},
    {"threads", "Number_of_threads=64\n", 1,
     [] { EXPECT_EQ(quenth00.num_threads, std::min(32, omp_get_num_procs())); }},
    {"user folder empty", "Condor user folder=/x\nCondor user folder=\n", 1,
     [] {
       // An empty user folder keeps the earlier path and leaves qdocreg set.
       EXPECT_TRUE(quenth00.qdocreg);
       EXPECT_EQ(quenth01.condor_user_path, "/x");
     }},
    {"keyboard restart", "KbdHook_Auto_Restart=1\n", 1,
     [] { EXPECT_EQ(quenth00.kbdautorst, 120); }},
    {"keyboard restart bad goes on", "KbdHook_Auto_Restart=soon\nStopWait=x\nPort=5\n", 1,
     [] {
       // An unreadable value gives 0 for that setting, and the read goes on to the Port line.
       EXPECT_EQ(quenth00.kbdautorst, 0);
       EXPECT_EQ(quenth00.stopwait, 0);
       EXPECT_EQ(communic_0.udp_port, 5);
     }},
    {"pass key in lower case", "Key Pass Help=\"H\"\nKey Find Pass=ASC200\n", 1,
     [] {
       // A quoted key letter is stored in lower case.
       EXPECT_EQ(KeyPassHelp, 'h');
       // An ASC value sets the key by its code rather than by a quoted letter.
       EXPECT_EQ(KeyPassFind, 106);
     }},
    {"blanks around the equals sign", "  Key Zoom In = \"Z\"  \nKey Map:\"M\"\nkey help=\"H\"\n", 1,
     [] {
       // Blanks around the key name and the value are trimmed, and a colon works as the separator
       // too.
       EXPECT_EQ(quenth00.keyzoomin, 'Z');
       EXPECT_EQ(quenth00.keymap, 'M');
       // Key names are matched with their case, so a line in lower case sets nothing.
       EXPECT_EQ(quenth00.keyhelp, 0);
     }},
    {"comments and keys not read", "# Port=1\n #Port=2\nTrnFile=x.trn\n\n   \n", 1,
     [] {
       // Lines starting with #, even after blanks, are skipped, and so are empty and blank lines.
       EXPECT_EQ(communic_0.udp_port, 55278);
       // TrnFile is a key this reader does not take.
       EXPECT_EQ(quenth01.trnf_00, "");
     }},
    {"competition ids", "Cunimb_exclude=AB1,XYZW,Q\nCunimb_favourites=K2\n", 1,
     [] {
       // Entries count from 1, and the second id, XYZW, is cut to three characters.
       EXPECT_EQ(cnb_00.nb_xcl_cnb, 3);
       EXPECT_EQ(cnb_c0.xcl_cnb[2], "XYZ");
       EXPECT_EQ(cnb_00.nb_fav_cnb, 1);
     }},
    {"twelve map suffixes", "Map_Suffixes=a,b,c,d,e,f,g,h,i,j,k,l\n", 1,
     [] {
       // Only ten of the twelve suffixes are kept; index 10 holds the tenth, "j".
       EXPECT_EQ(mapmap01.nb_suff, 10);
       EXPECT_EQ(mapmap00.mapsuffix[10], "j");
     }},
    {"show airspace active only", "Show Airspace=2\n", 1,
     [] {
       // The value 2 turns airspace display on and limits it to active airspace.
       EXPECT_TRUE(as0003.qshowas);
       EXPECT_TRUE(as0003.qshowas_act);
     }},
    {"switches copied after the read", "Check Airspace=0\nShow_unreachable=1\nArm_Start=1\n", 1,
     [] {
       // These flags come from values copied over once the whole file is read, not set by their
       // own lines.
       EXPECT_FALSE(as0003.qcheckas_trj);
       EXPECT_TRUE(as0003.qshow_unreach_as);
       EXPECT_FALSE(quenth00.start_armed);
     }},
    {"colours", "Red_color=#FF0000\nWind_arrow_color=white\nBorder_color=grey\n", 1,
     [] {
       // #FF0000 is stored as an integer and also split into float channels from 0 to 1.
       EXPECT_EQ(quenth00.iredcol, 0xFF0000);
       EXPECT_EQ(RedCol[0], 1.0f);
       EXPECT_EQ(RedCol[1], 0.0f);
       // The companions are worked out from their own colour after the read, not read from the
       // file.
       EXPECT_EQ(quenth00.colwnd2, 0x000000); // the value of white turned over
       EXPECT_EQ(quenth00.colrnginv, 0x808080); // a grey has no hue to turn
     }},
    {"margin at least 25 km", "Airspace_Margin=10\n", 1,
     [] { EXPECT_EQ(quenth00.maxtaskmargin, 25); }},
    {"proximity factor clamped", "Airspace_proximity_factor=9\n", 1,
     [] { EXPECT_EQ(as0002.as_near_fact, 5.0f); }},
    // Values that name no number take the top of their range.
    {"proximity factor NaN", "Airspace_proximity_factor=NaN\nGround_clearance=500\n", 1,
     [] {
       // 9 is clamped down to 5, the top of the factor's range.
       EXPECT_EQ(as0002.as_near_fact, 5.0f);
       EXPECT_EQ(loca00.sfty_g, 500.0f); // the reading went on
     }},
    {"proximity factor infinite", "Airspace_proximity_factor=-infinity\n", 1,
     [] { EXPECT_EQ(as0002.as_near_fact, 5.0f); }},
    {"proximity factor inf", "Airspace_proximity_factor=INF\n", 1,
     [] { EXPECT_EQ(as0002.as_near_fact, 5.0f); }},
    {"centred view Infinity", "Centered_View_Size=Infinity\nGround_clearance=500\n", 1,
     [] {
       // The top of the view size's range is 1000000.
       EXPECT_EQ(quenth00.centered_view_size, 1000000.0f);
       EXPECT_EQ(loca00.sfty_g, 500.0f);
     }},
    {"centred view NaN with a unit", "Centered_View_Size=nan km\n", 1,
     [] { EXPECT_EQ(quenth00.centered_view_size, 1000000.0f); }},
    {"centred view not a number", "Centered_View_Size=wide\n", 0,
     [] { EXPECT_EQ(quenth00.centered_view_size, 10000.0f); }},
    {"landing separation only above 0", "TP_separation=-5\n", 1,
     [] { EXPECT_EQ(rd_fpl_4.tp_septhr, 1500.0f); }},
    {"side bar on the left", "Side_Bar_Position=left\n", 1,
     [] { EXPECT_TRUE(quenth00.qsidebarleft); }},
    {"version", "Version_Number=1650\n", 1, [] { EXPECT_EQ(quenth00.nvers_f, 1650); }},
};

// SettingsFileTest gives each test a fresh program folder with a log and a dialog script.
class Reader : public SettingsFileTest {};

TEST_F(Reader, ValueKindsTable) {
  for (const reader_case& c : reader_cases) {
    SCOPED_TRACE(c.name);
    // Defaults are restored before each row, so no row sees what an earlier one set.
    store_settings_defaults(program_kind::main_program);
    // The text is copied first so the file can be compared after the read: reading must not
    // rewrite it.
    const std::string before = c.lines;
    // result is a plain int, so it is compared here by number rather than by name.
    EXPECT_EQ(read(c.lines), c.result);
    c.check();
    EXPECT_EQ(testkit::ScratchFolder::read(settings_path()), before);
  }
}

TEST_F(Reader, EmptyFileKeepsTheDefaults) {
  // Both program kinds are checked, since their defaults differ.
  for (auto kind : {program_kind::main_program, program_kind::settings_program}) {
    store_settings_defaults(kind);
    // The defaults are snapshotted before the read; only the fields the read always recomputes are
    // adjusted in the copy.
    quenth00_t q0 = quenth00;
    q0.start_armed = !q0.qarmstart; // the steps after the read run all the same
    q0.colwnd2 = companion_colour(q0.colwnd1, companion::inverted_value);
    q0.colrnginv = companion_colour(q0.colrng, companion::opposite_hue);
    const quenth01_t q1 = quenth01;
    const quenth02_t q2 = quenth02;
    const loca00_t l0 = loca00;
    // The wind speed is set to a non-zero value to show that a read resets it to 0.
    wnd000.wnd = 5.0f;
    EXPECT_EQ(read("# nothing but a comment\n\n"), settings_read_complete);
    EXPECT_EQ(quenth00, q0);
    EXPECT_EQ(quenth01, q1);
    EXPECT_EQ(quenth02, q2);
    EXPECT_EQ(loca00, l0);
    EXPECT_EQ(wnd000.wnd, 0.0f);
    EXPECT_TRUE(quenth00.qnav);
    // The version held after a read depends on the program kind: 1701 for the main program, 1700
    // for the settings program.
    EXPECT_EQ(quenth00.nvers, kind == program_kind::main_program ? 1701 : 1700);
  }
  // A missing file counts as a complete read and leaves the defaults in place.
  EXPECT_EQ(rd_local_ini(dir.at("no such file.ini")), settings_read_complete);
  EXPECT_EQ(rd_local_ini(dir.path()), settings_read_failed); // a folder cannot be read
}

TEST_F(Reader, DuplicateBindings) {
  const struct {
    const char* lines;
    int result;
  } cases[] = {
      {"Key Zoom In=\"5\"\nKey Map=\"5\"\n", settings_read_duplicates},
      {"Key Map=\"8\"\nKey Map=\"8\"\n", settings_read_duplicates},
      {"Key Help=0\nKey Pan Up=0\n", settings_read_complete},
      {"Key Zoom In=\"h\"\nKey Pass Help=\"h\"\n", settings_read_duplicates},
      {"Key Zoom In=\"5\"\nKey Map=CTRL+\"5\"\n", settings_read_complete},
      // Onto the key another binding keeps from the defaults: named once in
      // the file, twice in force.
      {"Key Perf Degr Coeff Incr=\"1\"\n", settings_read_duplicates},
      {"Key Find Pass=\"H\"\n", settings_read_duplicates},
      {"Key Perf Degr Coeff Incr=\"1\"\nKey Show Prev TP=\"3\"\n", settings_read_complete},
  };
  for (const auto& c : cases) {
    // Each case starts again from the defaults, which take part in the check: a single line can
    // collide with a default binding.
    store_settings_defaults(program_kind::main_program);
    EXPECT_EQ(read(c.lines), c.result) << c.lines;
  }
}

// A read that stops names the line and its key, in the log and for the box.
TEST_F(Reader, FailedReadNamesTheLine) {
  EXPECT_EQ(read("# window\nGround_clearance=500\nWindow Position=50\nKey Map=\"9\"\n"), settings_read_failed);
  // The failure text holds the line number and the line exactly as written.
  EXPECT_EQ(settings_read_failure(), "line 3: Window Position=50");
  const std::string log = testkit::ScratchFolder::read(dir.at("Logs/Brelvin.log"));
  EXPECT_NE(log.find("Brelvin.ini: reading ends at line 3: Window Position=50"), std::string::npos) << log;
  // A later successful read clears the stored failure text.
  EXPECT_EQ(read("Ground_clearance=500\n"), settings_read_complete);
  EXPECT_EQ(settings_read_failure(), "");
}

// The companions follow their colour after every read, whether the file
// names the colour or not: the look must not change with the first save.
TEST_F(Reader, CompanionColoursFollowTheirColour) {
  // One file names neither colour and one names both; the companions must follow their colour
  // either way.
  for (const char* lines : {"Ground_clearance=500\n", "Wind_arrow_color=white\nBorder_color=#2040C0\n"}) {
    SCOPED_TRACE(lines);
    store_settings_defaults(program_kind::main_program);
    EXPECT_EQ(read(lines), settings_read_complete);
    EXPECT_EQ(quenth00.colwnd2, companion_colour(quenth00.colwnd1, companion::inverted_value));
    EXPECT_EQ(quenth00.colrnginv, companion_colour(quenth00.colrng, companion::opposite_hue));
  }
}

// Standard output goes nowhere while it lives: the reader traces every line.
class quiet_stdout {
public:
  quiet_stdout() {
    // Buffered output is flushed first, so it still reaches the real standard output before the
    // redirect.
    std::fflush(stdout);
    // The original descriptor is kept so the destructor can restore it.
    saved_ = dup(1);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    // Once duplicated onto 1, the extra /dev/null descriptor is no longer needed.
    close(null);
  }
  ~quiet_stdout() {
    // Output written while quiet is flushed into /dev/null before standard output is restored.
    std::fflush(stdout);
    dup2(saved_, 1);
    close(saved_);
  }

private:
  int saved_;
};

// So many equal lines that counting their pairs would overflow an int: the
// repeat is found all the same.
TEST_F(Reader, DuplicateAmongManyEqualBindingLines) {
  std::string lines;
  // 600000 equal lines give about 1.8e11 pairs, far above the largest 32-bit int.
  for (int i = 0; i < 600000; ++i) lines += "Key Map=\"8\"\n";
  const std::string file = dir.write(settings_file_name, lines);
  int result = -1;
  {
    // The scope ends before the assertion, so a failure message is printed on the restored output.
    quiet_stdout quiet;
    result = rd_local_ini(file);
  }
  EXPECT_EQ(result, settings_read_duplicates);
}

// Max_Reachable_Area_Size and Airspace_Margin are held to what the terrain
// window holds around the task, with a log line.
TEST_F(Reader, ReachAndMarginHeldToTheTerrainWindow) {
  const struct {
    const char* line;
    // nrcdim0 and margin are the values expected after the read; the defaults are 1121 and 50.
    int nrcdim0, margin;
    const char* logged; // nullptr: nothing held
  } cases[] = {
      {"Max_Reachable_Area_Size=100 km", 1113, 50, nullptr},
      {"Max_Reachable_Area_Size=199 km", 2217, 50, nullptr},
      {"Max_Reachable_Area_Size=100000 km", 2217, 50, "Max_Reachable_Area_Size=100000 km held to 2217 reach cells"},
      {"Max_Reachable_Area_Size=1e30 km", 2217, 50, "held to 2217 reach cells"},
      {"Airspace_Margin=100 km", 1121, 100, nullptr},
      {"Airspace_Margin=5000 NM", 1121, 100, "Airspace_Margin=5000 NM held to 100 km"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    store_settings_defaults(program_kind::main_program);
    // The log file is shared by all the cases, so a line found here may come from an earlier case.
    EXPECT_EQ(read(std::string(c.line) + "\n"), settings_read_complete);
    EXPECT_EQ(quenth00.nrcdim0, c.nrcdim0);
    EXPECT_EQ(quenth00.maxtaskmargin, c.margin);
    const std::string log = testkit::ScratchFolder::read(dir.at("Logs/Brelvin.log"));
    if (c.logged) {
      EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    }
  }
  // The 100 km case is under the limit, so no line ever says it was held.
  EXPECT_EQ(testkit::ScratchFolder::read(dir.at("Logs/Brelvin.log")).find("held to 1113"), std::string::npos);
}

// 60 binding lines: every one is taken, and a repeat at the end is still found.
TEST_F(Reader, ManyBindingLines) {
  std::string lines;
  // The Key Pan Up lines use codes 1000 through 1058; the last one wins, which gives 1058.
  for (int i = 0; i < 59; ++i) lines += "Key Pan Up=ASC" + std::to_string(1000 + i) + "\n";
  EXPECT_EQ(read(lines + "Key Pan Down=ASC2000\n"), settings_read_complete);
  EXPECT_EQ(quenth00.keypanu, 1058);
  EXPECT_EQ(quenth00.keypand, 2000);
  // ASC1000 was replaced by later lines, yet it still counts as a repeat, so lines are checked as
  // they are read, not only the values left in force.
  EXPECT_EQ(read(lines + "Key Pan Down=ASC1000\n"), settings_read_duplicates);
}

TEST_F(Reader, CupFilesAccumulateUpToTen) {
  std::string lines;
  // Eleven different files are listed, then the first one again.
  for (int i = 1; i <= 11; ++i) lines += "CupFile=/data/f" + std::to_string(i) + ".cup\n";
  EXPECT_EQ(read(lines + "CupFile=/data/f1.cup\nPort=7\n"), settings_read_complete);
  EXPECT_EQ(loca00.nbcup, 10);
  // Entries count from 1, so index 10 holds the tenth file.
  EXPECT_EQ(quenth01.cupfile[10], "/data/f10.cup");
  // The read goes on past the rejected entries, and the Port line is still applied.
  EXPECT_EQ(communic_0.udp_port, 7);
  const auto shown = boxes();
  ASSERT_EQ(shown.size(), 2u); // the eleventh line, and the repeat of the first
  // The text is matched as the box shows it, with its two blanks.
  EXPECT_NE(shown[0].text.find("More than 10 .CUP files  defined in file:"), std::string::npos);
  // The paths stay whole: their slashes are no line breaks.
  EXPECT_NE(shown[0].text.find("\n" + settings_path() + "\n/data/f11.cup ignored"), std::string::npos);
}

TEST_F(Reader, BadComPortShownWhole) {
  // A name not in the COMn form fails the read.
  EXPECT_EQ(read("COM port=/dev/ttyS1\nPort=1\n"), settings_read_failed);
  const auto shown = boxes();
  ASSERT_EQ(shown.size(), 1u);
  // The box shows the path with its slashes whole.
  EXPECT_EQ(shown[0].text, "Com port: /dev/ttyS1 Invalid value, should be COMn");
}

TEST_F(Reader, CupFileOfASecondReadReplacesASingleEntry) {
  // The same file named twice in one read is kept once.
  EXPECT_EQ(read("CupFile=/data/a.cup\nCupFile=/data/a.cup\n"), settings_read_complete);
  EXPECT_EQ(loca00.nbcup, 1);
  // A relative name is joined to the install path, and a second read replaces the single entry
  // instead of adding to it.
  EXPECT_EQ(read("CupFile=b.cup\n"), settings_read_complete);
  EXPECT_EQ(loca00.nbcup, 1);
  EXPECT_EQ(quenth01.cupfile[1], get_inst_path() + "b.cup");
  // This read leaves two entries in the list.
  EXPECT_EQ(read("CupFile=%INST%\\c.cup\nCupFile=/data/d.cup\n"), settings_read_complete);
  EXPECT_EQ(read("CupFile=/data/e.cup\n"), settings_read_complete);
  EXPECT_EQ(loca00.nbcup, 3); // two entries stay; the file's list adds to them
}

TEST_F(Reader, WebFilesAreFetchedUnderASafeName) {
  // Five web addresses: three CupFile lines give no local name, and one CupFile and the airspace
  // file do.
  EXPECT_EQ(read("CupFile=https://host/wp/alps.cup?dl=1#top\n"
                 "CupFile=http://host/wp/..\n"
                 "CupFile=http://host/wp/\n"
                 "CupFile=http://host/a%5C..\\x.cup\n"
                 "AirspaceFile=https://host/air/alps.txt\n"),
            settings_read_complete);
  // The recorder from SetUp takes the place of a download, so only entries with a local name reach
  // it.
  ASSERT_EQ(fetched.size(), 2u);
  EXPECT_EQ(fetched[0].locfile, "alps.cup");
  // Waypoint files go to the program folder, and airspace files go to an Airspace subfolder that
  // the read creates.
  EXPECT_EQ(fetched[0].folder, cmndta000.app_path);
  EXPECT_EQ(fetched[0].cmt, ".CUP file");
  EXPECT_TRUE(fetched[0].ask);
  EXPECT_EQ(fetched[1].locfile, "alps.txt");
  EXPECT_EQ(fetched[1].folder, dir.path() + "/Airspace/");
  EXPECT_TRUE(std::filesystem::is_directory(dir.at("Airspace")));

  // All four CupFile lines are counted, even the three with nothing to fetch.
  EXPECT_EQ(loca00.nbcup, 4);
  EXPECT_EQ(quenth01.cupfile[1], dir.path() + "/alps.cup");
  // The address is kept whole, with its query and fragment, beside the local path.
  EXPECT_EQ(quenth01.cupurl[1], "https://host/wp/alps.cup?dl=1#top");
  for (int i = 2; i <= 4; ++i) {
    EXPECT_EQ(quenth01.cupfile[i], "") << i; // no local name: nothing fetched
    EXPECT_FALSE(quenth01.cupurl[i].empty()) << i;
  }
  EXPECT_EQ(as000c.aspfile, dir.path() + "/Airspace/alps.txt");
  EXPECT_EQ(quenth01.aspurl, "https://host/air/alps.txt");

  // A second read of the same addresses adds nothing and keeps them.
  fetched.clear();
  EXPECT_EQ(read("CupFile=https://host/wp/alps.cup?dl=1#top\nAirspaceFile=/x/local.txt\n"),
            settings_read_complete);
  // The address already held is not added again.
  EXPECT_EQ(loca00.nbcup, 4);
  EXPECT_EQ(quenth01.cupurl[1], "https://host/wp/alps.cup?dl=1#top");
  // A local airspace file clears the stored airspace address.
  EXPECT_EQ(quenth01.aspurl, "");
  EXPECT_EQ(as000c.aspfile, "/x/local.txt");
}

TEST_F(Reader, ToolbarRebuiltWhenUsed) {
  // The toolbar table is global, so it is reset before the test and again after it.
  reset_toolbar_table();
  NbBut = 7; // a table the read must leave alone without a toolbar
  read("Use_Toolbar=0\nCommands=EXIT\n");
  EXPECT_EQ(NbBut, 7);
  // With the toolbar on, the button table is rebuilt from the Commands list.
  read("Use_Toolbar=1\nCommands=EXIT\n");
  EXPECT_EQ(quenth01.toolbar_list, "EXIT");
  ASSERT_EQ(NbBut, 1);
  EXPECT_EQ(toolbar_mod::buttons[0].cmd, tb_exit);
  reset_toolbar_table();
}

TEST_F(Reader, NextTurnpointDistancesChecked) {
  EXPECT_EQ(read("NextTP_min_dist=60\nNextTP_max_dist=20\n"), settings_read_complete);
  // The value 60 is stored as 60000, and the minimum is kept even though the maximum is below it;
  // the box then reports the clash.
  EXPECT_EQ(quenth00.nexttp_min_dist, 60000.0f);
  const auto shown = boxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "NextTP_max_dist < NextTP_min_dist");
}

} // namespace
} // namespace settings_test
