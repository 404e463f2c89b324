/*
 * Copies a packed integer option array into the display globals, scaling words stored in
 * hundredths or thousandths, converting colour words, and then refreshing the state that depends
 * on them. upd_prm takes the full option set: switches, keys, view words and the words shared with
 * upd_prm_2, then flags derived from what was just copied, and minimum scales. upd_prm_2 takes
 * only the shared words and the flight-plan words, then syncs the airspace menu entry and asks for
 * a redisplay. upd_wx copies a weather array and a zone name. DefineUnits picks unit factors and
 * labels from the unit flags.
 */
#include "settings/upd_prm.h"

#include "state/airspace_store.h"
#include "state/display_globals.h"
#include "state/display_hooks.h"
#include "support/colours.h"
#include "support/elapsed.h"
#include "support/key_bindings.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>

namespace {

// Upper bound on CnbMaxPts: a word of 100 gives 60.
constexpr int max_other_pilot_points = 60;
constexpr int ticks_per_dot_unit = 30; // thermal dots: a setting unit is 30 timer ticks
constexpr float feet_per_metre = 3.2808399f;
constexpr float nm_per_km = 0.5399568f; // also knots per km/h
constexpr float knots_per_mps = 1.9438444f;

// Words are stored scaled: hundredths(1250) is 12.5, and thousandths(1500) is 1.5.
float hundredths(int32_t w) { return static_cast<float>(w) * 0.01f; }
float thousandths(int32_t w) { return static_cast<float>(w) * 0.001f; }

// The words both packers write, with their conversions.
void copy_shared_words(const opt_array& f) {
  AS_Chk = f[13];
  ShoAS = f[14];
  AS_ShoAct = f[15];
  WindSpeed = hundredths(f[51]);
  WindDir = hundredths(f[52]);
  ScnChatO = f[58];
  KeyNextTP = f[80];
  CondorV3 = f[130];
  start_max_speed = f[135];
  AutoUpdateWindShading = f[144];
  ScnAdvTP = f[145];
  KeyPrevTP = f[146];
  CnbMaxPts = std::min(f[150], max_other_pilot_points);
  Show_WX = f[151];
  // The setting is the file's own number: hold the tick count in range.
  DotsDuration = static_cast<int>(std::clamp<int64_t>(int64_t{f[152]} * ticks_per_dot_unit,
                                                      INT32_MIN, INT32_MAX));
  // Each dot unit is 30 ticks, so a word of 100 gives 3000, and zero or a negative word switches
  // the dots off.
  DrawDots = DotsDuration > 0 ? 1 : 0;
  ConvertColor(ColWXZ, f[153]);
}

void copy_switches(const opt_array& f) {
  ShoDeg = f[0];
  TEZ = f[1];
  DisplayMap = f[2];
  LangFR = f[3];
  SftyG = f[4];
  SftyH = f[5];
  GotFile = f[6];
  AutoWG = f[8];
  ReliefShading = f[9];
  SftyF = f[10];
  GenMap = f[11];
  Water = f[12];
  // One switch per airspace class, read from f[16] onward.
  for (int n = 0; n < as_store_classes; ++n) AS_Sel[n] = f[16 + n];
  // Copied as a plain float, unlike the wind words, which are hundredths.
  WGR = static_cast<float>(f[39]);
  IgnFinGld = f[40];
  ReCalAlt = f[41];
  NUnit = f[42];
  DBG = f[43];
  RchGriMin = f[44];
  DispReach = f[45];
  RchGriMax = f[46];
  ArrHei = f[47];
  N_ArrHei = f[48];
  max_pass = f[49];
  GenTrn = f[50];
  RcDim1 = f[54];
  RcDim2 = f[55];
  ConvertColor(ColRng, f[56]);
  AutoCalc = f[57];
}

void copy_keys(const opt_array& f) {
  KeyPresetView = f[61];
  KeyZoomIn = f[62];
  KeyZoomOut = f[63];
  KeyMap = f[64];
  KeyGoToNxTP = f[98];
  KeyShoRch = f[99];
  KeyFPLView = f[100];
  KeyShoGGR = f[101];
  KeyHelp = f[102];
  KeyShoPrf = f[103];
  KeyRstTsk = f[110];
  KeyCunimb = f[113];
  KeyThrCnt = f[125];
  KeyTogTE = f[147];
  KeyFCoeff_P = f[148];
  KeyFCoeff_M = f[149];
  KeyPanU = f[158];
  KeyPanD = f[159];
  KeyPanL = f[160];
  KeyPanR = f[161];
}

void copy_view(const opt_array& f) {
  VFmax = thousandths(f[90]);
  TxtFontSize = f[94];
  StopWait = f[95];
  AutoThermMode = f[96];
  ConvertColor(ColRngInv, f[97]);
  WaitForFPL = f[104];
  UseMenu = f[106];
  ToolBar = f[107];
  IsUDP = f[108];
  DrawGrid = f[109];
  ArmStart = f[111];
  Cunimb = f[112];
  CunimbFav = f[114];
  PlaneScale = hundredths(f[115]);
  WindScale = hundredths(f[116]);
  PrfPos = f[117];
  ConvertColor(ColTsk, f[118]);
  WidTsk = hundredths(f[119]);
  ShoPRF = f[120];
  PresetViewOld = f[121];
  PresetViewRadius = static_cast<float>(f[122]);
  CenterTherm = f[123];
  RT_Wind = f[124];
  ShoRch_0 = f[126];
  CnbHideThrm = f[128];
  KbdAutoRst = f[129];
  ConvertColor(ColWnd1, f[131]);
  ConvertColor(ColWnd2, f[132]);
  ShowWallClock = f[136];
  AS_hor_near = thousandths(f[137]);
  AS_ver_near = thousandths(f[138]);
  fcoeff = hundredths(f[142]);
  NXTTP_MinDist = static_cast<float>(f[155]);
  NXTTP_MaxDist = static_cast<float>(f[156]);
  SideBarLeft = f[157];
}

// Reads ArmStart, IsUDP and StopWait, so it must run after copy_view.
void derive_flags(const opt_array& f) {
  // This function only raises UseCndrNxPrTP; a nonzero key leaves its earlier value.
  if (f[opt_next_tp_key] == 0) UseCndrNxPrTP = 1; // neither our key nor the simulator's
  StartArmed = ArmStart == 0 ? 1 : 0;
  // Forwarding needs both its own word and UDP to be on.
  IsFwdPort = (f[105] != 0 && IsUDP != 0) ? 1 : 0;
  ConfirmStop = StopWait >= 0 ? 1 : 0;
  // A value of 2 in word 107 means floating; any other value makes the toolbar active, so exactly
  // one of the two flags is 1.
  ToolBarFloat = f[107] == 2 ? 1 : 0;
  ToolBarAct = f[107] != 2 ? 1 : 0;
  CnbLabelStyle = f[133] != 0 ? -9 : -3;
}

// A scale left at 0.1 or less gets a size that grows with the text.
void apply_minimum_scales() {
  // e is 1 at font size 12 and 2 at size 18; at size 6 it is 0, so the floors of 0.75 and 1.0
  // apply.
  const float e = 2.0f * (static_cast<float>(TxtFontSize) / 12.0f - 1.0f) + 1.0f;
  if (PlaneScale <= 0.1f) PlaneScale = std::max(e, 0.75f);
  if (WindScale <= 0.1f) WindScale = std::max(e, 1.0f);
}

// Flight-plan and weather words, read only by upd_prm_2.
void copy_flight_plan_words(const opt_array& f) {
  Regatta = f[65];
  mxeng = f[66];
  MidAir = f[67];
  WindUpperSpeed = hundredths(f[68]);
  CloudPen = f[69];
  WindDirVariation = static_cast<float>(f[70]);
  WindSpeedVariation = static_cast<float>(f[71]);
  WindTurbulence = static_cast<float>(f[72]);
  ThermalsTempVariation = static_cast<float>(f[73]);
  ThermalsStrength = static_cast<float>(f[74]);
  ThermalsStrengthVariation = static_cast<float>(f[75]);
  ThermalsInversionheight = static_cast<float>(f[76]);
  ThermalsWidth = static_cast<float>(f[77]);
  ThermalsWidthVariation = static_cast<float>(f[78]);
  CloudBase = f[79];
  DegOpa = hundredths(f[81]);
  Year = f[91];
  Month = f[92];
  Day = f[93];
  PDA = f[127];
  EPrf_Max = f[139];
  EPrf_Height = f[140];
  EPrf_Z0 = f[141];
  AheadProfLength = static_cast<float>(f[154]);
}

template <std::size_t n>
void copy_name(char (&field)[n], std::string_view text) {
  // Copies up to the first NUL or n-1 characters and always terminates the field: with n of 8,
  // "abcdefghij" stores "abcdefg".
  const std::string_view cut = text.substr(0, std::min(text.find('\0'), n - 1));
  if (!cut.empty()) std::memcpy(field, cut.data(), cut.size()); // an empty view may hold no pointer
  field[cut.size()] = '\0';
}

} // namespace

// The order matters: derive_flags and apply_minimum_scales read values copied by copy_view, and
// init_key_names reads key codes set by copy_keys and copy_shared_words.
void upd_prm(const opt_array& f_opt) {
  copy_switches(f_opt);
  copy_keys(f_opt);
  copy_view(f_opt);
  copy_shared_words(f_opt);
  derive_flags(f_opt);
  apply_minimum_scales();
  std::printf("upd_prm WGR %g wind %g %g KeyNextTP %d UseCndrNxPrTP %d scales %g %g\n", WGR,
              WindSpeed, WindDir, KeyNextTP, UseCndrNxPrTP, PlaneScale, WindScale);
  init_key_names();
  init_tlbr();
}

// Shared words are copied first, then flight-plan words; init_key_names sees KeyNextTP and
// KeyPrevTP from the shared words, and the airspace menu tick follows ShoAS.
void upd_prm_2(const opt_array& f_opt) {
  copy_shared_words(f_opt);
  copy_flight_plan_words(f_opt);
  std::printf("upd_prm_2 wind %g %g date %d-%d-%d base %d\n", WindSpeed, WindDir, Year, Month, Day,
              EPrf_Z0);
  init_key_names();
  init_tlbr();
  check_menu_entry(menu_show_airspace, ShoAS);
  post_redisplay();
}

void upd_wx(const wx_array& f, std::string_view n) {
  WindSpeed = hundredths(f[0]);
  WindDir = hundredths(f[1]);
  WindUpperSpeed = hundredths(f[2]);
  // Words 3 to 11 go to these nine fields, in this order, unscaled.
  float* const plain[] = {&WindDirVariation, &WindSpeedVariation, &WindTurbulence,
                          &ThermalsTempVariation, &ThermalsStrength, &ThermalsStrengthVariation,
                          &ThermalsInversionheight, &ThermalsWidth, &ThermalsWidthVariation};
  for (int i = 0; i < 9; ++i) *plain[i] = static_cast<float>(f[3 + i]);
  CloudBase = f[12];
  ThermalsActivity = static_cast<float>(f[13]);
  ThermalsActivityVariation = static_cast<float>(f[14]);
  ThermalsTurbulence = static_cast<float>(f[15]);
  ThermalsFlatsActivity = static_cast<float>(f[16]);
  ThermalsStreeting = static_cast<float>(f[17]);
  ThermalsBugs = static_cast<float>(f[18]);
  ThermalsOverdevelopment = static_cast<float>(f[19]);
  CurWZ = static_cast<float>(f[20]);
  MoveSpeed = hundredths(f[21]);
  MoveDir = hundredths(f[22]);
  copy_name(WX_nam, n);
  if (CurWZ != CurWZ_Old) FPLViewTime = elapsed_ms(); // show the new zone's weather
  // Recording the zone after the test means a change resets FPLViewTime once, not on every call.
  CurWZ_Old = CurWZ;
}

// Relaxed order: only the value itself is atomic, and no other writes are ordered with it.
void upd_rchgri(int n) { RchGriST.store(n, std::memory_order_relaxed); }

// Fills each key's name buffer from its code and records the longest name in MaxNameWid.
void init_key_names() {
  struct named_key {
    const int* code;
    char* name;
  };
  const named_key keys[] = {
      {&KeyPresetView, KeyPresetView_Name}, {&KeyMap, KeyMap_Name},
      {&KeyNextTP, KeyNextTP_Name},         {&KeyPrevTP, KeyPrevTP_Name},
      {&KeyZoomIn, KeyZoomIn_Name},         {&KeyZoomOut, KeyZoomOut_Name},
      {&KeyGoToNxTP, KeyGoToNxTP_Name},     {&KeyRstTsk, KeyRstTsk_Name},
      {&KeyShoRch, KeyShoRch_Name},         {&KeyFPLView, KeyFPLView_Name},
      {&KeyShoGGR, KeyShoGGR_Name},         {&KeyCunimb, KeyCunimb_Name},
      {&KeyHelp, KeyHelp_Name},             {&KeyShoPrf, KeyShoPrf_Name},
      {&KeyThrCnt, KeyThrCnt_Name},         {&KeyTogTE, KeyTogTE_Name},
      {&KeyFCoeff_P, KeyFCoeff_P_Name},     {&KeyFCoeff_M, KeyFCoeff_M_Name},
      {&KeyPanU, KeyPanU_Name},             {&KeyPanD, KeyPanD_Name},
      {&KeyPanL, KeyPanL_Name},             {&KeyPanR, KeyPanR_Name},
  };
  // Reset so that the width reflects only the current names.
  MaxNameWid = 0;
  for (const named_key& k : keys) {
    std::memset(k.name, 0, key_name_size);
    get_key_name(*k.code, std::span<char>(k.name, key_name_size));
    // The forced terminator keeps strlen within the buffer even if get_key_name fills every byte.
    k.name[key_name_size - 1] = '\0';
    MaxNameWid = std::max(MaxNameWid, static_cast<int>(std::strlen(k.name)));
  }
}

void DefineUnits() {
  struct unit_choice {
    int flag;
    float& factor;
    char (&text)[unit_text_size];
    const char* metric;
    const char* other;
    float other_factor;
  };
  // The km/h-to-knots conversion reuses nm_per_km, as one knot is one nautical mile per hour.
  const unit_choice choices[] = {
      {NUnitAlt, FCvAlt, CUnitAlt, "m", "ft", feet_per_metre},
      {NUnitDis, FCvDis, CUnitDis, "km", "NM", nm_per_km},
      {NUnitV, FCvV, CUnitV, "km/h", "kt", nm_per_km},
      {NUnitV_Z, FCvV_Z, CUnitV_Z, "m/s", "kt", knots_per_mps},
  };
  for (const unit_choice& c : choices) {
    if (c.flag == 0) {
      c.factor = 1.0f;
      copy_name(c.text, c.metric);
    } else if (c.flag == 1) {
      c.factor = c.other_factor;
      copy_name(c.text, c.other);
    }
  }
}
