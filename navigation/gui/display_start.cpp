/*
 * Starts the display and runs the window until the program ends. start_graphics applies the
 * settings, units and glider silhouette, then initialises the window kit. It installs the display
 * routines behind the hooks, loads fonts and opens the window. It starts the timer and sets up
 * callbacks, menus, icon, toolbar and keyboard hook, then enters the kit's main loop. When the
 * loop returns, it stops the workers, closes the statistics and the log, and ends the process with
 * status 0. ThisWin, the screen size and the path buffers are globals the rest of the display
 * reads.
 */
#include "navigation/gui/display_start.h"

#include "display/draw_baro.h"
#include "display/draw_deg.h"
#include "display/draw_map.h"
#include "display/draw_sidebar.h"
#include "display/draw_sil.h"
#include "display/flight_plan_box.h"
#include "display/key_commands.h"
#include "display/map_background.h"
#include "display/menu_checks.h"
#include "display/screen_messages.h"
#include "display/toolbar.h"
#include "display/write_computing.h"
#include "navigation/gui/display_bridges.h"
#include "navigation/gui/frame.h"
#include "navigation/gui/menus.h"
#include "navigation/gui/mouse.h"
#include "navigation/gui/other_pilots_panel.h"
#include "navigation/gui/parameters_command.h"
#include "navigation/gui/stop_exit.h"
#include "navigation/gui/timer_tick.h"
#include "navigation/gui/window_keys.h"
#include "navigation/gui/window_view.h"
#include "navigation/other_pilots_worker.h"
#include "navigation/telemetry_hooks.h"
#include "navigation/tick_hooks.h"
#include "navigation/window_placement.h"
#include "platform/clock/clock.h"
#include "platform/wkit/text.h"
#include "platform/wkit/window.h"
#include "settings/conf_files.h"
#include "settings/display_setters.h"
#include "settings/upd_prm.h"
#include "state/display_fonts.h"
#include "state/display_globals.h"
#include "state/display_hooks.h"
#include "state/flight_hooks.h"
#include "state/map_layout.h"
#include "state/reach_statistics.h"
#include "state/startup_state.h"
#include "support/display_hooks.h"
#include "support/fatal.h"
#include "support/files.h"
#include "support/log.h"
#include "support/messages.h"
#include "support/units.h"
#include "terrain/progress.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace wkit = platform::wkit;

int ThisWin = 0;
std::uintptr_t ThisHwnd = 0;
int ScreenWidth = 0, ScreenHeight = 0;
// Frames drawn so far. draw_everything increments it and prints it when DBG is set.
int count = 0;
const char* const AppName = "Brelvin";
char PresetViewRadiusStr[preset_view_label_size];
char Version[16];
// Filled by start_graphics, at most 260 characters. The icon path appends the file name directly,
// with no separator added.
char AppPath[261];

namespace {

constexpr int trajectory_points = 20000;
constexpr int profile_points = 10000;
constexpr const char* icon_file = "brelvin_icon.png";

// Formats one integer into a 160-character line; longer output is cut.
void log_line(const char* format, long long a) {
  char line[160];
  std::snprintf(line, sizeof line, format, a);
  log_message_f(line);
}

void redisplay_window() { wkit::post_redisplay(ThisWin); }

// Installed through set_hwnd_lookup. It ignores its first argument and returns the kit's native
// handle for the window id.
void* window_handle(void*, int id) { return reinterpret_cast<void*>(wkit::native_handle(id)); }

// A font that fails to load is only logged. Font or Font_C then stays null, and the log line ends
// in 0 instead of 1. The size is set before either font is loaded.
void load_faces() {
  log_message_f("Font parameters");
  wkit::set_font_size(font_size_default);
  std::string error;
  Font = wkit::load_font("arial.ttf", &error);
  char line[200];
  std::snprintf(line, sizeof line, "Font %s %d", "arial.ttf", Font ? 1 : 0);
  log_message_f(line);
  if (!Font) log_message_f("************* Font : arial.ttf could not be loaded **********");
  Font_C = wkit::load_font("arialbd.ttf", &error);
  std::snprintf(line, sizeof line, "Font_C %s %d", "arialbd.ttf", Font_C ? 1 : 0);
  log_message_f(line);
  if (!Font_C) log_message_f("************* Font : arialbd could not be loaded ***************");
}

} // namespace

// The screen size is stored first because place_window fits the stored window request against it.
void open_window(const opt_array& c_opt) {
  const wkit::ScreenSize screen = wkit::screen_size();
  ScreenWidth = screen.width;
  ScreenHeight = screen.height;
  const window_request r = place_window(c_opt[opt_window_width], c_opt[opt_window_height],
                                        c_opt[opt_window_left], c_opt[opt_window_top], ScreenWidth, ScreenHeight);
  std::string error;
  char line[200];
  if (r.full_screen) {
    ThisWin = wkit::create_fullscreen_window(AppName, &error);
  } else {
    std::snprintf(line, sizeof line, "Window %d %d %d %d %d %s", r.x, r.y, r.width, r.height, 1, AppName);
    log_message_f(line);
    ThisWin = wkit::create_window(AppName, r.x, r.y, r.width, r.height, wkit::WindowStyle{}, &error);
    if (ThisWin == 0) {
      // A stored size the kit refuses must not end every start: the default size, centred.
      const window_request d = place_window(0, 0, stored_position_floor - 1, 0, ScreenWidth, ScreenHeight);
      log_message_f("{W}Window Size " + std::to_string(r.width) + "x" + std::to_string(r.height) +
                    " refused (" + keep_slashes(error) + "): the default size " + std::to_string(d.width) + "x" +
                    std::to_string(d.height) + " is used");
      ThisWin = wkit::create_window(AppName, d.x, d.y, d.width, d.height, wkit::WindowStyle{}, &error);
    }
  }
  // If the full-screen window or both windowed attempts fail, the error is shown and fatal_exit
  // ends the program. Nothing below runs without a window.
  if (ThisWin == 0) {
    int status = s_error;
    error_message_qzk(status, AppName, "The window could not be opened: " + keep_slashes(error), false);
    fatal_exit();
  }
  // Records the position and size the kit actually gave, which can differ from the request. MapWid
  // follows that actual width.
  wkit::WindowInfo info;
  wkit::window_info(ThisWin, info);
  windowInfo = {ThisWin, info.x, info.y, info.width, info.height};
  if (r.full_screen) std::printf("Window FULL %d %d %d %d\n", info.x, info.y, info.width, info.height);
  MapWid = windowInfo.width;
  std::snprintf(line, sizeof line, "ThisWin MapWid %d %d", ThisWin, MapWid);
  log_message_f(line);
  ThisHwnd = reinterpret_cast<std::uintptr_t>(get_hwnd(nullptr, ThisWin));
}

namespace {

// A missing or unreadable icon is only logged.
void set_window_icon() {
  std::string error;
  if (!wkit::set_icon(ThisWin, std::string(AppPath) + icon_file, &error))
    log_message_f("LoadIcon Error: " + keep_slashes(error));
}

void register_callbacks() {
  wkit::Callbacks cb;
  cb.window = window_callback;
  cb.display = draw_everything;
  cb.reshape = reshape_callback;
  cb.mouse_move = mousemove_callback;
  cb.mouse_drag = mousedrag_callback;
  cb.mouse_click = mouseclick_callback;
  cb.menu_select = menuselect;
  cb.keyboard = keyboard_callback;
  cb.system_key = syskeyboard_callback;
  cb.global_key = LowLevelKeyboardProc;
  // An entry event with state 1 calls window_keys_focus_lost; other states do nothing.
  cb.mouse_entry = [](int, int state) {
    if (state == 1) window_keys_focus_lost();
  };
  wkit::set_callbacks(ThisWin, std::move(cb));
  if (DBG != 0) std::printf("callbacks: window_callback draw_everything reshape_callback mouse menuselect\n");
}

} // namespace

// Read once, when the timer starts. Changing IsFwdPort later does not change the running timer's
// period.
int timer_period() { return IsFwdPort != 0 ? forwarding_timer_period_ms : timer_period_ms; }

// Called after the kit is initialised and before the fonts and window. mark_message_thread runs on
// the calling thread before the message hooks are set.
void install_display_routines() {
  set_upd_err_count_hook(display_err_count);
  set_prg_bar_hook(display_prg_bar);
  set_post_redisplay_hook(redisplay_window);
  telemetry_hooks.set_error = set_error;
  telemetry_hooks.display_manual = display_manual;
  set_hwnd_lookup(window_handle);
  install_display_bridges();
  install_map_background();
  frame_drawers.draw_map = draw_map;
  set_read_sil_hook(read_glider_silhouette);
  set_load_map_hook([](const char* map_file) { reload_map(map_file ? map_file : ""); });
  set_load_relief_hook(load_relief);
  frame_drawers.draw_sidebar = draw_sidebar;
  frame_drawers.print_CNB = print_CNB_when_listed;
  mark_message_thread();
  set_set_message_hook(post_message);
  set_set_view_msg_hook([] { post_view_message(PresetViewRadiusStr); });
  set_screen_message_hook(post_screen_message);
  frame_drawers.print_screen_message = print_screen_message;
  frame_drawers.print_wait_message = print_wait_message;
  frame_drawers.draw_baro = draw_baro;
  frame_drawers.draw_deg = draw_deg;
  frame_drawers.write_computing = [] { write_computing(); };
  frame_drawers.print_FPL = print_FPL;
  frame_drawers.print_help = print_help;
  set_define_menus_hook(define_menus);
  set_check_menu_entry_hook(set_menu_check);
  frame_drawers.draw_ToolBar = draw_ToolBar;
  set_init_tlbr_hook(set_button_states);
  set_set_button_size_hook(set_button_size);
  set_start_kbd_hook_hook(StartKbdHook);
  set_stop_kbd_hook_hook(stop_kbd_hook);
  // Key-state queries are answered from the kit's own key state.
  platform::keys::set_key_state_source(&wkit::key_state());
}

void start_graphics(const opt_array& c_opt, const char* version, const char* program_folder) {
  KbdHookEnabled = 1;
  Closing = 0;
  NavAid = 1;
  log_line("start graphics %lld", platform::epoch_seconds());

  upd_prm(c_opt);
  // GotFPL starts at 1 only when WaitForFPL is 0.
  GotFPL = WaitForFPL == 0 ? 1 : 0;
  init_tlbr();
  set_units_c(NUnit, NUnitAlt, NUnitDis, NUnitV, NUnitV_Z);
  DefineUnits();
  name_centred_view();
  // A null version or folder is stored as empty. Longer texts are cut to their buffers, 15 and 260
  // characters.
  std::snprintf(Version, sizeof Version, "%s", version ? version : "");
  std::snprintf(AppPath, sizeof AppPath, "%s", program_folder ? program_folder : "");
  report_dim(trajectory_points, profile_points);
  // The silhouette hook must be set before tick_hooks.read_sil() runs. install_display_routines
  // sets it again later.
  set_read_sil_hook(read_glider_silhouette);
  tick_hooks.read_sil();

  StartTime = platform::epoch_seconds();
  std::string error;
  // Without a display, the message is shown and the program exits through fatal_exit.
  if (!wkit::init(&error)) {
    int status = s_error;
    error_message_qzk(status, AppName, "No display: " + keep_slashes(error), false);
    fatal_exit();
  }
  install_display_routines();
  load_faces();
  open_window(c_opt);
  // The keys' names follow the user's layout (a dead key by its accent),
  // which is known once the window is up: the hand-over named them before.
  init_key_names();

  // Messages other threads posted are shown from the tick on.
  const auto tick = [] {
    // Each tick applies messages queued by other threads before timer_callback runs. If the timer
    // fails to start, that is only logged and the program runs without ticks.
    apply_queued_messages();
    timer_callback();
  };
  if (!wkit::start_timer(timer_period(), tick, &error)) log_message_f("{E}Timer: " + error);
  register_callbacks();
  if (UseMenu != 0) tick_hooks.define_menus();
  set_window_icon();
  // ShoRch is 1 only when both PDA and ShoRch_0 are non-zero.
  ShoRch = PDA != 0 && ShoRch_0 != 0 ? 1 : 0;

  init_tlbr();
  // KbdHookEnabled was set to 1 at the start, so the hook is always tried here. Its result becomes
  // the flag, and KbdTime records when it was tried.
  if (KbdHookEnabled != 0) {
    KbdHookEnabled = tick_hooks.StartKbdHook() ? 1 : 0;
    KbdTime = platform::epoch_seconds();
  }
  tick_hooks.set_button_size();
  set_layout_fonts(Font, Font_C);
  wnd_dim();

  log_line("start main loop %lld", platform::epoch_seconds());
  // Blocks until the kit's loop ends. Shutdown follows in order: workers stopped within
  // worker_stop_timeout_ms, then statistics closed, then the log finished. stdout is flushed
  // before std::_Exit because _Exit skips atexit handlers and static destructors, which would
  // otherwise lose buffered output.
  wkit::main_loop();
  log_message_f("Main loop exited");
  log_message_f("Exit");
  tick_hooks.stop_workers(worker_stop_timeout_ms);
  close_reach_statistics();
  log_finish();
  std::fflush(stdout);
  std::_Exit(0);
}

// State 1 sets the GL state once: white clear colour, alpha blending, no depth test, smoothing,
// and byte-aligned pixel unpacking. State 0 calls check_stop. Other states are ignored.
void window_callback(int, int state) {
  if (state == 1) {
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_POLYGON_SMOOTH);
    glEnable(GL_LINE_SMOOTH);
    glShadeModel(GL_SMOOTH);
    glDisable(GL_DEPTH_TEST);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
  } else if (state == 0) {
    check_stop();
  }
}

// Counts the frame, draws the whole window, then swaps the buffers of the window passed in.
void draw_everything(int window) {
  ++count;
  if (DBG != 0) std::printf("DRAW %d\n", count);
  drawWindowOne();
  wkit::swap_buffers(window);
}
