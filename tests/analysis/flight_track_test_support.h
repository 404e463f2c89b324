#pragma once
// Small flight-track files for the reader tests, written with the fixture
// world's writer, and a reader run over a whole file.

#include "analysis/flight_track_channel.h"
#include "analysis/flight_track_fixes.h"
#include "analysis/flight_track_header.h"
#include "simulator/flight_plan_records.h"
#include "tools/mkworld/flight_track.h"

#include <string>
#include <vector>

inline constexpr double june_18_2020 = 44000.0; // days since 30 December 1899

// Fix i at 12:00:00 + i / 4 s, x = 1000 + i, y = 2000 + 2 i, z = 500 + i, value 4 = i.
inline std::vector<track_fix> small_fixes(int n) {
  std::vector<track_fix> fixes;
  for (int i = 0; i < n; ++i) {
    track_fix f;
    f.hours = 12.0 + i * 0.25 / 3600.0;
    const float k = static_cast<float>(i);
    f.values = {1000 + k, 2000 + 2 * k, 500 + k, k, 9, 9, 9, 9, 9};
    fixes.push_back(f);
  }
  return fixes;
}

// Three turnpoints, two penalty zones, one weather zone at 25 degrees C,
// airspaces 3 and 7 disabled, no pilot names, competition number "AB1".
inline track_header small_header(int version = 3040) {
  track_header h;
  h.version = version;
  h.task_date = june_18_2020;
  h.compid = "AB1";
  h.registration = "D-KAAB";
  h.landscape = "Demo";
  for (int i = 0; i < 3; ++i) {
    track_turnpoint t;
    t.name = "TP" + std::to_string(i);
    t.x = 1000.0f * static_cast<float>(i);
    t.y = 0.0f;
    t.radius = 500;
    t.angle = 360;
    h.turnpoints.push_back(t);
  }
  track_penalty_zone pz;
  pz.corners = {{{1, 2}, {3, 4}, {5, 6}, {7, 8}}};
  pz.top = 1500;
  h.penalty_zones = {pz, pz};
  h.disabled_airspaces = {3, 7};
  track_weather_zone wz;
  wz.name = "Base";
  wz.thermal_celsius = 25;
  wz.windspeed = 4;
  h.weather_zones = {wz};
  h.glider_class = "Club";
  h.glider = "Demo 18m";
  h.water_ballast = 100;
  return h;
}

inline track_trailer small_trailer() {
  track_trailer t;
  t.distance_m = 123456.5f;
  t.speed_m_per_h = 98765.25f;
  return t;
}

inline std::string small_track(int version = 3040, int fixes = 5, std::vector<track_event> events = {}) {
  return flight_track_bytes(small_header(version), small_fixes(fixes), events, trailer_bytes(small_trailer()));
}

struct track_read {
  int npts = 0;
  int nrec = 0;
  std::vector<float> pp5;
};

// Header, fixes (with the events from version 3040 on) and trailer, as the
// opening of a recorded flight runs them.
inline track_read read_track(const std::string& path) {
  track_read r;
  read_ftr_hdr(path, r.npts);
  r.pp5.assign(static_cast<std::size_t>(r.npts) * pp5_rows, 0.0f);
  if (r.npts > 0) {
    if (rd_fpl_0.fpl_vers >= ftr_events_version)
      read_ftr_fixes_304(r.pp5, r.nrec, r.npts, false);
    else
      read_ftr_fixes(r.pp5, r.nrec, r.npts, false);
    read_ftr_trl();
  }
  return r;
}
