#pragma once
// The wait for a flight: whether the simulator has written a flight plan
// since the program started (my_tsk2.t_start).

// 1 ready, 0 not. With both simulator versions installed the newer flight
// plan of the two pilot folders is chosen (version 2 on equal times) and
// becomes the active version and infile; otherwise infile is tested.
int fpl_ready();
