#pragma once
// Plan positions far outside the landscape. A turnpoint or a zone corner at
// 1e12 m or 3e38 m (a damaged plan, or one of another landscape) gives
// nonsense task distances and overflows where positions become pixels. One
// test serves every reader and set-up: before the landscape is known against
// the largest any landscape can be, once its terrain is read against that
// landscape. Positions are landscape metres: x westward from the landscape's
// south-east corner, y northward.

#include <string>

// A point lies far off outside these (ends in).
struct far_off_bounds {
  float xmin = 0.0f, xmax = 0.0f, ymin = 0.0f, ymax = 0.0f;
};

// Before the landscape is known: twice the largest landscape span from its
// corner (one projection zone carries at most 1.5e6 m).
inline constexpr far_off_bounds any_landscape{-3.0e6f, 3.0e6f, -3.0e6f, 3.0e6f};

// A landscape of width x height m grown by its larger span on every side: a
// point farther out belongs to no task or zone of it. Without a size (no
// terrain read yet), any_landscape.
far_off_bounds around_landscape(float width, float height);

// Outside the bounds, or not a number.
bool far_off(float x, float y, const far_off_bounds& bounds);

// "(x m, y m)", whole metres.
std::string position_text(float x, float y);

// The first entry of the plan's task (0..nb_wp - 1) that lies far off, or -1.
int far_off_turnpoint(const far_off_bounds& bounds);

// The error box for task entry i: the live map leaves its task out ("Task
// left out: turnpoint 1 (...) lies far outside the landscape"); a plan that
// comes with a recorded flight is refused whole ("Flight plan refused: ...").
void report_far_off_turnpoint(int i, bool french, bool whole_plan);

// The first corner (0..3) of penalty zone n that lies far off, or -1.
int far_off_penalty_corner(int n, const far_off_bounds& bounds);

// Once the terrain of a landscape of width x height m is read, each zone of
// the plan with a point far outside it is left out, with a log line naming
// the point: a weather zone loses its outline (no position is in it and
// nothing is drawn), a penalty zone is not made airspace (convert_pz asks
// far_off_penalty_corner). A penalty zone wholly outside the landscape,
// which no map shows, gets a log line as well. Weather zones wholly outside
// stay: a moving one may drift in.
void leave_out_far_off_zones(float width, float height);

// The plan against a landscape of width x height m once its terrain is read:
// far-off zones left out (above) and the first far-off turnpoint reported
// (report_far_off_turnpoint with whole_plan). False when there is one: the
// live map then runs without a task, the analysis refuses the flight.
bool plan_within_landscape(float width, float height, bool french, bool whole_plan);
