#pragma once
// Task progress: follows the glider through the flight plan's task on every
// fix. It detects the start, each turnpoint and the finish from the newest
// fix of the history, keeps the times they were reached, chooses the point
// of the next turnpoint to aim at, and computes the distances flown and
// left, the task time, the average speeds and the heights needed. The task
// commands (bound to keys) arm the start, advance by hand and reset.
//
// Turnpoints as in the plan: 0 the takeoff, 1 the start, nb_wp - 1 the
// finish; Next_WP runs from 1 to nb_wp - 1. Not started -> (start passage
// or manual advance) running -> (finish) finished, which is final; a reset
// brings a running task back to not started. Main thread only.

#include "simulator/flight_plan_records.h"

#include <array>

// What the task logic keeps between fixes.
struct task_progress_state {
  // Crossing direction of every window turnpoint, (cos a, sin a) with
  // a = tpazi + 90 degrees; 0 for other turnpoints.
  std::array<float, tp_count> tp_dx{}, tp_dy{};
  // Fix-history index at which turnpoint i was taken (the start and the
  // area scoring points); follows the history when it drops its oldest fix.
  std::array<int, tp_count> tp_n{};
  int nwin_0 = 0;      // side of the start window at the previous test: 0 none, 1, 2
  int nsta_0 = 0;      // the same for the next window turnpoint
  bool qsta_0 = false; // the newest fix was in the start zone at the previous test
  float tasktime = 0.0f;              // s; frozen after the finish
  float ave_cur = 0.0f, ave_tot = 0.0f; // display speed unit; frozen after the finish
};
extern task_progress_state task_progress;

// The values of one fix.
struct task_fix_values {
  float aim_x = 0.0f, aim_y = 0.0f; // aim point, landscape m
  float aim_ground = 0.0f;          // ground height there, m
  float dist_aim = 0.0f;            // glider to the aim point, m
  float dz_aim = 0.0f;              // height needed to it, m; 0 before the start and after the finish
  float dist_flown = 0.0f;          // m
  float dist_left = 0.0f;           // m
  float leg = 0.0f;                 // progress along the current leg, m
  float tasktime = 0.0f, ave_cur = 0.0f, ave_tot = 0.0f;
  std::array<float, 3> pp_tgt{};    // aim point map X, Y and the lowest altitude to reach it
};

// The first fix of a run: clears the fix indices and the window sides and
// stores the crossing direction of every window turnpoint.
void reset_task_progress();

// One fix: ntot the newest column of the fix history, ttt its time (s),
// (xxx, yyy, zzz) the decoded position (landscape m, m MSL).
task_fix_values task_step(int ntot, float ttt, float xxx, float yyy, float zzz);

// The fix history dropped its oldest fix: every stored index moves down one,
// never below 0.
void shift_task_fix_indices();

// Lowest altitude at turnpoint i: a window's bottom, else its floor tpwid.
float turnpoint_floor(int i);

// Commands; none acts before the first decoded fix.
void advance_tp();     // to the next turnpoint by hand; at the last leg resets the task
void reset_tsk();      // back to not started, unless finished
void arm_start();      // lets the start be detected (with "Arm_Start")
void advance_aat_tp(); // accepted for its key; changes nothing the task reads

// 1 when the newest fix lies in the start zone widened by 1000 m (500 m
// higher) and the glider has been moving towards turnpoint 2, else 0.
int in_start_sector();
