/*
 * Derived fixtures call this SetUp first and this TearDown last, so every test starts from the
 * state modules' reset values and its hooks are gone afterwards. Each command a test runs leaves
 * its traces in the one global commands log rather than on a screen, and SetUp empties that log
 * first. The window is laid out from the 800 x 600 size set here, and the task view spans 40 km on
 * each axis.
 */
#pragma once
// A map ready for commands without a window: the state back to its start,
// a laid-out 800 x 600 window, the toolbar states behind init_tlbr, and
// recorders for redraws, check marks, screen messages, airspace loads, map
// changes, glider updates and cursors.

#include "display/display_toggles.h"
#include "display/key_commands.h"
#include "display/recompute.h"
#include "display/toolbar.h"
#include "navigation/gui/parameters_command.h"
#include "navigation/task_progress.h"
#include "navigation/telemetry_hooks.h"
#include "navigation/tick_hooks.h"
#include "navigation/window_layout.h"
#include "settings/settings_records.h"
#include "state/airspace_store.h"
#include "state/command_state.h"
#include "state/display_globals.h"
#include "state/display_hooks.h"
#include "state/flight_display.h"
#include "state/flight_hooks.h"
#include "state/landing_display.h"
#include "state/map_background.h"
#include "state/map_pointer.h"
#include "state/map_inputs.h"
#include "state/map_layer_inputs.h"
#include "state/map_layout.h"
#include "state/map_view.h"
#include "state/other_pilots_display.h"
#include "state/reach_display.h"
#include "state/startup_state.h"
#include "state/task_tables.h"
#include "state/toolbar_table.h"
#include "support/modifier_keys.h"
#include "tests/fixtures/message_capture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

struct command_log {
  int redraws = 0, airspace_loads = 0, map_changes = 0, fcalc_updates = 0;
  std::map<int, int> checks;     // menu entry -> last mark
  std::vector<std::string> messages;
  // Same index as messages: entry i is the level handed over with messages[i].
  std::vector<int> message_levels;
  std::vector<int> cursors;
};
// inline makes this one log shared by every file that includes the header; SetUp empties it before
// each test.
inline command_log commands;

class command_test : public ::testing::Test {
protected:
  void SetUp() override {
    commands = {};
    reset_display_globals();
    reset_startup_state();
    reset_map_layout();
    reset_map_view();
    reset_map_layer_inputs();
    reset_landing_display();
    reset_flight_display();
    reset_other_pilots_display();
    reset_command_state();
    reset_key_commands();
    reset_toolbar_table();
    reset_tick_hooks();
    reset_telemetry_hooks();
    // Reports the Windows modifier keys as released: the left Windows key and the left and right
    // Shift, Control and Alt. No modifier stays held from an earlier test.
    for (int vk : {91, 160, 161, 162, 163, 164, 165}) check_mod_keys(0, vk, key_event_released);
    for (int& s : AS_Trig) s = 0;
    ShoAS = AS_Chk = AS_Loaded = 0;
    quenth00 = {};
    nb_tp = 0;
    // init_tlbr sets the button states through this hook, so toolbar cases can read ButState
    // afterwards.
    set_init_tlbr_hook(set_button_states);
    set_post_redisplay_hook([] { ++commands.redraws; });
    set_check_menu_entry_hook([](int id, int checked) { commands.checks[id] = checked; });
    set_set_message_hook([](int level, std::string_view text) {
      commands.messages.emplace_back(text);
      commands.message_levels.push_back(level);
    });
    // Counts the load and sets AS_Loaded, so code that checks for airspace afterwards finds it
    // loaded.
    set_load_airspace_hook([] { ++commands.airspace_loads; AS_Loaded = 1; });
    set_apply_map_hook([] { ++commands.map_changes; });
    telemetry_hooks.update_fcalc = [](float) { ++commands.fcalc_updates; };
    set_recompute_cursor_hook([](int, int cursor) { commands.cursors.push_back(cursor); });
    windowInfo.width = 800;
    windowInfo.height = 600;
    DisplayMap = 3;
    // Lays out the 800 x 600 window set just above.
    wnd_dim(layout_metrics{});
    // The task view over a 40 km task: room to zoom either way.
    xmin_WP = ymin_WP = 0.0f;
    xmax_WP = ymax_WP = 40000.0f;
  }
  void TearDown() override {
    set_init_tlbr_hook(nullptr);
    set_post_redisplay_hook(nullptr);
    set_check_menu_entry_hook(nullptr);
    set_set_message_hook(nullptr);
    set_apply_map_hook(nullptr);
    set_recompute_cursor_hook(nullptr);
    set_set_prm_hook(nullptr);
    reset_tick_hooks();
    reset_telemetry_hooks();
    reset_toolbar_table();
    reset_startup_state(); // a stop confirmed here (Closing) would silence the next test's keys
    reset_command_state();
  }
  // Captures dialog boxes and log lines for one test; its folder also holds the scripted dialog
  // answers.
  message_capture capture;
};
