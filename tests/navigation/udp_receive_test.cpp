/*
 * Tests the UDP receive path over loopback: udp_init opens the receive socket and, given a forward
 * port, a forward socket; udp_read drains every pending datagram, parses it and forwards it
 * unchanged; udp_close releases them. The fixture's sender plays the simulator, and its sink,
 * bound to a port the system chooses, receives the forwarded datagrams; message_capture counts
 * logged lines. Each test takes a free receive port.
 */
#include "navigation/communication_records.h"
#include "navigation/telemetry_hooks.h"
#include "navigation/udp_settings.h"
#include "navigation/udp_telemetry.h"
#include "simulator/condor_install.h"
#include "tests/navigation/telemetry_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using telemetry_test::free_udp_port;
using telemetry_test::message_capture;

// The simulator's side (a sender) and the sibling tool's side (a sink that
// receives the forwarded datagrams), both on loopback.
class UdpReceive : public ::testing::Test {
protected:
  void SetUp() override {
    reset_telemetry_hooks();
    udpdata = {};
    ASSERT_TRUE(platform::udp_open(sender));
    // Binding to port 0 lets the system pick; the port read back becomes the forward target.
    ASSERT_TRUE(platform::udp_open(sink) && platform::udp_bind(sink, 0, platform::loopback_ipv4));
    sink_port = platform::udp_local_port(sink);
    port = free_udp_port();
    ASSERT_GT(port, 0);
  }
  void TearDown() override {
    // The module's sockets are closed too, so a port udp_init opened is free for the next test.
    udp_close();
    platform::udp_close(sender);
    platform::udp_close(sink);
  }

  void send(const std::string& d) {
    // Asserts that the whole datagram left in one send.
    ASSERT_EQ(platform::udp_send_to(sender, {platform::loopback_ipv4, port}, d.data(), d.size()),
              static_cast<long>(d.size()));
  }
  // Every datagram the sink got, in order.
  std::vector<std::string> forwarded() {
    std::vector<std::string> got;
    char buf[2048];
    // The loop ends when no datagram arrives within the wait, so it returns everything forwarded
    // so far.
    while (platform::udp_wait_readable(sink, 20000) == 1) {
      const platform::UdpReceived r = platform::udp_receive(sink, buf, sizeof buf);
      // A failed receive ends the loop instead of storing a negative length.
      if (r.bytes < 0) break;
      got.emplace_back(buf, static_cast<std::size_t>(r.bytes));
    }
    return got;
  }

  message_capture messages;
  platform::UdpSocket sender, sink;
  int sink_port = 0;
  int port = 0;
};

TEST_F(UdpReceive, PendingDatagramsAreParsedAndForwardedInOrder) {
  ASSERT_EQ(udp_init(port, sink_port, "127.0.0.1"), 0);
  const std::string first = "time=12.5\nairspeed=20\ncompass=180\n";
  const std::string second = "time=12.5\nairspeed=30.4\nvario=1.5\n\x01\xff";
  send(first);
  send(second);
  int airspeed = 0;
  // udp_read returns the size of the last datagram drained, and the fields come from that one
  // only: 30.4 becomes 30, and compass, set by the first, is 0.
  EXPECT_EQ(udp_read(airspeed), static_cast<int>(second.size()));
  EXPECT_EQ(airspeed, 30);
  EXPECT_EQ(udpdata.vz_cndr, 1.5f);
  EXPECT_EQ(udpdata.compass, 0.0f); // the second datagram has none
  // The trailing bytes 0x01 and 0xff are forwarded as sent.
  EXPECT_EQ(forwarded(), (std::vector<std::string>{first, second}));

  EXPECT_EQ(udp_read(airspeed), 0); // nothing pending
  EXPECT_EQ(udp_close(), 0);
  EXPECT_EQ(messages.logged("Waiting for datagrams ..."), 1);
  EXPECT_EQ(messages.logged("Client: socket() is OK!"), 0); // the console only
  EXPECT_EQ(messages.logged("FWD closesocket() is OK"), 1);
}

// A forward address pointing back at our own port sends every datagram
// round again: the drain still ends, at its cap.
TEST_F(UdpReceive, ADrainEndsWhenForwardingLoopsBack) {
  ASSERT_EQ(udp_init(port, port, "127.0.0.1"), 0);
  send("time=1\nairspeed=25\n");
  int airspeed = 0;
  EXPECT_GT(udp_read(airspeed), 0);
  EXPECT_EQ(airspeed, 25);
}

TEST_F(UdpReceive, AShorterDatagramIsParsedFromItsOwnBytes) {
  ASSERT_EQ(udp_init(port, 0, ""), 0);
  std::string longer = "airspeed=10\n" + std::string(600, 'x') + "\ncompass=90\n";
  std::string shorter = "airspeed=12\n" + std::string(288, ' ');
  send(longer);
  int airspeed = 0;
  udp_read(airspeed);
  EXPECT_EQ(udpdata.compass, 90.0f);
  send(shorter);
  // 300 is the 12-byte airspeed line plus 288 blanks.
  EXPECT_EQ(udp_read(airspeed), 300);
  EXPECT_EQ(airspeed, 12);
  EXPECT_EQ(udpdata.compass, 0.0f); // nothing of the longer one was read again
}

TEST_F(UdpReceive, WithoutAForwardPortOneSocketOnly) {
  ASSERT_EQ(udp_init(port, 0, "127.0.0.1"), 0);
  send("airspeed=25\nvario=1\n");
  int airspeed = 0;
  // 20 is the byte count of "airspeed=25\nvario=1\n", 12 plus 8.
  EXPECT_EQ(udp_read(airspeed), 20);
  EXPECT_TRUE(forwarded().empty());
  udp_close();
  EXPECT_EQ(messages.logged("RCV closesocket() is OK"), 1);
  EXPECT_EQ(messages.logged("FWD closesocket"), 0);
}

// Without binding the simulator's port itself: a map may be running here.
TEST_F(UdpReceive, ReceivePortZeroOrLessBindsTheDefault) {
  const struct {
    int asked, bound;
  } cases[] = {{0, 55278}, {-1, 55278}, {1, 1}, {port, port}};
  // udp_bind_port maps any port at or below 0 to 55278 and keeps the others as asked.
  for (const auto& c : cases) EXPECT_EQ(udp_bind_port(c.asked), c.bound) << c.asked;
  ASSERT_EQ(udp_init(port, 0, ""), 0);
  EXPECT_EQ(udp_receive_port(), port);
}

TEST_F(UdpReceive, AnOversizeDatagramIsDroppedAndTheDrainGoesOn) {
  ASSERT_EQ(udp_init(port, sink_port, "127.0.0.1"), 0);
  // 12 plus 1488 bytes makes 1500, too long: udp_read skips it, logs once and returns the next
  // datagram's size, and only that one is forwarded.
  const std::string oversize = "airspeed=99\n" + std::string(1488, 'x');
  const std::string next = "airspeed=33\n";
  send(oversize);
  send(next);
  int airspeed = 0;
  EXPECT_EQ(udp_read(airspeed), static_cast<int>(next.size()));
  EXPECT_EQ(airspeed, 33);
  EXPECT_EQ(forwarded(), std::vector<std::string>{next});
  EXPECT_EQ(messages.logged("Server: Connection closed with error code"), 1);

  send(std::string(1024, 'y')); // the longest datagram taken whole
  EXPECT_EQ(udp_read(airspeed), 1024);
  EXPECT_EQ(forwarded().at(0).size(), 1024u);
}

TEST_F(UdpReceive, ARunOfDroppedDatagramsIsLoggedOnceWithItsCount) {
  ASSERT_EQ(udp_init(port, sink_port, "127.0.0.1"), 0);
  struct Case {
    const char* name;
    std::string dropped;
  } cases[] = {{"empty", ""}, {"oversize", std::string(1500, 'z')}};
  for (const Case& c : cases) {
    // Counts are taken as differences, since earlier cases already logged lines.
    const int closed = messages.logged("Connection closed with error code");
    const int runs = messages.logged("datagrams dropped in a row");
    const int forty = messages.logged("Server: 40 datagrams dropped in a row");
    // Forty empty or 1500-byte datagrams before a good one give exactly one close line and one
    // count line naming 40.
    for (int i = 0; i < 40; ++i) send(c.dropped);
    send("airspeed=41\n");
    int airspeed = 0;
    EXPECT_GT(udp_read(airspeed), 0) << c.name;
    EXPECT_EQ(airspeed, 41) << c.name;
    EXPECT_EQ(messages.logged("Connection closed with error code") - closed, 1) << c.name;
    EXPECT_EQ(messages.logged("Server: 40 datagrams dropped in a row") - forty, 1) << c.name;
    EXPECT_EQ(messages.logged("datagrams dropped in a row") - runs, 1) << c.name;
  }
  // A single drop logs its line and no count.
  const int runs = messages.logged("datagrams dropped in a row");
  send("");
  send("airspeed=42\n");
  int airspeed = 0;
  EXPECT_GT(udp_read(airspeed), 0);
  EXPECT_EQ(messages.logged("datagrams dropped in a row"), runs);
}

TEST_F(UdpReceive, ARunOfFailedForwardsLogsOneLine) {
  struct Case {
    const char* name;
    const char* address;
    int port;
    int lines;
  } cases[] = {
      {"closed port", "127.0.0.1", free_udp_port(), 0},
      {"every send refused", "255.255.255.255", 9, 1}, // broadcast without permission
  };
  for (const Case& c : cases) {
    // A closed loopback port logs no failure, five refused broadcast sends log one line, and every
    // airspeed still arrives.
    const int before = messages.logged("UDP forward failed");
    ASSERT_EQ(udp_init(port, c.port, c.address), 0) << c.name;
    int airspeed = 0;
    for (int i = 0; i < 5; ++i) {
      send("airspeed=" + std::to_string(20 + i) + "\nvario=0\n");
      EXPECT_GT(udp_read(airspeed), 0) << c.name; // reception goes on
      EXPECT_EQ(airspeed, 20 + i) << c.name;
    }
    EXPECT_EQ(messages.logged("UDP forward failed") - before, c.lines) << c.name;
    udp_close();
  }
}

TEST_F(UdpReceive, StartFailuresRaiseTheUdpError) {
  struct Case {
    int receive_port;
    int fwd_port;
    const char* fwd_addr;
  } cases[] = {
      {70000, 0, ""},                  // no such port
      {0, 1, "not-an-address"},       // the forward address does not read
  };
  for (const Case& c : cases) {
    // Port 70000 is beyond the UDP range and the forward address cannot be read; either way
    // udp_init returns -1 and udp_receive_port reports 0.
    EXPECT_EQ(udp_init(c.receive_port > 0 ? c.receive_port : port, c.fwd_port, c.fwd_addr), -1);
    EXPECT_EQ(udp_receive_port(), 0); // nothing left open
  }

  // The UDP start step with the port taken by someone else.
  platform::UdpSocket taken;
  ASSERT_TRUE(platform::udp_open(taken) && platform::udp_bind(taken, port));
  inst00.qc2 = inst00.qc3 = false;
  communic_0.udp_port = port;
  communic_0.fwd_port = 0;
  init_3();
  EXPECT_EQ(stand_in_error_status(), udp_error);
  EXPECT_EQ(messages.logged("UDP could not be initialized"), 1);
  platform::udp_close(taken);
}

} // namespace
