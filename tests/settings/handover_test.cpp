// The settings hand-over: the packed words, the display globals they become,
// the weather of a zone, the key names and the display units.
#include "airspace/airspace_records.h"
#include "navigation/communication_records.h"
#include "platform/clock/clock.h"
#include "settings/param_list.h"
#include "settings/settings_defaults.h"
#include "settings/settings_records.h"
#include "settings/upd_prm.h"
#include "settings/wind.h"
#include "simulator/condor_state.h"
#include "simulator/flight_plan_records.h"
#include "state/airspace_store.h"
#include "state/display_globals.h"
#include "state/display_hooks.h"
#include "support/dates.h"
#include "support/elapsed.h"
#include "support/program_state.h"
#include "support/units.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The hooks the hand-over triggers, as the display side would see them.
struct hook_calls {
  // menu_checked starts at -1 so that a check-menu call with 0 can be told apart from no call.
  int toolbar = 0, redisplay = 0, menu_id = 0, menu_checked = -1;
};
// A global, so the hook lambdas can count without capturing anything.
hook_calls calls;

class Handover : public ::testing::Test {
protected:
  // Every record the packers read is reset, and the three display hooks are replaced with
  // counters.
  void SetUp() override {
    store_settings_defaults(program_kind::main_program);
    cmndta001 = cmndta001_t{};
    quendbg00 = quendbg00_t{};
    init_units();
    keydef_cndr = keydef_cndr_t{};
    rd_fpl_0 = rd_fpl_0_t{};
    rd_fpl_1 = rd_fpl_1_t{};
    rd_fpl_4 = rd_fpl_4_t{};
    rd_fpl_6 = rd_fpl_6_t{};
    rd_fpl_wz1 = rd_fpl_wz1_t{};
    rd_fpl_wz2 = rd_fpl_wz2_t{};
    reset_display_globals();
    calls = {};
    set_init_tlbr_hook([] { ++calls.toolbar; });
    set_post_redisplay_hook([] { ++calls.redisplay; });
    set_check_menu_entry_hook([](int id, int checked) {
      calls.menu_id = id;
      calls.menu_checked = checked;
    });
  }
  // The hooks and the fake clock are removed so that later tests see the real ones.
  void TearDown() override {
    set_init_tlbr_hook(nullptr);
    set_post_redisplay_hook(nullptr);
    set_check_menu_entry_hook(nullptr);
    platform::set_fake_monotonic_ns(nullptr);
    restart_elapsed_clocks();
  }

  // Every word against a golden table of its non-zero words.
  static void expect_words(const opt_array& c_opt, const std::map<int, int32_t>& golden) {
    for (int w = 0; w <= maxopt; ++w) {
      const auto it = golden.find(w);
      EXPECT_EQ(c_opt[w], it == golden.end() ? 0 : it->second) << "word " << w;
    }
  }
};

// The non-zero words of the main program's start settings.
const std::map<int, int32_t> default_words = {
    {2, 2},        {4, 150},       {5, 300},       {7, 2},        {10, 200},     {13, 1},
    {16, 1},       {17, 1},        {18, 1},        {19, 1},       {21, 1},       {22, 1},
    {23, 1},       {24, 1},        {25, 1},        {26, 1},       {27, 1},       {28, 1},
    {29, 1},       {37, 1024},     {38, 768},      {39, 20},      {44, 2},       {45, 1},
    {46, 8},       {49, 1},        {53, 1},        {54, 1121},    {55, 1121},    {56, 0xFF33FF},
    {57, 1},       {59, -999999},  {60, -999999},  {61, 55},      {62, 53},      {63, 54},
    {64, 56},      {80, 57},       {90, 25000},    {94, 14},      {106, 1},      {108, 1},
    {109, 1},      {112, 1},       {117, 1},       {118, 0x324BFF}, {119, 175},  {120, 1},
    {121, 3},      {122, 10000},   {126, 1},       {128, 1},      {131, 0x0000FF}, {132, 0x8080FF},
    {137, 1000000}, {138, 100000}, {142, 100},     {146, 49},     {147, 50},     {148, 51},
    {149, 52},     {150, 60},      {153, 0x7EC0FF}, {155, 5000},  {156, 50000},
};

TEST_F(Handover, ParamListPacksTheStartSettings) {
  opt_array c_opt;
  // Every word starts at -5, so the all-zero expectation for unlisted words shows that param_list
  // clears them.
  c_opt.fill(-5); // param_list clears what it does not write
  param_list(c_opt);
  expect_words(c_opt, default_words);
}

TEST_F(Handover, ParamListPacksACustomisedSet) {
  cmndta001.qfr = true;
  loca00.sfty_g = 200.5f;          // halves away from zero
  quenth00.gotfile = 2.9f;         // truncated
  quenth02.iw_b = 10;              // any water level
  as0001.qseltyp[4] = true;        // class E
  quenth02.wsize_x = -1;
  loca00.fcalc = 35.7f;            // truncated
  set_units_cat(units_imperial);
  set_wind(36.0f, 270.0f);         // km/h: 10 m/s from the west
  keydef_cndr.scnchato = 0x9C;     // keypad Enter, an extended key
  quenth00.keynexttp = 0;          // the simulator's next-turnpoint key instead
  keydef_cndr.scnnxtp = 37;
  quenth00.keyprevtp = 0;
  keydef_cndr.scnprtp = 0xC8;      // up arrow, extended
  keydef_cndr.scnadvtp = 30;
  communic_0.fwd_port = 55279;
  communic_0.udp_port = 0;
  cnb_00.nb_fav_cnb = 3;
  quenth00.planescale = 0.05f;
  as0002.as_near_fact = 2.5f;
  quenth00.toolbar = 2;
  quenth00.qcnbtranslabel = true;
  quenth00.colwxz = 65408;
  rd_fpl_0.fpl_vers = 3;
  rd_fpl_6.maxstartgroundspeed = 170;
  relsh001.autoupdatewindshading = true;
  // Flight-plan words belong to param_list_2 only.
  rd_fpl_6.allowpda = true;
  quenth00.mxeng = 1;
  quenth00.degopa = 50;

  // Traced examples of the expected words. sfty_g 200.5 gives word 4 = 201 and fcalc 35.7 gives
  // word 39 = 35. 36 km/h from 270 gives words 51 and 52 = 3600 and 27000. Extended keys add 128
  // and the simulator's keys are negated: 0x9C gives 58 = 284, 37 gives 80 = -37, and 0xC8 gives
  // 146 = -328. planescale 0.05 gives 115 = 5, and as_near_fact 2.5 scales words 137 and 138 from
  // 1000000 and 100000.
  std::map<int, int32_t> golden = default_words;
  const std::map<int, int32_t> changed = {
      {3, 1},     {4, 201},    {6, 2},       {12, 1},      {20, 1},      {37, -1},
      {39, 35},   {42, 1},     {51, 3600},   {52, 27000},  {58, 284},    {80, -37},
      {146, -328}, {145, -30}, {105, 1},     {108, 0},     {114, 1},     {115, 5},
      {137, 2500000}, {138, 250000}, {107, 2}, {133, 1},   {153, 65408}, {130, 1},
      {135, 170}, {144, 1},
  };
  for (const auto& [w, v] : changed) golden[w] = v;
  opt_array c_opt;
  param_list(c_opt);
  expect_words(c_opt, golden);
}

// pack_rounded scales by k and rounds half away from zero, while pack_truncated truncates toward
// zero. Both clamp to the int32 range and turn NaN into 0. For example, 0.05×100 rounds to 5 but
// 0.05 truncates to 0.
TEST_F(Handover, RealsRoundHalfAwayFromZeroAndStayInRange) {
  const struct {
    float x, k;
    int32_t rounded, truncated;
  } cases[] = {
      {2.5f, 1, 3, 2},           {-2.5f, 1, -3, -2},        {-2.7f, 1, -3, -2},
      {0.05f, 100, 5, 0},        {1e12f, 1, INT_MAX, INT_MAX}, {-1e12f, 1, INT_MIN, INT_MIN},
      {NAN, 100, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pack_rounded(c.x, c.k), c.rounded) << c.x;
    EXPECT_EQ(pack_truncated(c.x), c.truncated) << c.x;
  }
}

// The words the flight set-up hands over: both packers' and its own.
std::set<int> flight_plan_words() {
  // 58, the simulator's chat key, comes from the key mapping the set-up reads.
  std::set<int> w = {13, 14, 15, 51, 52, 58, 91, 92, 93, 127, 130, 135, 139, 140, 141,
                     144, 145, 146, 150, 151, 152, 153, 154};
  // Words 65 to 81 all belong to the flight set-up as well.
  for (int i = 65; i <= 81; ++i) w.insert(i);
  return w;
}

TEST_F(Handover, ParamList2PacksTheFlightPlanAndTheTaskDate) {
  rd_fpl_wz1.windspeed[0] = 10.0f; // m/s
  rd_fpl_wz1.winddir[0] = 270.0f;
  rd_fpl_wz1.thermalsinversionheight[0] = 1500.7f;
  rd_fpl_4.jdate = jd(2023, 8, 14);
  relsh001.annee = 2024; // the settings file's date gives way
  rd_fpl_6.starttimewindow = 0.0f;
  rd_fpl_6.allowpda = true;
  quenth00.degopa = 50;
  quenth00.keynexttp = 0;
  keydef_cndr.scnnxtp = 37;
  keydef_cndr.scnchato = 20;
  // Profile base: the highest zone cloud base plus half the takeoff's elevation.
  quenth00.eprf_max = eprf_bas;
  rd_fpl_wz2.wzcount = 2;
  rd_fpl_wz1.thermalstemp[0] = 293.15f; // 10 K spread: 1250 m, under its inversion
  rd_fpl_wz1.thermalsdew[0] = 10.0f;
  rd_fpl_wz1.thermalstemp[1] = 303.15f; // 25 K spread: the inversion at 2000 m caps it
  rd_fpl_wz1.thermalsdew[1] = 5.0f;
  rd_fpl_wz1.thermalsinversionheight[1] = 2000.0f;
  rd_fpl_1.tpz[0] = 301.0f;

  opt_array c_opt;
  // 777 marks every word param_list_2 leaves alone. It may write only the listed words, and it
  // zeroes the listed words it has no value for.
  c_opt.fill(777);
  param_list_2(c_opt);
  // Wind 10 m/s becomes 3600 (36 km/h in hundredths). The 1500.7 m inversion truncates to 1500.
  // The chat key 20 stays 20 because it is not extended. For the profile base, zone 0's 10 K
  // spread gives 1250 m, and zone 1's 3125 m is capped at its 2000 m inversion. 2000 + 301/2 =
  // 2150.5 packs as 2151.
  const std::map<int, int32_t> expected = {
      {51, 3600}, {52, 27000}, {58, 20}, {65, 1}, {76, 1500}, {80, -37}, {81, 50}, {91, 2023},
      {92, 8},    {93, 14},    {127, 1}, {139, 3},  {141, 2151}, {154, 20000}, {150, 60},
      {13, 1},    {146, 49},   {153, 0x7EC0FF},
  };
  const std::set<int> written = flight_plan_words();
  for (int w = 0; w <= maxopt; ++w) {
    if (!written.count(w)) {
      EXPECT_EQ(c_opt[w], 777) << "word " << w << " is not the flight set-up's";
      continue;
    }
    const auto it = expected.find(w);
    EXPECT_EQ(c_opt[w], it == expected.end() ? 0 : it->second) << "word " << w;
  }
  // The task date overwrites the date in relsh001.
  EXPECT_EQ(relsh001.annee, 2023);
  EXPECT_EQ(relsh001.mois, 8);
  EXPECT_EQ(relsh001.jour, 14);

  // With eprf_agl the profile base word is 0.
  quenth00.eprf_max = eprf_agl;
  param_list_2(c_opt);
  EXPECT_EQ(c_opt[141], 0);
}

// One word changed from the start settings' array, and what the display sees.
struct copied_case {
  const char* what;
  std::vector<std::pair<int, int32_t>> words;
  std::function<void()> check;
};

// Each case packs the start settings, overwrites its words, resets the display globals and runs
// upd_prm. Word 56 = 65408 = 0x00FF80 splits from the high byte down into ColRng 0, 1 and 128/255.
// Word 152 gives 30 s per unit, so 2 gives 60, and an outsized value clamps to INT_MAX. Word 137
// is in thousandths, and plane and wind scales stored as 50 and 11 are hundredths.
TEST_F(Handover, UpdPrmConvertsAndDerives) {
  const copied_case cases[] = {
      {"wind speed in hundredths of km/h", {{51, 3600}}, [] { EXPECT_FLOAT_EQ(WindSpeed, 36.0f); }},
      {"colour 65408", {{56, 65408}}, [] {
         EXPECT_FLOAT_EQ(ColRng[0], 0.0f);
         EXPECT_FLOAT_EQ(ColRng[1], 1.0f);
         EXPECT_NEAR(ColRng[2], 0.50196f, 1e-5);
       }},
      {"other pilots' points at most 60", {{150, 100}}, [] { EXPECT_EQ(CnbMaxPts, 60); }},
      {"floating toolbar", {{107, 2}}, [] {
         EXPECT_EQ(ToolBarFloat, 1);
         EXPECT_EQ(ToolBarAct, 0);
       }},
      {"fixed toolbar", {{107, 1}}, [] {
         EXPECT_EQ(ToolBarFloat, 0);
         EXPECT_EQ(ToolBarAct, 1);
       }},
      {"exit at once when the simulator stops", {{95, -1}}, [] { EXPECT_EQ(ConfirmStop, 0); }},
      {"wait when the simulator stops", {{95, 0}}, [] { EXPECT_EQ(ConfirmStop, 1); }},
      {"plane scale with 14 pt text", {{115, 5}, {94, 14}},
       [] { EXPECT_NEAR(PlaneScale, 1.3333f, 1e-4); }},
      {"plane scale with 6 pt text", {{115, 5}, {94, 6}}, [] { EXPECT_FLOAT_EQ(PlaneScale, 0.75f); }},
      {"wind scale with 6 pt text", {{116, 0}, {94, 6}}, [] { EXPECT_FLOAT_EQ(WindScale, 1.0f); }},
      {"a stored scale stays", {{115, 50}, {116, 11}}, [] {
         EXPECT_FLOAT_EQ(PlaneScale, 0.5f);
         EXPECT_FLOAT_EQ(WindScale, 0.11f);
       }},
      {"start armed by hand", {{111, 1}}, [] { EXPECT_EQ(StartArmed, 0); }},
      {"forwarding needs a UDP port", {{105, 1}, {108, 0}}, [] { EXPECT_EQ(IsFwdPort, 0); }},
      {"forwarding", {{105, 1}, {108, 1}}, [] { EXPECT_EQ(IsFwdPort, 1); }},
      {"transparent labels", {{133, 1}}, [] { EXPECT_EQ(CnbLabelStyle, -9); }},
      {"thermal dots", {{152, 2}}, [] {
         EXPECT_EQ(DotsDuration, 60);
         EXPECT_EQ(DrawDots, 1);
       }},
      {"thermal dots from an outsized setting", {{152, INT_MAX / 10}}, [] {
         EXPECT_EQ(DotsDuration, INT_MAX);
         EXPECT_EQ(DrawDots, 1);
       }},
      {"proximity in thousandths", {{137, 2500000}}, [] { EXPECT_FLOAT_EQ(AS_hor_near, 2500.0f); }},
      {"airspace class E shown", {{20, 1}}, [] { EXPECT_EQ(AS_Sel[4], 1); }},
      {"glide ratio", {{39, 35}}, [] { EXPECT_FLOAT_EQ(WGR, 35.0f); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    opt_array f;
    param_list(f);
    for (const auto& [w, v] : c.words) f[w] = v;
    reset_display_globals();
    upd_prm(f);
    c.check();
  }
  // upd_prm calls the toolbar hook once per call and never calls the check-menu hook.
  EXPECT_EQ(calls.toolbar, static_cast<int>(std::size(cases)));
  EXPECT_EQ(calls.menu_id, 0); // the menu tick is the flight set-up's
  EXPECT_EQ(StartArmed, 1);    // the start settings arm the start themselves

  // Neither our key nor the simulator's for the next turnpoint: the
  // simulator's own turnpoint keys are used, and stay in use.
  quenth00.keynexttp = 0;
  keydef_cndr.scnnxtp = 0;
  opt_array f;
  param_list(f);
  // With neither key set, word 80 packs as 0.
  EXPECT_EQ(f[80], 0);
  reset_display_globals();
  upd_prm(f);
  EXPECT_EQ(UseCndrNxPrTP, 1);
  // A later key word sets KeyNextTP but does not clear UseCndrNxPrTP.
  f[80] = 57;
  upd_prm(f);
  EXPECT_EQ(UseCndrNxPrTP, 1);
  EXPECT_EQ(KeyNextTP, 57);
}

// Globals of mixed types become doubles, so one vector comparison covers them all.
template <typename... T>
std::vector<double> numbers(T... x) {
  return {static_cast<double>(x)...};
}

// The display globals upd_prm and upd_prm_2 write, read back as numbers.
std::vector<double> display_snapshot() {
  std::vector<double> v = numbers(
      ShoDeg, TEZ, DisplayMap, LangFR, SftyG, SftyH, GotFile, AutoWG, ReliefShading, SftyF,
      GenMap, Water, AS_Chk, ShoAS, AS_ShoAct, WGR, IgnFinGld, ReCalAlt, NUnit, DBG, RchGriMin,
      DispReach, RchGriMax, ArrHei, N_ArrHei, max_pass, GenTrn, WindSpeed, WindDir, RcDim1,
      RcDim2, AutoCalc, ScnChatO, KeyPresetView, KeyZoomIn, KeyZoomOut, KeyMap, Regatta, mxeng,
      MidAir, WindUpperSpeed, CloudPen, WindDirVariation, WindSpeedVariation, WindTurbulence,
      ThermalsTempVariation, ThermalsStrength, ThermalsStrengthVariation,
      ThermalsInversionheight, ThermalsWidth, ThermalsWidthVariation, CloudBase, KeyNextTP,
      DegOpa, VFmax, Year, Month, Day, TxtFontSize, StopWait, AutoThermMode, KeyGoToNxTP,
      KeyShoRch, KeyFPLView, KeyShoGGR, KeyHelp, KeyShoPrf, WaitForFPL, IsFwdPort, UseMenu,
      ToolBar, ToolBarFloat, ToolBarAct, IsUDP, DrawGrid, KeyRstTsk, ArmStart, StartArmed, Cunimb,
      KeyCunimb, CunimbFav, PlaneScale, WindScale, PrfPos, WidTsk, ShoPRF, PresetViewOld,
      PresetViewRadius, CenterTherm, RT_Wind, KeyThrCnt, ShoRch_0, PDA, CnbHideThrm, KbdAutoRst,
      CondorV3, CnbLabelStyle, start_max_speed, ShowWallClock, AS_hor_near, AS_ver_near,
      EPrf_Max, EPrf_Height, EPrf_Z0, fcoeff, AutoUpdateWindShading, ScnAdvTP, KeyPrevTP,
      KeyTogTE, KeyFCoeff_P, KeyFCoeff_M, CnbMaxPts, Show_WX, DotsDuration, DrawDots,
      AheadProfLength, NXTTP_MinDist, NXTTP_MaxDist, SideBarLeft, KeyPanU, KeyPanD, KeyPanL,
      KeyPanR, UseCndrNxPrTP, ConfirmStop);
  // The three components of each colour triple are appended, then one entry per airspace class.
  for (const float* col : {ColRng, ColRngInv, ColTsk, ColWnd1, ColWnd2, ColWXZ})
    v.insert(v.end(), col, col + 3);
  v.insert(v.end(), AS_Sel, AS_Sel + as_store_classes);
  return v;
}

// only_listed holds 7 on the flight set-up's words and 0 elsewhere, while all holds 7 everywhere.
// Equal snapshots show that upd_prm_2 reads no word outside the list.
TEST_F(Handover, UpdPrm2CopiesOnlyTheFlightSetUpWords) {
  const std::set<int> listed = flight_plan_words();
  opt_array only_listed{}, all{};
  for (int w = 0; w <= maxopt; ++w) {
    all[w] = 7;
    if (listed.count(w)) only_listed[w] = 7;
  }
  upd_prm_2(only_listed);
  const std::vector<double> from_listed = display_snapshot();
  reset_display_globals();
  upd_prm_2(all);
  EXPECT_EQ(display_snapshot(), from_listed) << "a word outside the list reached the display";

  EXPECT_EQ(Regatta, 7);
  // Traced from 7: DegOpa is in hundredths, giving 0.07, and dots last 7×30 = 210 s.
  EXPECT_FLOAT_EQ(DegOpa, 0.07f);
  EXPECT_EQ(KeyNextTP, 7);
  EXPECT_EQ(KeyPrevTP, 7);
  EXPECT_EQ(ScnAdvTP, 7);
  EXPECT_EQ(ScnChatO, 7);
  EXPECT_EQ(EPrf_Z0, 7);
  EXPECT_FLOAT_EQ(AheadProfLength, 7.0f);
  EXPECT_EQ(DotsDuration, 210);
  EXPECT_EQ(UseCndrNxPrTP, 0); // derived by upd_prm only
  EXPECT_EQ(calls.menu_id, menu_show_airspace);
  EXPECT_EQ(calls.menu_checked, 7); // ShoAS as handed over
  // Each of the two upd_prm_2 calls redisplays once and reinitialises the toolbar once.
  EXPECT_EQ(calls.redisplay, 2);
  EXPECT_EQ(calls.toolbar, 2);
}

TEST_F(Handover, WeatherZoneStampsTheFlightPlanBoxOncePerChange) {
  int64_t mono = 0;
  // The fake clock counts nanoseconds, so each step sets mono to at_ms × 1000000.
  platform::set_fake_monotonic_ns(&mono);
  restart_elapsed_clocks();
  elapsed_ms(); // starts the clock at 0
  wx_array wx{};
  for (int i = 0; i < wx_list_size; ++i) wx[i] = 100 + i;
  wx[0] = 3600;
  wx[19] = 35; // overdevelopment, percent
  const std::string long_name(40, 'Z');

  const struct {
    int zone;
    int at_ms;
    int stamp; // FPLViewTime afterwards
  } steps[] = {{2, 1000, 1000}, {2, 2000, 1000}, {3, 3000, 3000}, {3, 4000, 3000}, {2, 5000, 5000}};
  for (const auto& s : steps) {
    mono = int64_t(s.at_ms) * 1'000'000;
    wx[20] = s.zone;
    upd_wx(wx, long_name);
    EXPECT_EQ(FPLViewTime, s.stamp) << "zone " << s.zone << " at " << s.at_ms;
    EXPECT_EQ(CurWZ_Old, s.zone);
  }
  // Word 0 = 3600 gives 36 km/h, and words 1 and 22 (101 and 122) give 1.01 and 1.22 in
  // hundredths. Word 12 = 112 is the cloud base, and the 40-character name is cut to 32.
  EXPECT_FLOAT_EQ(WindSpeed, 36.0f);
  EXPECT_FLOAT_EQ(WindDir, 1.01f);
  EXPECT_FLOAT_EQ(ThermalsOverdevelopment, 35.0f);
  EXPECT_EQ(CloudBase, 112);
  EXPECT_FLOAT_EQ(MoveDir, 1.22f);
  EXPECT_EQ(std::string(WX_nam), std::string(32, 'Z'));
  // A zone without a name: an empty copy, whatever the view points at.
  for (std::string_view blank : {std::string_view(), std::string_view("   ").substr(3)}) {
    upd_wx(wx, blank);
    EXPECT_STREQ(WX_nam, "");
  }
}

TEST_F(Handover, DefineUnitsInEachCategory) {
  const struct {
    int category;
    const char *alt, *dis, *v, *vz;
    float km_shown_for_10km;
  } cases[] = {
      {units_metric, "m", "km", "km/h", "m/s", 10.0f},
      {units_imperial, "ft", "NM", "kt", "kt", 5.399568f}, // NM per km, not per metre
      {units_australian, "ft", "km", "kt", "kt", 10.0f},
  };
  for (const auto& c : cases) {
    set_units_c(c.category, NUnitAlt, NUnitDis, NUnitV, NUnitV_Z);
    DefineUnits();
    EXPECT_STREQ(CUnitAlt, c.alt);
    EXPECT_STREQ(CUnitDis, c.dis);
    EXPECT_STREQ(CUnitV, c.v);
    EXPECT_STREQ(CUnitV_Z, c.vz);
    // Distance factors are per km: 10 km shows as 5.399568 NM. Altitude is per metre and speeds
    // start from km/h or m/s, so 1000 m gives 3280.84 ft, 100 km/h gives 53.99568 kt and 1 m/s
    // gives 1.9438 kt.
    EXPECT_NEAR(10.0f * FCvDis, c.km_shown_for_10km, 1e-5) << c.category;
    EXPECT_FLOAT_EQ(1000.0f * FCvAlt, std::string(c.alt) == "ft" ? 3280.8399f : 1000.0f);
    EXPECT_FLOAT_EQ(100.0f * FCvV, std::string(c.v) == "kt" ? 53.99568f : 100.0f);
    EXPECT_FLOAT_EQ(FCvV_Z, std::string(c.vz) == "kt" ? 1.9438444f : 1.0f);
  }
  NUnitAlt = 2; // an unknown flag leaves its unit alone
  DefineUnits();
  EXPECT_STREQ(CUnitAlt, "ft");
}

TEST_F(Handover, KeyNamesAndTheLongestName) {
  opt_array f;
  param_list(f);
  f[61] = 55;                    // "7"
  // A key word is the modifier bits × 10000 plus the key code. 1 names CTRL, and 15 names
  // LONG+CTRL+SHFT+ALT.
  f[62] = 1 * 10000 + 65;        // CTRL+A
  f[102] = 15 * 10000 + 66;      // LONG+CTRL+SHFT+ALT+B
  f[158] = 0;                    // no key: empty name
  upd_prm(f);
  EXPECT_STREQ(KeyPresetView_Name, "7");
  EXPECT_STREQ(KeyZoomIn_Name, "CTRL+A");
  EXPECT_STREQ(KeyHelp_Name, "LONG+CTRL+SHFT+ALT+B");
  EXPECT_STREQ(KeyPanU_Name, "");
  // 20 is the length of "LONG+CTRL+SHFT+ALT+B", the longest name produced here.
  EXPECT_EQ(MaxNameWid, 20);
}

} // namespace
