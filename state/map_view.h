#pragma once
// What the map, the barogram and the elevation profile show: the preset view,
// zoom and pan, the data boxes the views are built from, and the world
// windows with their resolutions. set_preset_view, set_ortho, do_zoom, Do_Pan,
// getminmax and deg_minmax (navigation/map_view.h, navigation/data_extents.h)
// write them; the drawers and the mouse read them. Main thread only.
//
// Map values are metres in the display frame (X eastward, Y northward),
// 32-bit as the drawers take them.

// Preset views.
inline constexpr int view_data_box = 0;  // also any value above 6
inline constexpr int view_reach = 1;
inline constexpr int view_task = 2;
inline constexpr int view_centred = 3;
inline constexpr int view_fixed_screen = 4;
inline constexpr int view_thermal = 5;
inline constexpr int view_next_tp = 6;

// The elevation-profile panel, px.
inline constexpr int deg_width = 555;
inline constexpr int deg_height = 150;

extern int PresetView;          // 0..6; 2 at start
extern int LockView;            // 1: the view keeps to its own centre; 0 after a pan or zoom
extern float zoomf;             // zoom factor, 1 at start; above 1 shows less
// Every product that changes zoomf is first held to this range, so the view's
// window stays finite; set_ortho then holds it to a readable map.
inline constexpr float min_zoomf = 1.0e-3f; // a thousand views wide
inline constexpr float max_zoomf = 1.0e4f;  // metres across on the largest task
// A zoom factor held to [min_zoomf, max_zoomf]; not a number gives 1.
float held_zoom(float z);
extern float xoffset, yoffset;  // pan of the map centre, m
extern int xoffset_Px, yoffset_Px;  // saved screen offset of view 4, px
extern float xoffset_F, yoffset_F;  // the same in metres at the current resolution

extern float xmin, xmax, ymin, ymax; // data box of view 0, m
extern float xmap_min, xmap_max, ymap_min, ymap_max; // the view's box fitted to the map's shape
extern float xmap_cen, ymap_cen;     // its centre
extern float xwMmin, xwMmax, ywMmin, ywMmax; // world window of the map
extern float resol;                  // m per map pixel
extern float PlaneSize;              // 12 map pixels in metres (glider symbol)
extern float KmSca, NMSca;           // scale bar, m, and its subdivision, thousandths of a nautical mile
extern int selboxtop;                // top of the airspace selector column, px

extern float tmin, tmax;             // barogram times, s of day
extern float zmin, zmax;             // barogram altitudes, m (zmin at most -1000)
extern float tgrad_s, tgrad_0;       // time-grid step and first line, s
extern int tgrad_n;                  // time-grid lines
extern float xwBmin, xwBmax, ywBmin, ywBmax; // barogram world window (s, m)
extern float resBx, resBy;           // s and m per barogram pixel
inline constexpr int hms_text_size = 16;
extern char tmin_hms[hms_text_size], tmax_hms[hms_text_size]; // first and last trajectory times

extern float ddmin, ddmax;           // profile distances, m
extern float zdmin, zdmax;           // profile altitudes, m
extern float xwDmin, xwDmax, ywDmin, ywDmax; // profile world window (m, m)
extern float resDx, resDy;           // m per profile pixel

extern float dx_Rch, dy_Rch;         // size of the data box taken from the reach extents, m

// Puts every value above back to its start value (tests).
void reset_map_view();
