/*
 * Turns an SDL keyboard event into the kit's KeyEvent. The key model maps the scancode to a
 * virtual key and scan code, and the layout's unshifted keycode then corrects the virtual key.
 * Modifiers, special-key code, character and flags are filled in from the event. The character
 * comes from what the layout typed, else from a control key, else, under Ctrl or Alt, from the
 * key's own keycode.
 */
#include "platform/wkit/key_translate.h"

#include "platform/keys/key_model.h"

namespace platform::wkit::detail {

int special_key(SDL_Scancode sc) {
  // SDL's F1..F12 scancodes run in order, as the special codes do: F5 gives 1 + 4 = 5.
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return special_f1 + (sc - SDL_SCANCODE_F1);
  // SDL places keypad 1..9 before keypad 0, so 0 is handled in the switch and 1..9 count up from
  // special_keypad_0 + 1: keypad 3 gives 36 + 1 + 2 = 39.
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9)
    return special_keypad_0 + 1 + (sc - SDL_SCANCODE_KP_1);
  switch (sc) {
  case SDL_SCANCODE_LEFT: return special_left;
  case SDL_SCANCODE_UP: return special_up;
  case SDL_SCANCODE_RIGHT: return special_right;
  case SDL_SCANCODE_DOWN: return special_down;
  case SDL_SCANCODE_PAGEUP: return special_page_up;
  case SDL_SCANCODE_PAGEDOWN: return special_page_down;
  case SDL_SCANCODE_HOME: return special_home;
  case SDL_SCANCODE_END: return special_end;
  case SDL_SCANCODE_INSERT: return special_insert;
  case SDL_SCANCODE_DELETE: return special_delete;
  case SDL_SCANCODE_CAPSLOCK: return special_caps_lock;
  // Left and right modifier keys share one code.
  case SDL_SCANCODE_LSHIFT:
  case SDL_SCANCODE_RSHIFT: return special_shift;
  case SDL_SCANCODE_LCTRL:
  case SDL_SCANCODE_RCTRL: return special_ctrl;
  case SDL_SCANCODE_LALT:
  case SDL_SCANCODE_RALT: return special_alt;
  case SDL_SCANCODE_NUMLOCKCLEAR: return special_num_lock;
  case SDL_SCANCODE_SCROLLLOCK: return special_scroll_lock;
  case SDL_SCANCODE_PAUSE: return special_pause;
  case SDL_SCANCODE_KP_DIVIDE: return special_keypad_divide;
  case SDL_SCANCODE_KP_MULTIPLY: return special_keypad_multiply;
  case SDL_SCANCODE_KP_PLUS: return special_keypad_add;
  case SDL_SCANCODE_PRINTSCREEN: return special_print_screen;
  case SDL_SCANCODE_KP_MINUS: return special_keypad_subtract;
  case SDL_SCANCODE_KP_PERIOD: return special_keypad_decimal;
  case SDL_SCANCODE_KP_0: return special_keypad_0;
  case SDL_SCANCODE_LGUI:
  case SDL_SCANCODE_RGUI: return special_system;
  case SDL_SCANCODE_APPLICATION: return special_menu;
  // Letters, digits and the keys of control_character land here as special_none.
  default: return special_none;
  }
}

namespace {

// Only left Alt counts as Alt; right Alt and SDL's mode key count as AltGr.
int mods_of(Uint16 m) {
  int mods = 0;
  if (m & KMOD_SHIFT) mods |= mod_shift;
  if (m & KMOD_CTRL) mods |= mod_ctrl;
  if (m & KMOD_LALT) mods |= mod_alt;
  if (m & (KMOD_RALT | KMOD_MODE)) mods |= mod_altgr;
  return mods;
}

// Keys that type a control character, as they do on Windows.
char32_t control_character(SDL_Scancode sc) {
  switch (sc) {
  case SDL_SCANCODE_BACKSPACE: return 8;
  case SDL_SCANCODE_TAB: return 9;
  case SDL_SCANCODE_RETURN:
  case SDL_SCANCODE_KP_ENTER: return 13;
  case SDL_SCANCODE_ESCAPE: return 27;
  default: return 0;
  }
}

} // namespace

KeyEvent translate_key(const SDL_KeyboardEvent& key, char32_t typed) {
  KeyEvent ev;
  const SDL_Scancode sc = key.keysym.scancode;
  const keys::KeyCode code = keys::from_sdl_scancode(sc);
  ev.vk = code.vk;
  ev.scan = code.scan;
  // A letter's virtual key follows the layout, wherever the key sits.
  const SDL_Keycode unshifted = SDL_GetKeyFromScancode(sc);
  // Only a keycode from 1 to 255 reaches layout_vk; SDL's keycodes for keys without a character
  // lie above that and pass 0.
  ev.vk = keys::layout_vk(ev.vk, unshifted > 0 && unshifted <= 0xFF ? static_cast<int>(unshifted) : 0);
  ev.state = key.type == SDL_KEYDOWN ? key_press : key_release;
  ev.repeat = key.repeat != 0;
  ev.time_ms = key.timestamp;
  ev.mods = mods_of(key.keysym.mod);
  ev.special = special_key(sc);
  // A release or a key that typed nothing arrives with 0 and falls through to the steps below.
  ev.character = typed;
  if (!ev.character) ev.character = control_character(sc);
  // With Ctrl or Alt the layout types nothing; the key's own character
  // still names it (Ctrl+K is "k").
  if (!ev.character && (ev.mods & (mod_ctrl | mod_alt))) {
    const SDL_Keycode k = SDL_GetKeyFromScancode(sc);
    // Only printable ASCII and the upper Latin-1 range are taken. With Shift a lowercase letter is
    // raised: Ctrl+Shift+K gives 'k' - 32 = 'K'.
    if ((k >= 32 && k < 127) || (k >= 160 && k <= 255)) {
      ev.character = static_cast<char32_t>(k);
      if ((ev.mods & mod_shift) && k >= 'a' && k <= 'z') ev.character = static_cast<char32_t>(k - 32);
    }
  }
  // The key model's scan code already carries the extended offset; the flag repeats it as the
  // listener reports it.
  if (ev.scan >= keys::extended_scan) ev.flags |= key_flag_extended;
  if (ev.state == key_release) ev.flags |= key_flag_up;
  // The flag is set for AltGr as well as Alt, though mods keeps the two apart.
  if (ev.mods & (mod_alt | mod_altgr)) ev.flags |= key_flag_alt;
  return ev;
}

} // namespace platform::wkit::detail
