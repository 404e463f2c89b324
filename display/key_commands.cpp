#include "display/key_commands.h"

#include "display/display_toggles.h"
#include "display/task_commands.h"
#include "display/toolbar.h"
#include "navigation/flight_setup.h"
#include "navigation/map_view.h"
#include "navigation/other_pilots.h"
#include "platform/keys/keyboard_lend.h"
#include "platform/wkit/window.h"
#include "state/command_state.h"
#include "state/display_globals.h"
#include "state/display_hooks.h"
#include "state/other_pilots_display.h"
#include "state/startup_state.h"
#include "support/elapsed.h"
#include "support/key_bindings.h"
#include "support/log.h"
#include "support/modifier_keys.h"

#include <cstdio>
#include <string>

namespace wkit = platform::wkit;

int LastDwnTime = 0;
int scancode_old = 0;

namespace {

bool held_key_is_altgr = false;
bool unavailable_logged = false;
unsigned press_time_ms = 0;        // event time of the first press of the key held
unsigned keyboard_returns_seen = 0; // platform/keys/keyboard_lend.h

constexpr int cunimb_modes = 6; // list modes 0..6, two more with favourites

// An action returns false when its condition fails and testing goes on.
struct binding {
  const int* code;
  bool (*act)();
};

bool read_plan_while_waiting() {
  if (WaitForFPL == 0 || GotFPL != 0) return false;
  read_fpl_and_init();
  GotFPL = 2;
  return true;
}

void next_cunimb_mode() {
  ++k_cnb;
  if (k_cnb > 2 * CunimbFav + cunimb_modes) k_cnb = 0;
  std::printf("k_cnb %d\n", k_cnb);
  set_cnb(k_cnb);
  if (k_cnb == 0 || (CunimbFav != 0 && k_cnb > CunimbFav + cunimb_modes - 1)) CnbError = do_cnb(0);
}

bool step(void (*command)()) {
  command();
  return true;
}

const binding bindings[] = {
    {&KeyShoPrf, [] { return step(toggle_ShoPRF); }},
    {&KeyZoomIn, [] { return read_plan_while_waiting() || (do_zoom(1), true); }},
    {&KeyZoomOut, [] { return read_plan_while_waiting() || (do_zoom(0), true); }},
    {&KeyShoGGR, [] { return toggle_ShoGGR(1), true; }},
    {&KeyHelp, [] { return HLPViewTime = elapsed_ms(), post_redisplay(), true; }},
    {&KeyFPLView, [] { return step(FPL_display); }},
    {&KeyPresetView, [] { return step(toggle_view); }},
    {&KeyCunimb, [] { return step(next_cunimb_mode); }},
    {&KeyGoToNxTP, [] { return last_tp_open() != 0 && step(go_to_next_TP); }},
    {&KeyRstTsk, [] { return last_tp_open() != 0 && step(reset_task); }},
    {&KeyThrCnt, [] { return step(toggle_ThrCnt); }},
    {&KeyTogTE, [] { return step(toggle_TE); }},
    {&KeyFCoeff_P, [] { return step(FCoeff_P); }},
    {&KeyFCoeff_M, [] { return step(FCoeff_M); }},
    {&KeyPanU, [] { return Do_Pan(pan_up), true; }},
    {&KeyPanD, [] { return Do_Pan(pan_down), true; }},
    {&KeyPanL, [] { return Do_Pan(pan_left), true; }},
    {&KeyPanR, [] { return Do_Pan(pan_right), true; }},
    {&KeyNextTP, [] { return step(show_next_TP_C); }},
    {&KeyPrevTP, [] { return step(show_prev_TP_C); }},
    {&ScnAdvTP, [] { return true; }}, // the simulator advances its own task: the map does nothing
    {&KeyShoRch, [] { return ShoRch = ShoRch != 0 ? 0 : 1, init_tlbr(), post_redisplay(), true; }},
    {&KeyMap, [] { return Initialized != 0 && step(toggle_map); }},
};

void set_chat(int active) {
  ChatActive = active;
  post_redisplay();
}

// The chat lock, in scan codes throughout. Returns true when the release
// was a chat key (or the lock is on) and ends the dispatch.
bool chat_lock(int scan, int vk) {
  if (ScnChatO == enter_scan) {
    if (scan == enter_scan) return set_chat(ChatActive != 0 ? 0 : 1), true;
    if (vk == KeyChatO) return set_chat(1), true;
  } else if ((ScnChatO != 0 && scan == ScnChatO) || vk == KeyChatO) {
    return set_chat(1), true;
  }
  // Enter sends the chat message and ends the lock; so do keypad Enter and
  // Escape (which closes the chat unsent), both free for a binding while no
  // chat is open.
  if (scan == enter_scan) return set_chat(0), true;
  if ((scan == keypad_enter_scan || scan == escape_scan) && ChatActive != 0) return set_chat(0), true;
  return ChatActive != 0;
}

} // namespace

bool StartKbdHook() {
  wkit::stop_global_keys();
  std::string error;
  const bool listening = wkit::start_global_keys(&error) == platform::keys::ListenerStatus::ok;
  if (!listening && !unavailable_logged) {
    log_message_f("{W}Global keys unavailable: " + error + "; the map's window keys still work");
    unavailable_logged = true;
  }
  LastDwnTime = 0;
  scancode_old = 0;
  log_message_f("Keyboard Hook restarted : " + std::to_string(listening ? 1 : 0));
  std::printf("Keyboard Hook restarted : %d\n\n", listening ? 1 : 0);
  return listening;
}

bool stop_kbd_hook(long& error) {
  wkit::stop_global_keys();
  error = 0;
  return true;
}

namespace {

// The keys typed into a box of ours never came here: what was held before
// it opened may have been let go meanwhile.
void forget_held_keys_after_a_box() {
  const unsigned returns = platform::keys::keyboard_returns();
  if (returns == keyboard_returns_seen) return;
  keyboard_returns_seen = returns;
  clear_mod_keys();
  LastDwnTime = scancode_old = 0;
  held_key_is_altgr = false;
}

} // namespace

void LowLevelKeyboardProc(const wkit::KeyEvent& key) {
  if (Closing != 0) return;
  forget_held_keys_after_a_box();
  const bool up = key.state == wkit::key_release;
  check_mod_keys(static_cast<uint32_t>(key.scan), static_cast<uint32_t>(key.vk),
                 static_cast<uint32_t>(key.flags) | (up ? key_event_released : 0u));
  if (key.scan == 0) return; // a key without a scan code names nothing we bind
  if (!up) {
    if (ChatActive == 0 && key.scan != scancode_old) {
      held_key_is_altgr = key.vk == platform::keys::vk_rmenu;
      LastDwnTime = elapsed_ms();
      press_time_ms = key.time_ms;
    }
    scancode_old = key.scan;
    return;
  }
  // The hold counts between the key's own press and release times: a
  // release handled late, the map busy, is still a short press.
  if (LastDwnTime != 0) LastDwnTime = elapsed_ms() - static_cast<int>(key.time_ms - press_time_ms);
  check_keys(key.scan, key.vk, key.flags);
  if (!held_key_is_altgr) {
    LastDwnTime = 0;
    scancode_old = 0;
  }
}

void check_keys(int scan, int vk, int) {
  check_mods(vk, LastDwnTime);
  if (chat_lock(scan, vk)) return;
  for (const binding& b : bindings) {
    if (*b.code == 0 || detect_key(*b.code, vk, scan) == 0) continue;
    if (b.act()) return;
  }
}

void reset_key_commands() {
  LastDwnTime = scancode_old = 0;
  held_key_is_altgr = false;
  unavailable_logged = false;
  press_time_ms = 0;
  keyboard_returns_seen = platform::keys::keyboard_returns();
}
