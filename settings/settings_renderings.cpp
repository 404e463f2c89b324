// Value texts of the settings file as the writer renders them: numbers in
// the current display units with their unit text, so that the reader, taking
// "Units" first, gets the same metres back.
#include "settings/settings_renderings.h"
#include "support/log.h"

#include "airspace/airspace_records.h"
#include "navigation/communication_records.h"
#include "settings/settings_bindings.h"
#include "settings/settings_records.h"
#include "settings/settings_values.h"
#include "simulator/flight_plan_records.h"
#include "state/shared_mod.h"
#include "support/colours.h"
#include "support/key_bindings.h"
#include "support/program_state.h"
#include "support/units.h"
#include "support/value_texts.h"
#include "terrain/landing_zones.h"
#include "terrain/terrain_records.h"

#include <cstdio>

namespace {

using text = std::optional<std::string>;

// Only trailing spaces are cut, not tabs, and a value of spaces alone gives an empty string: "km
// " becomes "km".
std::string trimmed(std::string_view s) {
  const std::size_t end = s.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(s.substr(0, end + 1));
}

// i2b fills buff and reports the length of the number's text in lb, so only those first lb
// characters are kept.
std::string integer(int n) {
  std::string buff;
  int lb = 0;
  i2b(n, buff, lb);
  return buff.substr(0, lb);
}

std::string flag(bool q) { return q ? "1" : "0"; }

// A real in its fixed-point format "(Fw.d)"; a value too wide for w is
// written in full with the same decimals, as asterisks would not read back.
std::string real(float x, std::string_view format) {
  std::string buff;
  int lb = 0;
  f2b(x, buff, format, lb);
  // An asterisk in the text means the value overflowed the field width. The format is then rebuilt
  // with width 0 and the same decimals taken from the dot on, so "(F10.2)" becomes "(F0.2)".
  if (buff.find('*') != std::string::npos) {
    const std::size_t dot = format.find('.');
    f2b(x, buff, "(F0" + std::string(format.substr(dot)), lb);
  }
  return buff.substr(0, lb);
}

// Metres in the altitude unit, to the nearest whole number: 300m, 984ft.
std::string altitude(float metres) {
  // fcvalt converts metres to the altitude unit before rounding, and the unit text follows the
  // number with no space between them.
  return integer(nearest_int(metres * units.fcvalt)) + trimmed(unitc.cunitalt);
}

// The leading space separates the number from the unit, so a distance reads "10.00 km". Altitudes
// have no such space.
std::string distance_unit() {
  std::string unit(1, ' ');
  unit.append(trimmed(unitc.cunitdis));
  return unit;
}

// A distance of metres in the distance unit, two decimals at most: 10 km.
// In the pilot's unit with two decimals when that reads back as the same
// metres; otherwise in metres with the digits that give the value back, so
// that a 25 m distance does not become 30 m (or 0) after a save.
std::string exact_distance(float metres) {
  // Metres times fcvdis, divided by 1000, give the pilot's unit. With a factor of 1, 25 m becomes
  // 0.025, which two decimals turn into "0.03".
  const std::string in_unit = real(metres * units.fcvdis / 1000.0f, "(F10.2)") + distance_unit();
  float back = 0.0f;
  // decode_dist returns 0 when it takes the text, and the decoded metres must equal the input
  // exactly. Otherwise the two-decimal text is not used.
  if (decode_dist(in_unit, units.nunitdis, back) == 0 && back == metres) return in_unit;
  char exact[32];
  // Nine significant digits are enough to give any float back unchanged, so 25 m is written as
  // "25m".
  std::snprintf(exact, sizeof exact, "%.9gm", double(metres));
  return exact;
}

std::string colour(int packed) { return rgb2txt(packed); }

// The binding code is rendered by k2b, which reports the text's length in lb, just as integer
// does.
std::string key_text(int code) {
  std::string buff;
  int lb = 0;
  k2b(code, buff, lb);
  return buff.substr(0, lb);
}

// A pair of numbers written in full: a five-character field would turn a
// position such as -100000 into asterisks, which no reader takes back.
std::string pair(int a, char sep, int b) { return integer(a) + sep + integer(b); }

std::string window_size() {
  // Both sizes must be negative for "FULL". A single negative size is written as a number, as in
  // "-1x768", while 1024x768 gives "1024x768".
  if (quenth02.wsize_x < 0 && quenth02.wsize_y < 0) return "FULL";
  return pair(quenth02.wsize_x, 'x', quenth02.wsize_y);
}

std::string window_position() {
  // Only wpos_x is tested. Any value below -100000, such as window_auto_position, writes "AUTO",
  // whatever wpos_y holds.
  if (quenth02.wpos_x < -100000) return "AUTO";
  return pair(quenth02.wpos_x, ',', quenth02.wpos_y);
}

// Any unit code other than the three named ones has no text, and render_setting passes that empty
// result on to its caller.
text units_name() {
  switch (units.nunit) {
    case units_metric: return "Metric";
    case units_imperial: return "Imperial";
    case units_australian: return "Australian";
    default: return std::nullopt;
  }
}

std::string finish_min_alt() {
  // Before the value is rendered, three numbers are logged: the stored metres, the altitude factor
  // and their product.
  std::printf("FinishMinAlt %g %g %g\n", rd_fpl_4.finishminalt, units.fcvalt,
              rd_fpl_4.finishminalt * units.fcvalt);
  return altitude(rd_fpl_4.finishminalt);
}

std::string la_select() {
  // A landing-area list file, when one is set, replaces the flags. Otherwise the five use flags
  // quse[0..4] are joined, as in "1,0,0,1,1".
  if (!quenth01.listfile.empty()) return quenth01.listfile;
  std::string flags;
  for (int i = 0; i <= 4; ++i) {
    if (i > 0) flags += ',';
    flags += flag(lz0000.quse[i]);
  }
  return flags;
}

// The reach grid's 2n + 1 cells of 180 m, written so that the reader finds n again.
std::string max_reachable_area() {
  // With the default of 1121 cells per side, c is 1120 / 2 - 1 = 559 cells, and d is 559 × 180 =
  // 100620 m. With a distance factor of 1, this is written as "100.620" plus the unit.
  const int c = (quenth00.nrcdim0 - 1) / 2 - 1;
  const float d = float(c) * 180.0f;
  std::printf("Max_Reachable_Area_Size - WRITE %g %d %d\n", d, c, quenth00.nrcdim0);
  return real(d * units.fcvdis / 1000.0f, "(F10.3)") + distance_unit();
}

std::string show_reachable_init() {
  // The flag is logged both as a number and as the text that is written.
  std::printf("Show_Reachable_Init %d %s\n", int(quenth00.qdisreach_0),
              flag(quenth00.qdisreach_0).c_str());
  return flag(quenth00.qdisreach_0);
}

// ALL, or the selected classes separated by ","; a single class keeps its
// "," and no class is a "," alone, so that the reader takes the value as
// the whole selection.
std::string active_classes() {
  // Indices 0..13 cover 14 classes, and only when all 14 are selected is "ALL" written. Two or
  // more selected classes give their trimmed names joined by commas, with no trailing comma.
  int selected = 0;
  std::string names;
  for (int i = 0; i <= 13; ++i) {
    if (!as0001.qseltyp[i]) continue;
    if (selected++ > 0) names += ",";
    names += trimmed(as000c.typ0[i]);
  }
  if (selected == 14) return "ALL";
  return selected >= 2 ? names : names + ",";
}

// Each entry followed by ",", the last one too.
template <std::size_t N>
std::string list(const std::array<std::string, N>& entries, int count) {
  std::string out;
  // Entries are read from index 1. The loop stops at count or at the last entry of the array,
  // whichever comes first, so a count larger than the array writes only the entries that exist.
  for (int i = 1; i <= count && i < int(N); ++i) out += trimmed(entries[i]) + ",";
  // The joined text is cut to 256 characters, the length of a line the reader takes, even if this
  // splits an entry.
  return out.substr(0, 256);
}

text profile_max_alt() {
  // eprf_fix writes a bare altitude, while modes 2..4 append a word after it. With a factor of 1
  // and unit text "m", eprf_bas and a height of 1500 give "1500m BASE".
  const int mode = quenth00.eprf_max;
  if (mode == eprf_auto) return "AUTO";
  // Modes outside eprf_auto..eprf_cur yield no text rather than an entry outside the word table.
  if (mode < eprf_fix || mode > eprf_cur) return std::nullopt;
  static const char* const word[] = {"", "", " AGL", " BASE", " CUR"};
  return altitude(float(quenth00.eprf_height)) + word[mode];
}

// Each row pairs a settings key with the function that renders its current value. An empty
// optional means there is no text for that key.
struct rendering {
  std::string_view key;
  text (*render)();
};

// The row order is the writer's key order. The renderers convert units: "Airspace_Margin" turns
// kilometres into metres before exact_distance, and "KbdHook_Auto_Restart" turns seconds into
// whole minutes. "Show Airspace" packs two flags into 0, 1 or 2. "Forward Address" is a single
// space when the forward port is 0. The folder and airspace keys write "AUTO" or the download
// address in place of the stored path.
const rendering renderings[] = {
    {"Version_Number", []() -> text { return integer(quenth00.nvers); }},
    {"Window Size", []() -> text { return window_size(); }},
    {"Window Position", []() -> text { return window_position(); }},
    {"Number_of_threads", []() -> text { return integer(quenth00.num_threads); }},
    {"Show_unreachable", []() -> text { return flag(trn002.qshow_unreach); }},
    {"Lat_Lon_Grid", []() -> text { return flag(quenth00.qdrawgrid); }},
    {"Display_map", []() -> text { return integer(quenth00.displaymap); }},
    {"Units", units_name},
    {"Safety_height", []() -> text { return altitude(loca00.sfty_h); }},
    {"Finish_Min_Alt", []() -> text { return finish_min_alt(); }},
    {"Total_Energy", []() -> text { return flag(quenth00.qtez); }},
    {"Disable_Warnings", []() -> text { return flag(quendbg00.qdis_wrn); }},
    {"Auto_Recompute", []() -> text { return flag(quenth00.qautocalc); }},
    {"Ground_clearance", []() -> text { return altitude(loca00.sfty_g); }},
    {"Max_Arrival_Height_Shown", []() -> text { return altitude(loca00.arralt); }},
    {"Show_Arrival_Height", []() -> text { return integer(loca00.m_arralt); }},
    {"LA_select", []() -> text { return la_select(); }},
    // The 24 key bindings follow here, in the table of settings_bindings.
    {"TP_separation", []() -> text { return real(rd_fpl_4.tp_septhr, "(F8.0)"); }},
    {"Airspace_Margin", []() -> text { return exact_distance(float(quenth00.maxtaskmargin) * 1000.0f); }},
    {"Max_Reachable_Area_Size", []() -> text { return max_reachable_area(); }},
    {"Grid_size", []() -> text { return integer(quenth00.k_gri); }},
    {"Max_Grid_size", []() -> text { return integer(quenth00.k_mxgri); }},
    {"Local_Grid_refining", []() -> text { return flag(quenth00.qrefgri); }},
    {"Automatic_Decentering", []() -> text { return flag(quenth00.qdecentr); }},
    {"Interpolation_threshold", []() -> text { return altitude(quenth00.int_thr); }},
    {"Max_passes", []() -> text { return integer(quenth00.max_pass); }},
    {"Display_Reachable", []() -> text { return integer(quenth00.ndisreach); }},
    {"Show_Reachable_Init", []() -> text { return show_reachable_init(); }},
    {"Plane_scale", []() -> text { return real(quenth00.planescale, "(F8.3)"); }},
    {"Show_Wall_Clock", []() -> text { return flag(quenth00.qshowwallclock); }},
    {"Wind_arrow_scale", []() -> text { return real(quenth00.windscale, "(F8.3)"); }},
    {"Wind_arrow_color", []() -> text { return colour(quenth00.colwnd1); }},
    {"Task_line_width", []() -> text { return real(quenth00.widtsk, "(F8.3)"); }},
    {"Task_line_color", []() -> text { return colour(quenth00.coltsk); }},
    {"Weather_zone_color", []() -> text { return colour(quenth00.colwxz); }},
    {"Border_color", []() -> text { return colour(quenth00.colrng); }},
    {"Red_color", []() -> text { return colour(quenth00.iredcol); }},
    {"Green_color", []() -> text { return colour(quenth00.igreencol); }},
    {"Orange_color", []() -> text { return colour(quenth00.iorangecol); }},
    {"Condor user folder",
     []() -> text { return quenth00.qdocreg ? std::string("AUTO") : quenth01.condor_user_path; }},
    {"Condor 2 path", []() -> text { return quenth01.condor_2_path; }},
    {"DEM_Map_Path", []() -> text { return quenth01.dem_map_path; }},
    {"AirspaceFile",
     []() -> text { return quenth01.aspurl.empty() ? as000c.aspfile : quenth01.aspurl; }},
    {"Check Airspace", []() -> text { return flag(as0003.qcheckas); }},
    {"Airspace_mem_size", []() -> text { return integer(as0003.as_maxmeg); }},
    {"Simplify_Distant_Airspace", []() -> text { return flag(as0003.qcoarsedist); }},
    {"Airspace_proximity_factor", []() -> text { return real(as0002.as_near_fact, "(F8.2)"); }},
    {"Airspace_info_distance", []() -> text { return exact_distance(as0002.as_near_lis_dist); }},
    {"Show Airspace",
     []() -> text { return integer(!as0003.qshowas ? 0 : as0003.qshowas_act ? 2 : 1); }},
    {"Active Airspace Classes", []() -> text { return active_classes(); }},
    {"Port", []() -> text { return integer(communic_0.udp_port); }},
    {"Forward Port", []() -> text { return integer(communic_0.fwd_port); }},
    {"Forward Address",
     []() -> text { return communic_0.fwd_port == 0 ? std::string(" ") : communic_c.fwd_addr; }},
    {"COM port", []() -> text { return communic_c.cmprt; }},
    {"Maximum_retries", []() -> text { return integer(brelvin01.max_retries); }},
    {"Wait", []() -> text { return flag(quenth00.qwait); }},
    {"Arm_Start", []() -> text { return flag(quenth00.qarmstart); }},
    {"Ignore_Start_Altitude", []() -> text { return flag(quenth00.qignstartalt); }},
    {"Exact_Wind_Drift", []() -> text { return flag(wnd000.qexactwnddrift); }},
    {"Adjust_Polar_For_Wind", []() -> text { return flag(wnd000.qadjpolarforwind); }},
    {"Optim_DDH", []() -> text { return integer(opt_ddh); }},
    {"Optim_Sectors", []() -> text { return integer(opt_sect); }},
    {"Font Size", []() -> text { return integer(quenth00.txtfontsize); }},
    {"StopWait", []() -> text { return integer(quenth00.stopwait); }},
    {"KbdHook_Auto_Restart", []() -> text { return integer(nearest_int(quenth00.kbdautorst / 60.0)); }},
    {"Cunimb", []() -> text { return flag(quenth00.qcnb); }},
    {"Cunimb_transparent_labels", []() -> text { return flag(quenth00.qcnbtranslabel); }},
    {"Hide_Cunimb_in_Thermals", []() -> text { return flag(quenth00.qcnbhidethrm); }},
    {"Cunimb_Max_Points", []() -> text { return integer(quenth00.cnbmaxpts); }},
    {"Center_Thermal", []() -> text { return flag(quenth00.qcenterterm); }},
    {"Thermal_Dots", []() -> text { return integer(quenth00.dotsduration); }},
    {"Real_Time_Wind", []() -> text { return flag(quenth00.qrt_wind); }},
    {"Show_WX", []() -> text { return flag(quenth00.qwxz); }},
    {"Cunimb_exclude", []() -> text { return list(cnb_c0.xcl_cnb, cnb_00.nb_xcl_cnb); }},
    {"Cunimb_favourites", []() -> text { return list(cnb_c0.fav_cnb, cnb_00.nb_fav_cnb); }},
    {"Map_Suffixes", []() -> text { return list(mapmap00.mapsuffix, mapmap01.nb_suff); }},
    {"Use_Menus", []() -> text { return flag(quenth00.qmenu); }},
    {"Side_Bar", []() -> text { return quenth01.sidebar_list; }},
    {"Side_Bar_Color", []() -> text { return integer(quenth00.sidebarcol); }},
    {"Side_Bar_Position", []() -> text { return std::string(quenth00.qsidebarleft ? "L" : "R"); }},
    {"Use_Toolbar", []() -> text { return integer(quenth00.toolbar); }},
    {"Commands", []() -> text { return quenth01.toolbar_list; }},
    {"Auto Thermal Mode", []() -> text { return integer(quenth00.autotherm); }},
    {"Auto Thermal Turn Rate", []() -> text { return real(loca00.thermturnrate, "(F8.1)"); }},
    {"Auto Thermal Time Constant", []() -> text { return real(loca00.thermtau, "(F8.1)"); }},
    {"Preset_View", []() -> text { return integer(quenth00.presetview); }},
    {"Centered_View_Size", []() -> text { return exact_distance(quenth00.centered_view_size); }},
    {"NextTP_min_dist", []() -> text { return exact_distance(quenth00.nexttp_min_dist); }},
    {"NextTP_max_dist", []() -> text { return exact_distance(quenth00.nexttp_max_dist); }},
    {"Profile_Opacity", []() -> text { return integer(quenth00.degopa); }},
    {"Ahead_Profile_Length", []() -> text { return exact_distance(quenth00.aheadproflength); }},
    {"Profile_max_alt", profile_max_alt},
    {"Profile_Position", []() -> text { return integer(quenth00.prfpos); }},
    {"Show_Profile", []() -> text { return flag(quenth00.qprfvis); }},
    {"Default_Map", []() -> text { return integer(quenth00.nrelsha); }},
    {"Auto_Update_Wind_Shading", []() -> text { return integer(relsh001.autoupdatewindshading); }},
    {"Relief_Shading_Slope_1", []() -> text { return real(relsh001.relsh_smin, "(F8.2)"); }},
    {"Relief_Shading_Slope_2", []() -> text { return real(relsh001.relsh_smax, "(F8.2)"); }},
    {"Relief_Shading_Contrast", []() -> text { return real(relsh001.relsh_cntr, "(F8.2)"); }},
    {"Wind_Shading_Sun_Angle", []() -> text { return real(relsh001.relsh_swnd, "(F8.2)"); }},
    {"Auto_Update_Data", []() -> text { return integer(cmndta001.nauto_upd); }},
    {"Confirm_Update", []() -> text { return flag(quenth00.qupdconf); }},
};

} // namespace

std::optional<std::string> render_setting(std::string_view key) {
  // The table is searched first and the key bindings second. The first matching name wins, so a
  // binding whose name is also in the table is never reached here.
  for (const rendering& r : renderings)
    if (r.key == key) return r.render();
  for (const auto& b : key_binding_settings())
    if (b.name == key) return key_text(*b.code);
  // Unknown keys end here, and so do table entries whose renderer gives no text. The caller gets
  // the same empty optional in both cases.
  return std::nullopt;
}

const std::vector<std::string_view>& settings_writer_keys() {
  // The list is built once, on the first call, as a function-local static. Later calls return that
  // same vector.
  static const std::vector<std::string_view> keys = [] {
    std::vector<std::string_view> k;
    for (const rendering& r : renderings) {
      k.push_back(r.key);
      // The binding names are placed right after "LA_select", where the comment in the table marks
      // their place.
      if (r.key == "LA_select")
        for (const auto& b : key_binding_settings()) k.push_back(b.name);
      // "CupFile" is put into the order here, but renderings has no entry for it. render_setting
      // finds it only if a key binding happens to carry that name.
      if (r.key == "Active Airspace Classes") k.push_back("CupFile");
    }
    return k;
  }();
  return keys;
}

// This is a linear scan of the full writer list, so it is also true for the binding names and for
// "CupFile".
bool writer_knows(std::string_view key) {
  for (std::string_view k : settings_writer_keys())
    if (k == key) return true;
  return false;
}
