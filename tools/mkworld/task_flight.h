#pragma once
// The task flight over the fixture landscape: a track of samples every
// 0.05 s, generated (the player plays it and mkworld writes it as the flight
// files) or read from a small text file.

#include "tools/mkworld/landscape.h"

#include <string>
#include <vector>

struct flight_sample {
  double t = 0;          // s from the start of the flight
  double x = 0, y = 0;   // landscape m: x westward from the south-east corner, y northward
  double z = 0;          // altitude, m MSL
  double heading = 0;    // degrees clockwise from north, 0..360
  double airspeed = 0;   // m/s
  double vario = 0;      // m/s, climb positive
  double bank = 0;       // radians, right wing down positive
  double vx = 0, vy = 0; // ground velocity along landscape x and y, m/s
};

inline constexpr double sample_step = 0.05; // s between samples

// The wind the generated flight drifts with: where it blows from (degrees)
// and its speed (km/h).
struct wind_option {
  double from_deg = 270;
  double kmh = 15;
  friend bool operator==(const wind_option&, const wind_option&) = default;
};

// An aerotow from the home field to 1000 m above it, release, the demo task
// flown leg by leg (through the start line, into each turnpoint's zone at
// the height it allows, through the valley window), climbs in thermals and
// in ridge lift on the way, and the landing back home in the finish.
std::vector<flight_sample> generate_flight(const landscape_options& lo, const wind_option& wind);

// A track from a text file: one point per line, "t x y z" (seconds from the
// start, landscape metres, altitude m MSL), times increasing; blank lines
// and lines starting with "#" are skipped. Airspeed, heading, vario and bank
// follow from the motion (no wind). False with a reason when the file does
// not read or holds fewer than two points.
bool read_trajectory(const std::string& file, std::vector<flight_sample>& track, std::string& error);

// The sample at time t, between the two nearest samples (the last one after
// the end).
flight_sample sample_at(const std::vector<flight_sample>& track, double t);
