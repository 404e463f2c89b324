#pragma once
// What the simulator sends, as text: the NMEA sentences of its serial
// position output and the key=value lines of its UDP datagrams.

#include "tools/mkworld/task_flight.h"

#include <string>
#include <string_view>

// Two upper-case hexadecimal digits: the exclusive or of every byte.
std::string nmea_checksum(std::string_view body);

// "$" + body + "*" + checksum + CR LF.
std::string nmea_sentence(std::string_view body);

// Position, ground speed and course at a time of day (s); lat, lon in
// degrees, north and east positive. The date is the task day.
std::string gprmc_sentence(double time_of_day_s, double lat, double lon, const flight_sample& s);

// Airspeed, altitude, vario, heading and the wind (from, degrees; km/h).
std::string lxwp0_sentence(const flight_sample& s, double wind_from_deg, double wind_kmh);

// One datagram: time (hours of the day), airspeed, vario, compass, bank,
// vx, vy, vz, MC and water, a line each.
std::string datagram_text(const flight_sample& s, double time_of_day_s, double mc, double water);
