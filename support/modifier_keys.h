#pragma once
// The modifier-key state the global key listener keeps while keys go down
// and up, and the modifiers that count for the key being released. All
// flags are 0 or 1, 0 at start; main thread only.

#include <cstdint>

extern int LShift_Down; // left Shift (virtual key 160) is down
extern int RShift_Down; // right Shift (161)
extern int LCtrl_Down;  // left Ctrl (162)
extern int RCtrl_Down;  // right Ctrl (163)
extern int Alt_Down;    // left Alt (164)
extern int AltGr_Down;  // right Alt, AltGr (165)
extern int WinKey_Down; // left Windows key (91)
extern int Shift;       // either Shift
extern int Ctrl;        // either Ctrl
extern int CtrlShift;   // Shift and Ctrl
extern int Alt;         // Alt or AltGr
extern int ModKey;      // any Shift, Ctrl, Alt or AltGr (not the Windows key)
extern int is_shft;     // Shift counts for the key being released
extern int is_ctrl;     // Ctrl counts for the key being released
extern int is_alt;      // Alt counts for the key being released
extern int is_long;     // the key being released was held more than 900 ms

inline constexpr uint32_t key_event_released = 0x80; // bit of a key event's flags
inline constexpr uint32_t key_event_alt_down = 0x20;
inline constexpr int long_press_ms = 900; // held longer than this is a long press

// Updates the modifier state from one key event, down or up.
void check_mod_keys(uint32_t scancode, uint32_t vk, uint32_t flags);

// Every modifier up, as at start: for a listener that missed keys (they were
// typed into a box of the program's own).
void clear_mod_keys();

// At a key's release: sets is_long from the press time DwnTime (elapsed_ms
// at the press) and is_shft, is_ctrl, is_alt from the tracked state and the
// key-state source. Ctrl does not count for the AltGr key itself.
void check_mods(int pressedKey, int DwnTime);

// 1 for a left or right Shift, a left or right Ctrl or the left Alt key.
int is_key_mod(uint32_t scancode, uint32_t vk, uint32_t flags);
