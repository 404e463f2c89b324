/*
 * Thin wrappers over the BSD socket calls for IPv4 UDP: each converts between the host-order
 * UdpAddress and sockaddr_in, and on failure copies errno into the optional error pointer. A
 * socket goes through udp_open, then udp_bind, then udp_wait_readable followed by the non-waiting
 * udp_receive for reading and udp_send_to for sending, and finally udp_close, which resets fd to
 * -1.
 */
#include "platform/udp/udp_socket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

// Always returns false, so callers can write "ok || fail(error)". It reads errno, so it must run
// before any other call can change errno.
bool fail(int* error) {
  if (error) *error = errno;
  return false;
}

// The cast cuts the port to 16 bits; udp_bind checks the range before calling this.
sockaddr_in to_sockaddr(std::uint32_t ipv4, int port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  a.sin_addr.s_addr = htonl(ipv4);
  return a;
}

} // namespace

std::string UdpAddress::text() const {
  in_addr a{};
  a.s_addr = htonl(ipv4);
  char buf[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &a, buf, sizeof buf);
  return buf;
}

bool parse_ipv4(std::string_view dotted, std::uint32_t& ipv4) {
  // Longer text cannot be a dotted address. inet_pton needs a NUL-terminated copy, which is made
  // only after this check. ipv4 is left untouched whenever false is returned.
  if (dotted.size() >= INET_ADDRSTRLEN) return false;
  const std::string text(dotted);
  in_addr a{};
  if (inet_pton(AF_INET, text.c_str(), &a) != 1) return false;
  ipv4 = ntohl(a.s_addr);
  return true;
}

bool udp_open(UdpSocket& s, int* error) {
  // SOCK_CLOEXEC keeps the descriptor out of processes started with exec.
  s.fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
  return s.fd >= 0 || fail(error);
}

bool udp_bind(UdpSocket& s, int port, std::uint32_t ipv4, int* error) {
  if (port < 0 || port > 65535) {
    // Sets errno so that fail reports the bad port like a system error.
    errno = EINVAL;
    return fail(error);
  }
  const sockaddr_in a = to_sockaddr(ipv4, port);
  return ::bind(s.fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0 || fail(error);
}

int udp_local_port(const UdpSocket& s) {
  sockaddr_in a{};
  socklen_t len = sizeof a;
  if (getsockname(s.fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) return 0;
  return ntohs(a.sin_port);
}

int udp_wait_readable(const UdpSocket& s, long timeout_us, int* error) {
  pollfd p{s.fd, POLLIN, 0};
  // Splits microseconds into seconds and nanoseconds, e.g. 1500000 us gives 1 s and 500000000 ns.
  timespec t{timeout_us / 1000000, (timeout_us % 1000000) * 1000};
  const int r = ppoll(&p, 1, &t, nullptr);
  if (r < 0) {
    fail(error);
    return -1;
  }
  if (r == 0) return 0;
  // A wake-up without POLLIN (such as POLLERR) counts as a failed wait with EIO.
  if (p.revents & POLLIN) return 1;
  errno = EIO;
  fail(error);
  return -1;
}

UdpReceived udp_receive(const UdpSocket& s, char* buf, std::size_t cap) {
  UdpReceived r;
  sockaddr_in from{};
  socklen_t len = sizeof from;
  // MSG_TRUNC makes the result the datagram's real length, so a datagram the
  // buffer cut is told from a whole one.
  const ssize_t n = recvfrom(s.fd, buf, cap, MSG_TRUNC | MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &len);
  if (n < 0) {
    r.error = errno;
    return r;
  }
  r.bytes = static_cast<long>(n);
  // With MSG_TRUNC, n can exceed cap, e.g. a 2000-byte datagram into a 1500-byte buffer gives
  // bytes 2000 and truncated true.
  r.truncated = static_cast<std::size_t>(n) > cap;
  r.from.ipv4 = ntohl(from.sin_addr.s_addr);
  r.from.port = ntohs(from.sin_port);
  return r;
}

long udp_send_to(const UdpSocket& s, const UdpAddress& to, const char* data, std::size_t n, int* error) {
  const sockaddr_in a = to_sockaddr(to.ipv4, to.port);
  // MSG_NOSIGNAL stops a send error from raising SIGPIPE.
  const ssize_t sent = sendto(s.fd, data, n, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&a), sizeof a);
  if (sent < 0) {
    fail(error);
    return -1;
  }
  return static_cast<long>(sent);
}

bool udp_close(UdpSocket& s, int* error) {
  if (s.fd < 0) {
    errno = EBADF;
    return fail(error);
  }
  const int r = ::close(s.fd);
  // fd is reset before the result is checked, so the socket reads as closed even when close
  // failed.
  s.fd = -1;
  return r == 0 || fail(error);
}

} // namespace platform
