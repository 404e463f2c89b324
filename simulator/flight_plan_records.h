#pragma once
// The one simulator flight plan the program works with: version and counts,
// turnpoints with their observation zones, penalty zones, disabled airspaces,
// weather zones, game options and the task description.
//
// Turnpoint 0 is the takeoff airfield, 1 the start, nb_wp - 1 the finish.
// Positions are landscape metres (x grows westward, y northward); heights
// and altitudes are metres above sea level. Arrays keep the plan's own index
// ranges: an entry 0 that the plan never uses is simply left unused.

#include <array>
#include <string>

inline constexpr int maxtp = 30;    // turnpoint tables: entries 0..30
inline constexpr int maxwz = 16;    // weather zones 0..16
inline constexpr int maxwzm1 = maxwz - 1;
inline constexpr int maxwzpt = 16;  // points 0..16 of a weather-zone polygon
inline constexpr int maxwzptm1 = maxwzpt - 1;
inline constexpr int maxpz = 10;    // penalty zones 0..10, corners 0..3 each
inline constexpr int cmaxdisabledairspaceblockscount = 8192; // disabled-airspace flags 0..8192

inline constexpr int tp_count = maxtp + 1;
inline constexpr int wz_count = maxwz + 1;

// Zone types of tpsec.
inline constexpr int tpsec_sector = 0; // a cylinder when tpang is 360
inline constexpr int tpsec_window = 1;

struct rd_fpl_0_t {
  int fpl_vers = 0;     // simulator major version of the plan: 2 or 3; kept across resets
  int nb_wp = 0;        // turnpoint entries including the takeoff, at most 31
  int nb_pz = 0;        // penalty zones
  int nb_as_zones = 0;  // zones of the landscape's airspace file
  int nb_fpldesc = 0;   // task description lines in fpldesc
  int last_dis_as = -1; // highest airspace number disabled, -1 when none
};
inline rd_fpl_0_t rd_fpl_0;

struct rd_fpl_1_t {
  float wzp[3][maxwzpt + 1][wz_count] = {}; // [1|2][point][zone]: x, y of a weather-zone vertex, m
  float pzp[3][4][maxpz + 1] = {};          // [1|2][corner][zone]: x, y of a penalty-zone corner, m
  float pza[4][maxpz + 1] = {};             // [1] base, [2] top altitude (m), [3] penalty time factor
  std::array<float, tp_count> tpx{}, tpy{}; // turnpoint position, m
  std::array<float, tp_count> tpz{};        // turnpoint elevation, m
  std::array<float, tp_count> tplat{}, tplon{}; // degrees; only the flight-log writer fills them
  std::array<float, tp_count> tpazi{};      // window azimuth, whole degrees
  std::array<float, tp_count> tphei{};      // sector: ceiling altitude; window: height, m
  std::array<float, tp_count> tpalt{};      // window: altitude of its centre, whole m
  std::array<float, tp_count> tpwid{};      // sector: floor altitude; window: width, whole m
  std::array<int, tp_count> tpsecdir{};     // sector direction of the plan; no geometry uses it
  std::array<float, tp_count> tpdist{};     // segment i-1 -> i, m; entry 0 unused; kept across resets
  std::array<int, tp_count> tpair{};        // airport marker
  std::array<int, tp_count> tpsec{};        // tpsec_sector or tpsec_window
  std::array<int, tp_count> tprad{};        // sector radius, m
  std::array<int, tp_count> tpang{};        // sector opening angle, degrees
};
inline rd_fpl_1_t rd_fpl_1;

struct rd_fpl_2_t {
  std::array<std::string, tp_count> tpnam;  // 32 characters, as the simulator wrote them
  std::array<std::string, wz_count> wznam;  // 32 characters
  std::array<std::string, 17> fpldesc;      // lines 1..16, 256 characters each
  std::string landscape;                    // 64 characters
  std::string fpl_000;                      // the flight-plan file as opened, 256 characters
};
inline rd_fpl_2_t rd_fpl_2;

// Derived values and the settings that belong with the plan; a reset keeps
// all but the pressure.
struct rd_fpl_4_t {
  int cloudbase = 0;          // m
  int jdate = 0;              // Julian day number of the task date
  float finishminalt = 0.0f;  // finish minimum altitude, m ("Finish_Min_Alt")
  float fimialt_eff = 0.0f;   // effective finish floor, m
  float tp_septhr = 1500.0f;  // "TP_separation", m
  float pressure = 101325.0f; // sea-level pressure, Pa
  float dist_tot = 0.0f;      // start to finish, m
};
inline rd_fpl_4_t rd_fpl_4;

struct rd_fpl_5_t {
  std::array<bool, cmaxdisabledairspaceblockscount + 1> qas_disa{}; // airspace disabled by the plan
};
inline rd_fpl_5_t rd_fpl_5;

// Game options of the plan.
struct rd_fpl_6_t {
  int taskdate = 0;      // day count, day 2 = 1 January 1900; kept across resets
  float starttime = 0.0f; // hours of the day; kept across resets
  float starttimewindow = 0.0f, racestartdelay = 0.0f;
  float aattime = 0.0f;
  int iconsvisiblerange = 0, thermalhelpersrange = 0, turnpointhelpersrange = 0;
  bool qaat = false;
  bool allowbugwipers = false, allowpda = false, allowrealtimescoring = false,
       allowexternalview = false, allowpadlockview = false, allowsmoke = false,
       allowplanerecovery = false, allowheightrecovery = false,
       allowmidaircollisionrecovery = false;
  int penaltycloudflying = 0, penaltyplanerecovery = 0, penaltyheightrecovery = 0,
      penaltywrongwindowenterance = 0, penaltywindowcollision = 0,
      penaltyairspaceenterance = 0, penaltypenaltyzoneenterance = 0,
      penaltythermalhelpers = 0;
  int maxstartgroundspeed = 0;
  int penaltystartspeed = 0, penaltyhighstart = 0, penaltylowfinish = 0, randseed = 0,
      starttype = 0, startheight = 0, breakprob = 0;
  float ropelength = 0.0f;
  int maxteams = 0, acroflight = 0;
  int team = 0; // only the flight-track reader fills it; kept across resets
  int maxwingloading = 0;
};
inline rd_fpl_6_t rd_fpl_6;

// Real values per weather zone 0..16.
struct rd_fpl_wz1_t {
  std::array<float, wz_count> movedir{};   // degrees
  std::array<float, wz_count> movespeed{}; // m/s
  std::array<float, wz_count> borderwidth{};
  std::array<float, wz_count> winddir{};   // degrees, where the wind comes from
  std::array<float, wz_count> windspeed{}; // m/s
  std::array<float, wz_count> windupperspeed{};
  std::array<float, wz_count> thermalstemp{}; // K
  std::array<float, wz_count> thermalsdew{};  // degrees Celsius
  std::array<float, wz_count> thermalsinversionheight{}; // whole m
};
inline rd_fpl_wz1_t rd_fpl_wz1;

struct rd_fpl_wz2_t {
  std::array<int, wz_count> pointcount{}; // polygon points of the zone
  std::array<int, wz_count> winddirvariation{}, windspeedvariation{}, windturbulence{},
      thermalstempvariation{}, thermalsstrength{}, thermalsstrengthvariation{};
  std::array<float, wz_count> thermalsoverdevelopment{};
  std::array<int, wz_count> thermalswidth{}, thermalswidthvariation{}, thermalsactivity{},
      thermalsactivityvariation{}, thermalsturbulence{}, thermalsflatsactivity{},
      thermalsstreeting{}, thermalsbugs{}, wavesstability{}, wavesmoisture{},
      highcloudscoverage{};
  bool randomizeweatheroneachflight = false; // kept across resets
  int wzcount = 0;                           // weather zones; kept across resets
};
inline rd_fpl_wz2_t rd_fpl_wz2;
