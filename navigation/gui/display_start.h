#pragma once
// The display side's start: the settings handed over, the faces, the window
// (windowed or full screen), the one repeating timer, the callbacks, the
// icon, the key listener, the layout and the event loop, which the process
// never leaves but to end. Also the window's own two callbacks.

#include "settings/param_list.h"
#include "state/display_fonts.h" // Font, Font_C

#include <cstdint>

extern int ThisWin;                  // the window's id; 0 before it exists and after it is gone
extern std::uintptr_t ThisHwnd;      // its native handle
extern int ScreenWidth, ScreenHeight;
extern int count;                    // frames drawn
extern const char* const AppName;    // "Brelvin": the window's and the questions' title
inline constexpr int preset_view_label_size = 32;
extern char PresetViewRadiusStr[preset_view_label_size];
extern char Version[16];
extern char AppPath[261];

inline constexpr int font_size_default = 16; // points
inline constexpr int timer_period_ms = 200;
inline constexpr int forwarding_timer_period_ms = 50; // with UDP forwarding on

// The timer period for the settings: 50 ms with forwarding, else 200 ms.
int timer_period();

// Installs the display's routines behind the computing side's hooks (the
// message counts, the progress, the redisplay, the start-up error, the
// manual, the window handle, the landing areas and summaries).
void install_display_routines();

// Opens the main window (ThisWin, windowInfo, MapWid) as the settings ask;
// a size the window kit refuses gives the default size, with a log line.
// Only a window that cannot be opened at all ends the program.
void open_window(const opt_array& c_opt);

// Never returns: after the event loop the process ends with status 0.
[[noreturn]] void start_graphics(const opt_array& c_opt, const char* version, const char* program_folder);

// state 1: the window exists (the GL state for the run); 0: its close
// button was pressed (the stop question).
void window_callback(int window, int state);

// Draws one frame and shows it.
void draw_everything(int window);
