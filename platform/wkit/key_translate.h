#pragma once
// SDL key events to the kit's key events. Used by the window kit only.

#include "platform/wkit/key_event.h"

#include <SDL.h>

namespace platform::wkit::detail {

// The special-key code of an SDL scancode; special_none for keys that go
// to the keyboard callback (or that have no code).
int special_key(SDL_Scancode scancode);

// A key event of the window. typed is the character the layout produced
// for a press (0 when none); the rest comes from the key and the modifiers.
KeyEvent translate_key(const SDL_KeyboardEvent& key, char32_t typed);

} // namespace platform::wkit::detail
