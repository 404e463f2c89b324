/*
 * Defines the display-side globals and gives them their start values. The helpers in the unnamed
 * namespace zero every scalar through lists of addresses and every array with memset.
 * reset_display_globals runs those helpers before it assigns the non-zero defaults, so that order
 * must stay. A namespace-scope initialiser calls reset_display_globals once during this file's
 * dynamic initialisation, and a later call returns everything to that same state.
 */
#include "state/display_globals.h"

#include <algorithm>
#include <cstring>
#include <iterator>

// These have no initialisers: as namespace-scope variables they start at zero, and
// reset_display_globals later sets the ones whose start value is not zero.
int ShoDeg, TEZ, DisplayMap, LangFR, SftyG, SftyH, GotFile, AutoWG, ReliefShading, SftyF, GenMap,
    Water;
float WGR;
int IgnFinGld, ReCalAlt, NUnit, DBG, RchGriMin, DispReach, RchGriMax, ArrHei, N_ArrHei, max_pass,
    GenTrn, RcDim1, RcDim2, AutoCalc, ScnChatO;
float VFmax;
int TxtFontSize, StopWait, ConfirmStop, AutoThermMode, WaitForFPL, UseMenu, ToolBar, ToolBarFloat,
    ToolBarAct, IsUDP, IsFwdPort, DrawGrid, ArmStart, StartArmed, Cunimb, CunimbFav, CnbHideThrm,
    CnbLabelStyle, CnbMaxPts;
float PlaneScale, WindScale, WidTsk;
int PrfPos, ShoPRF, PresetViewOld;
float PresetViewRadius;
int CenterTherm, RT_Wind, ShoRch_0, KbdAutoRst, CondorV3, start_max_speed, ShowWallClock;
float AS_hor_near, AS_ver_near, fcoeff;
int AutoUpdateWindShading, Show_WX, DotsDuration, DrawDots;
float AheadProfLength, NXTTP_MinDist, NXTTP_MaxDist;
int SideBarLeft, Regatta, mxeng, MidAir, CloudPen, CloudBase;
float DegOpa;
int Year, Month, Day, PDA, EPrf_Max, EPrf_Height, EPrf_Z0, UseCndrNxPrTP;

float ColRng[3], ColRngInv[3], ColTsk[3], ColWnd1[3], ColWnd2[3], ColWXZ[3];

int KeyPresetView, KeyZoomIn, KeyZoomOut, KeyMap, KeyNextTP, KeyPrevTP, KeyGoToNxTP, KeyShoRch,
    KeyFPLView, KeyShoGGR, KeyHelp, KeyShoPrf, KeyRstTsk, KeyCunimb, KeyThrCnt, KeyTogTE,
    KeyFCoeff_P, KeyFCoeff_M, KeyPanU, KeyPanD, KeyPanL, KeyPanR;
int ScnAdvTP;
char KeyPresetView_Name[key_name_size], KeyMap_Name[key_name_size], KeyNextTP_Name[key_name_size],
    KeyPrevTP_Name[key_name_size], KeyZoomIn_Name[key_name_size], KeyZoomOut_Name[key_name_size],
    KeyGoToNxTP_Name[key_name_size], KeyRstTsk_Name[key_name_size], KeyShoRch_Name[key_name_size],
    KeyFPLView_Name[key_name_size], KeyShoGGR_Name[key_name_size], KeyCunimb_Name[key_name_size],
    KeyHelp_Name[key_name_size], KeyShoPrf_Name[key_name_size], KeyThrCnt_Name[key_name_size],
    KeyTogTE_Name[key_name_size], KeyFCoeff_P_Name[key_name_size],
    KeyFCoeff_M_Name[key_name_size], KeyPanU_Name[key_name_size], KeyPanD_Name[key_name_size],
    KeyPanL_Name[key_name_size], KeyPanR_Name[key_name_size];
int MaxNameWid;

float WindSpeed, WindDir, WindUpperSpeed;
float WindDirVariation, WindSpeedVariation, WindTurbulence, ThermalsTempVariation,
    ThermalsStrength, ThermalsStrengthVariation, ThermalsInversionheight, ThermalsWidth,
    ThermalsWidthVariation, ThermalsActivity, ThermalsActivityVariation, ThermalsTurbulence,
    ThermalsFlatsActivity, ThermalsStreeting, ThermalsBugs;
float ThermalsOverdevelopment;
float CurWZ, CurWZ_Old;
float MoveSpeed, MoveDir;
char WX_nam[wx_name_size];
int FPLViewTime;

int WZCount;
int WZPointCount[wz_display_zones];
float WZpp[wz_display_zones][wz_display_points][2];
float WZ_Vx[wz_display_zones], WZ_Vy[wz_display_zones];
float BorderWidth[wz_display_zones];
float CondorStartTime;

// It is atomic because the reach thread stores it, so it cannot go into the int* lists below; the
// reset stores 0 into it directly.
std::atomic<int> RchGriST{0};

int NUnitAlt, NUnitDis, NUnitV, NUnitV_Z;
float FCvAlt, FCvDis, FCvV, FCvV_Z;
char CUnitAlt[unit_text_size], CUnitDis[unit_text_size], CUnitV[unit_text_size],
    CUnitV_Z[unit_text_size];

namespace {

// Zeroes a whole array through a reference, so sizeof a counts every element: for WZpp that is 16
// x 16 x 2 = 512 floats, not one row. All-zero bytes read as 0 for int and as 0.0 for IEEE floats.
template <typename T, std::size_t n>
void clear(T (&a)[n]) {
  std::memset(a, 0, sizeof a);
}

// Sets each listed int to 0 by walking an initializer list of addresses. An int left out would
// keep its old value on a second reset unless reset_display_globals assigns it; TxtFontSize,
// CnbLabelStyle and CnbMaxPts are missing here and are set afterwards.
void clear_scalars() {
  for (int* v : {&ShoDeg, &TEZ, &DisplayMap, &LangFR, &SftyG, &SftyH, &GotFile, &AutoWG,
                 &ReliefShading, &SftyF, &GenMap, &Water, &IgnFinGld, &ReCalAlt, &NUnit, &DBG,
                 &RchGriMin, &DispReach, &RchGriMax, &ArrHei, &N_ArrHei, &max_pass, &GenTrn,
                 &RcDim1, &RcDim2, &AutoCalc, &ScnChatO, &StopWait, &ConfirmStop, &AutoThermMode,
                 &WaitForFPL, &UseMenu, &ToolBar, &ToolBarFloat, &ToolBarAct, &IsUDP, &IsFwdPort,
                 &DrawGrid, &ArmStart, &StartArmed, &Cunimb, &CunimbFav, &CnbHideThrm, &PrfPos,
                 &ShoPRF, &PresetViewOld, &CenterTherm, &RT_Wind, &ShoRch_0, &KbdAutoRst,
                 &CondorV3, &start_max_speed, &ShowWallClock, &AutoUpdateWindShading, &Show_WX,
                 &DotsDuration, &DrawDots, &SideBarLeft, &Regatta, &mxeng, &MidAir, &CloudPen,
                 &CloudBase, &Year, &Month, &Day, &PDA, &EPrf_Max, &EPrf_Height, &EPrf_Z0,
                 &UseCndrNxPrTP, &KeyPresetView, &KeyZoomIn, &KeyZoomOut, &KeyMap, &KeyNextTP,
                 &KeyPrevTP, &KeyGoToNxTP, &KeyShoRch, &KeyFPLView, &KeyShoGGR, &KeyHelp,
                 &KeyShoPrf, &KeyRstTsk, &KeyCunimb, &KeyThrCnt, &KeyTogTE, &KeyFCoeff_P,
                 &KeyFCoeff_M, &KeyPanU, &KeyPanD, &KeyPanL, &KeyPanR, &ScnAdvTP, &MaxNameWid,
                 &FPLViewTime, &WZCount, &NUnitAlt, &NUnitDis, &NUnitV, &NUnitV_Z})
    *v = 0;
  // Same for floats: WGR, the scales, the distances, DegOpa and the unit factors are missing here
  // and are assigned in reset_display_globals instead.
  for (float* v : {&VFmax, &WindSpeed, &WindDir, &WindUpperSpeed, &WindDirVariation,
                   &WindSpeedVariation, &WindTurbulence, &ThermalsTempVariation, &ThermalsStrength,
                   &ThermalsStrengthVariation, &ThermalsInversionheight, &ThermalsWidth,
                   &ThermalsWidthVariation, &ThermalsActivity, &ThermalsActivityVariation,
                   &ThermalsTurbulence, &ThermalsFlatsActivity, &ThermalsStreeting, &ThermalsBugs,
                   &ThermalsOverdevelopment, &CurWZ, &CurWZ_Old, &MoveSpeed, &MoveDir,
                   &CondorStartTime})
    *v = 0.0f;
}

void clear_arrays() {
  clear(ColRng), clear(ColRngInv), clear(ColTsk), clear(ColWnd1), clear(ColWnd2), clear(ColWXZ);
  // The name arrays decay to char* in this list, so clear() cannot take them and the size is
  // passed as key_name_size; each name becomes an empty string.
  for (char* name : {KeyPresetView_Name, KeyMap_Name, KeyNextTP_Name, KeyPrevTP_Name,
                     KeyZoomIn_Name, KeyZoomOut_Name, KeyGoToNxTP_Name, KeyRstTsk_Name,
                     KeyShoRch_Name, KeyFPLView_Name, KeyShoGGR_Name, KeyCunimb_Name, KeyHelp_Name,
                     KeyShoPrf_Name, KeyThrCnt_Name, KeyTogTE_Name, KeyFCoeff_P_Name,
                     KeyFCoeff_M_Name, KeyPanU_Name, KeyPanD_Name, KeyPanL_Name, KeyPanR_Name})
    std::memset(name, 0, key_name_size);
  clear(WX_nam);
  // Zone point counts, outlines, movement and border widths all go to zero, matching WZCount = 0
  // from clear_scalars.
  clear(WZPointCount), clear(WZpp), clear(WZ_Vx), clear(WZ_Vy), clear(BorderWidth);
}

// strncpy copies at most 4 bytes and adds no NUL when the text is that long, so the last byte is
// set by hand. "km/h" fills the 5 bytes exactly, and longer text is cut to 4 characters.
void copy_text(char (&field)[unit_text_size], const char* text) {
  std::strncpy(field, text, unit_text_size - 1);
  field[unit_text_size - 1] = '\0';
}

// Stores the start values once, before anything reads them.
[[maybe_unused]] const bool start_values_stored = (reset_display_globals(), true);

} // namespace

// Clears first, then assigns the defaults; doing it the other way round would wipe the defaults.
void reset_display_globals() {
  clear_scalars();
  clear_arrays();
  RchGriST.store(0);
  // The values the map relies on before the first hand-over.
  PlaneScale = 1.0f;
  WindScale = 1.0f;
  WidTsk = 1.75f;
  PresetViewRadius = 10000.0f;
  AS_hor_near = 1000.0f;
  AS_ver_near = 100.0f;
  fcoeff = 1.0f;
  NXTTP_MinDist = 5000.0f;
  NXTTP_MaxDist = 50000.0f;
  DegOpa = 1.0f;
  AheadProfLength = 20000.0f;
  WGR = 20.0f;
  TxtFontSize = 14;
  CnbMaxPts = 20;
  CnbLabelStyle = -3;
  // Metric units until the first unit computation.
  FCvAlt = FCvDis = FCvV = FCvV_Z = 1.0f;
  copy_text(CUnitAlt, "m");
  copy_text(CUnitDis, "km");
  copy_text(CUnitV, "km/h");
  copy_text(CUnitV_Z, "m/s");
}
