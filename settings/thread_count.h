#pragma once
// The number of threads of the parallel loops (relief shading, reach grid).
// The count is set for parallel loops started from the calling thread; a
// loop started from another thread names quenth00.num_threads itself.

inline constexpr int max_threads = 32; // the reach grid splits its rows into at most 32 chunks

// Clamps num_threads to 1..32 and to the processor count, and hands it to
// the parallel-loop run time.
void init_mp();

// The same with the processor count given (tests).
void init_mp(int processors);
