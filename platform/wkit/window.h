#pragma once
// The window kit: one window with an OpenGL 1.x context, the event loop,
// one repeating timer, the input callbacks, a menu bar and pop-up menus,
// cursors, the icon, screenshots and the clipboard.
//
// Everything runs on the thread that calls main_loop: every callback and
// every timer tick, one at a time. Only post_global_key may be called from
// another thread. One window exists at a time.
//
// Coordinates handed to callbacks are pixels of the client area, from its
// top-left corner: the client area is the window below the menu bar, or the
// whole window without one. Window sizes are client sizes too.

#include "platform/keys/key_state.h"
#include "platform/keys/xinput_listener.h"
#include "platform/wkit/image.h"
#include "platform/wkit/key_event.h"
#include "platform/wkit/menu_model.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform::wkit {

// Starts the video system; idempotent. False with error set without a display.
bool init(std::string* error);
// Destroys the window and stops the timer and the video system.
void shutdown();

struct ScreenSize {
  int width = 0;
  int height = 0;
};
ScreenSize screen_size();

struct WindowStyle {
  bool sizing_border = true;
  bool close_button = true; // without: the title bar offers no way to close
};

struct WindowInfo {
  int id = 0;
  int x = 0, y = 0;          // the window on the screen
  int width = 0, height = 0; // the client area
};

// Creates and shows the window; returns its id, or 0 with error set.
int create_window(std::string_view title, int x, int y, int width, int height,
                  const WindowStyle& style, std::string* error);
int create_fullscreen_window(std::string_view title, std::string* error);
void destroy_window(int window);
// Counts the GL contexts the kit has made (0 before the first): GL objects
// made under one count (display lists, textures) are void under another.
unsigned gl_context_serial();
bool window_info(int window, WindowInfo& info);
// The X11 window of the window, 0 when there is none (another video system).
std::uintptr_t native_handle(int window);

void set_title(int window, std::string_view title); // Windows-1252
void show_window(int window);
void hide_window(int window);
void raise_window(int window); // to the front, with the keyboard focus

// Cursor kinds, numbered as the callers know them.
inline constexpr int cursor_arrow = 1, cursor_wait = 6, cursor_size_all = 9, cursor_size_ns = 10;
void set_cursor(int window, int cursor);
void position_cursor(int window, int x, int y);
bool set_icon(int window, const std::string& png_path, std::string* error);

// Mouse values of the callbacks.
inline constexpr int mouse_press = 0, mouse_release = 1, mouse_wheel = 2;
inline constexpr int button_left = 0, button_middle = 1, button_right = 2;
int mouse_button_count();
// Wheel notches (away from the user positive) since the last call.
int take_wheel_count();

struct Callbacks {
  // 1 once the window exists (first thing the loop delivers), 0 when the
  // user asks to close it. A close request never ends anything by itself.
  std::function<void(int window, int state)> window;
  std::function<void(int window)> display; // draws and calls swap_buffers
  std::function<void(int window, int width, int height)> reshape;
  // Every key of the window; then keys that produce a character go to
  // keyboard, the others (and the keypad) to system_key.
  std::function<void(int window, const KeyEvent& key)> key;
  std::function<void(int window, const KeyEvent& key)> keyboard;
  std::function<void(int window, const KeyEvent& key)> system_key;
  // state mouse_press / mouse_release, or mouse_wheel with button 1 and the
  // notches in x (y is the pointer's).
  std::function<void(int window, int state, int button, int x, int y)> mouse_click;
  std::function<void(int window, int x, int y)> mouse_move;                 // no button held
  std::function<void(int window, int button, int x, int y)> mouse_drag;     // a button held
  std::function<void(int window, int state)> mouse_entry; // 0 entered or focused, 1 left or unfocused
  // An entry chosen in the menu bar (menu = the bar) or the pop-up (menu = the pop-up).
  std::function<void(int window, int menu, int entry)> menu_select;
  // Keys seen by the global key listener, wherever the focus is.
  std::function<void(const KeyEvent& key)> global_key;
};
void set_callbacks(int window, Callbacks callbacks);

// The one repeating timer. Its ticks reach the loop as events and never
// pile up: while one is pending no other is queued.
bool start_timer(int period_ms, std::function<void()> tick, std::string* error);
void stop_timer();

void post_redisplay(int window); // several requests give one display call
// Draws the menus over the frame and shows it.
void swap_buffers(int window);

// Runs until break_main_loop; returns to its caller and may be run again.
void main_loop();
void break_main_loop();

// Removes waiting events without dispatching them: input and timer ticks
// are dropped, a close request is reported. The removal stops at the first
// window-state event (a repaint, a resize), which stays queued with all
// behind it, so that the loop still sees them.
struct DrainResult {
  bool close_requested = false;
};
DrainResult drain_events();

// The window's pixels as shown: the client area, or the whole window with
// the menu bar.
bool screen_shot(int window, Image& image, bool whole_window, std::string* error);

// Menus. The model holds every menu; a window shows one as its bar and one
// as the pop-up of the right mouse button. While the pop-up is attached, a
// right press opens it and the release is swallowed.
MenuModel& menus();
void set_menu_bar(int window, int menu); // 0: no bar
void attach_popup(int window, int menu); // 0: detached
int menu_bar_height(int window);
// Where an entry of the bar or of an open menu was drawn in the last frame,
// in window pixels; false when it was not drawn. For tests and tools.
struct MenuRect {
  int x = 0, y = 0, width = 0, height = 0;
};
bool menu_entry_rect(int menu, int entry_index, MenuRect& rect);

// Clipboard text, Windows-1252 on our side.
std::string clipboard_text();
bool set_clipboard_text(std::string_view text, std::string* error);

// The global key listener: its keys reach Callbacks::global_key on the
// loop's thread, between the other callbacks. Starting again restarts it.
keys::ListenerStatus start_global_keys(std::string* error);
void stop_global_keys();

// From any thread: hands a key of the global listener to the loop.
void post_global_key(const KeyEvent& key);

// Which keys are down, as the window's keys and the global keys tell.
const keys::KeyStateSource& key_state();

} // namespace platform::wkit
