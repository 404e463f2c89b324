#pragma once
// Inputs of the views that other parts fill: the task box of the navigation
// start and the two profiles along a route. Display frame, metres.

// The task's turnpoints with a margin (navigation start); the task view shows it.
extern float xmin_WP, xmax_WP, ymin_WP, ymax_WP;
extern float xcen_WP, ycen_WP; // its centre
extern float dx_WP, dy_WP;     // its size

// Edges of the loaded terrain window.
extern float xwrk1, xwrk2, ywrk1, ywrk2;

// The profile along the route shown in the profile panel.
inline constexpr int profile_capacity = 5555; // route vertices and ground samples
// p2deg[i]: vertex i's distance along the route and glide altitude, m.
extern float p2deg[profile_capacity][2];
extern int np_deg; // vertices shown, 0..profile_capacity
// p2gnd[i]: sample i's distance along the route, ground height, and the
// floor and ceiling of the lower and of the upper airspace layer (m MSL;
// -999.99 where there is no such layer).
extern float p2gnd[profile_capacity][6];
extern int np_gnd; // ground samples, 0..profile_capacity
