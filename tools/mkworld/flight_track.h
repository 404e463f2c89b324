#pragma once
// Writer of the simulator's binary flight-track file (".ftr"), generation 3
// (version 3040: a 21679-byte header, 64-byte fixes, flight events, trailer)
// and generation 2 (version 2510: a 1879-byte header, 40-byte fixes, no
// events, trailer). Every field is put little-endian at its own offset, so
// tests can write small and damaged variants and patch single fields.
//
// The fixture world's track (write_flight_tracks) is the task flight the
// player flies over the landscape "Demo" (task_flight.h); any other fix
// sequence can be written the same way.

#include "tools/mkworld/world.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

inline constexpr int ftr_writer_v3_header = 21679;
inline constexpr int ftr_writer_v2_header = 1879;

// One fix as the file holds it.
struct track_fix {
  double hours = 0.0;            // time of day, hours
  std::array<float, 9> values{}; // 0 landscape x (m, westward), 1 y (m, northward), 2 altitude (m MSL),
                                 // 3..8 further values: here vario, ground velocity x and y, heading
};

struct track_turnpoint {
  std::string name;
  float x = 0, y = 0, z = 0; // landscape m, elevation m MSL
  int sector = 0;            // 0 sector or cylinder, 1 window
  int direction = 0;         // generation 3 only
  int radius = 3000, angle = 90;
  float altitude = 0, width = 0, height = 0, azimuth = 0;
  int airport = 0;
};

struct track_penalty_zone {
  std::array<std::array<float, 2>, 4> corners{}; // x, y of corners 0..3, m
  float base = 0, top = 0, factor = 1;
};

struct track_weather_zone {
  std::string name;
  std::vector<std::array<float, 2>> points; // at most 16
  float winddir = 270, windspeed = 0, windupperspeed = 0; // degrees, m/s
  float thermal_celsius = 25;
  int thermal_strength = 3;
};

struct track_event {
  int type = 0;       // 0..20
  float time = 0;     // hundredths of a second
  float penalty = 0;
};

// The trailer's ten words.
struct track_trailer {
  int race_id = 1;
  float start_hours = 0, flight_hours = 0, task_start_hours = 0, task_hours = 0;
  int status = 3; // 1 warm-up, 2 racing, 3 landed, 4 crashed, 5 finished
  float distance_m = 0, speed_m_per_h = 0, penalty_points = 0;
  int ghosts = 0;
};

struct track_header {
  int version = 3040;     // 2xxx writes the generation-2 layout
  double task_date = 0.0; // days since 30 December 1899 (the fraction is the time of day)
  float start_time = 12.5f;
  int start_type = 1, start_height = 1000;
  bool aat = false, allow_pda = true;
  std::string first_name, second_name, country, registration, compid, landscape = "Demo";
  std::vector<track_turnpoint> turnpoints;       // at most 16
  std::vector<track_penalty_zone> penalty_zones; // at most 8 (generation 3)
  std::vector<int> disabled_airspaces;           // at most 8192 (generation 3)
  std::vector<track_weather_zone> weather_zones; // at most 8; generation 2 writes the first one's wind
  int weather_preset = 0;
  float pressure = 101325.0f;                    // generation 2, Pa
  std::string glider_class, glider, skin;
  int water_ballast = 0, fixed_mass = 0, cg_bias = 0, seat = 1;
  bool bug_wipers = false;
  int announced_fixes = -1; // the count written in the header; -1: the fixes given
};

// The whole file.
std::string flight_track_bytes(const track_header& h, const std::vector<track_fix>& fixes,
                               const std::vector<track_event>& events, const std::string& trailer);
std::string trailer_bytes(const track_trailer& t);

// Fields patched into bytes already made (little-endian at an offset).
void put_i32(std::string& bytes, std::size_t offset, std::int32_t v);
void put_i16(std::string& bytes, std::size_t offset, std::int16_t v);
void put_u8(std::string& bytes, std::size_t offset, std::uint8_t v);
void put_f32(std::string& bytes, std::size_t offset, float v);
void put_f64(std::string& bytes, std::size_t offset, double v);

// The fixture world's flight: the player's generated task flight (default
// wind) from 13:00, rate fixes a second taken from its samples.
inline constexpr double demo_track_start_hours = 13.0;
std::vector<track_fix> demo_track_fixes(const landscape_options& o, double rate_hz = 4.0);
track_header demo_track_header(int version);
std::vector<track_event> demo_track_events();
track_trailer demo_track_trailer(const std::vector<track_fix>& fixes);

inline constexpr const char* demo_track_v3 = "DemoFlight.ftr";
inline constexpr const char* demo_track_v2 = "DemoFlight_v2.ftr";

// Writes both tracks into the pilot folder (version 3's when installed, else
// version 2's); false with a reason in *error.
bool write_flight_tracks(const world_options& o, std::string* error);
