#pragma once
// Resets of the flight-plan and glider records before a plan is read, called
// in this order: init_read_fpl, init_glider, init_wp. A turnpoint the plan
// does not describe therefore ends as a window of radius 3000 and angle 90.

void init_read_fpl();

// The glider: masses 0, names blank, seat 1, the polar 0 except vfmax_00,
// fmax_00 and gforce.
void init_glider();

void init_wp();
