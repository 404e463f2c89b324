#pragma once
// The display side's copy of the airspace, in plain arrays of fixed capacity:
// zones, points, names, class pens and colours, class selection, and per
// zone its activity and proximity state. The airspace reader fills it; the
// map draws it; the proximity test and the analysis mode set the states
// (trig_as). The states and flags are plain ints: they are written on the
// main thread only (the reach glides test airspace in live mode, which marks
// nothing), and debug builds assert it in trig_as.
//
// Zone k here is zone k of the computing side's records. While a file is
// read, the points hold landscape x and y (m); the end of a load turns x into
// map X = landscape width - x.

#include <array>
#include <string>
#include <string_view>

inline constexpr int as_store_zones = 3000;
inline constexpr int as_store_points = 100000;
inline constexpr int as_store_classes = 20;
inline constexpr int as_cursor_slots = 10; // CZ entries; at most 9 are counted

// Proximity states (AS_Trig): a base value, plus as_trig_mark while the zone
// is marked under the cursor (a near zone under the cursor is 99).
inline constexpr int as_trig_none = 0;
inline constexpr int as_trig_inside = 1;
inline constexpr int as_trig_near = -1;
inline constexpr int as_trig_near_2 = -2; // the further proximity state
inline constexpr int as_trig_mark = 100;

// A state without its cursor mark: 101 gives 1, 99 gives -1, 98 gives -2.
constexpr int airspace_base_state(int state) { return state >= as_trig_mark / 2 ? state - as_trig_mark : state; }

extern int AS_Nbzon;                                      // zones in the store
extern int AS_Zon[as_store_zones][3];                     // class code, first point, last point (inclusive)
extern float AS_Pt[as_store_points][2];                   // x, y, m (see above)
extern std::array<std::string, as_store_zones> AS_Nam;      // long display names
extern std::array<std::string, as_store_zones> AS_ShortNam; // short display names
extern int AS_SP[as_store_classes][5];  // class pens: style (0 solid, else dashed), width, red, green, blue 0..255
extern int AS_SB[as_store_classes][3];  // class brushes: red, green, blue, -1 none (not drawn)
extern float AS_Col[as_store_classes][3]; // class line colours 0..1, from AS_SP
extern int AS_Sel[as_store_classes];      // 1 when the class is shown
extern int AS_Act[as_store_zones];        // 1 active, 0 inactive
extern int AS_Trig[as_store_zones];       // proximity state
extern int CZ[as_cursor_slots];           // zones marked under the cursor
extern int cur_zon;                       // entries of CZ in use, 0..9
extern int AS_IN, AS_NEAR;                // 1 when inside / near some zone
extern int AS_Loaded;                     // 1 when the store holds the loaded airspace; 0 asks for a load
extern int ShoAS;                         // airspace shown
extern int AS_Chk;                        // airspace checking wanted
extern int AS_ShoAct;                     // only zones with a state are drawn

// The default class pens; every brush -1.
void init_airspace_col(int (&sp)[as_store_classes][5], int (&sb)[as_store_classes][3]);

// AS_Col from the pens: a colour with no blue and exactly one of red and
// green is lightened (its zero components become 127/255), so pure red draws
// as (1, 0.498, 0.498); others are only scaled to 0..1.
void set_airspace_col();

// Default pens and colours, every zone entry and name cleared.
void init_airspace();

// Zone nn's long and short names (copies). Zones outside 0..2999 are ignored.
void add_as_name(int nn, std::string_view lnam, std::string_view snam);

// Zone nn's long name and its length; empty outside 0..2999.
void get_as_name(int nn, std::string& nam, int& ll);

// Proximity states:
//   (-1, val >= -99)  every state, AS_IN and AS_NEAR become val;
//   (-1, val < -99)   every cursor mark is removed;
//   (zone, 100)       the zone is marked under the cursor and listed in CZ
//                     (nine listed at most; a further mark overwrites CZ[9]);
//   (zone, other)     the zone's state becomes val.
// Then AS_IN and AS_NEAR are raised from the zones in order: inside raises
// AS_IN; near raises AS_NEAR unless an inside zone came first. Zones
// outside 0..2999 are ignored.
void trig_as(int nn, int val);
