#pragma once
// One frame of the main window: the status screen before the flight is set
// up, then the barogram, map and profile panels with the messages, the side
// bar, the boxes, the toolbar and the computing overlay. Also the start-up
// error, the message counts and the progress routine of long computations.

#include <string>

// Drawers of the map frame that later units provide; each draws into the
// current viewport. Stand-ins draw nothing.
struct frame_drawers_t {
  void (*draw_baro)();
  void (*draw_map)();
  void (*draw_deg)();
  void (*print_screen_message)();
  void (*print_wait_message)();
  void (*draw_sidebar)();
  void (*print_CNB)(int flag);  // the other-pilots list; draws only when its mode shows it
  void (*print_FPL)(int flag);  // 1 on the status screen, 0 over the map
  void (*print_help)();
  void (*draw_ToolBar)();
  void (*write_computing)();
};
extern frame_drawers_t frame_drawers;
void reset_frame_drawers();

void drawWindowOne();

// Records a start-up error (udp_error, nmea_error): the status screen shows
// it and the tick ends the run about 10 s later.
void set_error(int code);

// The message counts shown on the status screen (installed behind
// upd_err_count).
void display_err_count(int nberr, int nbwarn);

// Progress of a long main-thread computation (installed behind prg_bar;
// the value is a percentage, -2 the terrain load's start, -6 the airspace
// preparation's start): stores the value, drops the
// waiting input (a close request asks the stop question), draws a frame.
void display_prg_bar(int percentage);

// The height read-out of a view the live map never shows: a quiet NaN.
float get_alt_vwnd();

// The status line of the stage or error (with TWait).
std::string status_line();
// The error's line and advice; empty for an unknown code.
std::string error_line(int code);
std::string error_advice(int code);
inline constexpr const char* error_restart_line = "then restart Brelvin";
inline constexpr const char* counts_line_format = "%d warnings, %d errors : see Brelvin.log";

// Point size that makes a text measured text_width_72 px wide at 72 points
// span the window less 18 px a side (at 72 points); at least 1.
int status_text_points(int text_width_72, int window_width);

// The status line's pulsing colour for frame counter `count`.
struct rgb {
  float r, g, b;
};
rgb pulse_colour(int count);
