#pragma once
// Keys typed into the map window itself: one-letter commands, the function
// keys and the Ctrl zoom keys, all on release. Ctrl and Shift come with
// every key event (the kit's key state), so a Ctrl released while the
// window had no focus, during a progress drain or over an open menu never
// sticks. The configured keys of the global listener act in addition.
// Main thread only.

#include "platform/wkit/key_event.h"

// The kit's keyboard callback: keys that type a character.
void keyboard_callback(int window, const platform::wkit::KeyEvent& key);
// The kit's system-key callback: function keys, keypad, Home, Shift, Ctrl.
void syskeyboard_callback(int window, const platform::wkit::KeyEvent& key);
// The window lost the focus: Ctrl and Shift count as released.
void window_keys_focus_lost();
