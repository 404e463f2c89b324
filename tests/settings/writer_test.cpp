// Writing settings files through the template, and reading them back.
#include "settings_test_env.h"

#include "airspace/airspace_records.h"
#include "navigation/communication_records.h"
#include "settings/param_list.h"
#include "settings/settings_bindings.h"
#include "settings/settings_read_context.h"
#include "settings/settings_records.h"
#include "settings/settings_renderings.h"
#include "simulator/flight_plan_records.h"
#include "state/shared_mod.h"
#include "support/log.h"
#include "support/program_state.h"
#include "support/units.h"
#include "terrain/landing_zones.h"
#include "terrain/terrain_records.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <random>

namespace settings_test {
namespace {

std::string slurp(const std::string& file) { return testkit::ScratchFolder::read(file); }

class Writer : public SettingsFileTest {
protected:
  // A settings set unlike the defaults, with the cases the renderings treat apart.
  void customise() {
    quenth02.wsize_x = 1280;
    quenth02.wsize_y = 1024;
    quenth02.wpos_x = -100000;
    quenth02.wpos_y = 50;
    loca00.sfty_h = 300.0f;
    loca00.arralt = 250.0f;
    rd_fpl_4.finishminalt = 500.0f;
    quenth00.keyzoomin = 10000 + 'A';
    KeyPassHelp = 'c';
    quenth00.eprf_max = eprf_agl;
    quenth00.eprf_height = 2000;
    as0002.as_near_lis_dist = 12345.0f;
    quenth00.maxtaskmargin = 51;
    quenth00.centered_view_size = 12500.0f;
    as0001.qseltyp.fill(false);
    as0001.qseltyp[2] = as0001.qseltyp[12] = as0001.qseltyp[17] = true;
    cnb_00.nb_xcl_cnb = 2;
    cnb_c0.xcl_cnb[1] = "AB1";
    cnb_c0.xcl_cnb[2] = "XY";
    lz0000.quse = {true, true, false, false, true};
    as0003.qshowas = true;
    quenth00.colwnd1 = 0x1234AB;
    quenth00.planescale = 1.5f;
    quenth00.kbdautorst = 150;
    quenth00.qdocreg = false;
    quenth01.condor_user_path = "/home/pilot/Condor";
    quenth01.aspurl = "https://host/air.txt";
    as000c.aspfile = dir.path() + "/Airspace/air.txt";
    loca00.nbcup = 3;
    quenth01.cupfile[1] = dir.path() + "/a.cup";
    quenth01.cupurl[1] = "https://host/a.cup";
    quenth01.cupfile[2] = dir.path() + "/Data/b.cup";
    quenth01.cupfile[3] = "/elsewhere/c.cup";
  }

  void use_template(const char* fixture) {
    std::filesystem::copy_file(source_file(std::string("tests/settings/files/") + fixture),
                               dir.at(settings_template_name),
                               std::filesystem::copy_options::overwrite_existing);
  }

  // The output with the scratch folder written as "<program folder>/".
  std::string written(const std::string& file) {
    std::string text = slurp(file);
    const std::string folder = dir.path() + "/";
    for (std::size_t at; (at = text.find(folder)) != std::string::npos;)
      text.replace(at, folder.size(), "<program folder>/");
    return text;
  }
};

TEST_F(Writer, TargetNames) {
  const std::string folder = dir.path() + "/";
  EXPECT_EQ(settings_target_name("Brelvin.ini"), folder + "Brelvin.ini");
  EXPECT_EQ(settings_target_name("Brelvin_TMP_ABC.ini  "), folder + "Brelvin_TMP_ABC.ini");
  EXPECT_EQ(settings_target_name("conf/mine.ini"), folder + "conf/mine.ini");
  EXPECT_EQ(settings_target_name("/home/pilot/mine.ini"), "/home/pilot/mine.ini");
  EXPECT_EQ(settings_target_name(folder + "x.ini"), folder + "x.ini");
  EXPECT_EQ(settings_target_name("C:\\Brelvin\\x.ini"), "C:\\Brelvin\\x.ini");

  ASSERT_EQ(wr_local_ini("Brelvin.ini"), settings_write_done);
  EXPECT_TRUE(std::filesystem::exists(folder + "Brelvin.ini"));
  testkit::ScratchFolder elsewhere;
  ASSERT_EQ(wr_local_ini(elsewhere.at("saved.ini")), settings_write_done);
  EXPECT_EQ(slurp(elsewhere.at("saved.ini")), slurp(folder + "Brelvin.ini"));
}

TEST_F(Writer, HostileTemplateGolden) {
  use_template("hostile_template.ini");
  customise();
  for (const char* category : {"Metric", "Imperial"}) {
    set_units("Units", category);
    ASSERT_EQ(wr_local_ini("out.ini"), settings_write_done);
    const std::string golden =
        std::string("tests/settings/files/hostile_") + (category[0] == 'M' ? "metric" : "imperial") + ".ini";
    EXPECT_EQ(written(dir.at("out.ini")), slurp(source_file(golden))) << golden;
  }
}

// Every key the writer knows stands once in the shipped template, in the
// reader's order, so that Units comes before the values with a unit.
TEST_F(Writer, ShippedTemplateHoldsEveryKeyInReadingOrder) {
  std::ifstream in(source_file("data/Brelvin_default.ini"));
  std::vector<std::string> keys;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#' || line[0] == '*' || line.find('=') == std::string::npos)
      continue;
    keys.push_back(line.substr(0, line.find('=')));
  }
  std::vector<std::string> expected;
  for (std::string_view k : settings_reader_keys())
    if (writer_knows(k)) expected.emplace_back(k);
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(settings_writer_keys().size(), 127u);
  const auto& reader_keys = settings_reader_keys();
  for (std::string_view k : settings_writer_keys())
    EXPECT_NE(std::find(reader_keys.begin(), reader_keys.end(), k), reader_keys.end()) << k;
}

// Reads file over the defaults, saves it (a full name), reads the save over
// the defaults and expects the same hand-over words.
void expect_save_keeps_hand_over(const std::string& file, const std::string& save) {
  store_settings_defaults(program_kind::main_program);
  ASSERT_EQ(rd_local_ini(file), settings_read_complete);
  opt_array first{};
  param_list(first);
  ASSERT_EQ(wr_local_ini(save), settings_write_done);
  store_settings_defaults(program_kind::main_program);
  ASSERT_EQ(rd_local_ini(save), settings_read_complete) << testkit::ScratchFolder::read(save);
  opt_array second{};
  param_list(second);
  for (int w = 0; w <= maxopt; ++w) EXPECT_EQ(second[w], first[w]) << "word " << w;
}

// The template with each binding moved onto the key another binding has by
// default, that other binding's line left out: the file names the key once,
// the bindings in force twice. Every such file is refused at the start, so
// no save can turn a file that started into one that does not.
TEST_F(Writer, BindingsMovedOntoAnotherDefaultKeyAreRefused) {
  const std::string tmpl = slurp(dir.at(settings_template_name));
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < tmpl.size();) {
    const std::size_t end = std::min(tmpl.find('\n', at), tmpl.size());
    lines.push_back(tmpl.substr(at, end - at));
    at = end + 1;
  }
  auto line_of = [&](std::string_view key) {
    for (std::size_t k = 0; k < lines.size(); ++k)
      if (lines[k].starts_with(std::string(key) + "=")) return k;
    ADD_FAILURE() << key << " not in the template";
    return std::size_t(0);
  };
  int moved = 0;
  for (const key_binding_setting& from : key_binding_settings()) {
    for (const key_binding_setting& onto : key_binding_settings()) {
      const std::size_t f = line_of(from.name), o = line_of(onto.name);
      const std::string key = lines[o].substr(onto.name.size() + 1);
      if (f == o || key == "0") continue;
      std::string file;
      for (std::size_t k = 0; k < lines.size(); ++k) {
        if (k == o) continue;
        file += k == f ? std::string(from.name) + "=" + key : lines[k];
        file += '\n';
      }
      SCOPED_TRACE(std::string(from.name) + " onto " + std::string(onto.name));
      store_settings_defaults(program_kind::main_program);
      EXPECT_EQ(rd_local_ini(dir.write("moved.ini", file)), settings_read_duplicates);
      ++moved;
    }
  }
  EXPECT_GT(moved, 100);
  // Unmoved, the template comes back through a save with the same hand-over.
  expect_save_keeps_hand_over(dir.at(settings_template_name), dir.at("saved.ini"));
}

// The template in shuffled orders of its lines, with a coarsest grid step
// below the default: each order hands over what the template does, and the
// same again after a save. "Max_Grid_size" before "Grid_size" once gave
// word 46 (max_gri) 8 at the first read and 2 after the save.
TEST_F(Writer, AnyOrderOfLinesReadsTheSameBeforeAndAfterASave) {
  std::string tmpl = slurp(dir.at(settings_template_name));
  const std::size_t max_grid = tmpl.find("\nMax_Grid_size=3\n");
  ASSERT_NE(max_grid, std::string::npos);
  tmpl.replace(max_grid, 17, "\nMax_Grid_size=1\n");
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < tmpl.size();) {
    const std::size_t end = std::min(tmpl.find('\n', at), tmpl.size());
    lines.push_back(tmpl.substr(at, end - at));
    at = end + 1;
  }
  store_settings_defaults(program_kind::main_program);
  ASSERT_EQ(rd_local_ini(dir.write("ordered.ini", tmpl)), settings_read_complete);
  opt_array ordered{};
  param_list(ordered);
  EXPECT_EQ(ordered[46], 2) << "max_gri of Grid_size 1 and Max_Grid_size 1";

  // Seeded, and once with the grid keys swapped by hand.
  std::vector<std::vector<std::string>> orders;
  for (unsigned seed : {1u, 7u, 42u, 2024u}) {
    std::vector<std::string> shuffled = lines;
    std::mt19937 random(seed);
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    orders.push_back(shuffled);
  }
  std::vector<std::string> swapped = lines;
  auto grid = std::find(swapped.begin(), swapped.end(), "Grid_size=1");
  ASSERT_NE(grid, swapped.end());
  std::iter_swap(grid, grid + 1);
  orders.push_back(swapped);

  for (std::size_t n = 0; n < orders.size(); ++n) {
    SCOPED_TRACE("order " + std::to_string(n));
    std::string file;
    for (const std::string& line : orders[n]) file += line + "\n";
    expect_save_keeps_hand_over(dir.write("shuffled.ini", file), dir.at("saved.ini"));
    store_settings_defaults(program_kind::main_program);
    ASSERT_EQ(rd_local_ini(dir.at("shuffled.ini")), settings_read_complete);
    opt_array read{};
    param_list(read);
    for (int w = 0; w <= maxopt; ++w) EXPECT_EQ(read[w], ordered[w]) << "word " << w;
  }
}

// Files that read completely give the same hand-over after a save: short
// distances (once written in kilometres with two decimals, 5 m came back as
// 0 m and 25 m as 30 m), colours left to their defaults, moved bindings.
TEST_F(Writer, SaveKeepsTheHandOverOfACompleteFile) {
  const char* files[] = {
      "NextTP_min_dist=5m\nNextTP_max_dist=25m\nCentered_View_Size=2525m\nAhead_Profile_Length=1234.5m\n",
      "Units=Imperial\nNextTP_min_dist=5m\nNextTP_max_dist=0.3\nCentered_View_Size=12 km\n",
      "Key Perf Degr Coeff Incr=\"1\"\nKey Show Prev TP=CTRL+\"1\"\nKey Pass Help=\"x\"\n",
      "Window Position=-100,50\nWindow Size=FULL\nRed_color=#FF0000\n",
  };
  for (const char* lines : files) {
    SCOPED_TRACE(lines);
    expect_save_keeps_hand_over(dir.write("given.ini", lines), dir.at("saved.ini"));
  }
  store_settings_defaults(program_kind::main_program);
  ASSERT_EQ(rd_local_ini(dir.write("given.ini", files[0])), settings_read_complete);
  ASSERT_EQ(wr_local_ini("saved.ini"), settings_write_done);
  store_settings_defaults(program_kind::main_program);
  ASSERT_EQ(rd_local_ini(dir.at("saved.ini")), settings_read_complete);
  EXPECT_EQ(quenth00.nexttp_min_dist, 5.0f);
  EXPECT_EQ(quenth00.nexttp_max_dist, 25.0f);
  EXPECT_EQ(quenth00.centered_view_size, 2525.0f);
}

TEST_F(Writer, DefaultsComeBackExactly) {
  {
    ASSERT_EQ(wr_local_ini("Brelvin.ini"), settings_write_done);
    quenth00_t q0 = quenth00;
    q0.nvers_f = q0.nvers;
    q0.start_armed = !q0.qarmstart;
    const quenth01_t q1 = quenth01;
    const quenth02_t q2 = quenth02;
    const loca00_t l0 = loca00;
    const relsh001_t r1 = relsh001;
    const mapmap00_t m0 = mapmap00;
    const mapmap01_t m1 = mapmap01;
    const brelvin01_t b1 = brelvin01;
    const wnd000_t w0 = wnd000;
    const auto classes = as0001.qseltyp;
    const as0002_t a2 = as0002;
    const auto quse = lz0000.quse;
    const std::string port = communic_c.cmprt;

    ASSERT_EQ(rd_local_ini(source_file("tests/settings/files/everything_else.ini")),
              settings_read_complete);
    ASSERT_NE(quenth00, q0);
    set_units("Units", "Metric");
    ASSERT_EQ(rd_local_ini(settings_path()), settings_read_complete);
    // The companions of the two colours are derived on reading; their start
    // values are not what the derivation gives.
    q0.colwnd2 = quenth00.colwnd2;
    q0.colrnginv = quenth00.colrnginv;
    EXPECT_EQ(quenth00, q0);
    EXPECT_EQ(quenth01, q1);
    EXPECT_EQ(quenth02, q2);
    EXPECT_EQ(loca00, l0);
    EXPECT_EQ(relsh001, r1);
    EXPECT_EQ(mapmap00, m0);
    EXPECT_EQ(mapmap01, m1);
    EXPECT_EQ(brelvin01, b1);
    EXPECT_EQ(wnd000, w0);
    EXPECT_EQ(as0001.qseltyp, classes);
    EXPECT_EQ(as0002.as_near_fact, a2.as_near_fact);
    EXPECT_EQ(as0002.as_near_lis_dist, a2.as_near_lis_dist);
    EXPECT_EQ(lz0000.quse, quse);
    EXPECT_EQ(communic_c.cmprt, port);
  }
}

// Another set, in imperial units: each value comes back within the precision
// of its written form, and a second write gives the same file.
TEST_F(Writer, ImperialValuesComeBackWithinTheirPrecision) {
  customise();
  // Files elsewhere: "%INST%" names the folder of the running program, not
  // this test's folder.
  quenth01.cupurl[1].clear();
  quenth01.cupfile[1] = "/data/a.cup";
  quenth01.cupfile[2] = "/data/b.cup";
  as000c.aspfile = "/x/air.txt";
  quenth01.aspurl.clear();
  set_units("Units", "Imperial");
  ASSERT_EQ(wr_local_ini("first.ini"), settings_write_done);
  store_settings_defaults(program_kind::main_program);
  ASSERT_EQ(rd_local_ini(dir.at("first.ini")), settings_read_complete);
  ASSERT_EQ(wr_local_ini("second.ini"), settings_write_done);
  EXPECT_EQ(slurp(dir.at("second.ini")), slurp(dir.at("first.ini")));

  EXPECT_NEAR(loca00.sfty_h, 299.92f, 0.005f); // 984ft
  EXPECT_NEAR(rd_fpl_4.finishminalt, 499.87f, 0.005f); // 1640ft
  // Distances come back to the metre: in metres where NM would round them
  // (12345 m once came back as 7 NM, 12964 m; a 51 km margin as 28 NM, 52 km).
  EXPECT_EQ(quenth00.centered_view_size, 12500.0f);
  EXPECT_EQ(as0002.as_near_lis_dist, 12345.0f);
  EXPECT_EQ(quenth00.maxtaskmargin, 51);
  EXPECT_EQ(quenth00.nrcdim0, 1121);
  EXPECT_EQ(quenth00.eprf_height, 2000);
  EXPECT_EQ(quenth00.keyzoomin, 10000 + 'A');
  EXPECT_EQ(KeyPassHelp, 'c');
  EXPECT_EQ(quenth00.kbdautorst, 180);
  EXPECT_EQ(quenth02.wpos_x, -100000);
  EXPECT_EQ(loca00.nbcup, 3);
  EXPECT_EQ(quenth01.cupfile[2], "/data/b.cup");
  EXPECT_EQ(quenth00.colwnd1, 0x1234AB);
}

TEST_F(Writer, BackupOfTheFileBeforeIt) {
  ASSERT_EQ(wr_local_ini("Brelvin.ini"), settings_write_done);
  EXPECT_FALSE(std::filesystem::exists(settings_path() + ".bak"));
  const std::string first = slurp(settings_path());
  quenth00.txtfontsize = 20;
  ASSERT_EQ(wr_local_ini("Brelvin.ini"), settings_write_done);
  EXPECT_EQ(slurp(settings_path() + ".bak"), first);
  EXPECT_NE(slurp(settings_path()).find("Font Size=20\n"), std::string::npos);
  // The log names the files whole.
  EXPECT_NE(slurp(dir.at("Logs/Brelvin.log")).find("bak_file : " + settings_path() + ".bak"),
            std::string::npos);
}

TEST_F(Writer, MissingTemplateLeavesTheFile) {
  dir.write(settings_file_name, "Port=1\n");
  std::filesystem::remove(dir.at(settings_template_name));
  EXPECT_EQ(wr_local_ini("Brelvin.ini"), settings_write_failed);
  EXPECT_EQ(slurp(settings_path()), "Port=1\n");
  const auto shown = boxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text.find(dir.at(settings_template_name) + " Error opening "), 0u);
}

// A settings file that links into a folder taking no file (/sys refuses
// even root): the check before any edit names the real file, and the
// writer's own box says what its error number means, in the user's language.
TEST_F(Writer, LinkIntoAFolderThatTakesNoFileIsToldInWords) {
  const std::string link = dir.at("link.ini");
  std::filesystem::create_symlink("/sys/Brelvin.ini", link);
  const struct {
    bool french;
    std::string check, box;
  } cases[] = {
      {false, link + " (a link to /sys/Brelvin.ini): the folder to save in is not writable",
       link + " Error writing 13 (permission denied)"},
      {true, link + " (lien vers /sys/Brelvin.ini) : le dossier d'enregistrement n'est pas accessible en \xE9" "criture",
       link + " Ecriture impossible 13 (acc\xE8s refus\xE9)"},
  };
  for (const auto& c : cases) {
    cmndta001.qfr = c.french;
    EXPECT_EQ(settings_write_problem(link), keep_slashes(c.check));
    EXPECT_EQ(wr_local_ini(link), settings_write_failed);
    EXPECT_EQ(boxes().back().text, c.box);
  }
  cmndta001.qfr = false;
  EXPECT_EQ(settings_write_problem("Brelvin.ini"), "") << "the program folder takes the file";
  std::filesystem::remove(dir.at(settings_template_name));
  EXPECT_EQ(settings_write_problem("Brelvin.ini"),
            keep_slashes(dir.at(settings_template_name)) + ": the settings template is missing, nothing could be saved");
}

// The disk refuses the new content half-way: the old file stays whole.
TEST_F(Writer, FailedWriteKeepsTheOldFile) {
  const std::string old = "Port=1\n" + std::string(100, '#') + "\n";
  dir.write(settings_file_name, old);
  struct rlimit saved {};
  getrlimit(RLIMIT_FSIZE, &saved);
  struct rlimit small = saved;
  small.rlim_cur = 1024; // room for the backup, not for the new file
  auto previous = signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  const int result = wr_local_ini("Brelvin.ini");
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previous);
  EXPECT_EQ(result, settings_write_failed);
  EXPECT_EQ(slurp(settings_path()), old);
  EXPECT_EQ(slurp(settings_path() + ".bak"), old);
  EXPECT_FALSE(std::filesystem::exists(settings_path() + ".tmp"));
}

// A settings file kept elsewhere behind a link stays linked; links planted
// under guessable temporary names are not written through.
TEST_F(Writer, LinkedSettingsFileStaysALink) {
  testkit::ScratchFolder store, victim_folder;
  const std::string real = store.write("mine.ini", "Port=1\n");
  chmod(real.c_str(), 0604);
  std::filesystem::create_symlink(real, settings_path());
  const std::string victim = victim_folder.write("victim.txt", "precious");
  for (const char* suffix : {".tmp", ".new"}) std::filesystem::create_symlink(victim, settings_path() + suffix);
  quenth00.txtfontsize = 21;
  ASSERT_EQ(wr_local_ini("Brelvin.ini"), settings_write_done);
  EXPECT_TRUE(std::filesystem::is_symlink(settings_path()));
  EXPECT_NE(slurp(real).find("Font Size=21\n"), std::string::npos);
  struct stat st {};
  ASSERT_EQ(stat(real.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0604u);
  EXPECT_EQ(slurp(victim), "precious");
  EXPECT_EQ(slurp(settings_path() + ".bak"), "Port=1\n");
}

TEST_F(Writer, OldVersionRewrittenAndReported) {
  const struct {
    const char* version;
    bool rewritten;
  } cases[] = {{"Version_Number=1650\n", true}, {"Port=5\n", true}, {"Version_Number=1701\n", false},
               {"Version_Number=1799\n", false}};
  for (const auto& c : cases) {
    store_settings_defaults(program_kind::main_program);
    ASSERT_EQ(read(c.version), settings_read_complete);
    const std::size_t before = boxes().size();
    EXPECT_EQ(update_old_settings_file(settings_path()), c.rewritten) << c.version;
    EXPECT_EQ(slurp(settings_path()).find("Version_Number=1701\n") != std::string::npos,
              c.rewritten || std::string(c.version).find("1701") != std::string::npos);
    const auto shown = boxes();
    ASSERT_EQ(shown.size(), before + (c.rewritten ? 1 : 0)) << c.version;
    if (c.rewritten) {
      EXPECT_NE(shown.back().text.find("The file has been updated"), std::string::npos);
    }
  }
}

// A rewrite that fails is not reported as an update; the writer's error stands.
TEST_F(Writer, FailedRewriteIsNotReportedAsUpdate) {
  ASSERT_EQ(read("Version_Number=1650\n"), settings_read_complete);
  std::filesystem::remove(dir.at(settings_template_name));
  EXPECT_FALSE(update_old_settings_file(settings_path()));
  const auto shown = boxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].text.find("Error opening"), std::string::npos);
  EXPECT_EQ(slurp(settings_path()), "Version_Number=1650\n");
}

} // namespace
} // namespace settings_test

namespace settings_test {
namespace {

struct rendering_case {
  const char* key;
  std::function<void()> set;
  std::optional<std::string> text;
};

TEST_F(Writer, RenderingsTable) {
  const rendering_case cases[] = {
      {"Window Size", [] { quenth02.wsize_x = quenth02.wsize_y = -1; }, "FULL"},
      {"Window Size", [] { quenth02.wsize_x = -1, quenth02.wsize_y = 600; }, "-1x600"},
      {"Window Size", [] { quenth02.wsize_x = quenth02.wsize_y = 0; }, "0x0"},
      {"Window Position", [] { quenth02.wpos_x = -100001; }, "AUTO"},
      {"Window Position", [] { quenth02.wpos_x = 100, quenth02.wpos_y = 50; }, "100,50"},
      {"Forward Address", [] { communic_0.fwd_port = 0; }, " "},
      {"Forward Address", [] { communic_0.fwd_port = 9; }, "127.0.0.1"},
      {"Show Airspace", [] { as0003.qshowas = false, as0003.qshowas_act = true; }, "0"},
      {"Show Airspace", [] { as0003.qshowas = as0003.qshowas_act = true; }, "2"},
      {"Active Airspace Classes", [] { as0001.qseltyp.fill(true); }, "ALL"},
      {"Active Airspace Classes", [] { as0001.qseltyp.fill(false); }, ","},
      {"Active Airspace Classes", [] { as0001.qseltyp.fill(false), as0001.qseltyp[2] = true; }, "C,"},
      {"Profile_max_alt", [] { quenth00.eprf_max = 5; }, std::nullopt},
      {"Profile_max_alt", [] { quenth00.eprf_max = 1, quenth00.eprf_height = 2000; }, "2000m"},
      {"Profile_max_alt",
       [] { quenth00.eprf_max = 2, quenth00.eprf_height = 2000, set_units("Units", "Imperial"); },
       "6562ft AGL"},
      {"Max_Reachable_Area_Size", [] { set_units("Units", "Imperial"); }, "54.33 NM"},
      {"Max_Arrival_Height_Shown", [] { loca00.arralt = 1.0e7f; }, "10000000m"},
      {"LA_select", [] { quenth01.listfile = "fields.txt"; }, "fields.txt"},
      {"Condor user folder", [] { quenth00.qdocreg = true; }, "AUTO"},
      {"Key Help", [] { quenth00.keyhelp = 8 * 10000 + 30; }, "LONG+ASC30"},
      {"Other_Key", [] {}, std::nullopt},
  };
  for (const rendering_case& c : cases) {
    store_settings_defaults(program_kind::main_program);
    c.set();
    EXPECT_EQ(render_setting(c.key), c.text) << c.key;
  }
}

// Reals too wide for their field are written in full and read back the same.
TEST_F(Writer, WideRealsComeBack) {
  const struct {
    const char* key;
    float* member;
    float value;
    const char* text;
  } cases[] = {
      {"Plane_scale", &quenth00.planescale, 10000.5f, "10000.5"},
      {"Wind_arrow_scale", &quenth00.windscale, 123456.25f, "123456.25"},
      {"Task_line_width", &quenth00.widtsk, 20000.0f, "20000"},
      {"TP_separation", &rd_fpl_4.tp_septhr, 1.5e7f, "15000000"},
      {"Auto Thermal Turn Rate", &loca00.thermturnrate, 1234567.5f, "1234567.5"},
      {"Auto Thermal Time Constant", &loca00.thermtau, 1.0e8f, "100000000"},
      {"Relief_Shading_Slope_1", &relsh001.relsh_smin, 100000.5f, "100000.5"},
      {"Relief_Shading_Slope_2", &relsh001.relsh_smax, 250000.25f, "250000.25"},
      {"Relief_Shading_Contrast", &relsh001.relsh_cntr, 123456.75f, "123456.75"},
      {"Wind_Shading_Sun_Angle", &relsh001.relsh_swnd, -100000.0f, "-100000"},
  };
  for (const auto& c : cases) *c.member = c.value;
  for (const auto& c : cases) EXPECT_EQ(render_setting(c.key), c.text) << c.key;
  ASSERT_EQ(wr_local_ini("Brelvin.ini"), settings_write_done);
  EXPECT_EQ(slurp(settings_path()).find('*'), std::string::npos);

  store_settings_defaults(program_kind::main_program);
  ASSERT_EQ(rd_local_ini(settings_path()), settings_read_complete);
  for (const auto& c : cases) EXPECT_EQ(*c.member, c.value) << c.key;
}

// Each class selection the writer writes reads back as that selection.
TEST_F(Writer, ClassSelectionsComeBack) {
  const std::vector<std::vector<int>> selections = {{}, {2}, {2, 12}, {4}, {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13}};
  for (const auto& selected : selections) {
    store_settings_defaults(program_kind::main_program);
    as0001.qseltyp.fill(false);
    for (int i : selected) as0001.qseltyp[i] = true;
    const auto expected = as0001.qseltyp;
    ASSERT_EQ(wr_local_ini("Brelvin.ini"), settings_write_done);
    store_settings_defaults(program_kind::main_program);
    as0001.qseltyp.fill(true);
    ASSERT_EQ(rd_local_ini(settings_path()), settings_read_complete);
    EXPECT_TRUE(std::equal(expected.begin(), expected.begin() + 14, as0001.qseltyp.begin()))
        << selected.size();
  }
}

} // namespace
} // namespace settings_test
