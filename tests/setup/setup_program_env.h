#pragma once
// A settings-program run inside the test: a program folder of its own with the
// shipped form files and settings template, started from another folder
// ("work"), and a form that the test answers instead of the user: the window's
// store holds the form laid out with fixed metrics, no window is made, and the
// test types into the store and presses the form's buttons through the
// window's own mouse handling. Boxes are scripted.

#include "settings/settings_defaults.h"
#include "settings/settings_records.h"
#include "setup/form_create.h"
#include "setup/form_items.h"
#include "setup/form_keys.h"
#include "setup/form_layout.h"
#include "setup/form_mouse.h"
#include "setup/form_reader.h"
#include "setup/form_records.h"
#include "platform/wkit/text.h"
#include "platform/wkit/window.h"
#include "setup/form_window_link.h"
#include "setup/form_window_store.h"
#include "setup/setup_callback.h"
#include "setup/setup_items.h"
#include "setup/setup_program.h"
#include "support/program_state.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/setup/form_metrics.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace setup_test {

class SetupProgram : public ::testing::Test {
protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    prog_ = root_.at("prog") + "/";
    work_ = root_.at("work") + "/";
    fs::create_directories(prog_ + "Logs");
    fs::create_directories(work_);
    for (const char* f : {"Brelvin_default.ini", "Brelvin_Setup_form.frm", "Brelvin_Setup_form_FR.frm"})
      fs::copy_file(std::string(BRELVIN_SOURCE_DIR) + "/data/" + f, prog_ + f);
    setenv("BRELVIN_DIALOG_SCRIPT", root_.write("dialogs.txt", "").c_str(), 1);
    cmndta001 = cmndta001_t{};
    quendbg00 = quendbg00_t{};
    // The settings a test reads before its first run start, as the program
    // does, on the defaults: not on the keys an earlier test's file bound.
    store_settings_defaults(program_kind::settings_program);
    // A form window an earlier test left behind is not this program's: the
    // real program starts on fresh records in a process of its own.
    frm999 = {};
    frmi01 = {};
    frm_init_form();
    frm_reset_window();
    before_ = fs::current_path();
    fs::current_path(work_); // the logs of a read without a run stay in the scratch folder
  }
  void TearDown() override {
    std::filesystem::current_path(before_);
    unsetenv("BRELVIN_DIALOG_SCRIPT");
    set_frm_callback_hook(nullptr);
    set_check_values_app_hook(nullptr);
    set_check_form_app_hook(nullptr);
    set_form_window_store(nullptr);
  }

  // One run from the work folder; `user` edits the form and returns the
  // closing status (1 OK, -1 Cancel, -999 the close button).
  int run(std::vector<std::string> args, const std::function<int()>& user = [] { return 1; }) {
    std::filesystem::current_path(work_);
    args.insert(args.begin(), prog_ + "Brelvin_Setup");
    const setup_form_runner runner{[] {
                                     frm_reset_window();
                                     form_test::lay_out_with_fixed_metrics();
                                     return 1;
                                   },
                                   user};
    return setup_main(args, prog_, runner);
  }

  // The run log of the last run.
  std::string log() const { return testkit::ScratchFolder::read(prog_ + "Setup_Logfile.txt"); }
  static std::string read(const std::string& file) { return testkit::ScratchFolder::read(file); }

  // What the user puts into input n (from 1): a text, or a tick, key code,
  // colour or list entry (from 1).
  static void type_text(int n, const std::string& text) { frmwin.inpt_cval[n - 1] = text; }
  static void set_box(int n, int value) {
    frmwin.inpt_ival[n - 1] = frmwin.inpt_typ[n - 1] == 10 ? value - 1 : value;
  }
  // Presses the form's button of that type; the closing status when it
  // closed the form, else 0 (a check refused a value).
  static int press(int type) {
    frmwin.loop_ended = false;
    for (int b = 0; b < frmwin.nb_butt; ++b) {
      if (frmwin.butt_typ[b] != type) continue;
      const auto& p = frmwin.butt_pos[b];
      const int x = (p[0] + p[2]) / 2, y = setup_form::windowInfo.height - (p[1] + p[3]) / 2;
      frm_mouseclick(0, platform::wkit::mouse_press, platform::wkit::button_left, x, y);
      frm_mouseclick(0, platform::wkit::mouse_release, platform::wkit::button_left, x, y);
      return frmwin.loop_ended ? frmwin.ExitStat : 0;
    }
    return 0;
  }
  // The user clicks key box n, presses a key and lets it go.
  static void strike(int n, const platform::wkit::KeyEvent& down, const platform::wkit::KeyEvent& up) {
    const auto& p = frmwin.inpt_pos[n - 1];
    const int x = (p[0] + p[2]) / 2, y = setup_form::windowInfo.height - (p[1] + p[3]) / 2;
    frm_mouseclick(0, platform::wkit::mouse_press, platform::wkit::button_left, x, y);
    frm_mouseclick(0, platform::wkit::mouse_release, platform::wkit::button_left, x, y);
    frm_KdbHookProc(0, down);
    frm_KdbHookProc(0, up);
  }
  // One click on input n's up (true) or down arrow.
  static void arrow(int n, bool up) {
    const auto& p = frmwin.inpt_pos[n - 1];
    const int x = p[2] + 8, y = setup_form::windowInfo.height - (up ? p[3] - 2 : p[1] + 2);
    frm_mouseclick(0, platform::wkit::mouse_press, platform::wkit::button_left, x, y);
    frm_mouseclick(0, platform::wkit::mouse_release, platform::wkit::button_left, x, y);
  }
  static std::string message(int n) { return frmwin.inpt_msg[n - 1]; }
  static float shown(int n) {
    int iv = 0, it = 0;
    float rv = 0.0f;
    std::string cv;
    frm_get_cur_value(n, iv, rv, cv, it);
    return rv;
  }
  static std::string label(int n) {
    int iv = 0;
    float rv = 0.0f;
    std::string cv;
    frm_get_prop(1, n, 301, iv, rv, cv);
    return cv;
  }
  static float limit(int n, int prop) {
    int iv = 0;
    float rv = 0.0f;
    std::string cv;
    frm_get_prop(1, n, prop, iv, rv, cv);
    return rv;
  }
  // The user picks entry `position` of the "Units" list.
  static void choose_units(int position) {
    set_box(brl.nb__nunit, position);
    setup_app::frm_callback(1, brl.nb__nunit, position);
  }

  testkit::ScratchFolder root_;
  std::string prog_, work_;
  std::filesystem::path before_;
};

} // namespace setup_test
