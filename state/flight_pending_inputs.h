#pragma once
// Display globals the flight values read or adjust whose owners (the views,
// the timer tick, the reach worker) have not defined them yet: held here
// until they do.

extern int PresetView;   // preset view 0..6; 5 the thermal view
extern float zoomf;      // zoom factor, 1.0 at start
extern int LockView;     // 1: the view follows its own centre
extern float CurrentTime; // wall-clock seconds of the tick
extern int GotUDP;       // UDP telemetry is arriving
extern float ZRch;       // altitude of the latest reach snapshot, m
extern int N_TRch;       // trajectory index of the latest reach snapshot

void reset_flight_pending_inputs();
