#include "platform/wkit/window.h"

#include "platform/wkit/beep.h"

#include "platform/keys/key_names.h"
#include "platform/keys/key_tables.h"
#include "platform/keys/keyboard_lend.h"
#include "platform/wkit/codepage.h"
#include "platform/wkit/image.h"
#include "platform/wkit/key_translate.h"
#include "platform/wkit/menu_ui.h"
#include "platform/wkit/text.h"

#include <GL/gl.h>
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <array>
#include <atomic>
#include <bitset>
#include <cstring>
#include <deque>
#include <mutex>

namespace platform::wkit {
namespace {

// Texture names 1 to this are left to the callers, who bind fixed names
// (the map background is texture 1); the kit's own textures come after.
constexpr GLuint kCallerTextures = 8;

enum class Owner { none, map, menus, swallowed };

// A key of the global listener waiting for the loop, with the count of the
// keyboard's returns when it came (keyboard_lend.h).
struct QueuedKey {
  KeyEvent key;
  unsigned returns = 0;
};

// Touched by the timer thread and by post_global_key.
std::atomic<bool> g_tick_pending{false};
std::atomic<Uint32> g_tick_event{0};
std::atomic<Uint32> g_global_key_event{0};
std::mutex g_global_keys_mutex;
std::deque<QueuedKey> g_global_keys;
// Keys pressed while the keyboard was lent, by adjusted scan code: their
// releases belong to the child program or box too, however late they come.
std::bitset<2 * keys::extended_scan> g_pressed_while_lent;

keys::KeyStateTable g_key_state; // main thread only
keys::XInputListener g_listener;

int mods_from_state() {
  int mods = 0;
  if (g_key_state.is_down(keys::vk_lshift) || g_key_state.is_down(keys::vk_rshift)) mods |= mod_shift;
  if (g_key_state.is_down(keys::vk_lcontrol) || g_key_state.is_down(keys::vk_rcontrol)) mods |= mod_ctrl;
  if (g_key_state.is_down(keys::vk_lmenu)) mods |= mod_alt;
  if (g_key_state.is_down(keys::vk_rmenu)) mods |= mod_altgr;
  return mods;
}

struct Kit {
  bool video = false;
  int next_id = 1;

  int id = 0;
  SDL_Window* window = nullptr;
  SDL_GLContext gl = nullptr;
  Callbacks cb;
  bool created_delivered = false;
  bool redisplay = false;
  bool reshape_pending = false;
  bool break_loop = false;

  SDL_TimerID timer = 0;
  std::function<void()> tick;

  int mouse_x = 0, mouse_y = 0; // window pixels
  std::array<Owner, 3> owner{Owner::none, Owner::none, Owner::none};
  int wheel_count = 0;
  std::array<char32_t, SDL_NUM_SCANCODES> typed_at_press{};

  std::array<SDL_Cursor*, 4> cursors{};

  unsigned keyboard_returns_seen = 0;

  MenuModel model;
  int bar = 0;
  int popup = 0;
  detail::MenuUi ui;
  std::vector<detail::MenuPick> picks;

  bool in_display = false;
  // A screenshot asks for a frame and takes it from the back buffer just
  // before it is shown: the front buffer cannot be read everywhere.
  Image* capture = nullptr;
  bool capture_whole = false;
  bool captured = false;
};

Kit& kit() {
  static Kit k;
  return k;
}

void set_error(std::string* error, const std::string& text) {
  if (error) *error = text;
}

bool is_window(int window) { return window != 0 && window == kit().id && kit().window; }

detail::MenuSource menu_source() {
  Kit& k = kit();
  return {&k.model, k.bar, k.popup};
}

int bar_height() {
  Kit& k = kit();
  return (k.bar && k.model.exists(k.bar)) ? k.ui.bar_height() : 0;
}

void client_size(int& w, int& h) {
  Kit& k = kit();
  w = h = 0;
  if (!k.window) return;
  SDL_GetWindowSize(k.window, &w, &h);
  h = std::max(0, h - bar_height());
}

int button_of(Uint8 sdl_button) {
  switch (sdl_button) {
  case SDL_BUTTON_LEFT: return button_left;
  case SDL_BUTTON_MIDDLE: return button_middle;
  case SDL_BUTTON_RIGHT: return button_right;
  default: return -1;
  }
}

// SDL stamps an event when it reads it, so a key read after a stall would
// seem held through it. The X server's own time of each key event comes
// just before it as a window-system event; it takes the place of SDL's.
// A key SDL reads alone (a dead key's press, which the input method keeps)
// has no server time: it gets key_time_unknown, for SDL's read time is on
// another clock, and any guess of the offset between the two is off by as
// long as the machine keeps SDL from reading.
// Runs where events are pushed: the window's events on the loop's thread
// (the pairing below), the kit's own from the timer and the listener.
struct XKeyTime {
  bool pending = false; // an X key event waits for its SDL key event
  int scan = 0;
  Uint32 time = 0;
};
XKeyTime g_x_key; // the loop's thread only

int SDLCALL stamp_key_events(void*, SDL_Event* e) {
  if (e->type == SDL_SYSWMEVENT) {
    const SDL_SysWMmsg* m = e->syswm.msg;
    if (m && m->subsystem == SDL_SYSWM_X11) {
      const XEvent& x = m->msg.x11.event;
      if (x.type == KeyPress || x.type == KeyRelease)
        g_x_key = {true, keys::from_x11_keycode(static_cast<int>(x.xkey.keycode)).scan,
                   static_cast<Uint32>(x.xkey.time)};
    }
    return 0; // nothing else of the kit wants them
  }
  if (e->type == SDL_KEYDOWN || e->type == SDL_KEYUP) {
    const bool paired = g_x_key.pending && keys::from_sdl_scancode(e->key.keysym.scancode).scan == g_x_key.scan;
    e->key.timestamp = paired ? g_x_key.time : key_time_unknown;
    g_x_key.pending = false;
  }
  return 1;
}

int dead_key_accent(int x11_keycode);

// What a key types unshifted in the layout SDL follows, for the keys' names;
// a dead key, which types nothing by itself, gives its accent.
int layout_character(int scan) {
  for (const keys::LayoutKey& k : keys::layout_keys()) {
    if (k.code.scan != scan) continue;
    const SDL_Keycode c = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(k.sdl));
    if (c > 0 && c <= 0xFF) return static_cast<int>(c);
    return dead_key_accent(k.evdev + 8);
  }
  return 0;
}

Uint32 on_timer(Uint32 interval, void*) {
  if (!g_tick_pending.exchange(true)) {
    SDL_Event e{};
    e.type = g_tick_event.load();
    if (SDL_PushEvent(&e) <= 0) g_tick_pending = false;
  }
  return interval;
}

Display* x11_display(SDL_Window* window, ::Window* xwindow) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return nullptr;
  if (xwindow) *xwindow = info.info.x11.window;
  return info.info.x11.display;
}

// The accent of a dead key, asked of the X server the kit's window is on
// (SDL names no dead key); 0 without a window or for any other key.
int dead_key_accent(int x11_keycode) {
  Display* d = x11_display(kit().window, nullptr);
  if (!d) return 0;
  XkbStateRec state{};
  const int group = XkbGetState(d, XkbUseCoreKbd, &state) == Success ? state.group : 0;
  return keys::dead_key_character(XkbKeycodeToKeysym(d, static_cast<::KeyCode>(x11_keycode), group, 0));
}

// Motif hints are what window managers read for the buttons of a title bar.
void hide_close_button(SDL_Window* window, bool sizing) {
  ::Window xw = 0;
  Display* d = x11_display(window, &xw);
  if (!d) return;
  const long functions = 4 | (sizing ? 2 : 0);  // move, resize; no close, minimise, maximise
  const long decorations = 2 | 8 | (sizing ? 4 : 0); // border, title, resize handles; no buttons
  long hints[5] = {1 | 2, functions, decorations, 0, 0};
  const Atom motif = XInternAtom(d, "_MOTIF_WM_HINTS", False);
  XChangeProperty(d, xw, motif, motif, 32, PropModeReplace, reinterpret_cast<unsigned char*>(hints), 5);
  XFlush(d);
}

unsigned context_serial = 0;

bool finish_window(SDL_Window* window, std::string* error) {
  Kit& k = kit();
  SDL_GLContext gl = SDL_GL_CreateContext(window);
  if (!gl) {
    set_error(error, std::string("no OpenGL context: ") + SDL_GetError());
    SDL_DestroyWindow(window);
    return false;
  }
  SDL_GL_MakeCurrent(window, gl);
  ++context_serial;
  SDL_GL_SetSwapInterval(0); // progress frames must not wait for the screen
  GLuint reserved[kCallerTextures];
  glGenTextures(kCallerTextures, reserved);
  if (!k.ui.start(window, gl, error)) {
    SDL_GL_DeleteContext(gl);
    SDL_DestroyWindow(window);
    return false;
  }
  k.window = window;
  k.gl = gl;
  k.id = k.next_id++;
  k.cb = Callbacks{};
  k.created_delivered = false;
  k.redisplay = true;
  k.reshape_pending = false;
  k.owner.fill(Owner::none);
  k.wheel_count = 0;
  k.typed_at_press.fill(0);
  k.bar = k.popup = 0;
  k.picks.clear();
  int w = 0, h = 0;
  client_size(w, h);
  glViewport(0, 0, w, h);
  return true;
}

void deliver_startup() {
  Kit& k = kit();
  if (k.created_delivered || !k.window) return;
  k.created_delivered = true;
  k.reshape_pending = true;
  k.redisplay = true;
  if (k.cb.window) k.cb.window(k.id, 1);
}

void deliver_reshape() {
  Kit& k = kit();
  if (!k.reshape_pending || !k.window) return;
  k.reshape_pending = false;
  int w = 0, h = 0;
  client_size(w, h);
  if (k.cb.reshape)
    k.cb.reshape(k.id, w, h);
  else
    glViewport(0, 0, w, h);
}

void display_now() {
  Kit& k = kit();
  if (!k.window || k.in_display) return;
  k.redisplay = false;
  SDL_GL_MakeCurrent(k.window, k.gl);
  k.in_display = true;
  if (k.cb.display) {
    k.cb.display(k.id);
  } else {
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    swap_buffers(k.id);
  }
  k.in_display = false;
}

// The pixels of the buffer read from, rows south to north.
bool read_pixels(GLenum buffer, bool whole_window, Image& image) {
  Kit& k = kit();
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(k.window, &w, &h);
  if (!whole_window) h = std::max(0, h - bar_height());
  if (w <= 0 || h <= 0) return false;
  image.width = w;
  image.height = h;
  image.depth = 3;
  image.pixels.assign(static_cast<size_t>(w) * h * 3, 0);
  while (glGetError() != GL_NO_ERROR) {
  }
  GLint read_buffer = 0;
  glGetIntegerv(GL_READ_BUFFER, &read_buffer);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glPixelStorei(GL_PACK_SKIP_ROWS, 0);
  glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
  glReadBuffer(buffer);
  glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, image.pixels.data());
  glReadBuffer(static_cast<GLenum>(read_buffer));
  glPopClientAttrib();
  if (glGetError() != GL_NO_ERROR) {
    free_image(image);
    return false;
  }
  return true;
}

void deliver_picks() {
  Kit& k = kit();
  while (!k.picks.empty() && !k.break_loop) {
    const detail::MenuPick p = k.picks.front();
    k.picks.erase(k.picks.begin());
    if (k.cb.menu_select) k.cb.menu_select(k.id, p.menu, p.entry);
  }
}

// ---- input --------------------------------------------------------------

void on_mouse_button(const SDL_MouseButtonEvent& b) {
  Kit& k = kit();
  const int button = button_of(b.button);
  if (button < 0) return;
  const bool down = b.type == SDL_MOUSEBUTTONDOWN;
  k.mouse_x = b.x;
  k.mouse_y = b.y;
  const int bar_h = bar_height();
  Owner& owner = k.owner[button];
  if (down || owner == Owner::none) {
    const bool to_menus = k.ui.menu_open() || (bar_h > 0 && b.y < bar_h);
    owner = to_menus ? Owner::menus : Owner::map;
    if (down && !to_menus && button == button_right && k.popup && k.model.exists(k.popup)) {
      k.ui.pointer(b.x, b.y, menu_source(), k.picks);
      k.ui.open_popup();
      owner = Owner::swallowed;
      k.redisplay = true;
      return;
    }
  }
  const Owner routed = owner;
  if (!down) owner = Owner::none;
  switch (routed) {
  case Owner::menus:
    k.ui.pointer(b.x, b.y, menu_source(), k.picks);
    k.ui.button(button, down, menu_source(), k.picks);
    k.redisplay = true;
    break;
  case Owner::map:
    k.ui.pointer(b.x, b.y, menu_source(), k.picks);
    if (k.cb.mouse_click) k.cb.mouse_click(k.id, down ? mouse_press : mouse_release, button, b.x, b.y - bar_h);
    break;
  default:
    break;
  }
}

void on_mouse_motion(const SDL_MouseMotionEvent& m) {
  Kit& k = kit();
  k.mouse_x = m.x;
  k.mouse_y = m.y;
  const int bar_h = bar_height();
  int held = -1;
  bool menus_hold = false;
  for (int b = 0; b < 3; ++b) {
    if (k.owner[b] == Owner::menus) menus_hold = true;
    if (k.owner[b] == Owner::map && held < 0) held = b;
  }
  k.ui.pointer(m.x, m.y, menu_source(), k.picks);
  if (menus_hold || (held < 0 && (k.ui.menu_open() || (bar_h > 0 && m.y < bar_h)))) {
    k.redisplay = true;
    return;
  }
  if (held >= 0) {
    if (k.cb.mouse_drag) k.cb.mouse_drag(k.id, held, m.x, m.y - bar_h);
  } else if (k.cb.mouse_move) {
    k.cb.mouse_move(k.id, m.x, m.y - bar_h);
  }
}

void on_mouse_wheel(const SDL_Event& e) {
  Kit& k = kit();
  const int bar_h = bar_height();
  if (k.ui.menu_open() || (bar_h > 0 && k.mouse_y < bar_h)) {
    k.ui.key_event(e);
    k.redisplay = true;
    return;
  }
  int notches = e.wheel.y;
  if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
  if (notches == 0) return;
  k.wheel_count += notches;
  if (k.cb.mouse_click) k.cb.mouse_click(k.id, mouse_wheel, button_middle, notches, k.mouse_y - bar_h);
}

// The layout's character for a press comes as a text event right behind
// the key event, from the same keyboard message.
char32_t take_typed_character() {
  SDL_Event first;
  if (SDL_PeepEvents(&first, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1 ||
      first.type != SDL_TEXTINPUT)
    return 0;
  SDL_PeepEvents(&first, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
  const std::u32string chars = utf8_to_unicode(first.text.text);
  return chars.empty() ? 0 : chars[0];
}

// A key the callbacks do not see still moves the key state: a release lost
// here would leave Ctrl or Shift down for every later key and click.
void note_key_unseen(const SDL_KeyboardEvent& key) {
  const bool press = key.type == SDL_KEYDOWN;
  g_key_state.set(detail::translate_key(key, 0).vk, press);
  const SDL_Scancode sc = key.keysym.scancode;
  if (!press && sc >= 0 && sc < SDL_NUM_SCANCODES) kit().typed_at_press[sc] = 0;
}

void on_key(const SDL_Event& e) {
  Kit& k = kit();
  if (k.ui.menu_open()) {
    note_key_unseen(e.key);
    k.ui.key_event(e);
    if (e.type == SDL_KEYDOWN) {
      SDL_Event text;
      while (SDL_PeepEvents(&text, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT) == 1)
        k.ui.key_event(text);
    }
    k.redisplay = true;
    return;
  }
  const SDL_Scancode sc = e.key.keysym.scancode;
  const bool known = sc >= 0 && sc < SDL_NUM_SCANCODES;
  const bool press = e.type == SDL_KEYDOWN;
  KeyEvent ev = detail::translate_key(e.key, press ? take_typed_character() : 0);
  // A release names the character its press typed, whatever the
  // modifiers do in between.
  if (known && press) k.typed_at_press[sc] = ev.character;
  if (known && !press) {
    ev.character = k.typed_at_press[sc];
    k.typed_at_press[sc] = 0;
  }
  g_key_state.set(ev.vk, ev.state == key_press);
  ev.x = k.mouse_x;
  ev.y = k.mouse_y - bar_height();
  if (k.cb.key) k.cb.key(k.id, ev);
  if (ev.special == special_none && ev.character != 0) {
    if (k.cb.keyboard) k.cb.keyboard(k.id, ev);
  } else if (k.cb.system_key) {
    k.cb.system_key(k.id, ev);
  }
}

void on_window_event(const SDL_WindowEvent& w) {
  Kit& k = kit();
  switch (w.event) {
  case SDL_WINDOWEVENT_CLOSE:
    if (k.cb.window) k.cb.window(k.id, 0);
    break;
  case SDL_WINDOWEVENT_SIZE_CHANGED:
    k.reshape_pending = true;
    k.redisplay = true;
    break;
  case SDL_WINDOWEVENT_EXPOSED:
  case SDL_WINDOWEVENT_SHOWN:
  case SDL_WINDOWEVENT_RESTORED:
    k.redisplay = true;
    break;
  case SDL_WINDOWEVENT_ENTER:
  case SDL_WINDOWEVENT_FOCUS_GAINED:
    if (k.cb.mouse_entry) k.cb.mouse_entry(k.id, 0);
    break;
  case SDL_WINDOWEVENT_LEAVE:
    k.ui.pointer_gone();
    if (k.ui.menu_open()) k.redisplay = true;
    if (k.cb.mouse_entry) k.cb.mouse_entry(k.id, 1);
    break;
  case SDL_WINDOWEVENT_FOCUS_LOST:
    if (k.cb.mouse_entry) k.cb.mouse_entry(k.id, 1);
    break;
  default:
    break;
  }
}

// After a lend of the keyboard the keys held before are unknown: every key
// counts as up until it is seen again.
void take_keyboard_back() {
  Kit& k = kit();
  const unsigned returns = keys::keyboard_returns();
  if (returns == k.keyboard_returns_seen) return;
  k.keyboard_returns_seen = returns;
  g_key_state.clear();
}

void handle(const SDL_Event& e) {
  Kit& k = kit();
  if (e.type == g_tick_event.load()) {
    g_tick_pending = false;
    if (k.tick) k.tick();
    return;
  }
  take_keyboard_back();
  if (e.type == g_global_key_event.load()) {
    QueuedKey queued;
    {
      std::lock_guard lock(g_global_keys_mutex);
      if (g_global_keys.empty()) return;
      queued = g_global_keys.front();
      g_global_keys.pop_front();
    }
    // Queued before the keyboard was lent and waiting through it: the keys
    // that followed it went unseen, so this one is stale too.
    if (queued.returns != k.keyboard_returns_seen) return;
    KeyEvent key = queued.key;
    g_key_state.set(key.vk, key.state == key_press);
    key.mods = mods_from_state();
    if (key.mods & (mod_alt | mod_altgr)) key.flags |= key_flag_alt;
    key.x = k.mouse_x;
    key.y = k.mouse_y - bar_height();
    if (k.cb.global_key) k.cb.global_key(key);
    return;
  }
  if (!k.window) return;
  switch (e.type) {
  case SDL_QUIT:
    if (k.cb.window) k.cb.window(k.id, 0);
    break;
  case SDL_WINDOWEVENT:
    if (e.window.windowID == SDL_GetWindowID(k.window)) on_window_event(e.window);
    break;
  case SDL_MOUSEBUTTONDOWN:
  case SDL_MOUSEBUTTONUP:
    on_mouse_button(e.button);
    break;
  case SDL_MOUSEMOTION:
    on_mouse_motion(e.motion);
    break;
  case SDL_MOUSEWHEEL:
    on_mouse_wheel(e);
    break;
  case SDL_KEYDOWN:
  case SDL_KEYUP:
    on_key(e);
    break;
  case SDL_TEXTINPUT:
    if (k.ui.menu_open()) k.ui.key_event(e);
    break;
  default:
    break;
  }
}

// Whether a key of the listener went to a child program or box of ours:
// typed while the keyboard was lent, or the release of a key pressed then.
// Called under g_global_keys_mutex.
bool typed_into_a_box(const KeyEvent& key, bool lent) {
  const bool known = key.scan > 0 && key.scan < static_cast<int>(g_pressed_while_lent.size());
  const bool press = key.state == key_press;
  if (lent) {
    if (known) g_pressed_while_lent[static_cast<std::size_t>(key.scan)] = press;
    return true;
  }
  if (!known) return false;
  const bool pressed_in_box = g_pressed_while_lent[static_cast<std::size_t>(key.scan)];
  g_pressed_while_lent[static_cast<std::size_t>(key.scan)] = false; // a release ends it; a new press starts afresh
  return pressed_in_box && !press;
}

} // namespace

// ---- set-up -------------------------------------------------------------

bool init(std::string* error) {
  Kit& k = kit();
  if (k.video) return true;
  // Ctrl+C in a terminal ends the program as usual; closing the window
  // is a request the program answers; screen savers stay allowed.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // A full-screen map beside the simulator stays up when the simulator
  // takes the focus.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // A desktop or nothing: never the console's frame buffer.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,wayland", SDL_HINT_DEFAULT);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
    set_error(error, std::string("no display: ") + SDL_GetError());
    return false;
  }
  if (!g_tick_event.load()) {
    const Uint32 first = SDL_RegisterEvents(2);
    if (first == static_cast<Uint32>(-1)) {
      set_error(error, "no room for the kit's events");
      SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER);
      return false;
    }
    g_tick_event = first;
    g_global_key_event = first + 1;
  }
  keys::set_key_character_source(layout_character);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  SDL_SetEventFilter(stamp_key_events, nullptr);
  k.cursors[0] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  k.cursors[1] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT);
  k.cursors[2] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_SIZEALL);
  k.cursors[3] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_SIZENS);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  k.video = true;
  return true;
}

void shutdown() {
  Kit& k = kit();
  stop_global_keys();
  stop_timer();
  close_beep_audio();
  if (k.window) destroy_window(k.id);
  for (auto& c : k.cursors) {
    if (c) SDL_FreeCursor(c);
    c = nullptr;
  }
  if (k.video) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER);
  keys::set_key_character_source(nullptr);
  k.video = false;
  std::lock_guard lock(g_global_keys_mutex);
  g_global_keys.clear();
  g_pressed_while_lent.reset();
  g_key_state.clear();
}

ScreenSize screen_size() {
  SDL_DisplayMode mode;
  if (!kit().video || SDL_GetDesktopDisplayMode(0, &mode) != 0) return {};
  return {mode.w, mode.h};
}

int create_window(std::string_view title, int x, int y, int width, int height,
                  const WindowStyle& style, std::string* error) {
  Kit& k = kit();
  if (!k.video && !init(error)) return 0;
  if (k.window) {
    set_error(error, "a window is already open");
    return 0;
  }
  if (width <= 0 || height <= 0) {
    set_error(error, "window size " + std::to_string(width) + " x " + std::to_string(height));
    return 0;
  }
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
  if (style.sizing_border) flags |= SDL_WINDOW_RESIZABLE;
  SDL_Window* w = SDL_CreateWindow(cp1252_to_utf8(title).c_str(), x, y, width, height, flags);
  if (!w) {
    set_error(error, std::string("cannot create the window: ") + SDL_GetError());
    return 0;
  }
  if (!style.close_button) hide_close_button(w, style.sizing_border);
  return finish_window(w, error) ? k.id : 0;
}

int create_fullscreen_window(std::string_view title, std::string* error) {
  Kit& k = kit();
  if (!k.video && !init(error)) return 0;
  if (k.window) {
    set_error(error, "a window is already open");
    return 0;
  }
  const ScreenSize screen = screen_size();
  SDL_Window* w = SDL_CreateWindow(cp1252_to_utf8(title).c_str(), 0, 0, std::max(screen.width, 1),
                                   std::max(screen.height, 1),
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_FULLSCREEN_DESKTOP);
  if (!w) {
    set_error(error, std::string("cannot create the window: ") + SDL_GetError());
    return 0;
  }
  return finish_window(w, error) ? k.id : 0;
}

unsigned gl_context_serial() { return context_serial; }

void destroy_window(int window) {
  Kit& k = kit();
  if (!is_window(window)) return;
  SDL_GL_MakeCurrent(k.window, k.gl);
  k.ui.stop();
  detail::forget_glyph_textures();
  SDL_GL_MakeCurrent(k.window, nullptr);
  SDL_GL_DeleteContext(k.gl);
  SDL_DestroyWindow(k.window);
  k.window = nullptr;
  k.gl = nullptr;
  k.id = 0;
  k.cb = Callbacks{};
  k.picks.clear();
  k.redisplay = false;
}

bool window_info(int window, WindowInfo& info) {
  Kit& k = kit();
  if (!is_window(window)) return false;
  info.id = k.id;
  SDL_GetWindowPosition(k.window, &info.x, &info.y);
  client_size(info.width, info.height);
  return true;
}

std::uintptr_t native_handle(int window) {
  if (!is_window(window)) return 0;
  ::Window xw = 0;
  return x11_display(kit().window, &xw) ? static_cast<std::uintptr_t>(xw) : 0;
}

void set_title(int window, std::string_view title) {
  if (is_window(window)) SDL_SetWindowTitle(kit().window, cp1252_to_utf8(title).c_str());
}

void show_window(int window) {
  if (is_window(window)) SDL_ShowWindow(kit().window);
}

void hide_window(int window) {
  if (is_window(window)) SDL_HideWindow(kit().window);
}

void raise_window(int window) {
  if (!is_window(window)) return;
  SDL_RaiseWindow(kit().window);
  SDL_SetWindowInputFocus(kit().window); // no window manager may be there to do it
}

void set_cursor(int window, int cursor) {
  Kit& k = kit();
  if (!is_window(window)) return;
  SDL_Cursor* c = nullptr;
  switch (cursor) {
  case cursor_arrow: c = k.cursors[0]; break;
  case cursor_wait: c = k.cursors[1]; break;
  case cursor_size_all: c = k.cursors[2]; break;
  case cursor_size_ns: c = k.cursors[3]; break;
  default: return;
  }
  if (c) SDL_SetCursor(c);
}

void position_cursor(int window, int x, int y) {
  if (is_window(window)) SDL_WarpMouseInWindow(kit().window, x, y + bar_height());
}

bool set_icon(int window, const std::string& png_path, std::string* error) {
  if (!is_window(window)) {
    set_error(error, "no window");
    return false;
  }
  Image image;
  if (!load_image(png_path, image, false, error, png_files)) return false;
  // The window system takes rows top down, 4 bytes a pixel.
  const int w = image.width, h = image.height, d = image.depth;
  std::vector<unsigned char> rgba(static_cast<std::size_t>(w) * h * 4, 0xFF);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      std::memcpy(&rgba[(static_cast<std::size_t>(j) * w + i) * 4],
                  &image.pixels[(static_cast<std::size_t>(h - 1 - j) * w + i) * d], d);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    set_error(error, std::string("icon: ") + SDL_GetError());
    return false;
  }
  SDL_SetWindowIcon(kit().window, s);
  SDL_FreeSurface(s);
  return true;
}

int mouse_button_count() { return 3; }

int take_wheel_count() {
  const int n = kit().wheel_count;
  kit().wheel_count = 0;
  return n;
}

void set_callbacks(int window, Callbacks callbacks) {
  if (is_window(window)) kit().cb = std::move(callbacks);
}

// ---- timer and loop -----------------------------------------------------

bool start_timer(int period_ms, std::function<void()> tick, std::string* error) {
  Kit& k = kit();
  if (!k.video && !init(error)) return false;
  stop_timer();
  if (period_ms <= 0) {
    set_error(error, "timer period " + std::to_string(period_ms) + " ms");
    return false;
  }
  k.tick = std::move(tick);
  g_tick_pending = false;
  k.timer = SDL_AddTimer(static_cast<Uint32>(period_ms), on_timer, nullptr);
  if (!k.timer) {
    set_error(error, std::string("no timer: ") + SDL_GetError());
    return false;
  }
  return true;
}

void stop_timer() {
  Kit& k = kit();
  if (k.timer) SDL_RemoveTimer(k.timer);
  k.timer = 0;
  k.tick = nullptr;
  SDL_FlushEvent(g_tick_event.load());
  g_tick_pending = false;
}

void post_redisplay(int window) {
  if (is_window(window)) kit().redisplay = true;
}

void swap_buffers(int window) {
  Kit& k = kit();
  if (!is_window(window)) return;
  SDL_GL_MakeCurrent(k.window, k.gl);
  if (k.ui.frame(menu_source(), true, k.picks)) k.redisplay = true;
  if (k.capture && !k.captured) k.captured = read_pixels(GL_BACK, k.capture_whole, *k.capture);
  SDL_GL_SwapWindow(k.window);
}

void main_loop() {
  Kit& k = kit();
  if (!k.video) return;
  k.break_loop = false;
  deliver_startup();
  while (!k.break_loop) {
    SDL_Event e;
    const bool busy = k.redisplay || k.reshape_pending || !k.picks.empty();
    if (busy ? SDL_PollEvent(&e) : SDL_WaitEvent(&e)) {
      handle(e);
      while (!k.break_loop && SDL_PollEvent(&e)) handle(e);
    }
    if (k.break_loop) break;
    deliver_picks();
    if (k.break_loop) break;
    deliver_reshape();
    if (k.redisplay && !k.break_loop) display_now();
  }
  k.break_loop = false;
}

void break_main_loop() { kit().break_loop = true; }

DrainResult drain_events() {
  Kit& k = kit();
  DrainResult result;
  if (!k.video) return result;
  SDL_PumpEvents();
  std::vector<SDL_Event> all;
  SDL_Event batch[64];
  int n = 0;
  while ((n = SDL_PeepEvents(batch, 64, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT)) > 0)
    all.insert(all.end(), batch, batch + n);
  std::vector<SDL_Event> kept;
  bool stopped = false;
  for (const SDL_Event& e : all) {
    if (stopped) {
      kept.push_back(e);
      continue;
    }
    if (e.type == SDL_QUIT) {
      result.close_requested = true;
    } else if (e.type == SDL_WINDOWEVENT) {
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
        result.close_requested = true;
      } else {
        kept.push_back(e);
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED) stopped = true;
      }
    } else if (e.type == g_tick_event.load()) {
      g_tick_pending = false;
    } else if (e.type == g_global_key_event.load()) {
      kept.push_back(e); // the global keys are no input of this window
    } else if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) {
      note_key_unseen(e.key); // dropped, but the keys stay as they are
    } else if (e.type == SDL_MOUSEBUTTONUP) {
      const int b = button_of(e.button.button);
      if (b >= 0) k.owner[b] = Owner::none;
      k.ui.release_buttons_quietly();
    }
    // key, text, mouse and other events are dropped
  }
  for (SDL_Event& e : kept) SDL_PushEvent(&e);
  return result;
}

bool screen_shot(int window, Image& image, bool whole_window, std::string* error) {
  Kit& k = kit();
  free_image(image);
  if (!is_window(window)) {
    set_error(error, "no window");
    return false;
  }
  SDL_GL_MakeCurrent(k.window, k.gl);
  bool ok = false;
  if (!k.in_display) {
    k.capture = &image;
    k.capture_whole = whole_window;
    k.captured = false;
    display_now();
    ok = k.captured;
    k.capture = nullptr;
  }
  // Inside a frame, or when the display callback shows nothing: what the
  // screen has, where the front buffer can be read.
  if (!ok) ok = read_pixels(GL_FRONT, whole_window, image);
  if (!ok) set_error(error, "the window's pixels cannot be read");
  return ok;
}

// ---- menus --------------------------------------------------------------

MenuModel& menus() { return kit().model; }

void set_menu_bar(int window, int menu) {
  Kit& k = kit();
  if (!is_window(window) || k.bar == menu) return;
  const int old_bar = bar_height();
  k.bar = menu;
  // The window grows by the bar so that the client area keeps the size it
  // was created with: a size saved from the client area comes back equal.
  const int grow = bar_height() - old_bar;
  if (grow != 0 && !(SDL_GetWindowFlags(k.window) & SDL_WINDOW_FULLSCREEN)) {
    int w = 0, h = 0;
    SDL_GetWindowSize(k.window, &w, &h);
    SDL_SetWindowSize(k.window, w, std::max(1, h + grow));
  }
  k.reshape_pending = true;
  k.redisplay = true;
}

void attach_popup(int window, int menu) {
  if (is_window(window)) kit().popup = menu;
}

int menu_bar_height(int window) { return is_window(window) ? bar_height() : 0; }

bool menu_entry_rect(int menu, int entry_index, MenuRect& rect) {
  return kit().ui.entry_rect(menu, entry_index, rect);
}

// ---- clipboard and global keys ------------------------------------------

std::string clipboard_text() {
  if (!kit().video || !SDL_HasClipboardText()) return {};
  char* text = SDL_GetClipboardText();
  std::string out = text ? utf8_to_cp1252(text) : std::string();
  SDL_free(text);
  return out;
}

bool set_clipboard_text(std::string_view text, std::string* error) {
  if (!kit().video) {
    set_error(error, "no display");
    return false;
  }
  if (SDL_SetClipboardText(cp1252_to_utf8(text).c_str()) != 0) {
    set_error(error, std::string("clipboard: ") + SDL_GetError());
    return false;
  }
  return true;
}

keys::ListenerStatus start_global_keys(std::string* error) {
  if (!kit().video && !init(error)) return keys::ListenerStatus::unavailable;
  return g_listener.start(
      [](const keys::RawKey& raw) {
        KeyEvent key;
        key.vk = raw.code.vk;
        key.scan = raw.code.scan;
        key.state = raw.down ? key_press : key_release;
        key.time_ms = raw.time_ms;
        if (key.scan >= keys::extended_scan) key.flags |= key_flag_extended;
        if (!raw.down) key.flags |= key_flag_up;
        post_global_key(key);
      },
      error);
}

void stop_global_keys() { g_listener.stop(); }

const keys::KeyStateSource& key_state() { return g_key_state; }

void post_global_key(const KeyEvent& key) {
  const Uint32 type = g_global_key_event.load();
  if (!type) return;
  const unsigned returns = keys::keyboard_returns();
  const bool lent = keys::keyboard_lent();
  {
    std::lock_guard lock(g_global_keys_mutex);
    if (typed_into_a_box(key, lent)) return;
    g_global_keys.push_back({key, returns});
  }
  SDL_Event e{};
  e.type = type;
  if (SDL_PushEvent(&e) <= 0) {
    std::lock_guard lock(g_global_keys_mutex);
    if (!g_global_keys.empty()) g_global_keys.pop_back();
  }
}

} // namespace platform::wkit
