/*
 * Lays out and draws two pixel panels over the map: the flight plan's weather and settings list,
 * and the key help. flight_plan_layout turns the global plan values into labelled lines with y
 * positions, descending from the top by one of three steps. print_FPL measures a line height,
 * fills the background down to the layout's bottom and prints labels left and values
 * right-aligned. print_help prints help_rows in two columns, the second placed by
 * help_label_column.
 */
#include "display/flight_plan_box.h"

#include "display/level_tables.h"
#include "display/panel_gl.h"
#include "platform/wkit/text.h"
#include "simulator/rounding.h"
#include "state/display_fonts.h"
#include "state/display_globals.h"
#include "state/map_layout.h"

#include <GL/gl.h>

#include <cstdio>

namespace {

namespace wkit = platform::wkit;

constexpr int label_x = 6, value_gap = 6, help_column_gap = 12;

// A printf format taking a double and a unit string. Formats without a %s ignore the unit.
std::string format(const char* f, double v, const char* unit = "") {
  char text[64];
  std::snprintf(text, sizeof text, f, v, unit);
  return text;
}

// Values reach the box as the plan gave them: each is held to the int range
// (held_int) before it becomes one.
std::string whole(const char* f, int v, const char* unit = "") {
  char text[64];
  std::snprintf(text, sizeof text, f, v, unit);
  return text;
}

// Text for a fractional index into one of the level tables.
std::string level(std::span<const std::string_view> table, float index) { return std::string(level_text(table, index)); }

// Zone 0 is the base weather; zones 1..15 carry a border.
std::string border_width() {
  // The zone index is truncated from a float, and any value outside 0 to wz_display_zones-1 shows
  // as unknown. BorderWidth is in metres here; the factor 0.001 makes kilometres before FCvDis
  // applies.
  const int zone = static_cast<int>(CurWZ);
  if (zone < 0 || zone >= wz_display_zones) return std::string(unknown_level);
  return format("%.1f %s", BorderWidth[zone] * 0.001 * FCvDis, CUnitDis);
}

} // namespace

fpl_layout flight_plan_layout(int map_height, int h) {
  fpl_layout b;
  // dy is a plain line step, big adds 3 px before subheadings and group adds 8 px before a new
  // section.
  const int dy = h + 6, big = h + 9, group = h + 14;
  // The background is reserved for 32 and a half line steps, plus one for each optional line.
  b.bottom = map_height - 32 * dy - dy / 2 - (MidAir ? dy : 0) - (Regatta ? dy : 0);
  // The title sits one step below the top. Each add moves down by its step before placing its
  // line.
  int y = map_height - dy;
  b.title_y = y;
  auto add = [&](int step, std::string label, std::string value = {}) {
    y -= step;
    b.lines.push_back({std::move(label), std::move(value), y});
  };
  // The moving-zone lines appear only while the current zone is not 0.
  if (CurWZ != 0.0f) {
    add(dy, "Direction", format("%.1f", MoveDir));
    add(dy, "Speed", format("%.1f %s", MoveSpeed * FCvV, CUnitV));
    add(dy, "Border Width", border_width());
  }
  add(big, "Wind");
  add(big, "Direction", format("%.1f", WindDir));
  add(dy, "Variation", level(Var_4, WindDirVariation));
  add(dy, "Speed", format("%.1f %s", WindSpeed * FCvV, CUnitV));
  add(dy, "Variation", level(Var_4, WindSpeedVariation));
  add(dy, "Turbulence", level(Turbu, WindTurbulence));
  add(dy, "Upper speed", format("%.1f %s", WindUpperSpeed * FCvV, CUnitV));

  add(group, "Thermals");
  add(dy, "Cloud base", whole("%d %s", held_int(static_cast<float>(CloudBase) * FCvAlt), CUnitAlt));
  add(dy, "Variation", level(Var_4, ThermalsTempVariation));
  add(dy, "Invers. height", whole("%d %s", held_int(ThermalsInversionheight * FCvAlt), CUnitAlt));
  add(dy, "OverDevelop", whole("%d %%", held_int(ThermalsOverdevelopment)));
  add(big, "Strength", level(ThStr, ThermalsStrength));
  add(dy, "Variation", level(Var_6, ThermalsStrengthVariation));
  add(big, "Width", level(ThWid, ThermalsWidth));
  add(dy, "Variation", level(Var_4, ThermalsWidthVariation));
  add(big, "Activity", level(Activ, ThermalsActivity));
  add(dy, "Variation", level(Var_6, ThermalsActivityVariation));
  // Flats activity is shifted up by one index before lookup in the activity table.
  add(dy, "Flats Activity", level(Activ, ThermalsFlatsActivity + 1.0f));
  add(big, "Turbulence", level(Turbu, ThermalsTurbulence));
  add(dy, "Streeting", level(StBug, ThermalsStreeting));
  add(dy, "Bugs", level(StBug, ThermalsBugs));

  char date[32];
  // Day, month and a four-digit year.
  std::snprintf(date, sizeof date, "%02d/%02d/%4d", Day, Month, Year);
  add(group, "Date", date);
  add(dy, "Max engine alt ", whole("%d %s", held_int(static_cast<float>(mxeng) * FCvAlt), CUnitAlt));
  add(dy, "Start mx spd ", whole("%d %s", held_int(static_cast<float>(start_max_speed) * FCvV), CUnitV));
  add(dy, "Cloud pen", whole("%d", CloudPen));
  if (MidAir) add(dy, "Midair repair", "OK");
  if (Regatta) add(dy, "Regatta start");
  return b;
}

// With rpos set, the panel's right edge is the window's, otherwise the map's right edge.
int flight_plan_left(int rpos) { return (rpos != 0 ? windowInfo.width : MapRight) - RColWid_2; }

std::array<help_row, help_rows_count> help_rows() {
  return {{{KeyZoomIn_Name, "Zoom In"},
           {KeyZoomOut_Name, "Zoom Out"},
           {KeyPanU_Name, "Pan Up"},
           {KeyPanD_Name, "Pan Down"},
           {KeyPanL_Name, "Pan Left"},
           {KeyPanR_Name, "Pan Right"},
           {KeyPresetView_Name, "Preset Views"},
           {KeyThrCnt_Name, "Toggle Therm. Cent."},
           {KeyMap_Name, "Toggle Map"},
           {KeyNextTP_Name, "Show Next TP"},
           {KeyPrevTP_Name, "Show Prev TP"},
           {KeyGoToNxTP_Name, "GoTo Next TP"},
           {KeyRstTsk_Name, "Reset Task"},
           {KeyShoPrf_Name, "Show/Hide Elevation Profile"},
           {KeyShoGGR_Name, "Show/Hide Required Glide Ratio"},
           {KeyShoRch_Name, "Show/Hide Reachable Area"},
           {KeyCunimb_Name, "Cunimb"},
           {KeyFCoeff_P_Name, "Perf Degr Coeff Incr"},
           {KeyFCoeff_M_Name, "Perf Degr Coeff Decr"},
           {KeyTogTE_Name, "Toggle TE"},
           {KeyFPLView_Name, "Show FPL Data"},
           {KeyHelp_Name, "Help"}}};
}

// Label column is the width of "A" times MaxNameWid plus 12. For example, 8 px and 10 give 92.
int help_label_column(int width_of_a, int max_name_wid) { return width_of_a * max_name_wid + help_column_gap; }

void print_FPL(int rpos) {
  panel_gl::pixel_panel panel(flight_plan_left(rpos), MapBot, RColWid_2, MapHeight);
  glEnable(GL_BLEND);
  wkit::set_font_size(TxtFontSize);
  // The sample string spans ascenders, descenders and digits, so its height serves as the line
  // height.
  const int h = wkit::text_box(Font, "ABCgj0123").height;
  const fpl_layout b = flight_plan_layout(MapHeight, h);
  glColor4f(1.0f, 0.99f, 0.98f, 0.75f);
  panel_gl::filled_rect(0, b.bottom, RColWid_2, MapHeight);
  wkit::begin_text_batch();
  glColor4f(0, 0, 1, 1);
  // The title is centred in blue across the panel width.
  panel_gl::text_at(Font_C, (RColWid_2 - wkit::text_box(Font_C, WX_nam).width) / 2, b.title_y, WX_nam);
  glColor4f(0, 0, 0, 1);
  for (const fpl_line& l : b.lines) {
    panel_gl::text_at(Font, label_x, l.y, l.label);
    if (!l.value.empty())
      panel_gl::text_at(Font, RColWid_2 - (wkit::text_box(Font, l.value).width + value_gap), l.y, l.value);
  }
  wkit::end_text_batch();
  glDisable(GL_BLEND);
}

void print_help() {
  panel_gl::pixel_panel panel(MapLeft, MapBot, MapWid, MapHeight);
  glEnable(GL_BLEND);
  wkit::set_font_size(TxtFontSize);
  const int dy = wkit::text_box(Font, "ABCgj0123").height + 6;
  const int x2 = help_label_column(wkit::text_box(Font, "A").width, MaxNameWid);
  glColor4f(1, 1, 1, 0.75f);
  // The background covers 24 line steps plus 6 px, twice the flight-plan panel's width.
  panel_gl::filled_rect(0, MapHeight - 24 * dy - 6, 2 * RColWid_2, MapHeight);
  glColor4f(0, 0, 0, 1);
  int y = MapHeight;
  wkit::begin_text_batch();
  for (const help_row& r : help_rows()) {
    y -= dy;
    panel_gl::text_at(Font_C, label_x, y, r.key);
    panel_gl::text_at(Font, x2, y, r.label);
  }
  wkit::end_text_batch();
  glDisable(GL_BLEND);
}
