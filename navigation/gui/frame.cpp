#include "navigation/gui/frame.h"
#include "support/log.h"

#include "navigation/data_extents.h"
#include "display/analysis_mode_hooks.h"
#include "display/screen_messages.h"
#include "navigation/gui/display_start.h"
#include "navigation/gui/stop_exit.h"
#include "navigation/map_view.h"
#include "navigation/telemetry_hooks.h"
#include "navigation/tick_hooks.h"
#include "navigation/weather_zone_stepping.h"
#include "platform/wkit/text.h"
#include "platform/wkit/window.h"
#include "reach/route_profile.h"
#include "reach/wind_factor.h"
#include "settings/display_setters.h"
#include "simulator/weather_zones.h"
#include "state/display_globals.h"
#include "state/flight_display.h"
#include "state/map_background.h"
#include "state/map_pointer.h"
#include "state/map_inputs.h"
#include "state/map_layout.h"
#include "state/map_view.h"
#include "state/reach_display.h"
#include "state/startup_state.h"
#include "support/elapsed.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace wkit = platform::wkit;

namespace {

// Text is first measured at this size, and status_text_points then scales the size linearly to fit
// the window.
constexpr int measure_points = 72;
// This margin is measured at 72 points, so the margins grow and shrink with the chosen size.
constexpr int side_share_px = 36;   // both sides together, at 72 points
constexpr int status_baseline = 20; // px from the bottom, without an error
constexpr int line_gap = 30;        // px between lines
// ahead_profile compares WindSpeed against this value; 0.5 m/s times 3.6 gives 1.8 km/h.
constexpr float wind_for_factor = 0.5f * 3.6f; // km/h (0.5 m/s); below it the ahead profile ignores the wind

void draw_nothing() {}
void draw_nothing_flag(int) {}

// The order must match the fields of frame_drawers_t: six plain drawers, print_CNB and print_FPL
// with their flag, then three plain drawers.
constexpr frame_drawers_t drawer_stand_ins{draw_nothing, draw_nothing, draw_nothing, draw_nothing,
                                           draw_nothing, draw_nothing, draw_nothing_flag, draw_nothing_flag,
                                           draw_nothing, draw_nothing, draw_nothing};

struct fitted_text {
  int points = 1;
  wkit::TextBox box;
};

// The kit's font size is left at f.points, so later text_box calls measure at that size. Example:
// a text 300 px wide at 72 points in an 800 px window gives 72*800/336 = 171 points.
fitted_text fit_to_window(const std::string& text, int window_width) {
  fitted_text f;
  wkit::set_font_size(measure_points);
  const wkit::TextBox at72 = wkit::text_box(Font, text);
  f.points = status_text_points(at72.width, window_width);
  wkit::set_font_size(f.points);
  f.box = wkit::text_box(Font, text);
  return f;
}

// The projection set by status_screen puts the origin at the bottom-left, so baseline counts up
// from the bottom.
void draw_centred(const std::string& text, const wkit::TextBox& box, int window_width, int baseline) {
  glRasterPos2i(window_width / 2 - box.width / 2, baseline);
  wkit::draw_text(Font, text);
}

// The projection maps one unit to one window pixel for the text placement below.
void status_screen() {
  const int w = windowInfo.width, h = windowInfo.height;
  glViewport(0, 0, w, h);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, w, 0, h, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();

  const std::string line = status_line();
  std::snprintf(WaitMsg, screen_text_size, "%s", line.c_str());
  const fitted_text first = fit_to_window(line, w);
  glEnable(GL_BLEND);
  // The first line sits line_gap above the centre, and each following line is line_gap plus its
  // own height lower. The following lines keep the first line's point size. Example: h 600 and
  // height 40 give 350, then 280 for a 40 px line.
  if (ErrorStatus != 0) {
    glColor4f(0.75f, 0.0f, 0.0f, 1.0f);
    int baseline = h / 2 + first.box.height / 2 + line_gap;
    draw_centred(line, first.box, w, baseline);
    for (const std::string& next : {error_advice(ErrorStatus), std::string(error_restart_line)}) {
      const wkit::TextBox box = wkit::text_box(Font, next);
      baseline -= line_gap + box.height;
      draw_centred(next, box, w, baseline);
    }
  } else {
    const rgb c = pulse_colour(count);
    glColor4f(c.r, c.g, c.b, 1.0f);
    draw_centred(line, first.box, w, status_baseline);
    // The counts line gets its own size and sits above the status line at 20 + first height + 30.
    if (NbErr != 0 || NbWarn != 0) {
      char counts[screen_text_size];
      std::snprintf(counts, sizeof counts, counts_line_format, NbWarn, NbErr);
      const fitted_text second = fit_to_window(counts, w);
      glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
      draw_centred(counts, second.box, w, status_baseline + first.box.height + line_gap);
    }
    frame_drawers.print_help();
    if (GotFPL == 2) frame_drawers.print_FPL(1);
  }
  glDisable(GL_BLEND);
}

// The ahead profile replaces the reach route in the profile panel.
void ahead_profile() {
  // Marks no landing-area profile as selected and sets the manual and reach flags, then builds a
  // straight two-point profile of AheadProfLength along DXPla and DYPla. A zero length returns
  // with the flags changed but ppman and nman as they were.
  ndeg_sel = na_deg = -1;
  ManDeg = RchDeg = 1;
  const float dx = AheadProfLength * DXPla, dy = AheadProfLength * DYPla;
  const float d = std::hypot(dx, dy);
  if (d <= 0.0f) return;
  const float f = WindSpeed > wind_for_factor ? fmod_f(-dx / d, dy / d).factor : 1.0f;
  ppman[0][0] = XRch;
  ppman[0][1] = YRch;
  ppman[0][2] = ZRch;
  ppman[1][0] = XRch + dx;
  ppman[1][1] = YRch + dy;
  // The height loss is f*d/WGR, with WGR held to at least 1. Example: d 10000, WGR 40 and f 1 give
  // a loss of 250.
  ppman[1][2] = ZRch - f * d / std::max(WGR, 1.0f);
  Is_WPman[0] = Is_WPman[1] = 0;
  nman = 2;
  man_gnd_prof(true, nman, ppman, p2deg, p2gnd, np_gnd, current_profile_settings());
  // Giving np_deg the point count lets profile_due accept this profile, because ManDeg is now 1.
  np_deg = nman;
  deg_minmax();
  set_ortho();
}

// The push and pop keep a drawer's matrix changes from reaching the next panel.
void in_viewport(int x, int y, int w, int h, void (*draw)()) {
  glViewport(x, y, w, h);
  glPushMatrix();
  draw();
  glPopMatrix();
}

// The map's layers divide by its resolution: before the view is laid out
// (resol still 0) a frame, such as a progress frame, leaves the map blank.
bool map_has_scale() { return resol > 0.0f && std::isfinite(resol); }

void map_panel() {
  if (map_has_scale()) in_viewport(MapLeft, MapBot, MapWid, MapHeight, frame_drawers.draw_map);
}

// A profile needs at least two points, the profile display on, and either a chosen landing area or
// a manual profile.
bool profile_due() { return np_deg > 1 && ShoPRF != 0 && (na_deg >= 0 || ManDeg != 0); }

void map_frame() {
  if (NavAid != 0 && AheadProfile != 0) ahead_profile();
  // Bit 1 of DisplayMap is the barogram and bit 2 is the map. When only the barogram is shown, it
  // takes the whole area up to WinTop.
  const bool baro = (DisplayMap & 1) != 0, map = (DisplayMap & 2) != 0;
  if (baro && map) {
    in_viewport(MapLeft, MapTop, windowInfo.width, baroheight, frame_drawers.draw_baro);
    map_panel();
    if (profile_due()) frame_drawers.draw_deg();
  } else if (baro) {
    in_viewport(0, 0, windowInfo.width, WinTop, frame_drawers.draw_baro);
  } else if (map) {
    map_panel();
    if (profile_due()) frame_drawers.draw_deg();
  }
  if (MsgTime > 0) frame_drawers.print_screen_message();
  if (WaitTime > 0) frame_drawers.print_wait_message();
  // The side bar needs the map and NMEA data. It goes on the left edge when SideBarLeft is set,
  // and otherwise at MapRight.
  if (map && GotNMEA != 0) {
    glViewport(SideBarLeft != 0 ? 0 : MapRight, MapBot, RColWid, MapHeight);
    frame_drawers.draw_sidebar();
    frame_drawers.print_CNB(0);
    // Once the FPL box's time has run out, every frame hides it and restores the 15 s duration. A
    // weather-zone cycle in progress is stopped by passing -1.
    if (elapsed_ms() >= FPLViewTime + FPLViewDur) {
      FPLInfoBox = 0;
      set_show_fpl(FPLInfoBox);
      FPLViewDur = 15000;
      if (CycleWXZ >= 0) {
        CycleWXZ = -1;
        cycle_wxzone(CycleWXZ);
      }
    } else {
      frame_drawers.print_FPL(0);
      FPLInfoBox = 1;
      set_show_fpl(FPLInfoBox);
    }
    // The help shows for 18 s after HLPViewTime, which menu entry 403 sets.
    if (elapsed_ms() <= HLPViewTime + 17999) frame_drawers.print_help();
  }
  if (ToolBar != 0 && ToolBarAct != 0) frame_drawers.draw_ToolBar();
}

} // namespace

frame_drawers_t frame_drawers = drawer_stand_ins;
void reset_frame_drawers() { frame_drawers = drawer_stand_ins; }

// The product uses long long so that a wide window times 72 cannot overflow int. Example: a text
// 564 px wide at 72 points in a 1200 px window gives 72*1200/600 = 144.
int status_text_points(int text_width_72, int window_width) {
  const long long denominator = static_cast<long long>(text_width_72) + side_share_px;
  const long long points = static_cast<long long>(measure_points) * window_width / denominator;
  return static_cast<int>(std::clamp<long long>(points, 1, 1000));
}

// p stays within 0..99 even for negative counts. h rises from 0 to 0.49 and falls back over 100
// frames. Example: count 25 and count 75 both give (0.25, 0.5, 0.25).
rgb pulse_colour(int frame_count) {
  const int p = ((frame_count % 100) + 100) % 100;
  const float h = p < 50 ? 0.01f * p : 0.5f - 0.01f * (p - 50);
  return {0.5f - h, 0.25f + h, h};
}

std::string error_line(int code) {
  if (code == udp_error) return "UDP could not be intialised";
  if (code == nmea_error) return "NMEA could not be intialised";
  return {};
}

std::string error_advice(int code) {
  if (code == udp_error) return "Please check UDP ports";
  if (code == nmea_error) return "Please check COM port";
  return {};
}

// An error replaces the stage text, and the stage is chosen from GotFPL, then from CondorReady and
// PDA together. The text is cut to screen_text_size.
std::string status_line() {
  if (ErrorStatus != 0) return error_line(ErrorStatus);
  const char* format = GotFPL == 0                       ? "Waiting for Condor start: %d"
                       : CondorReady != 0 && PDA != 0 ? "Waiting for NMEA data: %d"
                                                        : "Waiting for Condor ready: %d";
  char text[screen_text_size];
  std::snprintf(text, sizeof text, format, TWait);
  return text;
}

// The frame is cleared to white. The map frame draws only once Computed is set, and the computing
// overlay goes on top in every case.
void drawWindowOne() {
  if (NavAid == 0) analysis_mode_hooks.before_frame(); // may open a flight, drawing its own progress frames
  glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // A start-up error keeps the status screen with its advice until the end.
  if (Initialized == 0 || (NavAid != 0 && ErrorStatus != 0)) {
    if (NavAid == 0) analysis_mode_hooks.draw_start_screen();
    else status_screen();
  } else if (Computed != 0) {
    map_frame();
  }
  if (Computing != 0) frame_drawers.write_computing();
}

// Only a known code becomes the timed screen message. For any other code, the printed line shows
// TmpMsg's earlier text.
void set_error(int code) {
  MsgLines = 1;
  ErrorStatus = code;
  const std::string line = error_line(code);
  if (!line.empty()) {
    std::snprintf(TmpMsg, screen_text_size, "%s", line.c_str());
    MsgLevel = 1;
    MsgTime = elapsed_ms();
  }
  sound_message_level(1);
  ErrorTime = CurrentTime;
  std::printf("\n\n\nERROR : %d %lld %d %d %s\n", code, ErrorTime, MsgLevel, MsgTime, escape_controls(TmpMsg).c_str());
  std::fflush(stdout);
}

void display_err_count(int nberr, int nbwarn) {
  NbErr = nberr;
  NbWarn = nbwarn;
}

// No event loop runs during the computation, so this drains input and draws directly. When ThisWin
// is 0 there is no window, so only the value is stored.
void display_prg_bar(int percentage) {
  Progress = percentage;
  // The drain goes on past a close request and stops at a repaint, which
  // stays queued with everything behind it for the event loop.
  if (wkit::drain_events().close_requested) check_stop();
  if (ThisWin == 0) return;
  drawWindowOne();
  wkit::swap_buffers(ThisWin);
}

float get_alt_vwnd() { return std::numeric_limits<float>::quiet_NaN(); }
