#pragma once
// IPv4 UDP sockets for the telemetry: a receiving socket bound to a port, a
// short readiness wait, receives that tell a datagram cut by the buffer from
// a whole one, and unconnected sends (so a closed destination port never
// turns into a receive or send error). Every call returns its status and the
// system's error number; nothing here logs.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

struct UdpAddress {
  std::uint32_t ipv4 = 0; // host byte order; 0x7f000001 is 127.0.0.1
  int port = 0;           // 0..65535
  std::string text() const; // "127.0.0.1"
};

// A dotted IPv4 text ("127.0.0.1"); false when it is not one.
bool parse_ipv4(std::string_view dotted, std::uint32_t& ipv4);

inline constexpr std::uint32_t loopback_ipv4 = 0x7f000001;

struct UdpSocket {
  int fd = -1;
  bool is_open() const { return fd >= 0; }
};

// An unbound IPv4 UDP socket.
bool udp_open(UdpSocket& s, int* error = nullptr);

// Binds to a port (0: any free port) on any local address, or on ipv4 when
// it is not 0.
bool udp_bind(UdpSocket& s, int port, std::uint32_t ipv4 = 0, int* error = nullptr);

// The port the socket is bound to; 0 when unknown.
int udp_local_port(const UdpSocket& s);

// Waits up to timeout_us microseconds for a datagram: 1 one is pending,
// 0 none came, -1 the wait failed.
int udp_wait_readable(const UdpSocket& s, long timeout_us, int* error = nullptr);

struct UdpReceived {
  long bytes = -1;        // the datagram's full length; -1 when the receive failed
  bool truncated = false; // longer than the buffer: only its first cap bytes are there
  UdpAddress from;        // its sender
  int error = 0;          // when bytes is -1 (EAGAIN: nothing was pending)
};

// Receives one pending datagram into buf (at most cap bytes) without waiting.
UdpReceived udp_receive(const UdpSocket& s, char* buf, std::size_t cap);

// Sends one datagram to an address: the bytes sent, or -1 (error set).
long udp_send_to(const UdpSocket& s, const UdpAddress& to, const char* data, std::size_t n,
                 int* error = nullptr);

// Closes the socket; false (error set) when the close failed. The socket is
// marked closed either way.
bool udp_close(UdpSocket& s, int* error = nullptr);

} // namespace platform
