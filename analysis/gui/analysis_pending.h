#pragma once
// TEMPORARY: routines of the analysis window whose units have not landed
// on this branch: the ground profile of a picked clearance path and the
// reach computation from the reach origin. Each stand-in does nothing; the
// units' own routines replace them.

// The ground profile of clearance path `path` into the profile panel.
void get_gnd_prof(int path);
// One reach computation from XRch, YRch, ZRch with RchDbg.
void analysis_reach();
