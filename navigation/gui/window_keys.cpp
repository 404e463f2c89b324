/*
 * Handles keys on the map window. In analysis mode (NavAid 0), the analysis hooks get each key
 * first and can consume it. syskeyboard_callback acts on special keys only when the map is in the
 * layout: with Ctrl, the keypad zooms and Home resets both zoom and offsets; without it, the
 * F1-based keys open the manual, the parameters or a screenshot. keyboard_callback sends each
 * released character through three groups in order, so a few keys act in more than one group.
 * Modifier flags are refreshed on every event and cleared on focus loss.
 */
#include "navigation/gui/window_keys.h"

#include "display/analysis_mode_hooks.h"
#include "display/display_toggles.h"
#include "display/draw_markers.h"
#include "display/key_commands.h"
#include "display/screenshot.h"
#include "navigation/flight_setup.h"
#include "navigation/gui/parameters_command.h"
#include "navigation/gui/stop_exit.h"
#include "navigation/gui/window_view.h"
#include "navigation/map_view.h"
#include "navigation/task_progress.h"
#include "platform/clock/clock.h"
#include "reach/mountain_pass.h"
#include "settings/conf_files.h"
#include "settings/display_setters.h"
#include "state/command_state.h"
#include "state/display_globals.h"
#include "state/display_hooks.h"
#include "state/flight_display.h"
#include "state/flight_hooks.h"
#include "state/landing_display.h"
#include "state/map_layer_inputs.h"
#include "state/map_pointer.h"
#include "state/map_view.h"
#include "state/shared_mod.h"
#include "state/startup_state.h"
#include "state/task_tables.h"
#include "terrain/ground_height.h"

#include <cstdio>

namespace wkit = platform::wkit;

namespace {

// The ii and jj in pass_help start at this value, and whatever get_alt leaves in them is passed on
// to is_saddle.
constexpr int cell_value_request = -22222222; // asks get_alt for the containing cell's height

void take_modifiers(const wkit::KeyEvent& key) {
  ControlKeyDown = (key.mods & wkit::mod_ctrl) != 0 ? 1 : 0;
  ShiftKeyDown = (key.mods & wkit::mod_shift) != 0 ? 1 : 0;
}

bool map_in_layout() { return DisplayMap == 2 || DisplayMap == 3; }

// Manual zooms clear LockView; only the Home key also re-centres by zeroing the offsets.
void zoom_to(float factor, bool reset_offsets) {
  zoomf = held_zoom(factor);
  if (reset_offsets) xoffset = yoffset = 0.0f;
  LockView = 0;
  set_ortho();
  post_redisplay();
}

void ctrl_special(int special) {
  switch (special) {
  case wkit::special_keypad_add: zoom_to(zoomf * zoom_in_factor, false); break;
  case wkit::special_keypad_subtract: zoom_to(zoomf * zoom_out_factor, false); break;
  case wkit::special_keypad_multiply: zoom_to(1.0f, false); break;
  case wkit::special_home: zoom_to(1.0f, true); break;
  default: break;
  }
}

// The first group: at most one acts. True when the character was handled.
bool first_group(char32_t c) {
  if (c == U'0' && ControlKeyDown != 0) {
    zoomf = 1.0f;
    set_ortho();
    post_redisplay();
    return true;
  }
  switch (c) {
  case U'c': toggle_ShoCIR(); return true;
  case U'a': toggle_ShoAS(); return true;
  case U'l': toggle_DrawGrid(); return true;
  case U'e':
    get_window_pos(PosX, PosY);
    std::printf("Window position %d %d\n", PosX, PosY);
    set_win_pos(PosX, PosY);
    return true;
  default: break;
  }
  // The glide-ratio letter goes on to the second group.
  if (c == (LangFR != 0 ? U'f' : U'g')) toggle_ShoGGR(0);
  return false;
}

// The second group; true when the key's handling ends here.
bool second_group(char32_t c) {
  if (c == U'k' && ControlKeyDown != 0) {
    StartKbdHook();
    KbdTime = platform::epoch_seconds();
    return true;
  }
  if (c == U'q' && ControlKeyDown != 0) { // as the File menu's Quit entry
    check_stop();
    return true;
  }
  if (c == U'n') {
    advance_tp();
    std::printf("advance_tp_ Next_WP Tgt_WP %d %d \n", Next_WP, Tgt_WP);
    // When the next waypoint becomes the last one, the target goes back to waypoint 1.
    if (Next_WP == nb_tp - 1) Tgt_WP = 1;
    return true;
  }
  // 's' starts the flight by hand while the plan is awaited. Because it sets GotFPL to 2 directly,
  // the tick skips its own delayed set-up.
  if (c == U's' && WaitForFPL != 0 && GotFPL == 0) {
    read_fpl_and_init();
    GotFPL = 2;
    return true;
  }
  if (c == U'm') {
    std::printf("M KEY %d\n", nb_apt);
    // With pass help on, 'm' drops a pass marker and turns pass help off; otherwise it drops an
    // ordinary marker.
    if (SaddleHelp == 1) {
      add_saddle_marker(0);
      SaddleHelp = 0;
    } else {
      add_marker();
    }
    return true;
  }
  return false;
}

void pass_help() {
  std::printf("H KEY %d\n", SaddleHelp);
  SaddleHelp = SaddleHelp != 0 ? 0 : 1;
  if (SaddleHelp == 1) {
    int ii = cell_value_request, jj = cell_value_request;
    cur_alt = get_alt(XW_Cur, YW_Cur, ii, jj);
    IsSaddle = is_saddle(ii, jj);
  }
  post_redisplay();
}

void save_screen_position() {
  FixScrPos = 1;
  xoffset_F = xoffset;
  yoffset_F = yoffset;
  // Pixel offsets are rounded by adding 0.5 before truncating: xoffset 125 with resol 10 gives 13.
  xoffset_Px = static_cast<int>(xoffset / resol + 0.5f);
  yoffset_Px = static_cast<int>(yoffset / resol + 0.5f);
  std::printf("Offset (Px) %d %d\n", xoffset_Px, yoffset_Px);
  set_message(0, "Screen position saved");
}

void third_group(char32_t c) {
  // Characters are compared as ints with the configured pass keys, and these checks come before
  // 'z' and 'p'. The find key acts only while pass help is on.
  if (static_cast<int>(c) == KeyPassFind && SaddleHelp != 0) return find_real_pass();
  if (static_cast<int>(c) == KeyPassHelp) return pass_help();
  if (c == U'z' && ControlKeyDown != 0) {
    std::printf("CTRL-Z KEY %d\n", nb_apt);
    remove_last_marker();
  } else if (c == U'p' && PresetView == 3) {
    save_screen_position();
  }
}

} // namespace

void syskeyboard_callback(int window, const wkit::KeyEvent& key) {
  if (NavAid == 0 && analysis_mode_hooks.system_key(window, key)) return;
  if (!map_in_layout()) return;
  take_modifiers(key);
  // Only the release of a non-modifier key acts; presses and Shift or Ctrl alone only update the
  // modifier flags.
  if (key.state != wkit::key_release || key.special == wkit::special_shift || key.special == wkit::special_ctrl)
    return;
  // With Ctrl held, only the Ctrl specials act and the function keys are ignored.
  if (ControlKeyDown != 0) return ctrl_special(key.special);
  switch (key.special) {
  case wkit::special_f1: display_manual(); break;
  // The codes at offsets 1 and 7 from special_f1 run the parameters and the screenshot.
  case wkit::special_f1 + 1:
    do_params(window);
    post_redisplay();
    break;
  case wkit::special_f1 + 7: make_screenshot(); break;
  default: break;
  }
}

void keyboard_callback(int window, const wkit::KeyEvent& key) {
  if (NavAid == 0 && analysis_mode_hooks.keyboard(window, key)) return;
  take_modifiers(key);
  // Unlike the system keys, characters are handled whether or not the map is in the layout.
  if (key.state != wkit::key_release) return;
  const char32_t c = key.character;
  std::printf("KEY STATE %u %d \n", static_cast<unsigned>(c), key.state);
  // A key the first group handled skips the second but still reaches the
  // third, so a pass key set to "c" toggles both.
  if (!first_group(c) && second_group(c)) return;
  third_group(c);
}

// Clearing the flags on focus loss keeps a modifier released in another window from staying down
// here.
void window_keys_focus_lost() { ControlKeyDown = ShiftKeyDown = 0; }
