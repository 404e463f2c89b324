/*
 * Runs the player tool as a separate program over a fixture world and checks the two streams it
 * writes. One is NMEA-style sentences on a serial link named COM7, which the player creates under
 * the prefix's dosdevices folder. The other is UDP datagrams sent to a loopback socket that the
 * test binds. The first test drains both streams while the player runs on its own thread, then
 * checks checksums, pairing, timing and the simulator log. The second test checks that the player
 * restores a COM link it found and refuses a prefix without the fixture's marker file.
 */
#include "platform/proc/spawn.h"
#include "platform/serial/serial_port.h"
#include "platform/udp/udp_socket.h"
#include "tests/fixtures/wait_until.h"
#include "tests/fixtures/world_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Checks "$body*hh" of one sentence line; fills the body.
bool checksum_ok(const std::string& line, std::string& body) {
  // The shortest accepted line is "$*hh", which has an empty body; any line that does not start
  // with '$' is rejected.
  if (line.size() < 4 || line[0] != '$') return false;
  const std::size_t star = line.rfind('*');
  // The last '*' must sit exactly two characters before the end, so "$A*1" and "$A*123" both fail.
  if (star == std::string::npos || star + 3 != line.size()) return false;
  // The body leaves out the '$' and the '*': "$GPRMC,1*hh" gives "GPRMC,1".
  body = line.substr(1, star - 1);
  unsigned x = 0;
  // XOR of every body byte: body "AB" gives 0x41 ^ 0x42 = 0x03, which must appear as "03".
  for (unsigned char c : body) x ^= c;
  char hex[3];
  std::snprintf(hex, sizeof hex, "%02X", x);
  // The comparison is against uppercase hex, so a lowercase checksum fails.
  return line.substr(star + 1) == hex;
}

// getline drops a trailing empty field ("A,B," gives two fields) but keeps an empty middle one
// ("A,,B" gives three).
std::vector<std::string> fields(const std::string& body) {
  std::vector<std::string> f;
  std::stringstream in(body);
  for (std::string item; std::getline(in, item, ',');) f.push_back(item);
  return f;
}

TEST(Player, PlaysTheSimulatorsStreamsAtTheRequestedRate) {
  temp_world world;
  ASSERT_TRUE(world.ok()) << world.error();
  world.use_prefix();
  platform::UdpSocket rx;
  // Port 0 lets the system pick a free port; udp_local_port reads it back for --udp-port.
  ASSERT_TRUE(platform::udp_open(rx) && platform::udp_bind(rx, 0, platform::loopback_ipv4));
  const std::string player = std::string(BRELVIN_TOOLS_DIR) + "/player";
  ASSERT_TRUE(std::filesystem::exists(player)) << "build the player first";

  // 12 simulated seconds at 8x: one position a simulated second, datagrams
  // every 50 simulated ms.
  platform::RunResult result;
  // run_program blocks until the player ends, so it runs here while the main thread drains the
  // serial link and the socket.
  std::thread run([&] {
    result = platform::run_program({player, "--world", world.root().string(), "--speed", "8", "--duration", "12",
                                    "--udp-port", std::to_string(platform::udp_local_port(rx))},
                                   true);
  });

  // The player creates this link; opening COM7 before it exists would fail.
  const std::filesystem::path link = world.root() / "prefix/dosdevices/com7";
  testkit::wait_until([&] { return std::filesystem::exists(link); });
  platform::SerialPort port;
  const platform::SerialOpenResult opened = platform::open_serial("COM7", 4800, 10, 20, port);
  std::string serial;
  std::vector<std::string> datagrams;
  char buf[2048];
  // Each call reads one serial chunk, then takes every datagram for as long as the socket reports
  // readable.
  auto collect = [&] {
    if (port.is_open()) {
      const long n = platform::read_serial(port, buf, sizeof buf);
      if (n > 0) serial.append(buf, static_cast<std::size_t>(n));
    }
    while (platform::udp_wait_readable(rx, 1000) == 1) {
      const platform::UdpReceived r = platform::udp_receive(rx, buf, sizeof buf);
      if (r.bytes > 0) datagrams.emplace_back(buf, static_cast<std::size_t>(r.bytes));
    }
  };
  // Until the player removes its link at the end, then what is left.
  testkit::wait_until([&] {
    collect();
    // The player removes its link when it ends, which ends the polling.
    return !std::filesystem::is_symlink(link);
  }, 0ms);
  // Picks up what arrived between the last poll and the link's removal.
  collect();
  run.join();
  platform::close_serial(port);
  platform::udp_close(rx);
  // Checked only after the join and the closes, so an early return leaves no thread or handle
  // behind.
  ASSERT_EQ(opened.failed, platform::SerialStep::none) << opened.error;
  EXPECT_TRUE(result.succeeded()) << result.output;

  // Sentences: every line checks, $GPRMC and $LXWP0 in pairs, one second apart.
  std::map<std::string, int> kinds;
  std::vector<int> seconds;
  std::stringstream lines(serial);
  for (std::string line; std::getline(lines, line);) {
    // getline splits on '\n' only, so each sentence must still end in '\r', which is then dropped.
    ASSERT_FALSE(line.empty() || line.back() != '\r') << line;
    line.pop_back();
    std::string body;
    ASSERT_TRUE(checksum_ok(line, body)) << line;
    const std::vector<std::string> f = fields(body);
    ++kinds[f.at(0)];
    if (f[0] == "GPRMC") {
      ASSERT_GE(f.size(), 10u);
      // The hhmmss time field becomes seconds of the day: "123045" gives 12*3600 + 30*60 + 45 =
      // 45045.
      seconds.push_back(std::stoi(f[1].substr(0, 2)) * 3600 + std::stoi(f[1].substr(2, 2)) * 60 +
                        std::stoi(f[1].substr(4, 2)));
      // In an RMC sentence, fields 4 and 6 are the latitude and longitude hemispheres.
      EXPECT_EQ(f[4], "N");
      EXPECT_EQ(f[6], "E");
    } else {
      ASSERT_EQ(f[0], "LXWP0");
      EXPECT_GT(std::stod(f.at(3)), 100.0); // altitude, m
    }
  }
  EXPECT_EQ(kinds["GPRMC"], kinds["LXWP0"]);
  // Twelve simulated seconds give twelve positions, or thirteen when one falls on both ends.
  EXPECT_GE(kinds["GPRMC"], 12);
  EXPECT_LE(kinds["GPRMC"], 13);
  for (std::size_t i = 1; i < seconds.size(); ++i) EXPECT_EQ(seconds[i] - seconds[i - 1], 1);

  // Datagrams: 20 a simulated second (each 50 ms of simulated time after the
  // one before), with the simulator's keys.
  EXPECT_GE(datagrams.size(), 230u);
  // 12 s at 20 a second is 240; the bounds leave slack at the start and the end.
  EXPECT_LE(datagrams.size(), 245u);
  std::vector<double> times_s;
  for (const std::string& d : datagrams) {
    const std::size_t at = d.find("time=");
    ASSERT_NE(at, std::string::npos) << d;
    // The time= value is in hours; one 50 ms step is about 1.39e-5 h.
    times_s.push_back(std::stod(d.substr(at + 5)) * 3600.0);
  }
  for (std::size_t i = 1; i < times_s.size(); ++i)
    ASSERT_NEAR(times_s[i] - times_s[i - 1], 0.05, 0.005) << "datagram " << i;
  // The keys are checked on the middle datagram only.
  for (const char* key : {"time=", "airspeed=", "vario=", "compass=", "bank=", "vx=", "vy=", "vz=", "MC=", "water="})
    EXPECT_NE(datagrams.at(datagrams.size() / 2).find(key), std::string::npos) << key;

  std::ifstream log(world.root() / "prefix/drive_c/Condor3/Logs/Logfile.txt");
  const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  const std::size_t entered = text.find("ENTERED SIMULATION AT");
  EXPECT_NE(entered, std::string::npos);
  EXPECT_GT(text.find("LEAVING SIMULATION AT"), entered);
  // A fresh world had no COM link: none is left.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
}

// The player puts back the COM link it found, and changes nothing in a
// prefix that mkworld did not write.
TEST(Player, LeavesThePrefixAsItFoundIt) {
  temp_world world;
  ASSERT_TRUE(world.ok()) << world.error();
  const std::string player = std::string(BRELVIN_TOOLS_DIR) + "/player";
  const std::filesystem::path link = world.root() / "prefix/dosdevices/com7";
  // An existing link to a device; the player must put back this exact target.
  std::filesystem::create_symlink("/dev/ttyUSB3", link);
  // Its datagrams go to a socket of the test's own, never to the simulator's port.
  platform::UdpSocket sink;
  ASSERT_TRUE(platform::udp_open(sink) && platform::udp_bind(sink, 0, platform::loopback_ipv4));
  const std::vector<std::string> args = {player, "--world", world.root().string(), "--speed", "50", "--duration", "2",
                                         "--udp-port", std::to_string(platform::udp_local_port(sink))};
  const platform::RunResult played = platform::run_program(args, true);
  EXPECT_TRUE(played.succeeded()) << played.output;
  ASSERT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(std::filesystem::read_symlink(link), "/dev/ttyUSB3");

  // Without the fixture's marker file the prefix counts as not written by mkworld. The player must
  // then exit non-zero and leave no link, dangling or not, which is why symlink_status is used.
  std::filesystem::remove(world.root() / "prefix/brelvin_fixture_world.txt");
  std::filesystem::remove(link);
  const platform::RunResult refused = platform::run_program(args, true);
  EXPECT_TRUE(refused.exited);
  EXPECT_NE(refused.exit_code, 0);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
  platform::udp_close(sink);
}

} // namespace
