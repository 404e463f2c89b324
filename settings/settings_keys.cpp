// The keys of the settings file and how each value is taken. A value is
// decoded in the unit category in force when its line is read, so "Units"
// must stand before the keys with a unit.
#include "settings/settings_read_context.h"

#include "airspace/airspace_records.h"
#include "navigation/communication_records.h"
#include "settings/settings_bindings.h"
#include "settings/settings_records.h"
#include "settings/settings_values.h"
#include "settings/thread_count.h"
#include "simulator/flight_plan_records.h"
#include "state/shared_mod.h"
#include "support/colours.h"
#include "support/files.h"
#include "support/key_bindings.h"
#include "support/log.h"
#include "support/messages.h"
#include "support/program_state.h"
#include "support/text.h"
#include "support/units.h"
#include "terrain/landing_zones.h"
#include "terrain/terrain_records.h"
#include "terrain/terrain_window.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

using ctx_t = settings_read_context;
using sv = std::string_view;

// Value kinds. A bad value leaves the setting as it was and, except for the
// keys that ignore bad values, ends the reading after its line.

bool altitude_value(sv v, float& metres) { return decode_alt(v, units.nunitalt, metres) == 0; }
// Decodes in the distance unit held in units.nunitdis when the line is read; decode_dist returning
// 0 counts as success.
bool distance_value(sv v, float& metres) { return decode_dist(v, units.nunitdis, metres) == 0; }

// Has no failure path, so a flag's value can never end the reading.
void take_bool(sv v, bool& member) { member = is_true(v); }

// Only flags the failure; the caller's reader decides what happens next.
void take_int(ctx_t& ctx, sv v, int& member) {
  if (!int_value(v, member)) ctx.bad_value = true;
}

void take_real(ctx_t& ctx, sv v, float& member) {
  if (!real_value(v, member)) ctx.bad_value = true;
}

// Keys whose bad values are ignored and never end the reading.
void take_int_or_ignore(sv v, int& member) { int_value(v, member); }
void take_real_or_ignore(sv v, float& member) { real_value(v, member); }

// Parses into a local first, so a failed parse leaves member untouched. An out-of-range value is
// clamped, not rejected: "Display_map=7" stores 3 and "Display_map=0" stores 1.
void take_int_clamped(ctx_t& ctx, sv v, int& member, int lo, int hi) {
  int n = 0;
  if (!int_value(v, n)) {
    ctx.bad_value = true;
    return;
  }
  member = std::clamp(n, lo, hi);
}

// The bounds are in metres and are applied after decoding, whatever altitude unit the line was
// written in. A decoded 10 m of Ground_clearance is stored as 30.
void take_altitude_clamped(ctx_t& ctx, sv v, float& member, float lo, float hi) {
  float m = 0.0f;
  if (!altitude_value(v, m)) {
    ctx.bad_value = true;
    return;
  }
  member = clamp_real(m, lo, hi);
}

void take_distance_clamped(ctx_t& ctx, sv v, float& member, float lo, float hi) {
  float m = 0.0f;
  if (!distance_value(v, m)) {
    ctx.bad_value = true;
    return;
  }
  member = clamp_real(m, lo, hi);
}

// txt2rgb's result is stored as it is, and there is no failure path, so a colour value never ends
// the reading.
void take_colour(sv v, int& member) {
  std::string text(v);
  member = txt2rgb(text);
}

// Keeps the first length characters; anything longer is cut without notice.
void take_text(sv v, std::string& member, std::size_t length) { member = v.substr(0, length); }

// "Window Size": FULL, or width x height; "Window Position": AUTO, or x,y.
// Each number is taken when it reads; an empty or bad one makes the value
// bad, and so does a single number: the writer has no form for half a pair,
// so it would be lost on the next save.
void take_pair(ctx_t& ctx, sv v, char sep, int& first, int& second) {
  // Splits at the first separator only. A value without one, such as "800", marks the line bad and
  // changes neither member.
  const std::size_t at = v.find(sep);
  if (at == sv::npos) {
    ctx.bad_value = true;
    return;
  }
  take_int(ctx, v.substr(0, at), first);
  take_int(ctx, v.substr(at + 1), second);
}

void window_size(ctx_t& ctx, sv v) {
  // The test is exact and case-sensitive; -1 in both members stands for full size.
  if (v == "FULL") {
    quenth02.wsize_x = -1;
    quenth02.wsize_y = -1;
    return;
  }
  take_pair(ctx, v, 'x', quenth02.wsize_x, quenth02.wsize_y);
}

void window_position(ctx_t& ctx, sv v) {
  if (v == "AUTO") {
    quenth02.wpos_x = window_auto_position;
    quenth02.wpos_y = window_auto_position;
    return;
  }
  take_pair(ctx, v, ',', quenth02.wpos_x, quenth02.wpos_y);
}

// Five flags for the difficulty classes 0..4, or the landing-area list file.
void la_select(ctx_t&, sv v) {
  // A value with no comma is taken as a whole as the list file name. A single flag such as "1"
  // therefore becomes a file name and changes no quse flag.
  if (v.find(',') == sv::npos) {
    quenth01.listfile = std::string(v);
    return;
  }
  std::string list(v);
  // Reads five items in turn, each extract_comma call taking the next one from list.
  for (int i = 0; i <= 4; ++i) {
    std::string item;
    extract_comma(list, item);
    lz0000.quse[i] = is_true(item);
  }
}

// A zero or negative height switches the display off: "-100" stores arralt 0 and qarralt false.
void max_arrival_height(ctx_t& ctx, sv v) {
  float m = 0.0f;
  if (!altitude_value(v, m)) {
    ctx.bad_value = true;
    return;
  }
  loca00.arralt = m > 0.0f ? m : 0.0f;
  loca00.qarralt = m > 0.0f;
}

// The terrain window reaches at most its largest margin around the task: a
// wider airspace margin or reach grid would lie beyond the terrain loaded.
constexpr int max_task_margin_km = int(window_margin_max / 1000.0f);
// n of the reach grid's 2n + 1 cells, a multiple of 4, whose half width
// (reach_half_cell x the cells) the window holds.
constexpr int max_reach_half_cells = (int(window_margin_max / reach_half_cell) - 1) / 2 / 4 * 4;

void log_held(sv key, sv value, const std::string& held) {
  log_message_f(std::string(key) + "=" + std::string(value) + " held to " + held);
}

void airspace_margin(ctx_t& ctx, sv v) {
  float m = 0.0f;
  if (!distance_value(v, m)) {
    ctx.bad_value = true;
    return;
  }
  // The metres are rounded to whole km and raised to at least 25. For example, 12 km is stored as
  // 25, and anything above max_task_margin_km is stored as that limit and logged.
  const int km = std::max(nearest_int(m / 1000.0), 25);
  quenth00.maxtaskmargin = std::min(km, max_task_margin_km);
  if (km > max_task_margin_km) log_held("Airspace_Margin", v, std::to_string(max_task_margin_km) + " km");
}

// The reach grid has 2n + 1 cells of 180 m a side, n a multiple of 4.
void max_reachable_area(ctx_t& ctx, sv v) {
  std::printf("Max_Reachable_Area_Size - READ %s\n", escape_controls(v).c_str());
  float m = 0.0f;
  if (!distance_value(v, m)) {
    ctx.bad_value = true;
    return;
  }
  // A zero, negative or NaN value leaves nrcdim0 unchanged; the negated test also catches NaN.
  if (!(m > 0.0f)) return;
  // For example, 1000 m / 180 = 5.55 gives 5 + 1 = 6, which rounds up to 8, so nrcdim0 is 17.
  // 10000 m gives 55 + 1 = 56, already a multiple of 4, so 113 cells. Taking the minimum before
  // truncating keeps a huge value in int range.
  int n = truncated_int(std::min(double(m) / 180.0, double(max_reach_half_cells))) + 1;
  if (n % 4 != 0) n += 4 - n % 4;
  // max_reach_half_cells is a multiple of 4, so a value clipped to it becomes max + 1 and is
  // rounded up to max + 4 above. This test brings it back down.
  if (n > max_reach_half_cells) {
    n = max_reach_half_cells;
    log_held("Max_Reachable_Area_Size", v, std::to_string(2 * n + 1) + " reach cells");
  }
  quenth00.nrcdim0 = 2 * n + 1;
  std::printf("Max_Reachable_Area_Size %g %d %d\n", m, n, quenth00.nrcdim0);
}

void grid_size(ctx_t& ctx, sv v) {
  int k = 0;
  if (!int_value(v, k)) {
    ctx.bad_value = true;
    return;
  }
  // A negative value is ignored. k is capped at 3 and min_gri = 2^k, so k 0..3 gives 1, 2, 4 or 8.
  if (k < 0) return;
  quenth00.k_gri = std::min(k, 3);
  quenth00.min_gri = 1 << quenth00.k_gri;
  ctx.grid_sizes_read = true;
  std::printf("Grid_size %d %d\n", quenth00.k_gri, quenth00.min_gri);
}

void max_grid_size(ctx_t& ctx, sv v) {
  int k = 0;
  if (!int_value(v, k)) {
    ctx.bad_value = true;
    return;
  }
  // As with Grid_size, a negative value is ignored and k is capped at 3, but no grid size is
  // derived from it here.
  if (k < 0) return;
  quenth00.k_mxgri = std::min(k, 3);
  ctx.grid_sizes_read = true;
  std::printf("Max_Grid_size %d\n", quenth00.k_mxgri);
}

void max_passes(ctx_t& ctx, sv v) {
  int n = 0;
  if (!int_value(v, n)) {
    ctx.bad_value = true;
    return;
  }
  // A negative value is ignored and 0 is raised to 1.
  if (n < 0) return;
  quenth00.max_pass = std::max(n, 1);
}

void display_reachable(ctx_t& ctx, sv v) {
  int n = 0;
  if (!int_value(v, n)) {
    ctx.bad_value = true;
    return;
  }
  // A value of 0 or below is read without error but leaves ndisreach as it was.
  if (n >= 1) quenth00.ndisreach = n;
}

void wind_arrow_colour(ctx_t&, sv v) {
  take_colour(v, quenth00.colwnd1);
  // colwnd2 is derived anew each time colwnd1 is read, so it has no key of its own.
  quenth00.colwnd2 = companion_colour(quenth00.colwnd1, companion::inverted_value);
  std::printf("Wind_arrow_color %06X %06X\n", quenth00.colwnd1, quenth00.colwnd2);
}

void border_colour(ctx_t&, sv v) {
  take_colour(v, quenth00.colrng);
  // colrnginv is derived from colrng in the same way, using the opposite hue.
  quenth00.colrnginv = companion_colour(quenth00.colrng, companion::opposite_hue);
}

void show_airspace(ctx_t& ctx, sv v) {
  int n = 0;
  if (!int_value(v, n)) {
    ctx.bad_value = true;
    return;
  }
  // A value below 1 hides airspace; 1 shows it; 2 also sets qshowas_act; values above 2 show
  // airspace with qshowas_act false.
  as0003.qshowas = n >= 1;
  as0003.qshowas_act = n == 2;
}

void proximity_factor(ctx_t& ctx, sv v) {
  float f = 0.0f;
  // A value naming no number gives 5, the top of the clamp below.
  if (names_no_number(v)) {
    as0002.as_near_fact = 5.0f;
    return;
  }
  if (!real_value(v, f)) {
    ctx.bad_value = true;
    return;
  }
  as0002.as_near_fact = clamp_real(f, 1.0f, 5.0f);
}

void info_distance(ctx_t& ctx, sv v) {
  float m = 0.0f;
  if (!distance_value(v, m)) {
    ctx.bad_value = true;
    return;
  }
  // Stored in metres with no bound applied.
  as0002.as_near_lis_dist = m;
  std::printf("AS_near_lis_dist %g\n", m);
}

// "ALL" selects every class; a list with a "," names the selected classes,
// the others are switched off (otherwise a class once on could never be
// switched off again); a single name without "," changes nothing.
void active_classes(ctx_t&, sv v) {
  std::string list(v);
  // Upper-cased before the comparisons, so only typ0 entries held in capitals can match, and "all"
  // selects every class just as "ALL" does.
  majusc(list);
  if (list.find(',') == std::string::npos) {
    if (list == "ALL")
      for (int i = 0; i <= 13; ++i) as0001.qseltyp[i] = true;
    return;
  }
  // Every class is cleared before the list is read, so a class absent from a comma list ends up
  // off.
  for (int i = 0; i <= 13; ++i) as0001.qseltyp[i] = false;
  for (;;) {
    std::string item;
    extract_comma(list, item);
    // The list ends at the first empty item extract_comma yields. Names not found in typ0 are
    // skipped.
    if (item.empty()) break;
    for (int i = 0; i <= 13; ++i)
      if (item == as000c.typ0[i]) as0001.qseltyp[i] = true;
  }
}

// Waypoint files accumulate over the lines of a read; a single entry left
// from an earlier read is replaced by the file's list.
void cup_file(ctx_t& ctx, sv v) {
  std::printf("NBCUP %d %d\n", loca00.nbcup, ctx.cup_lines);
  // On the first CupFile line of a read, exactly one entry left from before is dropped. Two or
  // more earlier entries are kept, and the file's entries are added after them.
  if (ctx.cup_lines == 0 && loca00.nbcup == 1) loca00.nbcup = 0;
  ++ctx.cup_lines;
  // A line beyond the limit only brings a warning and is not a bad value, so the reading goes on.
  if (loca00.nbcup >= max_cup_files) {
    int status = s_warning;
    const std::string msg =
        cmndta001.qfr ? "Plus de 10 fichiers .CUP d\xE9" "finis dans le fichier :/" + keep_slashes(ctx.path) +
                            "/" + keep_slashes(v) + " pas pris en compte"
                      : "More than 10 .CUP files  defined in file:/" + keep_slashes(ctx.path) + "/" +
                            keep_slashes(v) + " ignored";
    error_message_qzk(status, cmndta000.app_name, msg, cmndta001.qline);
    return;
  }
  std::string name(v);
  // A local name is resolved by locate_file before the duplicate test; http names are compared as
  // written.
  if (!starts_with_http(name)) locate_file(name, false);
  // The slots run from 1 to nbcup, and a name matching a file or URL slot is skipped without
  // notice.
  for (int i = 1; i <= loca00.nbcup; ++i)
    if (name == quenth01.cupfile[i] || name == quenth01.cupurl[i]) return;
  ++loca00.nbcup;
  quenth01.cupfile[loca00.nbcup] = name;
  // The URL slot is cleared because it may hold text from an earlier entry at this place.
  quenth01.cupurl[loca00.nbcup].clear();
}

void condor_user_folder(ctx_t&, sv v) {
  // Runs on an empty value as well, because this key takes empty values. Empty or AUTO leaves
  // condor_user_path unchanged.
  if (v.empty() || v == "AUTO") {
    quenth00.qdocreg = true;
    return;
  }
  quenth01.condor_user_path = std::string(v);
  quenth00.qdocreg = false;
}

// "COM" followed by an integer; the first 8 characters are stored even when
// they are not of that form.
void com_port(ctx_t& ctx, sv v) {
  // The value is cut to 8 characters before the test, so "COM123456" is stored as "COM12345" and
  // passes.
  const sv name = v.substr(0, 8);
  communic_c.cmprt = std::string(name);
  int n = 0;
  if (name.substr(0, 3) == "COM" && int_value(name.substr(3), n)) return;
  int status = s_error;
  error_message_qzk(status, cmndta000.app_name,
                    "Com port: " + keep_slashes(v) + " Invalid value, should be COMn",
                    cmndta001.qline);
  ctx.bad_value = true;
}

void ahead_profile_length(ctx_t& ctx, sv v) {
  float m = 0.0f;
  if (!distance_value(v, m)) {
    ctx.bad_value = true;
    return;
  }
  // Distances below 2000 m are raised to 2000.
  quenth00.aheadproflength = std::max(m, 2000.0f);
  std::printf("AheadProfLength %g\n", quenth00.aheadproflength);
}

// AUTO (or empty, or 0), or a height, optionally followed by AGL, BASE or CUR.
void profile_max_alt(ctx_t& ctx, sv v) {
  // Reset before parsing, so an empty value, AUTO, "0" and an unreadable height all leave AUTO
  // with height 0.
  quenth00.eprf_max = eprf_auto;
  quenth00.eprf_height = 0;
  if (v.empty() || v == "AUTO" || v == "0") return;
  int mode = eprf_fix;
  std::size_t word = sv::npos;
  // The words are tried in the order AGL, BASE, CUR, and the number is the text before the first
  // one found. "1500 AGL" decodes "1500 " in eprf_agl mode; with no word, substr(0, npos) is the
  // whole value, in eprf_fix mode.
  for (auto [text, m] : {std::pair{sv("AGL"), eprf_agl}, {sv("BASE"), eprf_bas}, {sv("CUR"), eprf_cur}}) {
    word = v.find(text);
    if (word != sv::npos) {
      mode = m;
      break;
    }
  }
  float metres = 0.0f;
  if (!altitude_value(v.substr(0, word), metres)) {
    ctx.bad_value = true;
    return;
  }
  quenth00.eprf_max = mode;
  quenth00.eprf_height = nearest_int(metres);
}

void centered_view_size(ctx_t& ctx, sv v) {
  std::printf("Centered_View_Size - READ %s\n", escape_controls(v).c_str());
  // A value naming no number gives 1000000 m, the top of the clamp.
  if (names_no_number(v))
    quenth00.centered_view_size = 1000000.0f;
  else
    take_distance_clamped(ctx, v, quenth00.centered_view_size, 1000.0f, 1000000.0f);
}

void nexttp_dist(ctx_t& ctx, sv v, const char* key, float& member) {
  std::printf("%s - READ %s\n", key, escape_controls(v).c_str());
  // Clamped to 0..500000 m after decoding in the distance unit.
  take_distance_clamped(ctx, v, member, 0.0f, 500000.0f);
}

void kbd_auto_restart(ctx_t&, sv v) {
  int minutes = 0;
  // An unreadable value or one below 1 turns the restart off. Otherwise the minutes are raised to
  // at least 2, capped at max_restart_minutes and stored in seconds, so 1 gives 120.
  if (!int_value(v, minutes) || minutes < 1)
    quenth00.kbdautorst = 0;
  else
    quenth00.kbdautorst = std::min(std::max(minutes, 2), max_restart_minutes) * 60;
  std::printf("KbdAutoRst %d\n", quenth00.kbdautorst);
}

// Competition IDs of 3 characters, replacing the previous list.
void cunimb_list(sv v, const char* label, int& count, std::array<std::string, max_cnb_ids + 1>& ids) {
  // take_list fills ids from index 1, at most max_cnb_ids entries, and returns the count, which
  // replaces the old one.
  count = take_list(v, ids, max_cnb_ids, 3);
  std::printf("%s %d", label, count);
  for (int i = 1; i <= count; ++i) std::printf(" %s", escape_controls(ids[i]).c_str());
  std::printf("\n");
}

void display_colour(sv v, int& member, float (&display)[3]) {
  // ConvertColor fills the display triplet from the packed colour just stored.
  take_colour(v, member);
  ConvertColor(display, member);
}

// The side bar's and the toolbar's lists: the first 256 characters.
void item_list(sv v, std::string& member, const char* label) {
  // Cut to the first 256 characters.
  member = std::string(v.substr(0, 256));
  std::printf("%s %s\n", label, escape_controls(member).c_str());
}

void side_bar_position(ctx_t&, sv v) {
  std::string text(v);
  majusc(text);
  // After upper-casing, only a first character 'L' puts the bar on the left; an empty value or
  // anything else puts it on the right.
  quenth00.qsidebarleft = !text.empty() && text[0] == 'L';
}

void map_suffixes(ctx_t&, sv v) {
  // At most max_map_suffixes entries of up to 8 characters; nb_suff takes the count take_list
  // returns.
  mapmap01.nb_suff = take_list(v, mapmap00.mapsuffix, max_map_suffixes, 8);
}

// takes_empty lets handle run on an empty value. For the other keys, an empty value is skipped and
// the setting keeps its value.
struct key_rule {
  sv key;
  bool takes_empty;
  void (*handle)(ctx_t&, sv value);
};

// In the reader's order; the template keeps it.
const key_rule key_rules[] = {
    {"Version_Number", false, [](ctx_t& c, sv v) { take_int(c, v, quenth00.nvers_f); }},
    {"Window Size", false, window_size},
    {"Window Position", false, window_position},
    {"Number_of_threads", false,
     [](ctx_t& c, sv v) {
       // Clamped to 1..max_threads.
       take_int_clamped(c, v, quenth00.num_threads, 1, max_threads);
       std::printf("THREADS %d\n", quenth00.num_threads);
     }},
    {"Show_unreachable", false, [](ctx_t&, sv v) { take_bool(v, trn002.qshow_unreach); }},
    {"Lat_Lon_Grid", false, [](ctx_t&, sv v) { take_bool(v, quenth00.qdrawgrid); }},
    {"Display_map", false, [](ctx_t& c, sv v) { take_int_clamped(c, v, quenth00.displaymap, 1, 3); }},
    {"Units", false, [](ctx_t&, sv v) { set_units("Units", v); }},
    {"Ground_clearance", false,
     [](ctx_t& c, sv v) { take_altitude_clamped(c, v, loca00.sfty_g, 30.0f, 1000.0f); }},
    {"Safety_height", false,
     [](ctx_t& c, sv v) { take_altitude_clamped(c, v, loca00.sfty_h, 0.0f, 1000.0f); }},
    {"Finish_Min_Alt", false,
     [](ctx_t& c, sv v) {
       // Decoded in the altitude unit, clamped to 0..10000 m, and printed.
       take_altitude_clamped(c, v, rd_fpl_4.finishminalt, 0.0f, 10000.0f);
       std::printf("FinishMinAlt %g\n", rd_fpl_4.finishminalt);
     }},
    {"Total_Energy", false, [](ctx_t&, sv v) { take_bool(v, quenth00.qtez); }},
    {"Disable_Warnings", false, [](ctx_t&, sv v) { take_bool(v, quendbg00.qdis_wrn); }},
    {"Auto_Recompute", false, [](ctx_t&, sv v) { take_bool(v, quenth00.qautocalc); }},
    {"Max_Arrival_Height_Shown", false, max_arrival_height},
    {"Show_Arrival_Height", false, [](ctx_t& c, sv v) { take_int(c, v, loca00.m_arralt); }},
    {"LA_select", false, la_select},
    {"TP_separation", false,
     [](ctx_t& c, sv v) {
       // Read as a plain number, with no unit conversion; a zero or negative value leaves
       // tp_septhr unchanged.
       float m = 0.0f;
       if (!real_value(v, m))
         c.bad_value = true;
       else if (m > 0.0f)
         rd_fpl_4.tp_septhr = m;
     }},
    {"Airspace_Margin", false, airspace_margin},
    {"Max_Reachable_Area_Size", false, max_reachable_area},
    {"Grid_size", false, grid_size},
    {"Max_Grid_size", false, max_grid_size},
    {"Local_Grid_refining", false, [](ctx_t&, sv v) { take_bool(v, quenth00.qrefgri); }},
    {"Max_passes", false, max_passes},
    {"Interpolation_threshold", false,
     [](ctx_t& c, sv v) { take_altitude_clamped(c, v, quenth00.int_thr, 0.0f, 1000.0f); }},
    {"Display_Reachable", false, display_reachable},
    {"Show_Reachable_Init", false, [](ctx_t&, sv v) { take_bool(v, quenth00.qdisreach_0); }},
    {"Plane_scale", false, [](ctx_t& c, sv v) { take_real(c, v, quenth00.planescale); }},
    {"Show_Wall_Clock", false, [](ctx_t&, sv v) { take_bool(v, quenth00.qshowwallclock); }},
    {"Wind_arrow_scale", false, [](ctx_t& c, sv v) { take_real(c, v, quenth00.windscale); }},
    {"Wind_arrow_color", false, wind_arrow_colour},
    {"Task_line_width", false, [](ctx_t& c, sv v) { take_real(c, v, quenth00.widtsk); }},
    {"Task_line_color", false, [](ctx_t&, sv v) { take_colour(v, quenth00.coltsk); }},
    {"Weather_zone_color", false, [](ctx_t&, sv v) { take_colour(v, quenth00.colwxz); }},
    {"Border_color", false, border_colour},
    {"Automatic_Decentering", false, [](ctx_t&, sv v) { take_bool(v, quenth00.qdecentr); }},
    {"AirspaceFile", false, [](ctx_t&, sv v) { take_text(v, as000c.aspfile, 256); }},
    {"Check Airspace", false, [](ctx_t&, sv v) { take_bool(v, as0003.qcheckas); }},
    {"Show Airspace", false, show_airspace},
    {"Airspace_mem_size", false, [](ctx_t& c, sv v) { take_int(c, v, as0003.as_maxmeg); }},
    {"Simplify_Distant_Airspace", false, [](ctx_t&, sv v) { take_bool(v, as0003.qcoarsedist); }},
    {"Airspace_proximity_factor", false, proximity_factor},
    {"Airspace_info_distance", false, info_distance},
    {"Active Airspace Classes", false, active_classes},
    {"CupFile", false, cup_file},
    {"Condor 2 path", false, [](ctx_t&, sv v) { take_text(v, quenth01.condor_2_path, 256); }},
    {"DEM_Map_Path", false, [](ctx_t&, sv v) { take_text(v, quenth01.dem_map_path, 256); }},
    {"Condor user folder", true, condor_user_folder},
    {"Port", false, [](ctx_t& c, sv v) { take_int(c, v, communic_0.udp_port); }},
    {"Forward Port", false, [](ctx_t& c, sv v) { take_int(c, v, communic_0.fwd_port); }},
    {"Forward Address", false, [](ctx_t&, sv v) { take_text(v, communic_c.fwd_addr, 33); }},
    {"COM port", false, com_port},
    {"Wait", false, [](ctx_t&, sv v) { take_bool(v, quenth00.qwait); }},
    {"Arm_Start", false, [](ctx_t&, sv v) { take_bool(v, quenth00.qarmstart); }},
    {"Ignore_Start_Altitude", false, [](ctx_t&, sv v) { take_bool(v, quenth00.qignstartalt); }},
    {"Exact_Wind_Drift", false, [](ctx_t&, sv v) { take_bool(v, wnd000.qexactwnddrift); }},
    {"Adjust_Polar_For_Wind", false, [](ctx_t&, sv v) { take_bool(v, wnd000.qadjpolarforwind); }},
    {"Optim_DDH", false, [](ctx_t& c, sv v) { take_int(c, v, opt_ddh); }},
    {"Optim_Sectors", false, [](ctx_t& c, sv v) { take_int(c, v, opt_sect); }},
    {"Font Size", false, [](ctx_t& c, sv v) { take_int(c, v, quenth00.txtfontsize); }},
    {"Maximum_retries", false, [](ctx_t& c, sv v) { take_int(c, v, brelvin01.max_retries); }},
    {"Profile_Opacity", false,
     [](ctx_t& c, sv v) {
       // No bounds are applied to the opacity.
       take_int(c, v, quenth00.degopa);
       std::printf("DegOpa %d\n", quenth00.degopa);
     }},
    {"Ahead_Profile_Length", false, ahead_profile_length},
    {"Profile_max_alt", true, profile_max_alt},
    {"Preset_View", false, [](ctx_t& c, sv v) { take_int_clamped(c, v, quenth00.presetview, 1, 5); }},
    {"Centered_View_Size", false, centered_view_size},
    {"NextTP_min_dist", false,
     [](ctx_t& c, sv v) { nexttp_dist(c, v, "NextTP_min_dist", quenth00.nexttp_min_dist); }},
    {"NextTP_max_dist", false,
     [](ctx_t& c, sv v) { nexttp_dist(c, v, "NextTP_max_dist", quenth00.nexttp_max_dist); }},
    {"Profile_Position", false,
     [](ctx_t& c, sv v) {
       // Clamped to 1..6.
       take_int_clamped(c, v, quenth00.prfpos, 1, 6);
       std::printf("Profile_Position %d\n", quenth00.prfpos);
     }},
    {"Show_Profile", false, [](ctx_t&, sv v) { take_bool(v, quenth00.qprfvis); }},
    {"StopWait", false, [](ctx_t&, sv v) { take_int_or_ignore(v, quenth00.stopwait); }},
    {"KbdHook_Auto_Restart", false, kbd_auto_restart},
    {"Cunimb", false, [](ctx_t&, sv v) { take_bool(v, quenth00.qcnb); }},
    {"Cunimb_Max_Points", false,
     [](ctx_t& c, sv v) { take_int_clamped(c, v, quenth00.cnbmaxpts, 1, 60); }},
    {"Hide_Cunimb_in_Thermals", false, [](ctx_t&, sv v) { take_bool(v, quenth00.qcnbhidethrm); }},
    {"Cunimb_transparent_labels", false,
     [](ctx_t&, sv v) { take_bool(v, quenth00.qcnbtranslabel); }},
    {"Center_Thermal", false, [](ctx_t&, sv v) { take_bool(v, quenth00.qcenterterm); }},
    {"Thermal_Dots", false, [](ctx_t&, sv v) { take_int_or_ignore(v, quenth00.dotsduration); }},
    {"Real_Time_Wind", false, [](ctx_t&, sv v) { take_bool(v, quenth00.qrt_wind); }},
    {"Show_WX", false, [](ctx_t&, sv v) { take_bool(v, quenth00.qwxz); }},
    {"Cunimb_exclude", false,
     [](ctx_t&, sv v) { cunimb_list(v, "CNB Excl", cnb_00.nb_xcl_cnb, cnb_c0.xcl_cnb); }},
    {"Cunimb_favourites", false,
     [](ctx_t&, sv v) { cunimb_list(v, "CNB Fav.", cnb_00.nb_fav_cnb, cnb_c0.fav_cnb); }},
    {"Use_Menus", false, [](ctx_t&, sv v) { take_bool(v, quenth00.qmenu); }},
    {"Red_color", false, [](ctx_t&, sv v) { display_colour(v, quenth00.iredcol, RedCol); }},
    {"Green_color", false, [](ctx_t&, sv v) { display_colour(v, quenth00.igreencol, GreenCol); }},
    {"Orange_color", false, [](ctx_t&, sv v) { display_colour(v, quenth00.iorangecol, OrangeCol); }},
    {"Side_Bar", false, [](ctx_t&, sv v) { item_list(v, quenth01.sidebar_list, "Side_Bar"); }},
    {"Side_Bar_Position", false, side_bar_position},
    {"Side_Bar_Color", false,
     [](ctx_t&, sv v) {
       // A bad value is ignored, and whatever sidebarcol then holds is printed.
       take_int_or_ignore(v, quenth00.sidebarcol);
       std::printf("SideBarCol %d\n", quenth00.sidebarcol);
     }},
    {"Use_Toolbar", false, [](ctx_t&, sv v) { take_int_or_ignore(v, quenth00.toolbar); }},
    {"Commands", false, [](ctx_t&, sv v) { item_list(v, quenth01.toolbar_list, "Commands"); }},
    {"Auto Thermal Mode", false,
     [](ctx_t&, sv v) {
       // A bad value is ignored and never ends the reading.
       take_int_or_ignore(v, quenth00.autotherm);
       std::printf("Auto Thermal Mode %d\n", quenth00.autotherm);
     }},
    {"Auto Thermal Turn Rate", false, [](ctx_t&, sv v) { take_real_or_ignore(v, loca00.thermturnrate); }},
    {"Auto Thermal Time Constant", false, [](ctx_t&, sv v) { take_real_or_ignore(v, loca00.thermtau); }},
    {"Relief_Shading_Slope_1", false, [](ctx_t& c, sv v) { take_real(c, v, relsh001.relsh_smin); }},
    {"Relief_Shading_Slope_2", false, [](ctx_t& c, sv v) { take_real(c, v, relsh001.relsh_smax); }},
    {"Relief_Shading_Contrast", false, [](ctx_t& c, sv v) { take_real(c, v, relsh001.relsh_cntr); }},
    {"Wind_Shading_Sun_Angle", false, [](ctx_t& c, sv v) { take_real(c, v, relsh001.relsh_swnd); }},
    {"Map_Suffixes", false, map_suffixes},
    {"Default_Map", false, [](ctx_t& c, sv v) { take_int_clamped(c, v, quenth00.nrelsha, 0, 3); }},
    {"Auto_Update_Wind_Shading", false,
     [](ctx_t&, sv v) { take_bool(v, relsh001.autoupdatewindshading); }},
    {"Auto_Update_Data", false, [](ctx_t& c, sv v) { take_int(c, v, cmndta001.nauto_upd); }},
    {"Confirm_Update", false, [](ctx_t&, sv v) { take_bool(v, quenth00.qupdconf); }},
};

} // namespace

// Any key starting with "Key" goes to the bindings, even one not in their table, and an empty
// value there is skipped. Returns false only for a key that is neither a binding nor in key_rules.
bool read_settings_key(settings_read_context& ctx, std::string_view key, std::string_view value) {
  if (key.substr(0, 3) == "Key") {
    if (!value.empty()) read_key_binding(ctx, key, value);
    return true;
  }
  // A linear search in table order; the first rule with an equal key handles the line.
  for (const key_rule& rule : key_rules) {
    if (rule.key != key) continue;
    // An empty value for a rule without takes_empty still returns true, so the key counts as known
    // while its setting stays unchanged.
    if (!value.empty() || rule.takes_empty) rule.handle(ctx, value);
    return true;
  }
  return false;
}

const std::vector<std::string_view>& settings_reader_keys() {
  // Built once, on the first call. The binding names are inserted right after LA_select, which
  // gives the reader's full key order.
  static const std::vector<std::string_view> keys = [] {
    std::vector<std::string_view> k;
    for (const key_rule& rule : key_rules) {
      k.push_back(rule.key);
      if (rule.key == "LA_select")
        for (sv name : key_binding_names()) k.push_back(name);
    }
    return k;
  }();
  return keys;
}
