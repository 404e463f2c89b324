#include "tools/player/telemetry_text.h"

#include <cmath>
#include <cstdio>

namespace {

// DDMM.mmm (or DDDMM.mmm) and its hemisphere letter.
std::string minutes_field(double value, int degree_digits, char positive, char negative) {
  const long thousandths = std::lround(std::fabs(value) * 60000.0);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%0*ld%02ld.%03ld,%c", degree_digits, thousandths / 60000,
                thousandths % 60000 / 1000, thousandths % 1000, value < 0 ? negative : positive);
  return buf;
}

} // namespace

std::string nmea_checksum(std::string_view body) {
  unsigned char x = 0;
  for (char c : body) x ^= static_cast<unsigned char>(c);
  char buf[3];
  std::snprintf(buf, sizeof buf, "%02X", x);
  return buf;
}

std::string nmea_sentence(std::string_view body) {
  std::string s;
  s.reserve(body.size() + 6);
  s += '$';
  s.append(body);
  s += '*';
  s.append(nmea_checksum(body));
  s.append("\r\n");
  return s;
}

std::string gprmc_sentence(double time_of_day_s, double lat, double lon, const flight_sample& s) {
  const long t = static_cast<long>(std::floor(time_of_day_s)) % 86400;
  const double knots = std::hypot(s.vx, s.vy) * 3600.0 / 1852.0;
  double course = std::atan2(-s.vx, s.vy) * 180.0 / 3.14159265358979323846;
  if (course < 0) course += 360;
  char buf[160];
  std::snprintf(buf, sizeof buf, "GPRMC,%02ld%02ld%02ld.00,A,%s,%s,%.1f,%.1f,210624,,,A", t / 3600, t / 60 % 60,
                t % 60, minutes_field(lat, 2, 'N', 'S').c_str(), minutes_field(lon, 3, 'E', 'W').c_str(), knots,
                course);
  return nmea_sentence(buf);
}

std::string lxwp0_sentence(const flight_sample& s, double wind_from_deg, double wind_kmh) {
  char buf[160];
  std::snprintf(buf, sizeof buf, "LXWP0,Y,%.1f,%.1f,%.2f,,,,,,%.0f,%.0f,%.1f", s.airspeed * 3.6, s.z, s.vario,
                s.heading, wind_from_deg, wind_kmh);
  return nmea_sentence(buf);
}

std::string datagram_text(const flight_sample& s, double time_of_day_s, double mc, double water) {
  char buf[512];
  std::snprintf(buf, sizeof buf,
                "time=%.6f\nairspeed=%.3f\nvario=%.3f\ncompass=%.2f\nbank=%.4f\nvx=%.3f\nvy=%.3f\nvz=%.3f\n"
                "MC=%.1f\nwater=%.0f\n",
                time_of_day_s / 3600.0, s.airspeed, s.vario, s.heading, s.bank, s.vx, s.vy, s.vario, mc, water);
  return buf;
}
