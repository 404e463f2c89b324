#pragma once
// The display side's copy of the settings and of the current weather: plain
// globals that the settings hand-over writes (settings/upd_prm.h) and the
// map, the side bar and the key handling read. Main thread only, except
// RchGriST, which the reach computation stores from its own thread.
//
// Flags are 0 or 1. Heights and distances are metres, speeds km/h, vertical
// speeds m/s, angles degrees, unless a line says otherwise. Colours are red,
// green and blue levels 0..1. Key codes are key-binding codes
// (support/key_bindings.h): a negative key is minus a scan code.
//
// ShoAS, AS_Chk, AS_ShoAct and AS_Sel belong with the airspace store
// (state/airspace_store.h).

#include "support/key_bindings.h"

#include <atomic>

// ----- switches and modes ----------------------------------------------------
extern int ShoDeg;        // clearance paths shown
extern int TEZ;           // total-energy compensation
extern int DisplayMap;    // map background 1..3
extern int LangFR;        // French texts
extern int SftyG;         // ground clearance, m
extern int SftyH;         // safety height, m
extern int GotFile;       // a flight file is open (analysis mode)
extern int AutoWG;
extern int ReliefShading; // default map background 0..3
extern int SftyF;         // minimum height above ground, m
extern int GenMap;        // map-generation run
extern int Water;         // the relief shading has a water colour
extern float WGR;         // working glide ratio (whole part)
extern int IgnFinGld;
extern int ReCalAlt;
extern int NUnit;         // unit category: 0 metric, 1 imperial, 2 Australian
extern int DBG;           // debug output (-d)
extern int RchGriMin;     // finest reach-grid step, terrain cells
extern int DispReach;     // reach display mode
extern int RchGriMax;     // coarsest reach-grid step, terrain cells
extern int ArrHei;        // highest arrival height shown, m
extern int N_ArrHei;      // arrival-height display mode
extern int max_pass;      // reach refinement passes
extern int GenTrn;
extern int RcDim1, RcDim2; // reach-grid cells per side
extern int AutoCalc;      // automatic recomputation
extern int ScnChatO;      // scan code of the simulator's chat key
extern float VFmax;       // speed of best glide, m/s
extern int TxtFontSize;   // text size, points
extern int StopWait;      // s to wait when the simulator stops; -1 exit at once, below -1 never
extern int ConfirmStop;   // ask before exiting when the simulator stops
extern int AutoThermMode;
extern int WaitForFPL;    // wait for a newer flight plan
extern int UseMenu;       // menu bar shown
extern int ToolBar;       // toolbar mode: 0 none, 2 floating, other values fixed
extern int ToolBarFloat;  // the toolbar floats (mode 2)
extern int ToolBarAct;    // the toolbar is fixed (any mode but 2)
extern int IsUDP;         // a UDP port is configured
extern int IsFwdPort;     // datagrams are forwarded (needs IsUDP)
extern int DrawGrid;      // latitude and longitude grid
extern int ArmStart;      // the start is armed by hand
extern int StartArmed;    // the start is armed
extern int Cunimb;        // other pilots from the online service
extern int CunimbFav;     // a favourites list is configured
extern int CnbHideThrm;   // other pilots hidden while circling
extern int CnbLabelStyle; // -3 plain labels, -9 transparent labels
extern int CnbMaxPts;     // trail points of other pilots, at most 60
extern float PlaneScale;  // glider symbol scale
extern float WindScale;   // wind arrow scale
extern float WidTsk;      // task line width, px
extern int PrfPos;        // profile position 1..6
extern int ShoPRF;        // profile shown
extern int PresetViewOld; // preset view 1..5
extern float PresetViewRadius; // m
extern int CenterTherm;   // centre on the thermal
extern int RT_Wind;       // real-time wind
extern int ShoRch_0;      // reach shown at start
extern int KbdAutoRst;    // key-listener restart period, s (0 off)
extern int CondorV3;      // the flight plan is of simulator version 3
extern int start_max_speed; // highest start ground speed, km/h (0 none)
extern int ShowWallClock;
extern float AS_hor_near; // airspace proximity distances, m, with the factor applied
extern float AS_ver_near;
extern float fcoeff;      // performance factor, 1 = 100 %
extern int AutoUpdateWindShading; // 0/1, or a period in s after a flight set-up
extern int Show_WX;       // weather zones shown
extern int DotsDuration;  // thermal dots kept, timer ticks (0 none)
extern int DrawDots;      // thermal dots drawn
extern float AheadProfLength; // profile ahead, m
extern float NXTTP_MinDist, NXTTP_MaxDist; // m
extern int SideBarLeft;   // side bar on the left
extern int Regatta;       // a race with no start window
extern int mxeng;         // engine of the glider (flight set-up)
extern int MidAir;        // mid-air collision recovery allowed
extern int CloudPen;      // penalty for cloud flying
extern int CloudBase;     // m
extern float DegOpa;      // profile opacity 0..1
extern int Year, Month, Day; // date of the sun position
extern int PDA;           // the flight plan allows the PDA
extern int EPrf_Max;      // profile ceiling mode 0..4
extern int EPrf_Height;   // profile ceiling, m
extern int EPrf_Z0;       // profile base height, m
extern int UseCndrNxPrTP; // next/previous turnpoint follow the simulator's own keys

// ----- colours ---------------------------------------------------------------
extern float ColRng[3];    // reach border
extern float ColRngInv[3]; // reach border, complementary
extern float ColTsk[3];    // task line
extern float ColWnd1[3];   // wind arrow
extern float ColWnd2[3];   // wind arrow, second colour
extern float ColWXZ[3];    // weather zones

// ----- key bindings and their display names ----------------------------------
extern int KeyPresetView, KeyZoomIn, KeyZoomOut, KeyMap, KeyNextTP, KeyPrevTP, KeyGoToNxTP,
    KeyShoRch, KeyFPLView, KeyShoGGR, KeyHelp, KeyShoPrf, KeyRstTsk, KeyCunimb, KeyThrCnt,
    KeyTogTE, KeyFCoeff_P, KeyFCoeff_M, KeyPanU, KeyPanD, KeyPanL, KeyPanR;
extern int ScnAdvTP; // the simulator's advance-turnpoint key, as a binding (minus its scan code)

// NUL-terminated, key_name_size bytes each.
extern char KeyPresetView_Name[key_name_size], KeyMap_Name[key_name_size],
    KeyNextTP_Name[key_name_size], KeyPrevTP_Name[key_name_size], KeyZoomIn_Name[key_name_size],
    KeyZoomOut_Name[key_name_size], KeyGoToNxTP_Name[key_name_size],
    KeyRstTsk_Name[key_name_size], KeyShoRch_Name[key_name_size],
    KeyFPLView_Name[key_name_size], KeyShoGGR_Name[key_name_size],
    KeyCunimb_Name[key_name_size], KeyHelp_Name[key_name_size], KeyShoPrf_Name[key_name_size],
    KeyThrCnt_Name[key_name_size], KeyTogTE_Name[key_name_size],
    KeyFCoeff_P_Name[key_name_size], KeyFCoeff_M_Name[key_name_size],
    KeyPanU_Name[key_name_size], KeyPanD_Name[key_name_size], KeyPanL_Name[key_name_size],
    KeyPanR_Name[key_name_size];
extern int MaxNameWid; // length of the longest key name, characters

// ----- weather of the current zone -------------------------------------------
extern float WindSpeed, WindDir, WindUpperSpeed; // km/h, degrees (from), km/h
extern float WindDirVariation, WindSpeedVariation, WindTurbulence, ThermalsTempVariation,
    ThermalsStrength, ThermalsStrengthVariation, ThermalsInversionheight, ThermalsWidth,
    ThermalsWidthVariation, ThermalsActivity, ThermalsActivityVariation, ThermalsTurbulence,
    ThermalsFlatsActivity, ThermalsStreeting, ThermalsBugs;
extern float ThermalsOverdevelopment; // percent
extern float CurWZ, CurWZ_Old;        // zone shown, and the one shown before
extern float MoveSpeed, MoveDir;      // zone movement, km/h and degrees
inline constexpr int wx_name_size = 33;
extern char WX_nam[wx_name_size];     // zone name, NUL-terminated
extern int FPLViewTime; // elapsed_ms when the flight-plan box was last opened

// ----- weather-zone outlines (flight set-up) ---------------------------------
inline constexpr int wz_display_zones = 16;
inline constexpr int wz_display_points = 16;
extern int WZCount;                                           // zones in use, 0..16
extern int WZPointCount[wz_display_zones];                    // outline points per zone
extern float WZpp[wz_display_zones][wz_display_points][2];    // display X, Y, m
extern float WZ_Vx[wz_display_zones], WZ_Vy[wz_display_zones]; // zone movement
extern float BorderWidth[wz_display_zones];
extern float CondorStartTime; // s

// ----- reach grid ------------------------------------------------------------
// Reach-grid step of the last run, terrain cells; stored by the reach
// computation's thread, read by the side bar.
extern std::atomic<int> RchGriST;

// ----- display units ---------------------------------------------------------
inline constexpr int unit_text_size = 5;
extern int NUnitAlt, NUnitDis, NUnitV, NUnitV_Z; // 0 metric unit, 1 the other
// Shown value = internal value x factor: metres, kilometres, km/h, m/s.
extern float FCvAlt, FCvDis, FCvV, FCvV_Z;
extern char CUnitAlt[unit_text_size], CUnitDis[unit_text_size], CUnitV[unit_text_size],
    CUnitV_Z[unit_text_size];

// Puts every global back to its start value (tests).
void reset_display_globals();
