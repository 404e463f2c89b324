#pragma once
// The settings records of both programs. Heights and distances are metres,
// speeds km/h unless a member says m/s, times seconds; colours are packed
// 0xRRGGBB; key bindings are key-binding codes (0: no binding). The member
// initialisers are the values every start stores; settings_defaults.h
// stores them in their three layers.

#include <array>
#include <string>

inline constexpr int max_cup_files = 10;   // waypoint files, entries 1..10
inline constexpr int max_map_suffixes = 10; // map-image suffixes, entries 1..10

// General switches, reach grid, key bindings, colours, view.
struct quenth00_t {
  int icnv = 1;              // coordinate conversion of the analysis mode
  bool qlocal = true;        // analysis-mode switch
  bool qshodeg = false;      // show clearance paths
  bool qcalcdeg = true;      // analysis mode: compute clearance paths
  bool qigc = false;
  bool qgeojson = false;
  bool qtez = false;         // total-energy compensation ("Total_Energy")
  float gotfile = 0.0f;      // analysis mode: a flight file is open
  bool qign_cndr = false;
  bool qasp = false;         // not used
  int displaymap = 3;        // map background 1..3 ("Display_map"); the main program stores 2
  bool qcheck_cup = false;   // check waypoint files when landing zones are built
  bool qset_f = false;       // working glide ratio fixed at start (-f:X)
  bool qautowg = false;
  bool qseldif = false;      // landing zones selected by difficulty class
  bool qigc_condor = false;
  bool qdem = false;         // terrain from .dem files
  bool qasc = false;         // terrain from .asc files
  bool qsort = false;
  bool qopt_sort = true;
  bool qdir_fin = false;
  bool q_nolz = false;       // no landing zones wanted
  bool qrecal = false;
  bool qrecal_done = false;
  int max_gri = 8;           // coarsest reach-grid step, terrain cells
  int min_gri = 2;           // finest reach-grid step, terrain cells
  int ndisreach = 1;         // reach display mode ("Display_Reachable")
  int k_gri = 1;             // exponent of "Grid_size"
  int k_mxgri = 3;           // exponent of "Max_Grid_size"
  bool qlow = true;
  int nrelsha = 0;           // default map background 0..3 ("Default_Map")
  float int_thr = 200.0f;    // interpolation threshold, m
  int ngri_cur = 0;          // current grid step of the reach computation
  int max_pass = 1;          // refinement passes
  bool qdecentr = false;     // automatic decentering of the view
  bool qforce_gps_a = false;
  bool qwind = false;        // a wind above 0 is set
  bool qnav = true;          // live-navigation mode: always true
  int nrcdim0 = 1121;        // reach-grid cells per side, odd, 180 m each
  int colrng = 0xFF33FF;     // border colour
  int colrnginv = 0;         // complementary border colour, derived
  bool qautocalc = true;     // automatic recomputation
  bool qfc_chg = false;      // run-time: glide ratio changed
  int num_threads = 1;       // threads of the parallel loops, 1..32
  int keyzoompre = 55;       // "7"
  int keyzoomin = 53;        // "5"
  int keyzoomout = 54;       // "6"
  int keymap = 56;           // "8"
  int keynexttp = 57;        // "9"
  int keyprevtp = 49;        // "1"
  int keyvalnexttp = 0;
  int keyshorch = 0;
  int keyfplview = 0;
  int keyshoggr = 0;
  int keyhelp = 0;
  int keyshoprf = 0;
  int keyrsttsk = 0;
  int keythrcnt = 0;
  int keytogte = 50;         // "2"
  int keyfcoeff_p = 51;      // "3"
  int keyfcoeff_m = 52;      // "4"
  int keypanu = 0;
  int keypand = 0;
  int keypanl = 0;
  int keypanr = 0;
  int degopa = 100;          // profile opacity, percent
  int mxeng = 0;             // set by the flight set-up
  bool qwait = false;        // wait for a newer flight plan
  bool qgot_srtm = false;
  int txtfontsize = 14;      // text size
  int stopwait = 0;          // seconds to wait when the simulator stops
  int autotherm = 0;         // automatic thermal mode
  bool qautoth = false;      // not used
  bool qdocreg = true;       // the simulator's user folder is found automatically
  bool qmenu = true;         // menu bar shown
  int toolbar = 0;           // toolbar mode
  int nb_trn = 0;
  bool qdrawgrid = true;     // latitude and longitude grid
  bool qrefgri = false;      // local grid refining
  bool qrefining = false;
  bool qwrsum = true;
  bool qarmstart = false;    // manual start arming
  bool start_armed = false;  // not qarmstart after every read
  bool qcnb = true;          // other pilots from the online service
  int keycunimb = 0;
  float planescale = 0.0f;   // glider symbol scale
  float windscale = 0.0f;    // wind arrow scale
  int prfpos = 1;            // profile position 1..6
  bool qprfvis = true;       // profile shown
  int coltsk = 0x324BFF;     // task line colour
  float widtsk = 1.75f;      // task line width
  int presetview = 3;        // preset view 1..5
  float centered_view_size = 10000.0f; // m
  float cvradkm = 0.0f;      // not used
  bool qcenterterm = false;  // centre on thermal
  bool qrt_wind = false;     // real-time wind
  bool qdisreach_0 = true;   // reach shown at start
  bool qcnbhidethrm = true;  // hide other pilots while circling
  int kbdautorst = 0;        // keyboard-hook restart period, s (0: off)
  bool qupdconf = true;      // ask before data-file downloads
  int nvers = 0;             // running program's version, stored by the start-up
  int nvers_f = 0;           // version read from the settings file
  int colwnd1 = 0x0000FF;    // wind arrow colour
  int colwnd2 = 0x8080FF;    // second wind arrow colour, derived
  bool qcnbtranslabel = false;
  bool qvalwnd = false;      // never set true
  bool qshowwallclock = false;
  int eprf_max = 0;          // profile ceiling mode 0..4 (eprf_auto .. eprf_cur)
  int eprf_height = 0;       // profile ceiling height, m
  int defmap = 0;            // not used
  int maxtaskmargin = 50;    // margin around the task, km
  int cnbmaxpts = 60;        // trail points of other pilots
  bool qwxz = false;         // weather zones shown
  int colwxz = 0x7EC0FF;     // weather zone colour
  int dotsduration = 0;      // thermal dots duration
  float aheadproflength = 0.0f; // length of the profile ahead, m; the main program stores 20000
  float nexttp_min_dist = 5000.0f;  // m
  float nexttp_max_dist = 50000.0f; // m
  bool qignstartalt = false;  // ignore the start altitude limit
  bool qsidebarleft = false;  // side bar on the left
  int sidebarcol = 0;         // side bar colour choice
  bool qopt_ddh = false;      // not used (opt_ddh of the shared variables)
  bool qopt_sect = false;     // not used (opt_sect)
  int iredcol = 0xCC0000;
  int igreencol = 0x00CC00;
  int iorangecol = 0xCC6600;

  bool operator==(const quenth00_t&) const = default;
};
inline quenth00_t quenth00;

// Profile ceiling modes of eprf_max.
inline constexpr int eprf_auto = 0;
inline constexpr int eprf_fix = 1;
inline constexpr int eprf_agl = 2;
inline constexpr int eprf_bas = 3;
inline constexpr int eprf_cur = 4;

inline constexpr const char* default_toolbar_list =
    "SETUP,VIEWS,Z_IN,Z_OUT,CNDMAP,MAPS,GTNXTP,SHNXTP,SHOPRF,SHORCH,SHORGR,SHOTSK,SHOAS,DETAS,"
    "SHOFPL,SHOKEY,RSTKBD,EXIT";
inline constexpr const char* default_sidebar_list =
    "WCLK,CNDT,TSKT,ALT,SPD,HDG,CLMB,WB,MC,PRFD,GRMC,MAP,NXTP,TPTI,TPHD,FMIA,DIST,AVSP";

// File names and lists; paths up to 260 characters.
struct quenth01_t {
  std::array<std::string, max_cup_files + 1> cupfile; // entries 1..nbcup of loca00
  std::array<std::string, max_cup_files + 1> cupurl;  // download address of each, or empty
  std::string lnd_path;         // landscape folder, set by the flight set-up
  std::string trnf_00;          // terrain file as configured
  std::string dbgfile;
  std::string aptfile;          // airport file of the landscape
  std::string mapf_00;          // map image as configured
  std::string mapfile;          // map image in use
  std::string condor_2_path;    // simulator version 2 folder given by the user
  std::string cnffile;          // not used
  std::string listfile;         // landing-area list file ("LA_select")
  std::string new_trnfile;
  std::string new_mapfile;
  std::string condor_user_path; // simulator user folder given by the user
  std::string toolbar_list = default_toolbar_list; // 512 characters
  std::string sidebar_list = default_sidebar_list; // 512 characters
  std::string dem_map_path;  // folder of exported map files
  std::string aspurl;           // download address of the airspace file, or empty

  bool operator==(const quenth01_t&) const = default;
};
inline quenth01_t quenth01;

inline constexpr int window_auto_position = -999999; // wpos_x, wpos_y: placed automatically

// Window and batch.
struct quenth02_t {
  bool qbatch = false;
  bool qgenmap = false;           // map-generation run
  int iw_r = 0, iw_g = 0, iw_b = 0; // water colour of the relief shading
  int wsize_x = 1024, wsize_y = 768; // window size, px; -1, -1: full screen
  int wpos_x = window_auto_position, wpos_y = window_auto_position; // px
  bool qgentrn = false;
  bool qdelasc = false;

  bool operator==(const quenth02_t&) const = default;
};
inline quenth02_t quenth02;

// Glide and timing parameters.
struct loca00_t {
  float dt_noloc = 0.0f;       // s
  float dt_fly = 0.0f;         // s
  float sfty_g = 150.0f;       // ground clearance, m
  float sfty_h = 300.0f;       // safety height, m
  float sfty_f = 200.0f;       // minimum height above ground, m
  float fmax0 = 40.0f;         // reference best glide ratio
  float fmax = 0.0f;           // best glide ratio of the current glider
  float fcalc = 20.0f;         // working glide ratio
  float fcalc_inv = 0.05f;     // 1 / fcalc
  float fcalc_igc = 20.0f;
  float vfmax = 25.0f;         // speed of best glide, m/s
  float fcoeff = 1.0f;         // performance factor, 1 = 100 %
  float dt_chk = 20.0f;        // s
  float dt_as = 5.0f;          // s
  float dzmax_cup = 50.0f;     // height tolerance for waypoints taken as landing zones, m
  float vtrans = 25.0f;        // transition speed, m/s
  float thermtau = 15.0f;      // automatic thermal time constant, s
  float thermturnrate = 6.0f;  // automatic thermal turn rate
  int ngra = 2;
  int nbcup = 0;               // waypoint files in cupfile, 0..10
  int nhdr = 0;
  float arralt = 0.0f;         // highest arrival height shown, m
  int m_arralt = 0;            // arrival-height display mode
  bool qarralt = false;        // arralt is above 0
  int nb_trj = 0;              // trajectory points, run-time

  bool operator==(const loca00_t&) const = default;
};
inline loca00_t loca00;

// Relief shading and sun position.
struct relsh001_t {
  float relsh_smin = 10.0f;   // first shading slope
  float relsh_smax = 60.0f;   // second shading slope
  float relsh_swnd = 30.0f;   // sun angle of the wind shading
  float relsh_cntr = 4.0f;    // shading contrast
  int annee = 2024, mois = 6, jour = 21; // date of the sun position
  float heure = 12.0f;        // hour of the sun position
  float cur_lat = 45.0f;      // latitude of the sun position, degrees
  bool autoupdatewindshading = false;

  bool operator==(const relsh001_t&) const = default;
};
inline relsh001_t relsh001;

struct mapmap00_t {
  std::array<std::string, max_map_suffixes + 1> mapsuffix; // 8 characters each, entries 1..nb_suff
  std::string clatmin, clatmax, clonmin, clonmax;           // 24 characters each, not used

  bool operator==(const mapmap00_t&) const = default;
};
inline mapmap00_t mapmap00;

struct mapmap01_t {
  int nb_suff = 0;              // entries of mapsuffix in use
  std::array<int, 33> kkk32{};  // entries 1..32: the analysis mode's elevation-service key table

  bool operator==(const mapmap01_t&) const = default;
};
inline mapmap01_t mapmap01;

struct brelvin01_t {
  int max_retries = 0; // retries of a failed download; the main program stores 5

  bool operator==(const brelvin01_t&) const = default;
};
inline brelvin01_t brelvin01;

// The wind state, kept consistent by set_wind and get_wind.
struct wnd000_t {
  float wnd = 0.0f;     // wind speed, m/s; 0: no wind
  float sin_wd = 0.0f;  // sine and cosine of (direction - 90 degrees)
  float cos_wd = 0.0f;
  float wnd_x = 0.0f;   // wind vector in the landscape frame, m/s (x westward, y northward)
  float wnd_y = 0.0f;
  bool qexactwnddrift = false;
  bool qadjpolarforwind = true;

  bool operator==(const wnd000_t&) const = default;
};
inline wnd000_t wnd000;
