#pragma once
// The number of threads of the parallel loops (relief shading, reach grid).

// Clamps num_threads to 1..(processor count) and hands it to the
// parallel-loop run time.
void init_mp();

// The same with the processor count given (tests).
void init_mp(int processors);
