#include "platform/serial/serial_port.h"
#include "tests/fixtures/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

TEST(SerialPort, PortNamesResolveThroughThePrefix) {
  testkit::ScratchFolder prefix;
  std::filesystem::create_directories(prefix.at("dosdevices"));
  std::filesystem::create_symlink("/dev/null", prefix.at("dosdevices/com7"));
  struct Case {
    const char* name;
    std::string device;
  } cases[] = {
      {"COM7", prefix.at("dosdevices/com7")},
      {"com7", prefix.at("dosdevices/com7")},
      {"\\\\.\\COM7", prefix.at("dosdevices/com7")},
      {"COM7  ", prefix.at("dosdevices/com7")},
      {"COM1", "/dev/ttyS0"},     // no link: the host's own port
      {"COM12", "/dev/ttyS11"},
      {"COM0", "COM0"},           // not a port number: a host path
      {"COM257", "COM257"},
      {"/dev/ttyUSB0", "/dev/ttyUSB0"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::serial_device(c.name, prefix.path()), c.device) << c.name;
}

TEST(SerialPort, ReadsEndAtSilenceAndReportAHangUp) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  platform::SerialPort port;
  const platform::SerialOpenResult r = platform::open_serial(ptsname(master), 4800, 10, 20, port);
  ASSERT_EQ(r.failed, platform::SerialStep::none) << r.error;

  char buf[64];
  ASSERT_EQ(write(master, "abc\r\n", 5), 5);
  EXPECT_EQ(platform::read_serial(port, buf, sizeof buf), 5);
  EXPECT_EQ(std::string(buf, 5), "abc\r\n"); // raw: no CR translation
  ASSERT_EQ(write(master, "0123456789", 10), 10);
  EXPECT_EQ(platform::read_serial(port, buf, 4), 4); // never more than asked
  EXPECT_EQ(platform::read_serial(port, buf, sizeof buf), 6);

  // Silence ends the read with nothing: it returns at all, with no byte
  // pending, and what comes later is read whole by the next read.
  EXPECT_EQ(platform::read_serial(port, buf, sizeof buf), 0);
  ASSERT_EQ(write(master, "late", 4), 4);
  EXPECT_EQ(platform::read_serial(port, buf, sizeof buf), 4);

  close(master);
  int error = 0;
  EXPECT_EQ(platform::read_serial(port, buf, sizeof buf, &error), -1);
  EXPECT_NE(error, 0);
  platform::close_serial(port);
  EXPECT_FALSE(port.is_open());

  platform::SerialPort missing;
  EXPECT_EQ(platform::open_serial("/nonexistent/tty", 4800, 10, 20, missing).failed, platform::SerialStep::open);
}

// A settings value is opened read-write only when it names a serial port;
// a port that opens but is no terminal is closed again.
TEST(SerialPort, OnlySerialPortNamesAreOpened) {
  testkit::ScratchFolder scratch;
  const std::string file = scratch.write("settings.ini", "keep me");
  struct Case {
    std::string name;
    bool refused;
  } cases[] = {
      {file, true},
      {"/etc/passwd", true},
      {"/dev/tty/../../etc/passwd", true},
      {"/dev/pts/../../etc/passwd", true},
      {"/dev/null", true},
      {"/dev/tty", false},     // a terminal name: tried, fails on its own (no terminal here)
      {"/dev/ttyS250", false},
      {"/dev/serial/by-id/none", false},
      {"COM250", false},
  };
  for (const Case& c : cases) {
    platform::SerialPort port;
    const platform::SerialOpenResult r = platform::open_serial(c.name, 4800, 10, 20, port);
    EXPECT_EQ(r.refused, c.refused) << c.name;
    if (c.refused) {
      EXPECT_EQ(r.failed, platform::SerialStep::open) << c.name;
    }
    if (r.failed != platform::SerialStep::none) {
      EXPECT_FALSE(port.is_open()) << c.name;
    }
    platform::close_serial(port);
  }
  EXPECT_EQ(testkit::ScratchFolder::read(file), "keep me");
}

} // namespace
