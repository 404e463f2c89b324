/*
 * Keeps the modifier-key flags that the key listener's events drive. check_mod_keys sets one down
 * flag per modifier event and then recomputes the combined flags from the seven down flags. At a
 * key's release, check_mods merges those flags with the platform's live key state into the is_
 * flags and times the press. clear_mod_keys zeroes every flag at once.
 */
#include "support/modifier_keys.h"

#include "platform/keys/key_state.h"
#include "support/elapsed.h"

#include <cstdio>

namespace keys = platform::keys;

int LShift_Down = 0;
int RShift_Down = 0;
int LCtrl_Down = 0;
int RCtrl_Down = 0;
int Alt_Down = 0;
int AltGr_Down = 0;
int WinKey_Down = 0;
int Shift = 0;
int Ctrl = 0;
int CtrlShift = 0;
int Alt = 0;
int ModKey = 0;
int is_shft = 0;
int is_ctrl = 0;
int is_alt = 0;
int is_long = 0;

namespace {

// Every change is traced on standard output with the new state; trace is a printf format taking
// one int.
void set_modifier(int& flag, int down, const char* trace) {
  flag = down;
  std::printf(trace, down);
}

} // namespace

void check_mod_keys(uint32_t, uint32_t vk, uint32_t flags) {
  // Only the modifiers are traced: the listener sees every key of the
  // desktop, passwords typed elsewhere included.
  const int down = (flags & key_event_released) ? 0 : 1;
  // The release bit (0x80) of flags has made down 0, and any other event counts as a press; only
  // the seven listed keys change a down flag.
  switch (vk) {
  case keys::vk_lwin: set_modifier(WinKey_Down, down, "WINDOWS KEY DOWN %d\n"); break;
  case keys::vk_lshift: set_modifier(LShift_Down, down, "LEFT SHIFT DOWN %d\n"); break;
  case keys::vk_rshift: set_modifier(RShift_Down, down, "RIGHT SHIFT DOWN %d\n"); break;
  case keys::vk_lcontrol: set_modifier(LCtrl_Down, down, "LEFT CTRL DOWN %d\n"); break;
  case keys::vk_rcontrol: set_modifier(RCtrl_Down, down, "RIGHT CTRL DOWN %d\n"); break;
  case keys::vk_lmenu: set_modifier(Alt_Down, down, "ALT DOWN %d\n"); break;
  case keys::vk_rmenu: set_modifier(AltGr_Down, down, "ATLGR DOWN %d\n"); break;
  default: break;
  }
  // Recomputed after every event, a non-modifier key included, so the combined flags always follow
  // the down flags.
  Ctrl = (LCtrl_Down || RCtrl_Down) ? 1 : 0;
  Shift = (LShift_Down || RShift_Down) ? 1 : 0;
  Alt = (Alt_Down || AltGr_Down) ? 1 : 0;
  CtrlShift = (Ctrl && Shift) ? 1 : 0;
  ModKey = (Ctrl || Shift || Alt) ? 1 : 0;
}

void clear_mod_keys() {
  LShift_Down = RShift_Down = LCtrl_Down = RCtrl_Down = Alt_Down = AltGr_Down = WinKey_Down = 0;
  Shift = Ctrl = CtrlShift = Alt = ModKey = 0;
  is_shft = is_ctrl = is_alt = is_long = 0;
}

void check_mods(int pressedKey, int DwnTime) {
  // Example: pressed at 1000 ms and released at 1950 ms gives 950 > 900, a long press; exactly 900
  // ms is not one.
  is_long = (elapsed_ms() - DwnTime > long_press_ms) ? 1 : 0;
  is_shft = (keys::key_is_down(keys::vk_shift) || Shift) ? 1 : 0;
  is_ctrl = (keys::key_is_down(keys::vk_control) || Ctrl) ? 1 : 0;
  if (pressedKey == keys::vk_rmenu) is_ctrl = 0; // AltGr comes with a reported left Ctrl
  is_alt = (keys::key_is_down(keys::vk_lmenu) || Alt) ? 1 : 0;
}

// Virtual keys 160 to 164 inclusive; the right Alt (165) and the Windows key give 0.
int is_key_mod(uint32_t, uint32_t vk, uint32_t) { return (vk >= 160 && vk <= 164) ? 1 : 0; }
