// Keys the map never fires are refused in the settings program's key boxes,
// with the reason in the form's language; every other key is saved. Across
// the seam: the code a box holds is read back by the map's own reader, with
// the simulator's key mapping of the fixture world, and released in the
// map's own key listener, which fires it exactly when the form took it.
#include "tests/setup/setup_program_env.h"

#include "display/display_toggles.h"
#include "display/key_commands.h"
#include "platform/dlg/script.h"
#include "settings/param_list.h"
#include "settings/settings_defaults.h"
#include "settings/settings_file.h"
#include "settings/upd_prm.h"
#include "simulator/condor_state.h"
#include "state/command_state.h"
#include "state/display_globals.h"
#include "state/startup_state.h"
#include "support/key_bindings.h"
#include "support/modifier_keys.h"
#include "tests/fixtures/world_fixture.h"

#include <gmock/gmock.h>

#include <filesystem>

// A namespace of its own: the test files of a batch share their unnamed one.
namespace key_refusals {

namespace wkit = platform::wkit;
namespace fs = std::filesystem;
using setup_test::SetupProgram;

constexpr int ok = 1, cancel = -1;

struct stroke {
  const char* name;
  int vk, scan;
  char32_t character;
  bool ctrl = false;
};
// The fixture world's simulator: chat on T, the turnpoint keys on Page Up,
// Page Down and Home (advance).
const stroke enter{"Enter", 13, 28, 13}, backspace{"Backspace", 8, 14, 8}, t_key{"T", 'T', 20, U't'},
    home{"Home", 36, 256 + 0x47, 0}, ctrl_home{"Ctrl+Home", 36, 256 + 0x47, 0, true},
    page_up{"Page Up", 33, 256 + 0x49, 0}, end_key{"End", 35, 256 + 0x4F, 0},
    keypad_enter{"keypad Enter", 13, 256 + 0x1C, 13}, escape{"Escape", 27, 1, 27};

wkit::KeyEvent key_event(const stroke& s, int state) {
  wkit::KeyEvent k;
  k.vk = s.vk;
  k.scan = s.scan;
  k.flags = (s.scan > 255 ? wkit::key_flag_extended : 0) | (state == wkit::key_release ? wkit::key_flag_up : 0);
  k.character = state == wkit::key_press ? s.character : 0;
  k.mods = s.ctrl ? wkit::mod_ctrl : 0;
  k.state = state;
  k.time_ms = 1000;
  return k;
}

// What the map's keys do that the table looks at.
enum class command { help, reach, map };

class KeyRefusals : public SetupProgram {
protected:
  void SetUp() override {
    SetupProgram::SetUp();
    ASSERT_TRUE(world_.ok()) << world_.error();
    world_.use_prefix();
    set_apply_map_hook([] { ++map_changes; });
  }
  void TearDown() override {
    set_apply_map_hook(nullptr);
    keydef_cndr = {};
    SetupProgram::TearDown();
  }

  static void strike(int n, const stroke& s) {
    SetupProgram::strike(n, key_event(s, wkit::key_press), key_event(s, wkit::key_release));
  }

  // The map reads the settings file with its own reader, takes the
  // simulator's key mapping as at a flight's set-up, and the user releases
  // the key anywhere on the desktop: whether the command ran.
  bool map_runs(const std::string& file, command c, const stroke& s) {
    store_settings_defaults(program_kind::main_program);
    EXPECT_EQ(rd_local_ini(file), settings_read_complete) << file;
    keydef_cndr = {};
    read_controls_ini((pilot_dir(world_.options(), 3) / "controls.ini").string(), true, false, "", "");
    opt_array c_opt{};
    param_list(c_opt);
    upd_prm(c_opt);
    reset_key_commands();
    ChatActive = 0;
    ShoRch = 0;
    HLPViewTime = -30000;
    Initialized = 1;
    map_changes = 0;
    constexpr uint32_t left_ctrl_scan = 29, left_ctrl_vk = 162;
    if (s.ctrl) check_mod_keys(left_ctrl_scan, left_ctrl_vk, 0);
    LowLevelKeyboardProc(key_event(s, wkit::key_press));
    LowLevelKeyboardProc(key_event(s, wkit::key_release));
    if (s.ctrl) check_mod_keys(left_ctrl_scan, left_ctrl_vk, key_event_released);
    switch (c) {
    case command::help: return HLPViewTime != -30000;
    case command::reach: return ShoRch != 0;
    case command::map: return map_changes == 1;
    }
    return false;
  }

  static inline int map_changes = 0;
  temp_world world_{small_world()};
};

struct key_case {
  const char* command_label;
  int brl_t::*input;
  command map_command;
  stroke key;
  const char* settings;     // the file the run starts from
  const char* reason_en;    // empty: the key is taken and saved
  const char* reason_fr;
};

TEST_F(KeyRefusals, KeysTheMapNeverFiresAreRefusedAndTheOthersFire) {
  const key_case cases[] = {
      {"Key help", &brl_t::nb__keyhelp, command::help, enter, "",
       "Enter ends the simulator's chat: the map never takes it for a command",
       "Entr\xE9" "e termine le chat du simulateur : la carte ne la prend jamais pour une commande"},
      {"Key help", &brl_t::nb__keyhelp, command::help, backspace, "",
       "Backspace opens the simulator's chat: the map would ignore every key until Enter",
       "Retour arri\xE8re ouvre le chat du simulateur : la carte ignorerait toutes les touches jusqu'\xE0 Entr\xE9" "e"},
      {"Key help", &brl_t::nb__keyhelp, command::help, t_key, "",
       "T opens the simulator's chat: the map would ignore every key until Enter",
       "T ouvre le chat du simulateur : la carte ignorerait toutes les touches jusqu'\xE0 Entr\xE9" "e"},
      {"Map background", &brl_t::nb__keymap, command::map, home, "",
       "Home advances the simulator's task: the map leaves this key to the simulator",
       "Home avance la t\xE2" "che du simulateur : la carte laisse cette touche au simulateur"},
      {"Reachable area", &brl_t::nb__keyshorch, command::reach, page_up, "Key Show Next TP=0\n",
       "Page Up is the simulator's next-turnpoint key, which \"Show next turnpoint\" takes while it has no key",
       "Page Up est la touche du simulateur pour le point suivant, que \"Point de virage suivant\" prend tant "
       "qu'il n'a pas de touche"},
      // The map fires these: an earlier command on the advance key, the
      // advance key with a modifier, the simulator's next-turnpoint key while
      // the map's own has a key, keys no lock takes.
      {"Key help", &brl_t::nb__keyhelp, command::help, home, "", "", ""},
      {"Map background", &brl_t::nb__keymap, command::map, ctrl_home, "", "", ""},
      {"Reachable area", &brl_t::nb__keyshorch, command::reach, page_up, "", "", ""},
      {"Reachable area", &brl_t::nb__keyshorch, command::reach, end_key, "", "", ""},
      {"Reachable area", &brl_t::nb__keyshorch, command::reach, keypad_enter, "", "", ""},
      {"Reachable area", &brl_t::nb__keyshorch, command::reach, escape, "", "", ""},
  };
  const std::string file = root_.at("s.ini");
  const std::string by_hand = root_.at("by_hand.ini");
  for (const key_case& c : cases) {
    int shown_code = 0;
    const bool refused = *c.reason_en != '\0';
    const std::string what = std::string(c.command_label) + " on " + c.key.name;
    for (const char* language : {"-EN", "-FR"}) {
      root_.write("s.ini", c.settings);
      const int status = run({language, "-F:" + file}, [&] {
        const int n = brl.*c.input;
        strike(n, c.key);
        shown_code = frmwin.inpt_ival[n - 1];
        EXPECT_EQ(frmwin.inpt_OK[n - 1], refused ? 0 : 1) << what << " " << language;
        if (!refused) return press(ok);
        EXPECT_EQ(message(n), std::string(language) == "-FR" ? c.reason_fr : c.reason_en) << what;
        EXPECT_EQ(press(ok), 0) << what << ": OK keeps the form open";
        return press(cancel);
      });
      EXPECT_EQ(status, refused ? 0 : 1) << what << " " << language;
      if (refused) EXPECT_EQ(read(file), c.settings) << what << ": nothing saved";
    }
    // The map's side: the saved file, or for a refused key the same code
    // written by hand.
    std::string map_file = file;
    if (refused) {
      std::string line;
      int len = 0;
      k2b(shown_code, line, len);
      const std::string key = c.map_command == command::help  ? "Key Help"
                              : c.map_command == command::map ? "Key Map"
                                                              : "Key Show Reach";
      root_.write("by_hand.ini", std::string(c.settings) + key + "=" + line + "\n");
      map_file = by_hand;
    }
    EXPECT_EQ(map_runs(map_file, c.map_command, c.key), !refused) << what;
  }
}

} // namespace key_refusals
