/*
 * Computes the labels, values and colours of each side-bar block from the shared flight, task,
 * airspace and reach globals, and returns them as plain values without drawing anything. Small
 * helpers in the first anonymous namespace turn metres and km/h into the user's units through the
 * FCv* factors and CUnit* strings, and build coloured lines. block_lines picks a block's lines by
 * its code, while the NXTP, TPTI, TPHD and PRGB blocks and the status lines have their own
 * builders. Lookups by Tgt_WP or the finish index are checked with valid_tp first. Every value is
 * read at call time, so the results reflect the state when the side bar is built.
 */
#include "display/sidebar_values.h"
#include "support/log.h"

#include "display/level_tables.h"
#include "navigation/telemetry_hooks.h"
#include "platform/clock/clock.h"
#include "reach/airspace_proximity.h"
#include "settings/define_sidebar.h"
#include "simulator/speed_to_fly.h"
#include "state/airspace_store.h"
#include "state/display_globals.h"
#include "state/flight_display.h"
#include "state/reach_display.h"
#include "state/shared_mod.h"
#include "state/sidebar_inputs.h"
#include "state/startup_state.h"
#include "state/task_tables.h"
#include "support/geometry.h"
#include "support/value_texts.h"
#include "terrain/ground_height.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Turns the degrees-from-radians result of atan2 in tphd_lines.
constexpr float pi_approx = 3.141592654f;
// Single bytes in the Windows-1252 encoding that the header gives for texts; tphd_lines puts them
// around the turn angle.
constexpr char left_mark = '\xAB', right_mark = '\xBB', degree = '\xB0';
constexpr float ceiling_limit = 10000.0f; // a start ceiling at or above it is none

// Formats into a 160-byte buffer; snprintf cuts longer output, so the returned string holds at
// most 159 characters.
template <typename... Args>
std::string fmt(const char* format, Args... values) {
  char buf[160];
  std::snprintf(buf, sizeof buf, format, values...);
  return buf;
}

sb_rgb rgb_of(const float (&c)[3]) { return {c[0], c[1], c[2]}; }

// Task-table indices run from 0 to task_tp_count - 1; lookups by the target or finish index pass
// through this check before at() is used.
bool valid_tp(int i) { return i >= 0 && i < task_tp_count; }
std::size_t at(int i) { return static_cast<std::size_t>(i); }

// The finish is the last turnpoint, nb_tp - 1; with no turnpoints this is -1, which valid_tp
// rejects.
int finish() { return nb_tp - 1; }
// A nonzero TPOK[1] marks the start turnpoint as validated.
bool start_validated() { return TPOK[1] != 0; }
// True on odd whole seconds of CurrentTime, so it flips once a second; blinking lines use it.
bool odd_second() { return static_cast<long>(CurrentTime) % 2 != 0; }

std::string hms(float secs) {
  char buf[24];
  s2hms(secs, buf);
  return buf;
}

const char* alt_unit() { return CUnitAlt; }

// Label and value share one colour; the label is regular and the value bold by the struct's
// defaults.
sidebar_line line(std::string label, std::string value, sb_rgb colour) {
  return {std::move(label), std::move(value), colour, colour};
}

// Truncates after the unit factor, unlike speed(), which rounds: 1234.9 m at factor 1 shows as
// 1234.
std::string altitude_text(float m) { return fmt("%5d %s", static_cast<int>(m * FCvAlt), alt_unit()); }
// Adds 0.5 before truncating, so 99.6 km/h at factor 1 shows as 100.
std::string speed(float kmh) { return fmt("%4d %s", static_cast<int>(kmh * FCvV + 0.5f), CUnitV); }
std::string distance(float km) { return fmt("%.1f %s", km * FCvDis, CUnitDis); }

// Outside the terrain window the ground comes as an outside code
// (z_outside_window from the flight computer, alt_outside_window from the
// display's lookups), never a height: Gnd and AGL then show no value.
bool ground_known() { return GPla > alt_outside_window; }

sidebar_line ground_line(sb_rgb text) { return line("Gnd", ground_known() ? altitude_text(GPla) : "", text); }

// AGL is ZPla - GPla, coloured by height_colour: with ZPla 600 and GPla 450 it is 150 m, orange
// when SftyG is 100 and SftyH is 200.
sidebar_line height_line(sb_rgb text) {
  if (!ground_known()) return line("AGL", "", text);
  const float agl = ZPla - GPla;
  sidebar_line l = line("AGL", altitude_text(agl), text);
  l.value_colour = height_colour(agl, text);
  return l;
}

// Before the start is validated both label and value take the start-speed colour and the label
// turns bold.
sidebar_line ground_speed_line(sb_rgb text) {
  sidebar_line l = line("V Gnd", speed(VPla), text);
  if (!start_validated()) {
    l.label_colour = l.value_colour = start_speed_colour(VPla, text);
    l.label_bold = true;
  }
  return l;
}

// get_alt_lim fills the lower and upper limits at the glider's position.
sidebar_line airspace_limits_line(sb_rgb text) {
  float lo = 0.0f, hi = 0.0f;
  get_alt_lim(XPla, YPla, ZPla, lo, hi);
  // Adds 0.5 m before the unit factor and truncates: a limit of 999.6 m at factor 1 gives 1000.
  const int a = static_cast<int>((lo + 0.5f) * FCvAlt), b = static_cast<int>((hi + 0.5f) * FCvAlt);
  // When both limits convert to the same integer only one number shows, in red.
  if (a == b) return line("Alt Lim", fmt("%d%s", a, alt_unit()), red_colour());
  return line("Alt Lim", fmt("%d-%d%s", a, b, alt_unit()), text);
}

// Bit 0 of AltLim means the finish has its own floor, read from row 0 of tp_min_alt; otherwise the
// value comes from tp_pp[2] and is marked "(G)".
std::string finish_min_alt() {
  const int f = finish();
  if (!valid_tp(f)) return "--";
  if (AltLim[at(f)] & 1) return fmt("%d %s", static_cast<int>(tp_min_alt[0][at(f)] * FCvAlt + 0.5f), alt_unit());
  return fmt("%d %s (G)", static_cast<int>(tp_pp[2][at(f)] * FCvAlt + 0.5f), alt_unit());
}

// The value stays "--" when the finish index is outside the tables.
sidebar_line finish_difference_line(sb_rgb text) {
  const int f = finish();
  sidebar_line l = line(TEZ ? "DDH-F(TE)" : "DDH-F", "--", text);
  if (!valid_tp(f)) return l;
  // opt_ddh picks the floor row: 0 or less uses row 0, 1 or more uses row 1.
  const int row = std::clamp(opt_ddh, 0, 1);
  const float ddh = zBf_Fin - tp_min_alt[at(row)][at(f)];
  // Writes the inputs and result to standard output on each call.
  std::printf("DDHF %d %f %f %f\n", f, zBf_Fin, tp_min_alt[at(row)][at(f)], ddh);
  l.value = fmt("%.0f %s", ddh * FCvAlt, alt_unit());
  return l;
}

// The upper half of a limits line: "-%d]" or "-Unl.]".
std::string ceiling_text(int t) {
  if (AltLim[at(t)] & 2) return fmt("-%d]", static_cast<int>(tp_max_alt[at(t)] * FCvAlt + 0.5f));
  return "-Unl.]";
}

// The value goes in parentheses while Next_TP_Reachable is zero.
std::string ddh_value(float ddh) {
  return fmt(Next_TP_Reachable ? "%.0f %s" : "(%.0f %s)", ddh * FCvAlt, alt_unit());
}

} // namespace

sb_rgb red_colour() { return rgb_of(RedCol); }
sb_rgb green_colour() { return rgb_of(GreenCol); }
sb_rgb orange_colour() { return rgb_of(OrangeCol); }

// Holds a size in sidebar_min_font..sidebar_max_font.
int kit_size(int size) { return std::clamp(size, sidebar_min_font, sidebar_max_font); }

// These counts match the number of lines block_lines returns for the same codes.
int block_line_count(int code) {
  switch (code) {
  case sb_alt:
  case sb_spd:
  case sb_dist:
  case sb_wnd:
    return 3;
  case sb_thrm:
    return 5;
  case sb_grmc:
  case sb_avsp:
    return 2;
  default:
    return 1;
  }
}

bool is_telemetry_block(int code) {
  switch (code) {
  case sb_spd:
  case sb_clmb:
  case sb_wb:
  case sb_mc:
  case sb_grmc:
  case sb_flap:
  case sb_tas:
  case sb_ias:
  case sb_gr:
    return true;
  default:
    return false;
  }
}

// Slots outside 0..sidebar_slots - 1 give black; telemetry blocks stay grey until GotUDP is set.
sb_rgb slot_text_colour(int slot) {
  if (slot < 0 || slot >= sidebar_slots) return sb_black;
  if (!GotUDP && is_telemetry_block(SideBarBlocks[slot])) return sb_telemetry_grey;
  return rgb_of(SideBarTxtCol[slot]);
}

// Positive headings become 360 - h, others -h: 90 gives 270 and -45 gives 45, rounded to a whole
// degree.
std::string heading_text(float hdg_pla) {
  const float h = hdg_pla > 0.0f ? 360.0f - hdg_pla : -hdg_pla;
  return fmt("%3d", static_cast<int>(h + 0.5f));
}

std::string glide_ratio_text(float gr_inst) { return gr_inst > 0.0f ? fmt("%.1f", gr_inst) : "***"; }

// Any value other than 1, 2 or 3, including 0, gives the default name.
std::string map_name(int relief_shading) {
  switch (relief_shading) {
  case 1:
    return "Relief";
  case 2:
    return "Wind";
  case 3:
    return "Sun";
  default:
    return "Condor";
  }
}

// Blends from mid grey at 0 toward red at +3 m/s and blue at -3 m/s: 1.5 gives (0.75, 0.3, 0.3)
// and -1.5 gives (0.3, 0.3, 0.75); beyond ±3 the pure colour is used.
sb_rgb vario_colour(float v) {
  if (v >= 3.0f) return {1.0f, 0.0f, 0.0f};
  if (v >= 0.0f) return {0.5f + 0.166665f * v, 0.5f - 0.133332f * v, 0.5f - 0.133332f * v};
  if (v >= -3.0f) return {0.5f + 0.13332f * v, 0.5f + 0.13332f * v, 0.5f - 0.166665f * v};
  return {0.0f, 0.0f, 1.0f};
}

// SftyG is checked before SftyH, so heights under both thresholds show red.
sb_rgb height_colour(float agl, sb_rgb text) {
  if (agl < static_cast<float>(SftyG)) return red_colour();
  if (agl < static_cast<float>(SftyH)) return orange_colour();
  return text;
}

// With start_max_speed 170, 171 km/h is red, 166 is orange and 165 is green, since the orange test
// is strictly above limit - 5.
sb_rgb start_speed_colour(float vpla_kmh, sb_rgb text) {
  if (start_validated()) return text;
  const float limit = static_cast<float>(start_max_speed);
  if (vpla_kmh > limit) return red_colour();
  if (vpla_kmh > limit - 5.0f) return orange_colour();
  return green_colour();
}

// At the start (t 1) the difference is measured from the ceiling, so any positive value is red;
// elsewhere -60 is red, 0 is orange and 50 is green.
sb_rgb ddh_colour(int t, float ddh) {
  if (t == 1) return ddh > 0.0f ? red_colour() : green_colour();
  if (ddh < -50.0f) return red_colour();
  if (ddh < 50.0f) return orange_colour();
  return green_colour();
}

std::string time_to_text(float dt) { return dt > 0.0f ? hms(dt) : "--:--"; }

// Values are read from the globals at call time; unknown codes fall through to an empty list.
std::vector<sidebar_line> block_lines(int code, sb_rgb text) {
  switch (code) {
  case sb_wclk: {
    const platform::WallTime now = platform::wall_now();
    return {line("Wall clock", fmt("%02d:%02d:%02d", now.hour, now.minute, now.second), text)};
  }
  case sb_cndt:
    return {line("Time", hms(TPla), text)};
  case sb_tskt:
    return {line("Task", hms(TaskTime), text)};
  case sb_alt:
    return {line("Alt", altitude_text(ZPla), text), ground_line(text), height_line(text)};
  case sb_spd:
    return {line("IAS", speed(Vv_CPla), text), line("TAS", speed(TAS), text), ground_speed_line(text)};
  case sb_hdg:
    // The heading stays empty while track_known() is false.
    return {line("Hdg", track_known() ? heading_text(HdgPla) : "", text)};
  case sb_clmb: {
    sidebar_line l = line("Vz", fmt("%+.1f %s", Vz_CPla * FCvV_Z, CUnitV_Z), text);
    // The colour uses the raw m/s value, whatever vertical-speed unit the text shows.
    l.value_colour = vario_colour(Vz_CPla);
    return {l};
  }
  case sb_wb:
    return {line("WB", fmt("%.1f", wmass), text)};
  case sb_mc:
    return {line("MC", fmt("%+.1f %s", MC * FCvV_Z, CUnitV_Z), text)};
  case sb_prfd:
    return {line("Perf Degr", fmt("%d %%", PerfDegrPC), text)};
  case sb_grmc:
    return {line("GR (MC)", fmt("%.1f", WGR), text), line("IAS (MC)", speed(VTrans), text)};
  case sb_map:
    return {line("Map", map_name(ReliefShading), text)};
  case sb_fmia:
    return {line("Fin Min Alt", finish_min_alt(), text)};
  case sb_dist:
    return {line("Task", distance(dist_tot), text), line("Flown", distance(dist_flown), text),
            line("Remain", distance(dist_to_fly), text)};
  case sb_avsp:
    return {line("Cur leg", fmt("%.1f %s", ave_cur, CUnitV), text),
            line("Task ave.", fmt("%.1f %s", ave_tot, CUnitV), text)};
  case sb_wnd:
    return {line("Wind Dir", fmt("%.1f", WindDir), text),
            line("Wind Speed", fmt("%.1f %s", WindSpeed * FCvV, CUnitV), text),
            line("Upper Speed", fmt("%.1f %s", WindUpperSpeed * FCvV, CUnitV), text)};
  case sb_thrm:
    return {line("Th. Strength", std::string(level_text(ThStr, ThermalsStrength)), text),
            line("Th. Width", std::string(level_text(ThWid, ThermalsWidth)), text),
            line("Cloud base", fmt("%d %s", static_cast<int>(static_cast<float>(CloudBase) * FCvAlt), alt_unit()), text),
            line("Invers. height", fmt("%d %s", static_cast<int>(ThermalsInversionheight * FCvAlt), alt_unit()), text),
            line("OverDevelop", fmt("%d %%", static_cast<int>(ThermalsOverdevelopment)), text)};
  case sb_zlim:
    return {airspace_limits_line(text)};
  case sb_flap:
    return {line("Flaps", flap_c, text)};
  case sb_tas: {
    const std::string v = speed(TAS);
    // Writes the telemetry flag and the escaped value to standard output on each call.
    std::printf("SB_TAS %d %s\n", GotUDP, escape_controls(v).c_str());
    return {line("TAS", v, text)};
  }
  case sb_ias:
    return {line("IAS", speed(Vv_CPla), text)};
  case sb_vgnd:
    return {ground_speed_line(text)};
  case sb_amsl:
    return {line("Alt", altitude_text(ZPla), text)};
  case sb_agl:
    return {height_line(text)};
  case sb_gnd:
    return {ground_line(text)};
  case sb_gr:
    return {line("GR", glide_ratio_text(GR_Inst), text)};
  case sb_wxz:
    return {line("WX", WX_nam, text)};
  case sb_ddhf:
    return {finish_difference_line(text)};
  default:
    return {};
  }
}

// ----- NXTP --------------------------------------------------------------------

float straight_to_target() {
  // Straight distance from the glider's XPla, YPla to the target's tp_pp_o point.
  const int t = Tgt_WP;
  if (!valid_tp(t)) return 0.0f;
  return std::hypot(tp_pp_o[0][at(t)] - XPla, tp_pp_o[1][at(t)] - YPla);
}

// A validated finish is checked first, so after the finish the colour is green even for a target
// that is not the next turnpoint.
sb_rgb target_colour(sb_rgb text) {
  const int f = finish();
  if (valid_tp(f) && TPOK[at(f)]) return green_colour();
  if (Tgt_WP == Next_WP) return text;
  return sb_other_tp_grey;
}

// Nothing is returned when the target index is outside the tables.
std::vector<sidebar_line> nxtp_lines(sb_rgb text) {
  const int t = Tgt_WP, n = Next_WP, f = finish();
  if (!valid_tp(t)) return {};
  const sb_rgb first = target_colour(text);
  const std::string& name = WP_nam[at(t)];
  std::string title;
  // The offset shows how far the target lies past the next turnpoint: target 4, next 3 and finish
  // 6 give the title "+1:3-" followed by the name.
  const std::string offset = t == n ? "" : fmt("%+d:", t - n);
  if (t == 1)
    title = offset + "S-" + WP_nam[1];
  else if (t == f)
    title = offset + "F-" + name;
  else
    title = offset + fmt("%d-", t - 1) + name;

  std::vector<sidebar_line> lines;
  // Every NXTP line has a bold label and a bold value.
  auto add = [&](std::string label, std::string value, sb_rgb label_colour, sb_rgb value_colour) {
    lines.push_back({std::move(label), std::move(value), label_colour, value_colour, true, true});
  };
  add(title, "", first, first);
  const std::string floor = (AltLim[at(t)] & 1)
                                ? fmt("[%d", static_cast<int>(tp_min_alt[0][at(t)] * FCvAlt + 0.5f))
                                : fmt("[%d(G)", static_cast<int>(tp_pp[2][at(t)] * FCvAlt + 0.5f));
  add(floor + ceiling_text(t), "", first, first);
  // A second limits line with the optimised floor from row 1 of tp_min_alt, only when opt_ddh is
  // set and the target lies past the start.
  if (opt_ddh && t > 1)
    add(fmt("(Opt)[%d", static_cast<int>(tp_min_alt[1][at(t)] * FCvAlt + 0.5f)) + ceiling_text(t), "", first,
        first);

  const sb_rgb reach = Next_TP_Reachable ? text : red_colour();
  // dd_TgtWP is in metres; 0.001 turns it into kilometres for distance().
  add("Dist", distance(dd_TgtWP * 0.001f), reach, reach);
  const float d = straight_to_target();
  // The straight line is added only when the path exceeds it by more than 1 %: 10200 m against
  // 10000 m shows it, 10050 m does not.
  if (t == n && d > 0.0f && dd_TgtWP > 1.01f * d) add("S.Line", distance(d * 0.001f), reach, reach);

  float r = 0.0f;
  // At the start, a ceiling below ceiling_limit becomes the reference, so ddh is the height above
  // it; otherwise the floor row chosen by opt_ddh is used.
  if (t == 1 && tp_max_alt[1] < ceiling_limit) {
    r = tp_max_alt[1];
  } else {
    const int row = std::clamp(opt_ddh, 0, 1);
    r = tp_min_alt[at(row)][at(t)];
    std::printf("DDH  %d %f %f %f\n", t, zBf_Tgt, r, zBf_Tgt - r);
  }
  const float ddh = zBf_Tgt - r;
  add(TEZ ? "DDH(TE)" : "DDH", ddh_value(ddh), reach, ddh_colour(t, ddh));
  if (TEZ) {
    // The second line subtracts the dZ_TE result from the first difference and is coloured by the
    // same rule.
    const float ddh2 = ddh - dZ_TE(VFmax, VPla_mps);
    add("DDH", ddh_value(ddh2), reach, ddh_colour(t, ddh2));
  }
  return lines;
}

// ----- TPTI ----------------------------------------------------------------------

void getTPTIME(int& ShowTPTIME, float& dt_tp) {
  // Reset first so each early return means no time; dt_tp is left unchanged then.
  ShowTPTIME = 0;
  const int t = Tgt_WP;
  // The negated comparison also rejects a NaN speed.
  if (!valid_tp(t) || !(VPla_mps > 0.0f)) return;
  if (AheadProfile && t == 1) {
    // The leg needs at least the two points ppman[0] and ppman[1].
    if (nman < 2) return;
    const float cx = tp_sec_pp[0][0][1], cy = tp_sec_pp[1][0][1]; // the start point
    const float sx = tp_sec_pp[0][1][1], sy = tp_sec_pp[1][1][1]; // the start line's stored end
    // Reflects the stored end through the start point, so the line runs the same length on both
    // sides: centre (0,0) and end (100,0) give (-100,0).
    const float ex = 2.0f * cx - sx, ey = 2.0f * cy - sy;
    std::printf("1 %f %f \n2 %f %f \n3 %f %f \n4 %f %f \nC %f %f \n", ppman[0][0], ppman[0][1], ppman[1][0],
                ppman[1][1], sx, sy, ex, ey, cx, cy);
    float ix = 0.0f, iy = 0.0f;
    // With no crossing between the leg and the start line no time is shown.
    if (!seg_intersect_c(ppman[0][0], ppman[0][1], ppman[1][0], ppman[1][1], sx, sy, ex, ey, ix, iy)) return;
    std::printf("I %f %f\n\n", ix, iy);
    if ((XPla - ix) * DXPla + (YPla - iy) * DYPla >= 0.0f) return; // the crossing lies behind
    // The time is the distance from ppman[0] to the crossing divided by the speed in m/s.
    dt_tp = std::hypot(ix - ppman[0][0], iy - ppman[0][1]) / VPla_mps;
    ShowTPTIME = 1;
    return;
  }
  const float d = straight_to_target();
  if (!(d > 0.0f)) return;
  // c is the track direction (DXPla, DYPla) projected on the unit vector from the glider to the
  // target.
  const float c = -((XPla - tp_pp_o[0][at(t)]) * DXPla + (YPla - tp_pp_o[1][at(t)]) * DYPla) / d;
  std::printf("getTPTIME %f %f %f\n", c, dd_TgtWP, VPla_mps);
  if (c == 0.0f) return;
  // With c 0.5, dd_TgtWP 10000 m and 25 m/s this gives 800 s; a negative c gives a negative time,
  // which time_to_text shows as "--:--".
  dt_tp = dd_TgtWP / c / VPla_mps;
  ShowTPTIME = 1;
}

tpti_block tpti_lines(sb_rgb text) {
  int show = 0;
  float dt_tp = 0.0f;
  // A time is computed only when the target is the next turnpoint and both the speed and the
  // straight distance are positive.
  if (Tgt_WP == Next_WP && VPla_mps > 0.0f && straight_to_target() > 0.0f) getTPTIME(show, dt_tp);
  std::printf("Start %d %d %f\n", TPOK[1], show, dt_tp);
  tpti_block b;
  auto add = [&](std::string label, std::string value, sb_rgb colour) {
    b.lines.push_back({std::move(label), std::move(value), colour, colour, true, true});
  };
  // While the start is open and a gate time is known, the gate countdown comes first.
  if (!start_validated() && t_Gate > 0.0f) {
    b.start_mode = true;
    const float to_gate = t_Gate - TPla;
    add("->Start", hms(to_gate), text);
    // Green when the turnpoint is reached after the gate opens: gate in 300 s and turnpoint in 400
    // s is green, in 200 s red.
    if (show) add("->TP", time_to_text(dt_tp), dt_tp > to_gate ? green_colour() : red_colour());
  } else if (show) {
    add("->TP", time_to_text(dt_tp), Next_TP_Reachable ? text : red_colour());
  }
  return b;
}

// ----- TPHD ----------------------------------------------------------------------

tphd_texts tphd_lines() {
  // atan2 gives the angle from the x axis; subtracting 90 moves it into the frame of HdgPla.
  const float b = std::atan2(YTrg - YPla, XTrg - XPla) * 180.0f / pi_approx - 90.0f;
  // e is the turn from the heading to the target, folded into -180..180: a bearing of -90 with
  // HdgPla 170 gives -260, folded to 100.
  float e = b - HdgPla;
  if (e > 180.0f)
    e -= 360.0f;
  else if (e < -180.0f)
    e += 360.0f;
  // Same conversion to a bearing as heading_text.
  const float g = b > 0.0f ? 360.0f - b : -b;
  tphd_texts t;
  if (!track_known()) {
    // A still glider has no track to turn from: the bearing alone.
  } else if (std::fabs(e) < 1.0f) {
    // Within one degree only the two marks show, with no number.
    t.turn = fmt("%c%c", left_mark, right_mark);
  } else {
    const int n = static_cast<int>(std::fabs(e) + 0.5f);
    // A positive turn puts the mark before the number; a negative one puts it after, with a
    // leading space to keep the width.
    t.turn = e >= 0.0f ? fmt("%c%d%c", left_mark, n, degree) : fmt(" %d%c%c", n, degree, right_mark);
  }
  t.bearing = fmt("%3d%c", static_cast<int>(g + 0.5f), degree);
  return t;
}

// ----- PRGB ----------------------------------------------------------------------

namespace {
// Pixels of a float held to -limit..limit before the conversion, which is
// undefined for values outside int (a tiny task, a wild distance); not a number gives 0.
int held_px(float v, int limit) {
  if (std::isnan(v)) return 0;
  const float l = static_cast<float>(limit);
  return static_cast<int>(std::clamp(v, -l, l));
}
} // namespace

// Returns an empty bar when there is no positive task distance or no width.
progress_bar progress_geometry(int width) {
  progress_bar p;
  if (!(dist_tot > 0.0f) || width <= 0) return p; // no task: an empty bar
  const float w = static_cast<float>(width);
  // The flown part is width times flown over total, rounded: width 200, 30 of 120 km gives 50.
  p.x = std::clamp(held_px(w * dist_flown / dist_tot + 0.5f, width), 0, width);
  // Each step is held to one bar and a pixel, so thirty of them stay far inside int.
  int x = 0;
  // Ticks mark turnpoints 2 up to the one before the finish, each at the running sum of leg
  // lengths; tp_dist_o is in metres and dist_tot in km, hence 0.001.
  for (int k = 2; k <= finish() - 1 && k < task_tp_count; ++k) {
    // Each step is rounded on its own, so rounding errors add up along the bar: 40000 m legs on a
    // 120 km task at width 200 give 67 per step.
    x += held_px(w * tp_dist_o[at(k)] * 0.001f / dist_tot + 0.5f, width + 1);
    p.ticks.push_back(std::clamp(x, 0, width));
  }
  return p;
}

// ----- status lines ----------------------------------------------------------------

std::vector<int> zones_in_state(int base_state) {
  std::vector<int> zones;
  // AS_Nbzon is held within the store's zone count, so a wrong count never reads past AS_Trig.
  const int n = std::clamp(AS_Nbzon, 0, as_store_zones);
  for (int k = 0; k < n; ++k)
    if (airspace_base_state(AS_Trig[k]) == base_state) zones.push_back(k);
  return zones;
}

// Font sizes are relative to TxtFontSize and held in the kit's range by kit_size.
std::vector<status_line> status_lines() {
  std::vector<status_line> out;
  const int base = TxtFontSize;
  // The start-speed limit and the arming lines show only until the start is validated.
  if (!start_validated()) {
    out.push_back({"StMxSpd", fmt("%4d%s", static_cast<int>(static_cast<float>(start_max_speed) * FCvV + 0.5f), CUnitV),
                   sb_black, sb_black, true, kit_size(base + 3)});
    if (Regatta) out.push_back({"Regatta start", "", red_colour(), red_colour(), true, kit_size(base + 5)});
    if (ArmStart) {
      if (StartArmed)
        out.push_back({"Start Armed", "", orange_colour(), orange_colour(), true, kit_size(base + 5)});
      else {
        // Near the start an unarmed start blinks red once a second; otherwise it is black.
        const sb_rgb c = CloseToStart && odd_second() ? red_colour() : sb_black;
        out.push_back({"Start NOT Armed", "", c, c, true, kit_size(base + 5)});
      }
    }
  }

  const int size = kit_size(base);
  // Being inside an airspace takes precedence, and the near lines are then skipped.
  if (AS_IN) {
    out.push_back({"INSIDE AIRSPACE", "", red_colour(), red_colour(), true, size, false, true});
    for (int k : zones_in_state(as_trig_inside))
      out.push_back({AS_ShortNam[at(k)], "", red_colour(), red_colour(), false, size, false});
  } else {
    // A negative distance counts as not near.
    const bool near_h = AS_hdist >= 0.0f && AS_hdist < AS_hor_near;
    const bool near_v = AS_vdist >= 0.0f && AS_vdist < AS_ver_near;
    if (near_h || near_v) {
      const sb_rgb c = AS_NEAR ? orange_colour() : sb_black;
      out.push_back({"CLOSE TO AIRSPACE", "", c, c, true, size, false, true});
      if (near_h)
        out.push_back({"AS H dist", fmt("%.3f %s", AS_hdist * 0.001f * FCvDis, CUnitDis), c, sb_black, false, size,
                       false});
      if (near_v)
        out.push_back({"AS V dist", fmt("%d %s", static_cast<int>(AS_vdist * FCvAlt), alt_unit()), c, sb_black, false,
                       size, false});
      for (int k : zones_in_state(as_trig_near))
        out.push_back({AS_ShortNam[at(k)], "", c, c, false, size, false});
    }
  }

  // Shown only when cumulonimbus display is on and its data failed.
  if (Cunimb && CnbError)
    out.push_back({"No cunimb data", "", red_colour(), red_colour(), true, kit_size(base + 5)});
  return out;
}

reach_line_texts reach_line() {
  // RchGriST is read with an atomic load because another thread can change it.
  const int st = RchGriST.load();
  reach_line_texts r;
  // Grid steps are multiples of 90 m: step 2 against a target of 4 gives "180-360m"; equal steps
  // show one value.
  r.grid = st == RchGri ? fmt("%dm", st * 90) : fmt("%d-%dm", st * 90, RchGri * 90);
  r.time = fmt("%.3f s", RchTim);
  return r;
}

bool chat_warning_red() { return odd_second(); }
