#pragma once
// Choice of the terrain window: the part of the landscape held in memory
// around the task, the airspace work rectangle and the coverage rectangles.
//
// The window is the task's box widened by a margin tied to the reach grid,
// clipped to the landscape, aligned to whole cells and rounded to a multiple
// of 64 cells along each side. It writes trn001 (window fields), trn002
// (coverage grid) and as0002 (airspace work rectangle).

#include <span>
#include <string>

// The box of the task's turnpoint zones, landscape m, as the flight plan's
// task box leaves it: every turnpoint widened by its radius, each side held
// 2880 m inside the landscape. A task without turnpoints leaves it inverted
// (xmin > xmax), as the start values below are.
struct task_box {
  float xmin = 1.0e10f, xmax = 0.0f, ymin = 1.0e10f, ymax = 0.0f;
};

// What the window needs of the flight plan and the settings.
struct window_request {
  task_box task;
  bool whole_landscape = false;          // map generation or terrain export: load everything
  std::span<const float> fix_altitudes;  // with whole_landscape: the fix history's altitudes, m MSL
  int nrcdim0 = 1121;                    // reach grid side, cells (odd)
  int maxtaskmargin = 50;                // largest airspace margin around the task, km
};

inline constexpr int window_set = 1;
inline constexpr int window_declined = 0;  // the task reaches beyond the landscape; no download
inline constexpr int window_download = -1; // the pilot asks for terrain data to be downloaded
inline constexpr int window_refused = 0;   // the landscape cannot hold a window of 64 cells

inline constexpr float task_margin_min = 25000.0f;    // smallest margin around the task, m
inline constexpr float window_margin_max = 100000.0f; // largest window margin, m
inline constexpr float reach_half_cell = 45.0f;       // half a reach cell: nrcdim0 x this is half the reach grid, m
inline constexpr int window_block = 64;               // the window's sides are multiples of this, cells
inline constexpr int coverage_rects_long_side = 30;   // coverage rectangles along the longer side
inline constexpr float max_landscape_side = 1.5e6f;   // longest side of a landscape one zone carries, m

// Refuses a landscape too large for one zone's projection: a message box and
// a log line naming what was too large.
void refuse_large_landscape(const std::string& what);

// Chooses the window. window_set, or window_declined / window_download when the
// task reaches beyond the landscape (the pilot is asked in a yes/no box; the
// window fields keep their values), or window_refused when the landscape is
// too small for a window or larger than max_landscape_side.
// A task without turnpoints gets the whole landscape.
int map_overlap(const window_request& rq);

// Which sides of the rectangle x xx1..xx2, y yy1..yy2 lie beyond a landscape
// of xmx by ymx m: east (x below 0), west, south, north. Strict tests.
void crop(float xx1, float xx2, float yy1, float yy2, float xmx, float ymx, bool& qcrop_e,
          bool& qcrop_w, bool& qcrop_s, bool& qcrop_n);

// Coverage rectangle (i, j), 1..50 each: whether it is selected. False outside 1..50.
bool is_in_rect(int i, int j);
