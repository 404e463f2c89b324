// player: plays a flight over the fixture world as the simulator would: the
// simulation markers in its log, $GPRMC and $LXWP0 sentences on a
// pseudo-terminal that the prefix's COM link points to, and key=value UDP
// datagrams to the port of its UDP.ini, in real time or faster.
#include "platform/udp/udp_socket.h"
#include "tools/mkworld/demo_places.h"
#include "tools/mkworld/udp_ini.h"
#include "tools/mkworld/world.h"
#include "tools/mkworld/task_flight.h"
#include "tools/player/telemetry_text.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <sys/ioctl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::atomic<bool> stop_requested{false};

struct player_options {
  world_options world;
  int version = 3;
  double speed = 1;          // simulated seconds per wall second
  double duration = -1;      // simulated seconds to play; below 0: the whole flight
  double start_time = 12 * 3600.0; // time of day at the start, s
  std::string trajectory;    // text file of the track; empty: the generated flight
  int com = 7;
  int udp_port = -1;         // below 0: from UDP.ini
  std::string udp_host;      // empty: from UDP.ini
  double nmea_interval = 1;  // simulated seconds between two position reports
};

void usage() {
  std::fprintf(stderr,
               "usage: player --world FOLDER [options]\n"
               "  --version 2|3        simulator version of the world to play (default 3)\n"
               "  --speed F            simulated seconds per second (default 1)\n"
               "  --duration S         simulated seconds to play (default: the whole flight)\n"
               "  --start-time H:M:S   time of day at the start (default 12:00:00)\n"
               "  --trajectory FILE    lines \"t x y z\" (s, landscape m, m MSL) instead of the\n"
               "                       generated flight\n"
               "  --com N              the prefix's COM port to link (default 7)\n"
               "  --udp-port N         datagrams to this port instead of UDP.ini's\n"
               "  --udp-host A         to this IPv4 address instead of UDP.ini's\n"
               "  --nmea-interval S    simulated seconds between positions (default 1)\n");
}

bool to_number(const char* s, double lo, double hi, double& v) {
  char* end = nullptr;
  v = std::strtod(s, &end);
  return end && *end == '\0' && end != s && v >= lo && v <= hi;
}

bool parse_time(const char* s, double& seconds) {
  int h = 0, m = 0, sec = 0;
  char tail = 0;
  if (std::sscanf(s, "%d:%d:%d%c", &h, &m, &sec, &tail) != 3 || h < 0 || h > 23 || m < 0 || m > 59 ||
      sec < 0 || sec > 59)
    return false;
  seconds = h * 3600.0 + m * 60.0 + sec;
  return true;
}

bool parse_options(int argc, char** argv, player_options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (i + 1 >= argc) return false;
    const char* v = argv[++i];
    double n = 0;
    if (a == "--world") o.world.folder = v;
    else if (a == "--version" && to_number(v, 2, 3, n)) o.version = static_cast<int>(n);
    else if (a == "--speed" && to_number(v, 0.01, 1000, n)) o.speed = n;
    else if (a == "--duration" && to_number(v, 0, 1e6, n)) o.duration = n;
    else if (a == "--start-time" && parse_time(v, o.start_time)) continue;
    else if (a == "--trajectory") o.trajectory = v;
    else if (a == "--com" && to_number(v, 1, 256, n)) o.com = static_cast<int>(n);
    else if (a == "--udp-port" && to_number(v, 1, 65535, n)) o.udp_port = static_cast<int>(n);
    else if (a == "--udp-host") o.udp_host = v;
    else if (a == "--nmea-interval" && to_number(v, 0.05, 60, n)) o.nmea_interval = n;
    else return false;
  }
  return !o.world.folder.empty();
}

// Host, Port and SendIntervalMs of the simulator's UDP.ini.
void read_udp_destination(const fs::path& file, std::string& host, int& port, double& interval_s) {
  std::ifstream in(file);
  std::string line, section;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.starts_with("[")) {
      section = line;
      continue;
    }
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
    if (section == "[Connection]" && key == "Host") host = value;
    else if (section == "[Connection]" && key == "Port") port = std::atoi(value.c_str());
    else if (section == "[Misc]" && key == "SendIntervalMs")
      interval_s = std::clamp(std::atoi(value.c_str()), 10, 1000) / 1000.0;
  }
}

std::string clock_text(double time_of_day_s) {
  const long t = static_cast<long>(time_of_day_s) % 86400;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02ld:%02ld:%02ld", t / 3600, t / 60 % 60, t % 60);
  return buf;
}

// The serial side: a pseudo-terminal in raw mode, its slave held open so a
// reader may come and go, and the prefix's COM link pointing at it.
class serial_line {
public:
  bool open(const fs::path& link, std::string& error) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return fail("pseudo-terminal", error);
    slave_name_ = ptsname(master_);
    slave_ = ::open(slave_name_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    termios tio{};
    if (slave_ < 0 || tcgetattr(slave_, &tio) != 0) return fail(slave_name_, error);
    cfmakeraw(&tio);
    cfsetispeed(&tio, B4800);
    cfsetospeed(&tio, B4800);
    if (tcsetattr(slave_, TCSANOW, &tio) != 0) return fail(slave_name_, error);
    std::error_code ec;
    fs::create_directories(link.parent_path(), ec);
    // The link the world had is put back at the end; anything but a link is
    // left alone.
    const fs::file_status st = fs::symlink_status(link, ec);
    if (fs::is_symlink(st)) {
      previous_target_ = fs::read_symlink(link, ec);
      fs::remove(link, ec);
    } else if (fs::exists(st)) {
      error = link.string() + ": not a link; left alone";
      return false;
    }
    fs::create_symlink(slave_name_, link, ec);
    if (ec) {
      error = link.string() + ": " + ec.message();
      restore(link);
      return false;
    }
    link_ = link;
    return true;
  }

  // Sentences nobody reads are dropped once a few kilobytes wait, so a
  // reader that comes late starts with fresh ones.
  void send(const std::string& text) {
    int pending = 0;
    if (ioctl(slave_, TIOCINQ, &pending) == 0 && pending > 2048) tcflush(slave_, TCIFLUSH);
    if (::write(master_, text.data(), text.size()) < 0 && errno != EAGAIN) std::perror("player: serial");
  }

  const std::string& slave_name() const { return slave_name_; }

  ~serial_line() {
    std::error_code ec;
    if (!link_.empty() && fs::read_symlink(link_, ec) == slave_name_) {
      fs::remove(link_, ec);
      restore(link_);
    }
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
  }

private:
  void restore(const fs::path& link) {
    std::error_code ec;
    if (!previous_target_.empty()) fs::create_symlink(previous_target_, link, ec);
  }
  bool fail(const std::string& what, std::string& error) {
    error = what + ": " + std::strerror(errno);
    return false;
  }
  int master_ = -1, slave_ = -1;
  std::string slave_name_;
  fs::path link_;
  fs::path previous_target_;
};

void on_signal(int) { stop_requested = true; }

} // namespace

int main(int argc, char** argv) {
  player_options o;
  if (!parse_options(argc, argv, o)) {
    usage();
    return 2;
  }
  std::signal(SIGINT, on_signal);
  std::signal(SIGTERM, on_signal);
  std::error_code marker_ec;
  if (!fs::is_regular_file(prefix_dir(o.world) / world_marker_name, marker_ec)) {
    std::fprintf(stderr, "player: %s was not written by mkworld (no %s); nothing changed\n",
                 prefix_dir(o.world).c_str(), world_marker_name);
    return 1;
  }

  std::vector<flight_sample> track;
  wind_option wind;
  std::string error;
  if (o.trajectory.empty()) {
    track = generate_flight(landscape_options{}, wind);
  } else {
    wind.kmh = 0;
    if (!read_trajectory(o.trajectory, track, error)) {
      std::fprintf(stderr, "player: %s\n", error.c_str());
      return 1;
    }
  }
  const double end = o.duration >= 0 ? std::min(o.duration, track.back().t) : track.back().t;

  std::string host = "127.0.0.1";
  int port = 55278;
  double udp_interval = 0.05;
  read_udp_destination(udp_ini_file(o.world, o.version), host, port, udp_interval);
  if (!o.udp_host.empty()) host = o.udp_host;
  if (o.udp_port > 0) port = o.udp_port;
  platform::UdpAddress to{0, port};
  platform::UdpSocket udp;
  if (!platform::parse_ipv4(host, to.ipv4) || !platform::udp_open(udp)) {
    std::fprintf(stderr, "player: no UDP socket to %s:%d\n", host.c_str(), port);
    return 1;
  }

  serial_line serial;
  if (!serial.open(prefix_dir(o.world) / "dosdevices" / ("com" + std::to_string(o.com)), error)) {
    std::fprintf(stderr, "player: %s\n", error.c_str());
    return 1;
  }
  std::printf("player: com%d -> %s, UDP to %s:%d every %.0f ms, %.0f s of flight at %gx\n", o.com,
              serial.slave_name().c_str(), host.c_str(), port, udp_interval * 1000, end, o.speed);
  std::fflush(stdout);

  const std::string start_clock = clock_text(o.start_time);
  if (!append_log_line(o.world, o.version, start_clock + " " + entered_simulation + " " + start_clock, &error))
    std::fprintf(stderr, "player: %s\n", error.c_str());

  using clock = std::chrono::steady_clock;
  const auto wall_start = clock::now();
  double next_udp = 0, next_nmea = 0, t = 0;
  while (!stop_requested) {
    t = std::min(next_udp, next_nmea);
    if (t > end + 1e-9) break;
    std::this_thread::sleep_until(wall_start + std::chrono::duration_cast<clock::duration>(
                                                   std::chrono::duration<double>(t / o.speed)));
    const flight_sample s = sample_at(track, t);
    if (t >= next_nmea) {
      double lat = 0, lon = 0;
      demo_latlon(landscape_options{}, s.x, s.y, lat, lon);
      serial.send(gprmc_sentence(o.start_time + t, lat, lon, s) + lxwp0_sentence(s, wind.from_deg, wind.kmh));
      next_nmea += o.nmea_interval;
    }
    if (t >= next_udp) {
      const std::string d = datagram_text(s, o.start_time + t, 1.0, 100.0);
      platform::udp_send_to(udp, to, d.data(), d.size());
      next_udp += udp_interval;
    }
  }

  const std::string end_clock = clock_text(o.start_time + t);
  append_log_line(o.world, o.version, end_clock + " " + leaving_simulation + " " + end_clock, &error);
  platform::udp_close(udp);
  return 0;
}
