#pragma once
// What each side-bar block shows: labels, values and colours computed from
// the published flight, task, reach and settings state, without drawing.
// The side bar (display/draw_sidebar.h) draws these lines; tests read them
// directly. Texts are Windows-1252 bytes.

#include <string>
#include <vector>

struct sb_rgb {
  float r = 0.0f, g = 0.0f, b = 0.0f;
  bool operator==(const sb_rgb&) const = default;
};
inline constexpr sb_rgb sb_black{0.0f, 0.0f, 0.0f};
inline constexpr sb_rgb sb_telemetry_grey{0.5f, 0.5f, 0.5f}; // telemetry blocks before UDP data
inline constexpr sb_rgb sb_other_tp_grey{0.55f, 0.55f, 0.55f}; // a target other than the next turnpoint
inline constexpr sb_rgb sb_reach_line_colour{0.0f, 0.25f, 0.5f};

sb_rgb red_colour();
sb_rgb green_colour();
sb_rgb orange_colour();

// One line of a block: the label at the left, the value right-aligned.
struct sidebar_line {
  std::string label, value;
  sb_rgb label_colour, value_colour;
  bool label_bold = false;
  bool value_bold = true;
};

// Lines of a block, one pitch apart: 3 for ALT, SPD, DIST and WND, 5 for
// THRM, 2 for GRMC and AVSP, else 1.
int block_line_count(int code);

// SPD, CLMB, WB, MC, GRMC, FLAP, TAS, IAS and GR: grey until UDP data come.
bool is_telemetry_block(int code);

// The text colour of slot i: its own, or the telemetry grey.
sb_rgb slot_text_colour(int slot);

// The lines of an ordinary block (every code but NXTP, TPTI, PRGB and BLNK;
// code 0 and unknown codes give no lines).
std::vector<sidebar_line> block_lines(int code, sb_rgb text);

// ----- single rules ----------------------------------------------------------
std::string heading_text(float hdg_pla);       // "%3d" of the track as a bearing
std::string glide_ratio_text(float gr_inst);   // "***" unless above 0
std::string map_name(int relief_shading);      // "Relief", "Wind", "Sun" or "Condor"
sb_rgb vario_colour(float vz);                 // m/s
sb_rgb height_colour(float agl, sb_rgb text);  // height above ground, m
// Start-speed rule: the colour of the ground speed while the start is open;
// text after the start.
sb_rgb start_speed_colour(float vpla_kmh, sb_rgb text);
// Colour of an arrival difference (m) at turnpoint t: at the start above
// the ceiling is red; elsewhere red below -50 m, orange below 50 m.
sb_rgb ddh_colour(int t, float ddh);
// The time text of the TPTI block: s2hms, or "--:--" when not above 0.
std::string time_to_text(float dt);

// ----- the target turnpoint (NXTP) -------------------------------------------
// Straight distance from the glider to the target's aim point, m; 0 when the
// target index is outside the task tables.
float straight_to_target();
// Its lines in order: name, altitude limits, (optimised limits), distance,
// (straight line), arrival difference, (total-energy difference). All bold.
// Empty when the target index is outside the task tables.
std::vector<sidebar_line> nxtp_lines(sb_rgb text);

// ----- times to the start gate and to the target (TPTI) ----------------------
// Time to the target (s) along the track: ShowTPTIME 1 when there is one.
void getTPTIME(int& ShowTPTIME, float& dt_tp);
struct tpti_block {
  bool start_mode = false; // the start is open and a gate time is known
  std::vector<sidebar_line> lines;
};
tpti_block tpti_lines(sb_rgb text);

// ----- bearing to the target (TPHD) ------------------------------------------
struct tphd_texts {
  std::string turn;    // the turn needed: with « when the target lies left, » right;
                       // empty while the glider has no track
  std::string bearing; // "%3d°"
};
tphd_texts tphd_lines();
// Colour of the first NXTP lines and of TPHD: green once the finish counted,
// the text colour for the next turnpoint, else grey.
sb_rgb target_colour(sb_rgb text);

// ----- the progress bar (PRGB) -----------------------------------------------
struct progress_bar {
  int x = 0;              // the flown part ends here, 0..width
  std::vector<int> ticks; // turnpoint marks, 0..width
};
progress_bar progress_geometry(int width);

// ----- status lines under the blocks -----------------------------------------
struct status_line {
  std::string text, value;
  sb_rgb text_colour, value_colour;
  bool bold = false;
  int size = 0; // font size
  // Own step: the line sits (its height + 10) lower and the pitch becomes its
  // height + 6. Otherwise it sits one pitch lower.
  bool own_step = true;
  bool regular_pitch_after = false; // then the pitch becomes the regular height at TxtFontSize + 6
};
std::vector<status_line> status_lines();

// Zones to list: base state 1 (inside) or -1 (near), cursor mark ignored.
std::vector<int> zones_in_state(int base_state);

// ----- the reach line and the chat warning ------------------------------------
struct reach_line_texts {
  std::string grid, time;
};
reach_line_texts reach_line();
bool chat_warning_red(); // blinks with the second count

// A font size within the kit's range 1..1000.
int kit_size(int size);
