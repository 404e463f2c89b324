#pragma once
// The navigation start: after each flight set-up, the display side is made
// ready for the new flight: trajectory, route and profile emptied, the reach
// layer's visibility, the airspace states cleared, the world window of the
// map and the task window from the turnpoints, the terrain window's edges,
// zoom and pan reset, the map background loaded.

// A box in map metres.
struct map_box {
  float xmin = 0.0f, xmax = 0.0f, ymin = 0.0f, ymax = 0.0f;
};

// The windows derived from a box of points.
struct task_windows {
  map_box world;        // the box widened by its extent on every side
  map_box turnpoints;   // the box's centre with the box's size plus a margin
  float xcen = 0.0f, ycen = 0.0f, dx = 0.0f, dy = 0.0f;
};

inline constexpr float min_task_extent = 8000.0f; // m; a smaller task is shown as this
inline constexpr float small_task_margin = 2400.0f; // m, added to both sizes of a small task
inline constexpr float task_margin_share = 0.3f;    // of the extent, for larger tasks

// The windows of the n points (x[i], y[i]); with no point, of the box
// `fallback` (the terrain window), so that neither window is inverted.
task_windows compute_task_windows(const float* x, const float* y, int n, const map_box& fallback);

void StartNav();
