#pragma once
// UDP telemetry: the simulator sends its instrument values as datagrams of
// "key=value" lines. Each received datagram is parsed into udpdata (and the
// flap, MacCready, ballast and start-gate fields of other records) and then,
// when forwarding is on, re-sent unchanged to a second address for the
// sibling telemetry tool. All of it runs on the main thread, in the tick.

#include <cstddef>
#include <string_view>

// Latest instrument values, stored as sent.
struct udpdata_t {
  float vv_cndr = 0.0f; // airspeed, m/s; no_airspeed when the datagram had none
  float vz_cndr = 0.0f; // vario, m/s, climb positive
  float bank = 0.0f;    // bank angle, radians
  float compass = 0.0f; // heading, degrees clockwise from north
  float vx_co = 0.0f;   // ground velocity along landscape x (westward), m/s
  float vy_co = 0.0f;   // ground velocity along landscape y (northward), m/s
  float vz_co = 0.0f;   // vertical velocity, m/s, up positive
};
extern udpdata_t udpdata;

inline constexpr float no_airspeed = -1000.0f;
inline constexpr std::size_t udp_datagram_max = 1024; // longest datagram taken, bytes
inline constexpr int udp_default_port = 55278;
inline constexpr long udp_wait_us = 2500;             // readiness wait of a drain
// Datagrams one drain takes at most. The simulator sends 20 a second; the cap
// keeps the tick alive when datagrams never stop coming (a forward address
// that points back at our own port would otherwise loop for ever).
inline constexpr int udp_drain_max = 256;

// Parses one datagram (NUL-terminated; at most 1024 characters are taken)
// and recomputes the speed to fly once the flight computer runs. Returns the
// airspeed rounded to the nearest integer (-1000 when none came).
int my_tas(const char* datagram);

// The number after the "=" (or ":") of the line that starts at the key:
// text runs from the key to the end of the datagram; the value ends at the
// line feed, or at the end of the datagram on its last line. False, value
// unchanged, when the value is empty or not a number.
bool get_udp_value(std::string_view text, float& value);

// The port udp_init binds for a receive port: 55278 when it is 0 or less.
int udp_bind_port(int receive_port);

// Opens the receiving socket on receive_port (55278 when 0 or less) and,
// with a forward port above 0, the forwarding socket to fwd_addr:fwd_port,
// then drains once. -1 when a socket, the bind or the forward address
// fails, or when that first receive fails (both sockets are closed then);
// otherwise the first drain's result (0 or more).
int udp_init(int receive_port, int fwd_port, const char* fwd_addr);

// One drain: waits at most 2.5 ms, then receives every pending datagram,
// parses it and forwards the same bytes. Returns the last receive's byte
// count, 0 when nothing (usable) was pending, negative when it failed;
// airspeed = the parser's result for the last datagram (0 after a failure).
int udp_read(int& airspeed);

// Closes the sockets; returns 0.
int udp_close();

// The port the receiving socket is bound to (0 when none): tests and the
// benchmark ask it.
int udp_receive_port();
