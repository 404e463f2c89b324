/*
 * Tests the UDP wrapper: dotted-quad parsing into a 32-bit address, and a loopback exchange
 * between two sockets. The receiving socket is bound to a port chosen by the system, and it gets
 * datagrams of several sizes. Each receive follows udp_wait_readable, because udp_receive returns
 * -1 when nothing is pending.
 */
#include "platform/udp/udp_socket.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(UdpSocket, DottedAddresses) {
  struct Case {
    const char* text;
    bool ok;
    std::uint32_t ipv4;
  } cases[] = {
      {"127.0.0.1", true, 0x7f000001}, {"192.168.1.20", true, 0xc0a80114}, {"0.0.0.0", true, 0},
      {"256.0.0.1", false, 0},         {"localhost", false, 0},           {"", false, 0},
      {"127.0.0.1 ", false, 0},
  };
  for (const Case& c : cases) {
    std::uint32_t ip = 0;
    EXPECT_EQ(platform::parse_ipv4(c.text, ip), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(ip, c.ipv4) << c.text;
    }
  }
  EXPECT_EQ((platform::UdpAddress{0x7f000001, 5}).text(), "127.0.0.1");
}

TEST(UdpSocket, ADatagramLongerThanTheBufferIsToldApart) {
  platform::UdpSocket rx, tx;
  // Port 0 lets the system pick one, which udp_local_port reads back to build the destination.
  ASSERT_TRUE(platform::udp_open(rx) && platform::udp_bind(rx, 0, platform::loopback_ipv4));
  ASSERT_TRUE(platform::udp_open(tx));
  const platform::UdpAddress to{platform::loopback_ipv4, platform::udp_local_port(rx)};

  EXPECT_EQ(platform::udp_wait_readable(rx, 2500), 0) << "nothing pending: the wait ends empty";

  char buf[1024];
  // The sizes straddle the 1024-byte buffer. bytes reports the datagram's full length even when it
  // was cut, and truncated alone tells a cut 1025 from an exact 1024.
  for (std::size_t size : {1500u, 1024u, 1025u, 10u}) {
    const std::string d(size, 'a');
    ASSERT_EQ(platform::udp_send_to(tx, to, d.data(), d.size()), static_cast<long>(size));
    ASSERT_EQ(platform::udp_wait_readable(rx, 200000), 1);
    const platform::UdpReceived r = platform::udp_receive(rx, buf, sizeof buf);
    EXPECT_EQ(r.bytes, static_cast<long>(size));
    EXPECT_EQ(r.truncated, size > sizeof buf) << size;
    EXPECT_EQ(r.from.ipv4, platform::loopback_ipv4);
  }
  const platform::UdpReceived none = platform::udp_receive(rx, buf, sizeof buf);
  EXPECT_EQ(none.bytes, -1); // nothing pending: no wait, an error says so
  EXPECT_TRUE(platform::udp_close(rx));
  // Closing an already closed socket returns false.
  EXPECT_FALSE(platform::udp_close(rx));
  platform::udp_close(tx);
}

} // namespace
