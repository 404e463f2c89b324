#pragma once
// The configured keys: the global key listener (the kit's passive listener,
// which sees every key of the desktop and passes each on untouched), its
// sink that keeps the press time and the modifiers, and the dispatcher that
// runs the first binding a release matches. While the simulator's chat
// input is open the configured keys are silent. Main thread only: the kit
// hands the listener's keys to the loop.

#include "platform/wkit/key_event.h"

inline constexpr int enter_scan = 28;          // scan code of Enter
inline constexpr int keypad_enter_scan = 284;  // keypad Enter: 28 + 256 (extended)
inline constexpr int escape_scan = 1;          // scan code of Escape, which closes the chat unsent
inline constexpr int KeyChatO = 8;             // virtual key of Backspace, which opens the chat lock as well

extern int LastDwnTime;  // elapsed_ms of the first press of the key held (at the release, as the
                         // key's own event times place it); 0 none
extern int scancode_old; // adjusted scan code of the key held; 0 none

// (Re)starts the listener; false when it is unavailable (logged once; the
// window's own keys still work). Installed behind the tick's StartKbdHook.
bool StartKbdHook();
// Stops the listener (never fails).
bool stop_kbd_hook(long& error);

// The listener's sink: every key event of the desktop, press or release.
// Installed as the kit's global_key callback.
void LowLevelKeyboardProc(const platform::wkit::KeyEvent& key);

// The dispatcher for one release (adjusted scan code, virtual key, flags).
void check_keys(int scan, int vk, int flags);

// The listener's own state back to the start (tests).
void reset_key_commands();
