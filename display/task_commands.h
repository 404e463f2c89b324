#pragma once
// The small task and display commands that the configured keys, the
// toolbar and the menus share. Main thread only; each posts its redraw.

void reset_task();    // task progress back to the start; "TASK RESET"
void go_to_next_TP(); // arms the start (with "Arm_Start") or advances the task
void show_next_TP_C(); // target turnpoint one further, at most the last
void show_prev_TP_C(); // one back; past the next turnpoint it switches the ahead profile
void FPL_display();    // opens the flight-plan box, or steps its weather zones while open
void FCoeff_P();       // performance degradation +1 %, at most 90 %
void FCoeff_M();       // performance degradation -1 %, at least 0 %

inline constexpr int max_perf_degradation = 90; // percent

// 1 while the task's last turnpoint is not yet validated: the two task keys
// act only then.
int last_tp_open();
