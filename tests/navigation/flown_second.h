#pragma once
// One second of the generated task flight as the simulator sends it to the
// flight computer: the telemetry datagram, then the position and wind
// sentences. Shared by the whole-flight test and the demo-frame benchmark.

#include "navigation/flight_computer.h"
#include "navigation/udp_telemetry.h"
#include "tools/mkworld/demo_places.h"
#include "tools/mkworld/task_flight.h"
#include "tools/player/telemetry_text.h"

#include <string>
#include <vector>

namespace flight_test {

// day_start: the simulator's time of day at the flight's start, s. The
// position sent lies off_x, off_y landscape metres from the flown one (a
// wild fix, a glider the simulator moved).
inline void fly_second(const landscape_options& land, const wind_option& wind, const std::vector<flight_sample>& track,
                       double day_start, double t, double off_x = 0.0, double off_y = 0.0) {
  const flight_sample s = sample_at(track, t);
  my_tas(datagram_text(s, day_start + t, 1.0, 100.0).c_str());
  double lat = 0, lon = 0;
  demo_latlon(land, s.x + off_x, s.y + off_y, lat, lon);
  const std::string chunk = gprmc_sentence(day_start + t, lat, lon, s) + lxwp0_sentence(s, wind.from_deg, wind.kmh);
  my_nmea(chunk.c_str());
}

} // namespace flight_test
