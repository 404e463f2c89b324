#pragma once
// The keys of a full 105-key (ISO) keyboard with the codes each input
// source gives them, and their place in the key model.

#include "platform/keys/key_model.h"

#include <span>

namespace platform::keys {

struct LayoutKey {
  int evdev;    // Linux input code; the X11 keycode is this + 8
  int sdl;      // SDL2 scancode (USB HID usage id)
  KeyCode code; // virtual key and adjusted scan code
};

// Every key of the layout, once, in keyboard order.
std::span<const LayoutKey> layout_keys();

} // namespace platform::keys
