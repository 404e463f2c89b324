// The settings program as a whole: its command line, the files it reads and
// writes, its exit status, the 67 items, the unit change and its own checks.
#include "tests/setup/setup_program_env.h"

#include "airspace/airspace_records.h"
#include "platform/dlg/script.h"
#include "settings/settings_file.h"
#include "settings/settings_records.h"
#include "simulator/flight_plan_records.h"
#include "setup/form_draw.h"
#include "setup/form_reader.h"
#include "setup/form_records.h"
#include "setup/form_window_store.h"
#include "state/shared_mod.h"
#include "support/units.h"

#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>

namespace {

using setup_test::SetupProgram;
using testing::HasSubstr;
using testing::Not;

constexpr int ok = 1, cancel = -1;
namespace fs = std::filesystem;

TEST_F(SetupProgram, CommandLineChoosesTheFilesReadAndWritten) {
  const std::string abs = root_.write("cfg/abs.ini", "Ground_clearance=300m\n");
  const std::string eq = root_.write("cfg/a=b/eq.ini", "Ground_clearance=310m\n");
  root_.write("work/bare.ini", "Ground_clearance=320m\n");
  root_.write("prog/inst.ini", "Ground_clearance=330m\n");
  const std::string in = root_.write("cfg/in.ini", "Ground_clearance=340m\n");
  fs::create_directories(root_.at("prefix/dosdevices"));
  fs::create_directories(root_.at("drive_c/Cfg"));
  fs::create_directory_symlink(root_.at("drive_c"), root_.at("prefix/dosdevices/c:"));
  root_.write("drive_c/Cfg/drive.ini", "Ground_clearance=350m\n");
  setenv("WINEPREFIX", root_.at("prefix").c_str(), 1);
  const struct {
    std::vector<std::string> args;
    float clearance;
    std::string written;
  } cases[] = {
      {{"-keep", "-F:" + abs}, 300, abs},
      {{"-EN", "-Fx:y=" + eq}, 310, eq},
      {{"-F:bare.ini"}, 320, work_ + "bare.ini"},
      {{"-F:%INST%\\inst.ini"}, 330, prog_ + "inst.ini"},
      {{"-F:%INST%/inst.ini"}, 330, prog_ + "inst.ini"},
      {{"-I:" + in}, 340, prog_ + "Brelvin.ini"},
      {{"-F:C:\\Cfg\\drive.ini", "ignored", "after"}, 350, root_.at("drive_c/Cfg/drive.ini")},
      {{}, 150, prog_ + "Brelvin.ini"},
  };
  for (const auto& c : cases) {
    fs::remove(prog_ + "Brelvin.ini");
    EXPECT_EQ(run(c.args, [] { return press(ok); }), 1) << c.written;
    EXPECT_FLOAT_EQ(loca00.sfty_g, c.clearance) << c.written;
    EXPECT_THAT(read(c.written), HasSubstr("Ground_clearance=" + std::to_string(int(c.clearance)) + "m"))
        << c.written;
  }
  unsetenv("WINEPREFIX");
}

TEST_F(SetupProgram, LanguageOptionsLastOneWins) {
  const std::string file = root_.write("x.ini", "");
  const struct {
    std::vector<std::string> args;
    const char* title;
  } cases[] = {
      {{"-FR", "-EN", "-F:" + file}, "Brelvin settings - V1.7.0.0"},
      {{"-en", "-fr", "-F:" + file}, "Param\xE8tres de Brelvin - V1.7.0.0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run(c.args, [] { return press(cancel); }), 0);
    std::string title;
    ASSERT_EQ(frm_get_txt_name(1, title), 1);
    EXPECT_EQ(title, c.title);
  }
}

// A file the program could not save to ends the run before the form opens,
// not after the user's edits at OK.
TEST_F(SetupProgram, FileOptionThatCannotBeSavedEndsBeforeTheForm) {
  const struct {
    std::string arg, logged;
  } cases[] = {
      {"-F", "no settings file named"},
      {"-Fr", "no settings file named"},
      {"-I", "no settings file named"},
      {"-F:", "no settings file named"},
      {"-F:" + root_.at("missing/s.ini"), "the folder to save in does not exist"},
      // A folder no one may write in, root included.
      {"-F:/proc/Brelvin.ini", "/proc/Brelvin.ini: the folder to save in is not writable"},
  };
  for (const auto& c : cases) {
    bool shown = false;
    EXPECT_EQ(run({c.arg}, [&] {
                shown = true;
                return 1;
              }),
              32)
        << c.arg;
    EXPECT_FALSE(shown) << c.arg;
    EXPECT_THAT(log(), HasSubstr(c.logged)) << c.arg;
  }
  EXPECT_FALSE(fs::exists(root_.at("missing")));

  // Without the template the writer has nothing to copy the settings into.
  const std::string file = root_.write("s.ini", "Ground_clearance=300m\n");
  fs::rename(prog_ + "Brelvin_default.ini", prog_ + "elsewhere.ini");
  bool shown = false;
  EXPECT_EQ(run({"-F:" + file}, [&] {
              shown = true;
              return 1;
            }),
            32);
  EXPECT_FALSE(shown);
  EXPECT_THAT(log(), HasSubstr("Brelvin_default.ini: the settings template is missing"));
  EXPECT_EQ(read(file), "Ground_clearance=300m\n");
  fs::rename(prog_ + "elsewhere.ini", prog_ + "Brelvin_default.ini");

  // A folder removed while the form is open: the write fails and says so.
  const std::string later = root_.write("gone/s.ini", "");
  EXPECT_EQ(run({"-F:" + later}, [&] {
              fs::remove_all(root_.at("gone"));
              return press(ok);
            }),
            32);
  EXPECT_THAT(log(), HasSubstr("could not be written"));
}

// The file OK would really replace is the one a link leads to, and its
// backup: either in a folder that takes no file (/sys refuses even root)
// ends the run before the form, with a box in the form's language.
TEST_F(SetupProgram, LinkIntoAFolderThatTakesNoFileEndsBeforeTheForm) {
  const std::string link = root_.at("link.ini");
  fs::create_symlink("/sys/Brelvin.ini", link);
  const std::string file = root_.write("s.ini", "Ground_clearance=300m\n");
  fs::create_symlink("/sys/s.ini.bak", file + ".bak");
  const struct {
    const char* language;
    std::string arg, reason;
  } cases[] = {
      {"-EN", "-F:" + link, link + " (a link to /sys/Brelvin.ini): the folder to save in is not writable"},
      {"-FR", "-F:" + link,
       link + " (lien vers /sys/Brelvin.ini) : le dossier d'enregistrement n'est pas accessible en \xE9" "criture"},
      {"-EN", "-F:" + file, file + ".bak (a link to /sys/s.ini.bak): the folder of the backup copy is not writable"},
      {"-FR", "-F:" + file,
       file + ".bak (lien vers /sys/s.ini.bak) : le dossier de la copie de sauvegarde n'est pas accessible en "
              "\xE9" "criture"},
  };
  const std::string boxes_file = root_.at("dialogs.txt");
  for (const auto& c : cases) {
    bool shown = false;
    EXPECT_EQ(run({c.language, c.arg}, [&] {
                shown = true;
                return press(ok);
              }),
              32)
        << c.reason;
    EXPECT_FALSE(shown) << c.reason;
    const auto boxes = platform::dlg::read_dialog_record(boxes_file);
    ASSERT_FALSE(boxes.empty()) << c.reason;
    EXPECT_EQ(boxes.back().text, c.reason);
    EXPECT_EQ(boxes.back().icon, "error");
    EXPECT_THAT(log(), HasSubstr(c.reason));
  }
  EXPECT_EQ(read(file), "Ground_clearance=300m\n");
}

TEST_F(SetupProgram, ExitStatusTellsWhatChanged) {
  const std::string file = root_.at("s.ini");
  const struct {
    const char* what;
    const char* settings;
    std::function<void()> edit;
    int status;
  } cases[] = {
      {"nothing", "", [] {}, 1},
      {"clearance", "", [] { type_text(brl.nb__sfty_g, "200"); }, 7},
      {"TEZ", "", [] { set_box(brl.nb__qtez, 1); }, 3},
      {"finest grid", "", [] { set_box(brl.nb__k_gri, 3); }, 5},
      {"coarsest grid", "", [] { set_box(brl.nb__k_mxgri, 2); }, 5},
      {"Imperial clearance not whole in feet", "Units=Imperial\nGround_clearance=150m\n", [] {}, 7},
      {"Australian clearance whole in feet", "Units=Australian\nGround_clearance=500ft\n", [] {}, 1},
  };
  for (const auto& c : cases) {
    root_.write("s.ini", c.settings);
    EXPECT_EQ(run({"-F:" + file}, [&] {
                c.edit();
                return press(ok);
              }),
              c.status)
        << c.what;
  }
  EXPECT_NEAR(loca00.sfty_g, 152.4f, 1e-3f);
}

TEST_F(SetupProgram, CancelAndCloseLeaveTheFileUntouched) {
  const std::string file = root_.write("s.ini", "Ground_clearance=300m\n");
  for (const int closing : {cancel, -999, 104 + 1000}) {
    EXPECT_EQ(run({"-F:" + file}, [&] {
                type_text(brl.nb__sfty_g, "200");
                return closing;
              }),
              0);
    EXPECT_EQ(read(file), "Ground_clearance=300m\n");
  }
}

TEST_F(SetupProgram, FailuresEndWith32AndALogLine) {
  const std::string form = read(prog_ + "Brelvin_Setup_form.frm");
  auto with_version = [&](const std::string& v) {
    std::string f = form;
    f.replace(f.find("Version = 1700"), 14, "Version = " + v);
    root_.write("prog/Brelvin_Setup_form.frm", f);
  };
  const std::string file = root_.at("s.ini");
  const struct {
    const char* what;
    std::function<void()> prepare;
    std::string file;
    const char* logged;
  } cases[] = {
      {"unreadable settings", [&] { root_.write("s.ini", "Ground_clearance=abc\n"); }, file, "Error reading, line 1: Ground_clearance=abc"},
      {"no form", [&] { fs::remove(prog_ + "Brelvin_Setup_form.frm"); }, file, "ERROR OPENING"},
      {"version 1800", [&] { with_version("1800"); }, file, "Version numbers do not match:"},
      {"version 1699", [&] { with_version("1699"); }, file, "Form:1699"},
      {"no Units",
       [&] {
         std::string f = form;
         f.replace(f.find("Name=Units;"), 11, "Name=Unit;");
         root_.write("prog/Brelvin_Setup_form.frm", f);
       },
       file, "Units NOT DEFINED"},
  };
  for (const auto& c : cases) {
    root_.write("s.ini", "");
    root_.write("prog/Brelvin_Setup_form.frm", form);
    c.prepare();
    EXPECT_EQ(run({"-F:" + c.file}, [] { return press(ok); }), 32) << c.what;
    EXPECT_THAT(log(), HasSubstr(c.logged)) << c.what;
  }
  with_version("1799");
  EXPECT_EQ(run({"-F:" + file}, [] { return press(ok); }), 1);
}

TEST_F(SetupProgram, FormWindowNotCreatedEndsWith32) {
  const std::string file = root_.write("s.ini", "");
  const setup_form_runner none{[] { return 0; }, [] { return 1; }};
  fs::current_path(work_);
  EXPECT_EQ(setup_main({"Brelvin_Setup", "-F:" + file}, prog_, none), 32);
  EXPECT_THAT(log(), HasSubstr("could not be created"));
  EXPECT_EQ(read(file), "");
}

TEST_F(SetupProgram, ShippedFormsBindEveryItem) {
  for (const char* name : {"Brelvin_Setup_form.frm", "Brelvin_Setup_form_FR.frm"}) {
    frm_init_form();
    ASSERT_EQ(frm_read_form(prog_ + name), 0) << name;
    EXPECT_GE(frm_get_version(), 1700);
    EXPECT_LE(frm_get_version(), 1799);
    reset_items();
    EXPECT_EQ(bind_items(), "") << name;
    const struct {
      int input;
      int entries;
    } lists[] = {{brl.nb__nunit, 3}, {brl.nb__sidebarcol, 4}, {brl.nb__m_arralt, 3},
                 {brl.nb__k_gri, 4}, {brl.nb__k_mxgri, 4},    {brl.nb__prfpos, 6}};
    for (const auto& l : lists) {
      const int d = frmi01.inpt_ddl[l.input];
      ASSERT_EQ(frmi01.ddl_nbli[d], l.entries) << l.input;
      // Each entry whole and apart from the list's arrow, which takes two
      // characters of the box; no two entries alike.
      for (int k = 1; k <= l.entries; ++k) {
        EXPECT_LE(frmc01.ddl_txt[d][k].size() + 2, std::size_t(frmi01.inpt_siz[l.input])) << frmc01.ddl_txt[d][k];
        for (int j = 1; j < k; ++j) EXPECT_NE(frmc01.ddl_txt[d][j], frmc01.ddl_txt[d][k]) << name;
      }
    }
    EXPECT_EQ(frmc01.ddl_txt[frmi01.inpt_ddl[brl.nb__k_gri]][4], "720 m");
    EXPECT_EQ(frmi01.inpt_dep[brl.nb__arralt], brl.nb__qarralt - 1);
    EXPECT_EQ(frmi01.inpt_dep[brl.nb__autotherm], brl.nb__qautoth - 1);
  }
}

TEST_F(SetupProgram, FurtherInputsAreShownButNeverBound) {
  std::string form = read(prog_ + "Brelvin_Setup_form.frm");
  form.insert(form.find("[Separators]"), "{ Txt=Spare; Name=Spare; Type=INT; Pos=10,20; Size=4 }\n");
  root_.write("prog/Brelvin_Setup_form.frm", form);
  const std::string file = root_.write("s.ini", "");
  EXPECT_EQ(run({"-F:" + file}, [] {
              EXPECT_EQ(frm_get_count(), 68);
              for (const setup_item& item : setup_items()) EXPECT_NE(brl.*item.binding, 68) << item.name;
              type_text(68, "12");
              return press(ok);
            }),
            1);
}

TEST_F(SetupProgram, UnitsChangeConvertsTheAltitudes) {
  const std::string file = root_.write("s.ini", "Units=Metric\nGround_clearance=150m\nFinish_Min_Alt=0m\n");
  const int status = run({"-F:" + file}, [] {
    const int g = brl.nb__sfty_g, f = brl.nb__finishminalt;
    EXPECT_EQ(label(g), "Ground clearance (m)");
    choose_units(2);
    EXPECT_FLOAT_EQ(shown(g), 492.0f);
    EXPECT_FLOAT_EQ(limit(g, 202), 3281.0f);
    EXPECT_FLOAT_EQ(limit(g, 201), 98.0f);
    EXPECT_FLOAT_EQ(limit(f, 202), 32808.0f); // whole feet, 10000 m and more too
    EXPECT_EQ(label(g), "Ground clearance (ft)");
    choose_units(3); // feet to feet: labels only
    EXPECT_FLOAT_EQ(shown(g), 492.0f);
    EXPECT_EQ(label(g), "Ground clearance (ft)");
    choose_units(1);
    EXPECT_FLOAT_EQ(shown(g), 150.0f);
    EXPECT_FLOAT_EQ(limit(g, 202), 1000.0f);
    EXPECT_EQ(label(g), "Ground clearance (m)");
    return press(ok);
  });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(units.nunit, units_metric);
  EXPECT_FLOAT_EQ(loca00.sfty_g, 150.0f);
}

TEST_F(SetupProgram, FirstUnitsChangeStartsFromTheLoadedCategory) {
  const std::string file = root_.write("s.ini", "Units=Imperial\nGround_clearance=150m\n");
  EXPECT_EQ(run({"-F:" + file}, [] {
              EXPECT_FLOAT_EQ(shown(brl.nb__sfty_g), 492.0f);
              choose_units(1);
              EXPECT_FLOAT_EQ(shown(brl.nb__sfty_g), 150.0f);
              return press(ok);
            }),
            1); // 492 ft back in metres is 150 again
  EXPECT_EQ(units.nunit, units_metric);
  EXPECT_FLOAT_EQ(loca00.sfty_g, 150.0f);
}

TEST_F(SetupProgram, LabelsTakeTheUnitAfterTheirFirstParenthesis) {
  const std::string file = root_.write("s.ini", "");
  run({"-F:" + file}, [] {
    const int g = brl.nb__sfty_g;
    const struct {
      const char* before;
      const char* after;
    } cases[] = {{"Height (m)", "Height (ft)"}, {"Height (m) above (x)", "Height (ft)"}, {"Height", "Height (ft)"}};
    for (const auto& c : cases) {
      frm_set_prop(1, g, 301, 0, 0.0f, c.before, true);
      setup_app::set_val_min_max(2, 2, 0, setup_app::nb__alt());
      EXPECT_EQ(label(g), c.after) << c.before;
    }
    return cancel;
  });
}

TEST_F(SetupProgram, StoreBackDerivesTheDependentSettings) {
  const std::string file =
      root_.write("s.ini", "Max_Arrival_Height_Shown=500m\nAuto Thermal Mode=2\nOptim_DDH=0\nOptim_Sectors=1\n");
  testing::internal::CaptureStdout();
  const int status = run({"-F:" + file}, [] {
    EXPECT_EQ(frmwin.inpt_act[brl.nb__arralt - 1], 1);
    set_box(brl.nb__qarralt, 0);
    set_box(brl.nb__qautoth, 0);
    type_text(brl.nb__cvradkm, "25");
    set_box(brl.nb__qopt_ddh, 1);
    set_box(brl.nb__qopt_sect, 0);
    return press(ok);
  });
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(status, 1);
  EXPECT_FLOAT_EQ(loca00.arralt, 0.0f);
  EXPECT_EQ(quenth00.autotherm, 0);
  EXPECT_FLOAT_EQ(quenth00.centered_view_size, 25000.0f);
  EXPECT_EQ(opt_ddh, 1);
  EXPECT_EQ(opt_sect, 0);
  EXPECT_THAT(out, HasSubstr("qarralt : MODIFIED"));
  EXPECT_THAT(out, HasSubstr("CVRadKm : MODIFIED"));
  EXPECT_THAT(out, HasSubstr("qopt_ddh : MODIFIED"));
  EXPECT_THAT(out, Not(HasSubstr("sfty_g : MODIFIED")));
  EXPECT_THAT(read(file), HasSubstr("Max_Arrival_Height_Shown=0m"));
}

// A thermal-mode delay below 0, written by hand, shows the switch off; an
// untouched OK keeps it as read, for the map reads any delay but 0 as the
// mode on. (The reader already holds a height limit below 0 at 0, no limit.)
TEST_F(SetupProgram, ThermalModeBelowZeroSurvivesAnUntouchedOk) {
  const std::string file = root_.write("s.ini", "Max_Arrival_Height_Shown=-5m\nAuto Thermal Mode=-5\n");
  testing::internal::CaptureStdout();
  const int status = run({"-F:" + file}, [] {
    EXPECT_EQ(frmwin.inpt_ival[brl.nb__qarralt - 1], 0) << "shown off";
    EXPECT_EQ(frmwin.inpt_ival[brl.nb__qautoth - 1], 0) << "shown off";
    return press(ok);
  });
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(status, 1);
  EXPECT_EQ(quenth00.autotherm, -5);
  EXPECT_THAT(read(file), HasSubstr("Auto Thermal Mode=-5"));
  EXPECT_THAT(read(file), HasSubstr("Max_Arrival_Height_Shown=0m"));
}

TEST_F(SetupProgram, ImperialClearanceAcceptedUnchangedIsStoredModified) {
  const std::string file = root_.write("s.ini", "Units=Imperial\nGround_clearance=150m\n");
  testing::internal::CaptureStdout();
  EXPECT_EQ(run({"-F:" + file}, [] { return press(ok); }), 7);
  EXPECT_THAT(testing::internal::GetCapturedStdout(), HasSubstr("sfty_g : MODIFIED"));
  EXPECT_NEAR(loca00.sfty_g, 492.0f / feet_per_metre, 1e-3f);
  EXPECT_EQ(units.nunit, units_imperial);
}

// Save as default writes the program's own file and leaves the form open;
// OK then reports what the file it saves changed against the file as read
// at start (the caller's settings), the clearance saved before included.
TEST_F(SetupProgram, SaveAsDefaultThenOkReportsEveryChangeSinceStart) {
  const std::string file = root_.write("s.ini", "");
  const struct {
    const char* what;
    std::function<void()> after_save;
    int status;
  } cases[] = {
      {"nothing more", [] {}, 7},
      {"TEZ as well", [] { set_box(brl.nb__qtez, 1); }, 7},
      {"clearance put back", [] { type_text(brl.nb__sfty_g, "150"); }, 1},
  };
  for (const auto& c : cases) {
    root_.write("s.ini", "");
    fs::remove(prog_ + "Brelvin.ini");
    fs::remove(prog_ + "Brelvin.ini.bak");
    EXPECT_EQ(run({"-F:" + file}, [&] {
                type_text(brl.nb__sfty_g, "200");
                EXPECT_EQ(press(104), 0); // the form stays open
                EXPECT_THAT(read(prog_ + "Brelvin.ini"), HasSubstr("Ground_clearance=200m"));
                EXPECT_FALSE(fs::exists(prog_ + "Brelvin.ini.bak"));
                EXPECT_EQ(press(104), 0);
                EXPECT_TRUE(fs::exists(prog_ + "Brelvin.ini.bak"));
                c.after_save();
                return press(ok);
              }),
              c.status)
        << c.what;
  }
  EXPECT_THAT(read(file), HasSubstr("Ground_clearance=150m"));
}

// A file that binds one key twice shows both red from the start, each with
// its message in the form's language; OK is refused until one changes.
TEST_F(SetupProgram, KeysBoundTwiceShowRedAtOpenAndAreRefused) {
  const std::string file = root_.write("s.ini", "Key Zoom In=\"5\"\nKey Zoom Out=\"5\"\nKey Help=ASC32\n");
  const struct {
    const char* language;
    const char* zoom_in_message;
    const char* zoom_out_message;
  } forms[] = {{"-EN", "Same key as Zoom out", "Same key as Zoom in"},
               {"-FR", "M\xEAme touche que Zoom arri\xE8re", "M\xEAme touche que Zoom avant"}};
  for (const auto& form : forms) {
    bool shown = false;
    EXPECT_EQ(run({form.language, "-F:" + file}, [&] {
                shown = true;
                EXPECT_EQ(frmwin.inpt_OK[brl.nb__keyzoomin - 1], 0) << "red at open";
                EXPECT_EQ(frmwin.inpt_OK[brl.nb__keyzoomout - 1], 0) << "red at open";
                EXPECT_EQ(frmwin.inpt_OK[brl.nb__keyhelp - 1], 1);
                EXPECT_EQ(message(brl.nb__keyzoomin), form.zoom_in_message);
                EXPECT_EQ(message(brl.nb__keyzoomout), form.zoom_out_message);
                EXPECT_EQ(frmwin.inpt_cval[brl.nb__keyhelp - 1], "Space") << "the space bar, not a blank box";
                return cancel;
              }),
              0)
        << form.language;
    EXPECT_TRUE(shown);
  }
  EXPECT_EQ(run({"-F:" + file}, [&] {
              EXPECT_EQ(press(ok), 0);
              set_box(brl.nb__keyzoomout, '6');
              return press(ok);
            }),
            1);
  EXPECT_THAT(log(), HasSubstr("Duplicate key definitions"));
  EXPECT_EQ(quenth00.keyzoomout, '6');
  EXPECT_EQ(rd_local_ini(file), settings_read_complete) << "the map starts on the saved file";
}

// Marks follow the bindings at once: a key struck that another box holds
// marks both boxes, and mending either clears both, before any OK.
TEST_F(SetupProgram, DuplicateMarksFollowEveryKeyStruck) {
  const std::string file = root_.write("s.ini", "Key Zoom In=\"5\"\nKey Zoom Out=\"5\"\n");
  auto strike_char = [](int n, char c) {
    platform::wkit::KeyEvent down;
    down.vk = c;
    down.scan = c == '6' ? 7 : c == '7' ? 8 : 6; // the top-row digits
    down.character = static_cast<unsigned char>(c);
    auto up = down;
    up.state = platform::wkit::key_release;
    up.character = 0;
    strike(n, down, up);
  };
  EXPECT_EQ(run({"-F:" + file}, [&] {
              const int in = brl.nb__keyzoomin, out = brl.nb__keyzoomout, preset = brl.nb__keyzoompre;
              EXPECT_EQ(frmwin.inpt_OK[in - 1] + frmwin.inpt_OK[out - 1], 0) << "both red at open";
              strike_char(in, '6'); // mended in the first box
              EXPECT_EQ(frmwin.inpt_OK[in - 1], 1);
              EXPECT_EQ(frmwin.inpt_OK[out - 1], 1) << "the other box of the pair clears too";
              strike_char(preset, '6'); // now on Zoom in's key
              EXPECT_EQ(frmwin.inpt_OK[preset - 1] + frmwin.inpt_OK[in - 1], 0) << "both red at once";
              EXPECT_EQ(message(in), "Same key as Zoom to preset view");
              strike_char(in, '5'); // the pair mended through the other box
              EXPECT_EQ(frmwin.inpt_OK[preset - 1] + frmwin.inpt_OK[in - 1], 1) << "Zoom out has 5 again";
              strike_char(out, '7');
              EXPECT_EQ(frmwin.inpt_OK[preset - 1] + frmwin.inpt_OK[in - 1] + frmwin.inpt_OK[out - 1], 3);
              return press(ok);
            }),
            1);
  EXPECT_EQ(quenth00.keyzoomin, '5');
  EXPECT_EQ(quenth00.keyzoomout, '7');
  EXPECT_EQ(quenth00.keyzoompre, '6');
}

// The map counts the two pass keys among its bindings, though the form has
// no input for them: a form key on a pass key's code is refused with the key
// and what it does in the map.
TEST_F(SetupProgram, KeysOnThePassKeysAreRefused) {
  const std::string file = root_.write("s.ini", "Key Zoom In=\"h\"\nKey Pass Help=\"h\"\n");
  ASSERT_EQ(rd_local_ini(file), settings_read_duplicates);
  EXPECT_EQ(run({"-F:" + file}, [&] {
              EXPECT_EQ(frmwin.inpt_OK[brl.nb__keyzoomin - 1], 0) << "red at open";
              EXPECT_EQ(press(ok), 0) << "a duplicate read from the file is not saved again";
              EXPECT_EQ(message(brl.nb__keyzoomin), "h already shows and hides the pass help");
              set_box(brl.nb__keyzoomin, 'Q');
              set_box(brl.nb__keypanu, 'j');
              EXPECT_EQ(press(ok), 0);
              EXPECT_EQ(message(brl.nb__keypanu), "j already finds the pass near the pointer");
              set_box(brl.nb__keypanu, -0x48); // keypad 8
              return press(ok);
            }),
            1);
  EXPECT_EQ(rd_local_ini(file), settings_read_complete) << "the map starts on the saved file";
  EXPECT_EQ(quenth00.keyzoomin, 'Q');
  EXPECT_EQ(quenth00.keypanu, -0x48);
  EXPECT_EQ(run({"-FR", "-F:" + file}, [&] {
              set_box(brl.nb__keypanu, 'h');
              EXPECT_EQ(press(ok), 0);
              EXPECT_EQ(message(brl.nb__keypanu), "h affiche et masque d\xE9j\xE0 l'aide aux cols");
              return cancel;
            }),
            0);
}

// Two pass keys on one key: the map refuses the file, and the form has no
// input to mark. Neither OK nor save-as-default writes it; a box names both.
TEST_F(SetupProgram, SaveAsDefaultSaysSoInTheFormsLanguage) {
  const std::string file = root_.write("s.ini", "");
  const struct {
    const char* language;
    const char* saved;
  } cases[] = {{"-EN", " saved"}, {"-FR", " enregistr\xE9"}};
  for (const auto& c : cases) {
    EXPECT_EQ(run({c.language, "-F:" + file}, [] {
                EXPECT_EQ(press(104), 0);
                return press(cancel);
              }),
              0);
    const auto boxes = platform::dlg::read_dialog_record(root_.at("dialogs.txt"));
    ASSERT_FALSE(boxes.empty()) << c.language;
    EXPECT_EQ(boxes.back().text, prog_ + "Brelvin.ini" + c.saved);
    EXPECT_EQ(boxes.back().icon, "info");
  }
}

// The pilot is told at open, before any edit, in the form's language.
TEST_F(SetupProgram, PassKeysOnOneKeyAreNotSaved) {
  const std::string settings = "Key Pass Help=\"h\"\nKey Find Pass=\"h\"\n";
  const std::string file = root_.write("s.ini", settings);
  ASSERT_EQ(rd_local_ini(file), settings_read_duplicates);
  const std::string boxes_file = root_.at("dialogs.txt");
  EXPECT_EQ(run({"-F:" + file}, [&] {
              const auto at_open = platform::dlg::read_dialog_record(boxes_file);
              EXPECT_EQ(at_open.size(), 1u) << "the duplicate is shown as the form opens";
              EXPECT_EQ(press(ok), 0) << "the form stays open";
              EXPECT_EQ(press(104), 0);
              return press(cancel);
            }),
            0);
  EXPECT_EQ(read(file), settings);
  EXPECT_FALSE(fs::exists(prog_ + "Brelvin.ini")) << "no default file written either";
  const auto boxes = platform::dlg::read_dialog_record(boxes_file);
  ASSERT_EQ(boxes.size(), 3u); // at open, OK, save as default
  for (const auto& box : boxes) {
    EXPECT_EQ(box.text,
              "\"Key Pass Help\" and \"Key Find Pass\" have the same key h: the map would refuse these settings.\n"
              "Neither is in this form: change one of them in the settings file.");
    EXPECT_EQ(box.icon, "error");
    EXPECT_EQ(box.title, "Brelvin_Setup");
  }
  EXPECT_EQ(run({"-FR", "-F:" + file}, [] { return press(cancel); }), 0);
  EXPECT_EQ(platform::dlg::read_dialog_record(boxes_file).back().text,
            "\"Key Pass Help\" et \"Key Find Pass\" ont la m\xEAme touche h : la carte refuserait ces param\xE8tres.\n"
            "Aucun des deux n'est dans ce formulaire : changez l'un d'eux dans le fichier de param\xE8tres.");
}

TEST_F(SetupProgram, TextSizeHeldWithinWhatTheMapDraws) {
  const std::string file = root_.write("s.ini", "");
  run({"-F:" + file}, [] {
    const int n = brl.nb__txtfontsize;
    for (const auto& [text, accepted] : {std::pair{"49", false}, {"5", false}, {"48", true}, {"6", true}}) {
      type_text(n, text);
      EXPECT_EQ(press(ok) == 1, accepted) << text;
      if (!accepted) {
        EXPECT_EQ(message(n), "Value must be in [6,48]") << text;
      }
    }
    // The arrows stop at the ends instead of stepping past them.
    for (const auto& [from, up, to] : {std::tuple{"47", true, "48"}, {"48", true, "48"}, {"7", false, "6"}}) {
      type_text(n, from);
      arrow(n, up);
      EXPECT_EQ(frmwin.inpt_cval[n - 1], to) << from;
      EXPECT_EQ(press(ok), 1) << from;
    }
    return cancel;
  });
}

// The shipped forms show what the map will use: each profile position is
// the one the map reads (the first entry once stored 0, which the map reads
// as the second), and a centred view of 12.5 km shows as 12.5 (not
// 12.500001).
TEST_F(SetupProgram, ShippedFormsShowWhatTheMapUses) {
  const std::string file = root_.write("s.ini", "Centered_View_Size=12.5km\n");
  for (const char* language : {"-EN", "-FR"}) {
    for (int position = 1; position <= 6; position += 5) {
      EXPECT_EQ(run({language, "-F:" + file}, [&] {
                  EXPECT_EQ(frmwin.inpt_cval[brl.nb__cvradkm - 1], "12.5");
                  set_box(brl.nb__prfpos, position);
                  return press(ok);
                }),
                1);
      ASSERT_EQ(rd_local_ini(file), settings_read_complete);
      EXPECT_EQ(quenth00.prfpos, position) << language;
    }
  }
}

// List positions at the ends of the int range are held to their list, in the
// form and in the file written back.
TEST_F(SetupProgram, ListPositionsBeyondTheirListAreHeldToIt) {
  const std::string file = root_.write("s.ini", "Side_Bar_Color=2147483647\nShow_Arrival_Height=-2147483648\n");
  EXPECT_EQ(run({"-F:" + file}, [] {
              EXPECT_EQ(frmwin.inpt_cval[brl.nb__sidebarcol - 1], "As listed");
              EXPECT_EQ(frmwin.inpt_cval[brl.nb__m_arralt - 1], "None");
              return press(ok);
            }),
            1);
  EXPECT_THAT(read(file), HasSubstr("Side_Bar_Color=3\n"));
  EXPECT_THAT(read(file), HasSubstr("Show_Arrival_Height=0\n"));
}

// The form's numeric inputs and lists against the map's reader: the lowest
// and the highest value each takes come back from the saved file as typed (a
// value the reader would clamp or ignore comes back otherwise), and a value
// past either end of an input the map limits is refused with its range.
TEST_F(SetupProgram, EveryValueTheFormTakesTheMapKeeps) {
  struct input_case {
    const char* name;
    int n;
    bool list, altitude, switched;
    float lo, hi;
  };
  // The inputs and their ends as the form gives them; "Units" is the unit
  // category the values are in, not a value of its own. A value that its
  // ticked switch turns on starts above 0.
  auto inputs = [] {
    std::vector<input_case> all;
    for (const setup_item& item : setup_items()) {
      const int n = brl.*item.binding;
      if (frmi01.inpt_typ[n] == 10) { // a list
        if (n != brl.nb__nunit) all.push_back({item.name, n, true, false, false, 1.0f,
                                               float(frmi01.ddl_nbli[frmi01.inpt_ddl[n]])});
      } else if (item.kind == item_kind::integer || item.kind == item_kind::real ||
                 item.kind == item_kind::altitude || item.kind == item_kind::kilometres) {
        const bool switched = n == brl.nb__arralt || n == brl.nb__autotherm;
        all.push_back({item.name, n, false, item.kind == item_kind::altitude, switched,
                       switched ? std::max(limit(n, 201), 1.0f) : limit(n, 201), limit(n, 202)});
      }
    }
    return all;
  };
  // A value as the user types it into input n.
  auto typed = [](int n, float v) {
    if (frmi01.inpt_typ[n] == 1) return std::to_string(std::lround(v));
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", double(v));
    return std::string(text);
  };
  // The dependent inputs active, then every input set to its low or high end.
  auto type_ends = [&](bool high) {
    set_box(brl.nb__qarralt, 1);
    set_box(brl.nb__qautoth, 1);
    check_depend();
    for (const input_case& c : inputs()) {
      const float v = high ? c.hi : c.lo;
      if (c.list) set_box(c.n, int(v));
      else type_text(c.n, typed(c.n, v));
    }
  };
  auto expect_ends = [&](bool high, const char* units) {
    for (const input_case& c : inputs()) {
      int iv = 0, it = 0;
      float rv = 0.0f;
      std::string cv;
      ASSERT_EQ(frm_get_value(c.n, iv, rv, cv, it), 1);
      const float v = high ? c.hi : c.lo;
      const float loaded = c.list || frmi01.inpt_typ[c.n] == 1 ? float(iv) : rv;
      // An altitude in feet is written in whole feet.
      EXPECT_NEAR(loaded, v, c.altitude && units[0] != 'M' ? 0.5f : 0.0f)
          << c.name << (high ? " high" : " low") << " in " << units;
    }
  };
  for (const char* units : {"Metric", "Imperial"}) {
    const std::string file = root_.write("s.ini", std::string("Units=") + units + "\n");
    for (const bool high : {false, true}) {
      EXPECT_EQ(run({"-F:" + file}, [&] {
                  if (high) expect_ends(false, units);
                  type_ends(high);
                  const int closed = press(ok);
                  EXPECT_EQ(refusal_status_line().text, "");
                  return closed;
                }) & 1,
                1)
          << units; // saved
    }
    run({"-F:" + file}, [&] {
      expect_ends(true, units);
      for (const input_case& c : inputs()) {
        if (c.list || c.lo <= -1.0e9f || c.hi >= 1.0e9f) continue; // no limit of the map's
        for (const float past : {c.lo - 1.0f, c.hi + 1.0f}) {
          type_text(c.n, typed(c.n, past));
          EXPECT_EQ(press(ok), 0) << c.name << " " << past << " in " << units;
          EXPECT_THAT(message(c.n), testing::StartsWith(c.switched && past < c.lo ? "Must be above 0"
                                                                                   : "Value must be in ["))
              << c.name;
          type_text(c.n, typed(c.n, c.lo));
        }
      }
      return cancel;
    });
  }
}

// The map raises a coarsest reach-grid step finer than the finest: the form
// refuses the pair on both inputs and says why.
TEST_F(SetupProgram, CoarsestGridStepFinerThanTheFinestIsRefused) {
  const std::string file = root_.write("s.ini", "Grid_size=1\nMax_Grid_size=2\n");
  for (const char* language : {"-EN", "-FR"}) {
    EXPECT_EQ(run({language, "-F:" + file}, [] {
                set_box(brl.nb__k_gri, 4); // finest 720 m, coarsest 360 m
                EXPECT_EQ(press(ok), 0);
                EXPECT_EQ(message(brl.nb__k_gri), message(brl.nb__k_mxgri));
                EXPECT_THAT(message(brl.nb__k_mxgri), HasSubstr(cmndta001.qfr ? "plus large" : "coarsest"));
                set_box(brl.nb__k_mxgri, 4);
                return press(ok);
              }),
              5);
    ASSERT_EQ(rd_local_ini(file), settings_read_complete);
    EXPECT_EQ(quenth00.k_gri, 3);
    EXPECT_EQ(quenth00.k_mxgri, 3);
    root_.write("s.ini", "Grid_size=1\nMax_Grid_size=2\n");
  }
}

// Units changed to and fro, in one run and from run to run over the shipped
// template: every distance keeps its metres at every step, every altitude
// its whole feet and, back in metres, its metres; the altitude inputs' limits
// are always the form's metre limits in the unit shown (an arrival height of
// 5000 m, its maximum, was once refused as above 4999.93945 m).
TEST_F(SetupProgram, UnitsRoundTripsKeepMetresAndLimits) {
  const std::string file = prog_ + "t.ini";
  fs::copy_file(prog_ + "Brelvin_default.ini", file);
  const std::array<std::pair<float, float>, 3> metres = {{{30, 1000}, {0, 5000}, {0, 10000}}};
  auto expect_limits = [&](int position) {
    const std::array<int, 3> alt = {brl.nb__sfty_g, brl.nb__arralt, brl.nb__finishminalt};
    for (std::size_t k = 0; k < alt.size(); ++k) {
      float lo = metres[k].first, hi = metres[k].second;
      if (position != 1) lo = std::round(lo * feet_per_metre), hi = std::round(hi * feet_per_metre);
      EXPECT_EQ(limit(alt[k], 201), lo) << alt[k] << " at " << position;
      EXPECT_EQ(limit(alt[k], 202), hi) << alt[k] << " at " << position;
    }
  };
  // The altitude inputs off their defaults, the maximum arrival height at its end.
  EXPECT_EQ(run({"-F:" + file}, [&] {
              for (const int position : {2, 1, 3, 1, 2, 3, 1}) {
                choose_units(position);
                expect_limits(position);
              }
              type_text(brl.nb__sfty_g, "153");
              type_text(brl.nb__finishminalt, "1234");
              set_box(brl.nb__qarralt, 1);
              check_depend();
              type_text(brl.nb__arralt, "5000");
              return press(ok);
            }),
            7);

  auto altitudes = [] {
    return std::array<float, 5>{loca00.sfty_g, loca00.sfty_h, rd_fpl_4.finishminalt, loca00.arralt, quenth00.int_thr};
  };
  auto distances = [] {
    return std::array<float, 8>{as0002.as_near_lis_dist,     float(quenth00.maxtaskmargin),
                                float(quenth00.nrcdim0),     quenth00.centered_view_size,
                                quenth00.nexttp_min_dist,    quenth00.nexttp_max_dist,
                                quenth00.aheadproflength,    float(quenth00.eprf_height)};
  };
  ASSERT_EQ(rd_local_ini(file), settings_read_complete);
  const auto metre_altitudes = altitudes();
  const auto metre_distances = distances();
  ASSERT_EQ(metre_altitudes[3], 5000.0f);

  for (const std::vector<int>& cycle : {std::vector<int>{2, 1}, {3, 1}, {2, 3, 1}, {3, 2, 1}}) {
    for (const int position : cycle) {
      EXPECT_EQ(run({"-F:" + file}, [&] {
                  choose_units(position);
                  expect_limits(position);
                  return press(ok);
                }) & 1,
                1);
      ASSERT_EQ(rd_local_ini(file), settings_read_complete);
      EXPECT_EQ(units.nunit, position - 1);
      EXPECT_EQ(distances(), metre_distances) << "Units at " << position;
      const auto now = altitudes();
      for (std::size_t k = 0; k < now.size(); ++k)
        EXPECT_NEAR(now[k], metre_altitudes[k], position == 1 ? 0.0f : 0.5f / feet_per_metre)
            << "altitude " << k << ", Units at " << position;
    }
    // Loaded again in feet or metres: the limits as the unit shows them.
    run({"-F:" + file}, [&] {
      expect_limits(units.nunit + 1);
      return cancel;
    });
  }
}

// A refused OK says why on the status line, and the real inputs it rewrote
// show their values whole: 0 as "0", not "0.000000" cut with an overflow mark.
TEST_F(SetupProgram, RefusedOkShowsItsReasonAndWholeValues) {
  const std::string file = root_.write("s.ini", "Plane_scale=0\nWind_arrow_scale=0\nFinish_Min_Alt=0m\n");
  run({"-F:" + file}, [] {
    EXPECT_EQ(refusal_status_line().text, "");
    type_text(brl.nb__sfty_g, "5");
    type_text(brl.nb__presetview, "9");
    EXPECT_EQ(press(ok), 0);
    EXPECT_EQ(refusal_status_line().text,
              "Ground clearance (m): Value must be in [30,1000];  Preset view (1 to 5): Value must be in [1,5]");
    for (int i = 0; i < frmwin.nb_inpt; ++i)
      if (frmwin.inpt_typ[i] == 2) {
        EXPECT_LE(frmwin.inpt_cval[i].size(), std::size_t(frmwin.inpt_siz[i])) << frmwin.inpt_txt[i];
      }
    EXPECT_EQ(frmwin.inpt_cval[brl.nb__planescale - 1], "0");
    EXPECT_EQ(frmwin.inpt_cval[brl.nb__finishminalt - 1], "0");
    return cancel;
  });
}

} // namespace
