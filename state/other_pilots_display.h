#pragma once
// The display side's copy of the other pilots: what the list panel and the
// map draw. The parse rebuilds it on the main thread after every successful
// read of the pilot list (a reset, then one hand-over per pilot); the
// drawers only read it. Pilot index i is the pilot's index in the computing
// side's records; pilots from the 201st on are neither stored nor drawn.

inline constexpr int cnb_display_capacity = 200;
inline constexpr int cnb_trail_capacity = 60; // CnbMaxPts is held to it
inline constexpr int cnb_id_size = 4;         // competition ID with its NUL

extern int nb_cnb;      // pilots handed over (the computing side's count; use at most 200)
extern int nb_cnb_list; // listed pilots counted since the last reset
extern char cnb_cn[cnb_display_capacity][cnb_id_size];
extern int cnb_vis[cnb_display_capacity][2]; // [0] shown on the map, [1] listed
extern int cnb_alt[cnb_display_capacity];    // altitude, display units
extern float cnb_vz[cnb_display_capacity];   // climb, m/s; -1000.0 not moving
extern int cnb_pts[cnb_display_capacity];    // trail points held, 0..CnbMaxPts
extern float cnb_pp[cnb_display_capacity][cnb_trail_capacity][2]; // trail (map x, y m), oldest first
extern int cnb_idx[cnb_display_capacity];    // list order: pilot indices
extern int cnb_pos[cnb_display_capacity + 1]; // list row r (1..200): its position in cnb_idx
extern int cnb_H;                             // list row height, px (set by the panel)
extern int k_cnb;                             // list mode 0..8 (1 at start)
extern int CnbError; // status of the last fetch and parse: 0 fine, 1 fetch failed, 2 no list file

// Start values: no pilots, empty trails, the list in arrival order, mode 1.
void reset_other_pilots_display();

// One pilot from the parse: index -1 (any negative) starts a new hand-over
// (the listed count back to 0); an index past the store is ignored. Each
// hand-over adds (x, y) to the pilot's trail, dropping the oldest point
// once CnbMaxPts are held. code: tens digit listed, units digit shown.
void upd_cnb(int count, int index, const char* id, float x, float y, int altitude, int code, float climb);

// Orders cnb_idx: key 1 ID ascending, 2 ID descending, 3 altitude
// descending, 4 altitude ascending; other keys leave it. Stable.
void sort_cnb(int key);

// The list panel's sort key for list mode k (keys 1..4 for modes 3..6, 1
// for mode 7); 0 for modes without a sorted list.
int cnb_sort_key(int mode);

// Red, green and blue (0..1) of colour n (0..9); a pilot's colour is its
// index mod 10.
void cnb_color(int n, float& red, float& green, float& blue);

// The pilot index under window pixel (x, y from the top) in the list panel,
// or -1.
int get_cnb_idx(int x, int y);
