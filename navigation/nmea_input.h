#pragma once
// Serial NMEA input: the port named by the settings (cmprt, "COM7" by
// default) is opened once in the start steps, when the flight plan allows
// position output, and then read in raw chunks of at most 1023 bytes; each
// successful read goes at once to the per-fix flight computer. No state is
// kept between reads: a sentence cut at the end of a chunk is lost.

#include <cstddef>

inline constexpr std::size_t nmea_buffer_size = 1024; // the chunk and its NUL
inline constexpr int nmea_bits_per_second = 4800;
inline constexpr int nmea_interval_timeout_ms = 10; // silence that ends a read
inline constexpr int nmea_total_timeout_ms = 20;    // longest wait of a read

// The first start step: opens the port when the flight plan allows it;
// a failure raises the start-up error nmea_error.
void init_2();

// Opens and configures the device (a port name such as "\\.\COM7"):
// 0 done; 1 the open failed; 2, 3 reading, writing the line settings failed;
// 4, 5 reading, setting the read time-outs failed.
int init_nmea(const char* device_path);

// -1 when the port is not open; 0 when the read failed or brought nothing;
// else the bytes read (1..1023). Every successful read, even an empty one,
// is handed to the flight computer first; a failed one calls nothing.
int read_NMEA();

// The descriptor of the open port, -1 when none (for tests and diagnostics).
int nmea_port_fd();

// Closes the port (the run never does; tests start over with it).
void close_nmea();
