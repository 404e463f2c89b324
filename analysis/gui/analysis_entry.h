#pragma once
// Entering the analysis mode of recorded flights: the live map never does;
// tests and a future entry do. Sets NavAid 0 and the computing side's
// navigation switch off, installs the window's analysis branches and map
// layers, fills the airspace class box and loads the splash (with a window).

void enter_analysis_window();

// Back to the live map's branches (tests).
void leave_analysis_window();
