#include "navigation/communication_records.h"
#include "navigation/nmea_input.h"
#include "navigation/telemetry_hooks.h"
#include "simulator/flight_plan_records.h"
#include "tests/navigation/telemetry_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

using telemetry_test::env_guard;
using telemetry_test::message_capture;
using telemetry_test::pseudo_terminal;

int chunks = 0;
std::string last_chunk;

// A Wine-style prefix whose dosdevices/com7 points at a pseudo-terminal,
// with the hooks recording what reaches the flight computer.
class NmeaInput : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(pty.ok());
    std::filesystem::create_directories(prefix.at("dosdevices"));
    std::filesystem::create_symlink(pty.slave(), prefix.at("dosdevices/com7"));
    setenv("WINEPREFIX", prefix.path().c_str(), 1);
    reset_telemetry_hooks();
    telemetry_hooks.my_nmea = [](const char* chunk) {
      ++chunks;
      last_chunk = chunk;
    };
    chunks = 0;
    last_chunk = "unset";
    communic_c.cmprt = "COM7";
    rd_fpl_6.allowpda = true;
  }
  void TearDown() override {
    close_nmea();
    reset_telemetry_hooks();
  }

  env_guard wineprefix{"WINEPREFIX"};
  message_capture messages;
  testkit::ScratchFolder prefix;
  pseudo_terminal pty;
};

TEST_F(NmeaInput, PortOpensAt4800RawThroughTheComLink) {
  init_2();
  EXPECT_EQ(stand_in_error_status(), 0);
  ASSERT_GE(nmea_port_fd(), 0);
  termios tio{};
  ASSERT_EQ(tcgetattr(nmea_port_fd(), &tio), 0);
  EXPECT_EQ(cfgetispeed(&tio), static_cast<speed_t>(B4800));
  EXPECT_EQ(cfgetospeed(&tio), static_cast<speed_t>(B4800));
  EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(tio.c_cflag & (PARENB | CSTOPB), 0u);
  EXPECT_EQ(tio.c_lflag & (ICANON | ECHO), 0u); // bytes as sent, no line editing
  EXPECT_EQ(tio.c_iflag & ICRNL, 0u);
}

TEST_F(NmeaInput, StartResultsAndErrors) {
  std::filesystem::create_symlink(prefix.at("no-such-device"), prefix.at("dosdevices/com9"));
  struct Case {
    const char* port;
    bool allowpda;
    int error_status; // start-up error raised
    bool open;
  } cases[] = {
      {"COM7", true, 0, true},
      {"com7    ", true, 0, true},  // blank-padded, any case
      {"COM9", true, nmea_error, false}, // the link points at nothing
      {"COM9", false, 0, false},  // position output not allowed: never opened, no error
  };
  for (const Case& c : cases) {
    reset_telemetry_hooks();
    close_nmea();
    communic_c.cmprt = c.port;
    rd_fpl_6.allowpda = c.allowpda;
    init_2();
    EXPECT_EQ(stand_in_error_status(), c.error_status) << c.port << c.allowpda;
    EXPECT_EQ(nmea_port_fd() >= 0, c.open) << c.port << c.allowpda;
  }
  EXPECT_EQ(init_nmea("\\\\.\\COM9"), 1);
  EXPECT_EQ(messages.logged("NMEA could not be inialized"), 1);
}

TEST_F(NmeaInput, ReadsWithoutPositionOutputGiveMinusOne) {
  rd_fpl_6.allowpda = false;
  init_2();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(read_NMEA(), -1);
  EXPECT_EQ(chunks, 0);
}

TEST_F(NmeaInput, ChunksAreCutAt1023AndEveryGoodReadIsHandedOn) {
  init_2();
  ASSERT_GE(nmea_port_fd(), 0);
  ASSERT_TRUE(pty.write(std::string(1500, 'x') + "$GPRMC,"));

  EXPECT_EQ(read_NMEA(), 1023);
  EXPECT_EQ(chunks, 1);
  EXPECT_EQ(last_chunk, std::string(1023, 'x'));
  EXPECT_EQ(read_NMEA(), 1500 + 7 - 1023);
  EXPECT_EQ(last_chunk, std::string(1500 - 1023, 'x') + "$GPRMC,");

  // Nothing pending: an empty read is a good read, handed on all the same
  // (it ends at the port's silence time-out instead of waiting for data).
  EXPECT_EQ(read_NMEA(), 0);
  EXPECT_EQ(chunks, 3);
  EXPECT_EQ(last_chunk, "");

  // The device goes away: the read fails, returns 0 and calls nothing.
  pty.close_master();
  EXPECT_EQ(read_NMEA(), 0);
  EXPECT_EQ(chunks, 3);
}

} // namespace
