#pragma once
// Elapsed-time clocks for time-outs, periods and durations everywhere (the
// timer loop, the reach watchdog, messages, key presses). Both run on the
// monotonic clock, so a daylight-saving change or a clock set never makes a
// duration jump, and runs over 24 hours keep counting.
//
// Each clock starts at its own first call, which returns 0. The main thread
// makes that first call (every timer tick reads both) before any worker
// starts; afterwards the clocks can be read from any thread.

// Seconds since the first call.
float elapsed_time();

// Milliseconds since the first call (a 32-bit count: it wraps after 24 days).
int elapsed_ms();

// Forgets both starts, so that the next call of each returns 0 again. For
// tests that inject the monotonic clock.
void restart_elapsed_clocks();
