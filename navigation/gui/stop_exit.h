#pragma once
// The orderly end of the live map. A stop asked for by the user passes
// through the question check_stop and is carried out by the next timer tick
// (Do_Exit), never inside the handler that asked.

inline constexpr int worker_stop_timeout_ms = 2000; // longest wait for the workers at exit

// Asks "Do you really want to stop ?"; OK sets WeAreClosing and Closing.
// Always asked, whatever Disable_Warnings says.
void check_stop();

// Releases the key listener, closes the UDP sockets and the window, cancels
// and joins the workers (bounded), closes the statistics file and the logs,
// and ends the process with status (0 an orderly end, the fatal status after
// a start-up error).
[[noreturn]] void Do_Exit(int status);

// Releases the key listener (when installed) and closes the UDP sockets.
void cleanup_kbd_udp();
