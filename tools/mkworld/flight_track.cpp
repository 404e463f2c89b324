/*
 * Builds the binary flight track files of the demo flight: a fixed-size header with fields at
 * version-specific byte offsets, one record per fix, for long-record versions a counted event
 * list, and finally a trailer. The put_ helpers write little-endian values at absolute offsets and
 * grow the string with NULs as needed, so fields can be written in any order into a header that
 * starts as a zeroed block. demo_track_header, demo_track_fixes and demo_track_trailer derive the
 * content from the demo task and a generated flight, and write_flight_tracks combines them into a
 * version-3 and a version-2 file.
 */
#include "tools/mkworld/flight_track.h"

#include "tools/mkworld/demo_places.h"
#include "tools/mkworld/flight_plan.h"
#include "tools/mkworld/task_flight.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <fstream>
#include <numbers>
#include <system_error>

namespace fs = std::filesystem;

void put_u8(std::string& bytes, std::size_t offset, std::uint8_t v) {
  // Growing on demand lets append_fix write at the current end instead of appending.
  if (bytes.size() < offset + 1) bytes.resize(offset + 1, '\0');
  bytes[offset] = static_cast<char>(v);
}
void put_i16(std::string& bytes, std::size_t offset, std::int16_t v) {
  const auto u = static_cast<std::uint16_t>(v);
  put_u8(bytes, offset, static_cast<std::uint8_t>(u & 0xff));
  // Low byte first; negative values are written as their two's-complement bits.
  put_u8(bytes, offset + 1, static_cast<std::uint8_t>(u >> 8));
}
void put_i32(std::string& bytes, std::size_t offset, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (std::size_t k = 0; k < 4; ++k) put_u8(bytes, offset + k, static_cast<std::uint8_t>(u >> (8 * k)));
}
void put_f32(std::string& bytes, std::size_t offset, float v) {
  put_i32(bytes, offset, std::bit_cast<std::int32_t>(v));
}
void put_f64(std::string& bytes, std::size_t offset, double v) {
  const auto u = std::bit_cast<std::uint64_t>(v);
  // Low 32 bits first, then the high 32, giving the little-endian order of the whole double.
  put_i32(bytes, offset, static_cast<std::int32_t>(static_cast<std::uint32_t>(u)));
  put_i32(bytes, offset + 4, static_cast<std::int32_t>(static_cast<std::uint32_t>(u >> 32)));
}

namespace {

// A length byte and the text, cut to the capacity.
void put_counted(std::string& bytes, std::size_t offset, std::size_t cap, const std::string& text) {
  // The field takes cap + 1 bytes: the competition id at 214 with cap 3 spans 214 to 217, and the
  // next field begins at 218. Longer text is cut; shorter text leaves the rest of the field as it
  // was.
  const std::size_t n = std::min(cap, text.size());
  put_u8(bytes, offset, static_cast<std::uint8_t>(n));
  for (std::size_t k = 0; k < n; ++k) put_u8(bytes, offset + 1 + k, static_cast<std::uint8_t>(text[k]));
}

void put_v3_options(std::string& b, const track_header& h) {
  put_f32(b, 7, h.start_time);
  put_f32(b, 19, 1.0f); // start window, h
  put_f64(b, 27, h.task_date);
  put_u8(b, 51, h.aat ? 1 : 0);
  put_u8(b, 53, h.allow_pda ? 1 : 0);
  put_i32(b, 63, 1); // penalty for cloud flying
  put_i32(b, 95, 170);
  put_i32(b, 115, h.start_type);
  put_i32(b, 119, h.start_height);
  put_f32(b, 127, 40.0f); // rope length, m
}

// The end of every generation's turnpoint record: radius, angle, altitude,
// width, height and azimuth from `at` on.
void put_tp_sector(std::string& b, std::size_t at, const track_turnpoint& t) {
  put_i32(b, at, t.radius);
  put_i32(b, at + 4, t.angle);
  put_f32(b, at + 8, t.altitude);
  put_f32(b, at + 12, t.width);
  put_f32(b, at + 16, t.height);
  put_f32(b, at + 20, t.azimuth);
}

void put_v3_turnpoints(std::string& b, const track_header& h) {
  put_i32(b, 243, static_cast<std::int32_t>(h.turnpoints.size()));
  // The count holds the full size, but only 16 records fit: 84-byte records from 247 end at 247 +
  // 16·84 = 1591, where the penalty-zone count starts.
  for (std::size_t i = 0; i < std::min<std::size_t>(16, h.turnpoints.size()); ++i) {
    const track_turnpoint& t = h.turnpoints[i];
    const std::size_t s = 247 + 84 * i;
    put_counted(b, s, 16, t.name);
    put_f32(b, s + 17, t.x);
    put_f32(b, s + 21, t.y);
    put_f32(b, s + 25, t.z);
    put_u8(b, s + 41, static_cast<std::uint8_t>(t.sector));
    put_i16(b, s + 42, static_cast<std::int16_t>(t.direction));
    put_tp_sector(b, s + 44, t);
    put_u8(b, s + 68, static_cast<std::uint8_t>(t.airport));
  }
}

void put_v3_zones(std::string& b, const track_header& h) {
  put_i32(b, 1591, static_cast<std::int32_t>(h.penalty_zones.size()));
  for (std::size_t i = 0; i < std::min<std::size_t>(8, h.penalty_zones.size()); ++i) {
    const track_penalty_zone& z = h.penalty_zones[i];
    // At most 8 zones of 60 bytes from 1595 end at 2075, the disabled-airspace count; corners are
    // 12 bytes apart, with x and y in their first 8 bytes.
    const std::size_t s = 1595 + 60 * i;
    for (std::size_t j = 0; j < 4; ++j) {
      put_f32(b, s + 12 * j, z.corners[j][0]);
      put_f32(b, s + 12 * j + 4, z.corners[j][1]);
    }
    put_f32(b, s + 48, z.base);
    put_f32(b, s + 52, z.top);
    put_f32(b, s + 56, z.factor);
  }
  put_i32(b, 2075, static_cast<std::int32_t>(h.disabled_airspaces.size()));
  // Up to 8192 two-byte entries from 2079 reach 2079 + 16384 = 18463, where the map size fields
  // start.
  for (std::size_t k = 0; k < std::min<std::size_t>(8192, h.disabled_airspaces.size()); ++k)
    put_i16(b, 2079 + 2 * k, static_cast<std::int16_t>(h.disabled_airspaces[k]));
}

void put_v3_weather(std::string& b, const track_header& h) {
  put_i32(b, 18463, 1024); // map image width and height
  put_i32(b, 18467, 768);
  put_i32(b, 18491, 32);   // UTM zone
  put_u8(b, 18495, 'N');
  put_i32(b, 18499, static_cast<std::int32_t>(h.weather_zones.size()));
  for (std::size_t i = 0; i < std::min<std::size_t>(8, h.weather_zones.size()); ++i) {
    const track_weather_zone& z = h.weather_zones[i];
    // Each zone is 340 bytes; its up to 16 polygon points are 12 bytes apart and end by s + 224,
    // before the border width.
    const std::size_t s = 18503 + 340 * i;
    put_counted(b, s, 24, z.name);
    put_i32(b, s + 28, static_cast<std::int32_t>(z.points.size()));
    for (std::size_t j = 0; j < std::min<std::size_t>(16, z.points.size()); ++j) {
      put_f32(b, s + 32 + 12 * j, z.points[j][0]);
      put_f32(b, s + 36 + 12 * j, z.points[j][1]);
    }
    put_f32(b, s + 228, 2000.0f); // border width, m
    put_f32(b, s + 236, z.winddir);
    put_f32(b, s + 240, z.windspeed);
    put_f32(b, s + 244, z.windupperspeed);
    put_f32(b, s + 260, z.thermal_celsius);
    put_f32(b, s + 268, 10.0f); // dew point, degrees C
    put_i32(b, s + 272, z.thermal_strength);
    put_f32(b, s + 280, 2200.0f); // inversion height, m
  }
}

void put_v3_glider(std::string& b, const track_header& h) {
  put_i32(b, 21220, h.weather_preset);
  put_counted(b, 21227, 16, h.glider_class);
  put_counted(b, 21244, 16, h.glider);
  put_counted(b, 21261, 32, h.skin);
  put_i32(b, 21295, h.water_ballast);
  put_i32(b, 21299, h.fixed_mass);
  put_i32(b, 21303, h.cg_bias);
  put_i32(b, 21307, h.seat);
  put_u8(b, 21311, h.bug_wipers ? 1 : 0);
}

std::string v3_header(const track_header& h, int fixes) {
  // Bytes that no put_ call touches stay zero, so the buffer length fixes the header size.
  std::string b(ftr_writer_v3_header, '\0');
  b.replace(0, 3, "FTR");
  put_i32(b, 3, h.version);
  put_v3_options(b, h);
  put_counted(b, 155, 16, h.first_name);
  put_counted(b, 172, 16, h.second_name);
  put_counted(b, 189, 16, h.country);
  put_counted(b, 206, 7, h.registration);
  put_counted(b, 214, 3, h.compid);
  put_i32(b, 218, 0x00ff8000);
  put_counted(b, 223, 16, h.landscape);
  put_v3_turnpoints(b, h);
  put_v3_zones(b, h);
  put_v3_weather(b, h);
  put_v3_glider(b, h);
  // The fix count sits after every other header field.
  put_i32(b, 21675, fixes);
  return b;
}

std::string v2_header(const track_header& h, int fixes) {
  std::string b(ftr_writer_v2_header, '\0');
  b.replace(0, 3, "FTR");
  put_i32(b, 3, h.version);
  put_f64(b, 27, h.task_date);
  put_counted(b, 123, 16, h.first_name);
  put_counted(b, 140, 16, h.second_name);
  put_counted(b, 174, 7, h.registration);
  put_counted(b, 182, 3, h.compid);
  put_counted(b, 191, 16, h.landscape);
  put_i32(b, 211, static_cast<std::int32_t>(h.turnpoints.size()));
  for (std::size_t i = 0; i < std::min<std::size_t>(16, h.turnpoints.size()); ++i) {
    const track_turnpoint& t = h.turnpoints[i];
    // Version-2 turnpoints are 56 bytes from 215, so 16 of them end at 1111, the penalty-zone
    // count; no zone bodies are written in this layout.
    const std::size_t s = 215 + 56 * i;
    put_counted(b, s, 16, t.name);
    put_f32(b, s + 17, t.x);
    put_f32(b, s + 21, t.y);
    put_f32(b, s + 25, t.z);
    put_u8(b, s + 29, static_cast<std::uint8_t>(t.airport));
    put_u8(b, s + 30, static_cast<std::uint8_t>(t.sector));
    put_tp_sector(b, s + 32, t);
  }
  put_i32(b, 1111, static_cast<std::int32_t>(h.penalty_zones.size()));
  // Only the first weather zone has a place in this layout.
  if (!h.weather_zones.empty()) {
    const track_weather_zone& z = h.weather_zones.front();
    put_f32(b, 1631, z.winddir);
    put_f32(b, 1635, z.windspeed);
    put_f32(b, 1639, z.windupperspeed);
    put_f32(b, 1655, z.thermal_celsius);
  }
  put_f32(b, 1715, h.pressure);
  put_counted(b, 1727, 16, h.glider_class);
  put_counted(b, 1744, 16, h.glider);
  put_i32(b, 1795, h.water_ballast);
  put_i32(b, 1799, h.fixed_mass);
  put_i32(b, 1875, fixes);
  return b;
}

// With the demo's nine values a long record is 8 + 9·4 + 20 = 64 bytes and a short one 4 + 9·4 =
// 40, the sizes flight_track_bytes reserves.
void append_fix(std::string& b, const track_fix& f, bool long_record) {
  std::size_t at = b.size();
  if (long_record) {
    put_f64(b, at, f.hours);
    at += 8;
  } else {
    put_f32(b, at, static_cast<float>(f.hours));
    at += 4;
  }
  for (float v : f.values) {
    put_f32(b, at, v);
    at += 4;
  }
  if (long_record) b.append(20, '\0');
}

} // namespace

// Ten 4-byte fields, 40 bytes in all.
std::string trailer_bytes(const track_trailer& t) {
  std::string b;
  put_i32(b, 0, t.race_id);
  put_f32(b, 4, t.start_hours);
  put_f32(b, 8, t.flight_hours);
  put_f32(b, 12, t.task_start_hours);
  put_f32(b, 16, t.task_hours);
  put_i32(b, 20, t.status);
  put_f32(b, 24, t.distance_m);
  put_f32(b, 28, t.speed_m_per_h);
  put_f32(b, 32, t.penalty_points);
  put_i32(b, 36, t.ghosts);
  return b;
}

std::string flight_track_bytes(const track_header& h, const std::vector<track_fix>& fixes,
                               const std::vector<track_event>& events, const std::string& trailer) {
  // A negative announced_fixes makes the header state the real number of fixes; a non-negative one
  // is written as given.
  const int announced = h.announced_fixes >= 0 ? h.announced_fixes : static_cast<int>(fixes.size());
  // Example: 3040 / 1000 = 3 selects the version-3 header with long records, while 2510 selects
  // the version-2 header with short records and no events.
  const bool generation3 = h.version / 1000 == 3;
  const bool long_records = h.version >= 3040;
  std::string b = generation3 ? v3_header(h, announced) : v2_header(h, announced);
  b.reserve(b.size() + fixes.size() * (long_records ? 64 : 40) + 4 + events.size() * 12 + trailer.size());
  for (const track_fix& f : fixes) append_fix(b, f, long_records);
  // The event list is a count followed by 12 bytes per event: type, time and penalty.
  if (long_records) {
    put_i32(b, b.size(), static_cast<std::int32_t>(events.size()));
    for (const track_event& e : events) {
      const std::size_t at = b.size();
      put_i32(b, at, e.type);
      put_f32(b, at + 4, e.time);
      put_f32(b, at + 8, e.penalty);
    }
  }
  return b + trailer;
}

std::vector<track_fix> demo_track_fixes(const landscape_options& o, double rate_hz) {
  const std::vector<flight_sample> flight = generate_flight(o, wind_option{});
  // The rate is kept between 0.1 Hz and one fix per generated sample.
  const double dt = 1.0 / std::clamp(rate_hz, 0.1, 1.0 / sample_step);
  std::vector<track_fix> fixes;
  double next = 0;
  for (const flight_sample& s : flight) {
    // A sample is kept once its time comes within half a step of the next due time, and next then
    // advances by exactly dt, so at 0.5 Hz the kept samples are the first ones within half a step
    // of 0, 2, 4 s and so on.
    if (s.t + sample_step / 2 < next) continue;
    next += dt;
    track_fix f;
    f.hours = demo_track_start_hours + s.t / 3600.0;
    // Nine values per fix: position, vario, horizontal velocity, heading and two zeros.
    f.values = {static_cast<float>(s.x),  static_cast<float>(s.y),  static_cast<float>(s.z),
                static_cast<float>(s.vario), static_cast<float>(s.vx), static_cast<float>(s.vy),
                static_cast<float>(s.heading), 0.0f, 0.0f};
    fixes.push_back(f);
  }
  return fixes;
}

track_header demo_track_header(int version) {
  track_header h;
  h.version = version;
  h.task_date = 45123.0 + 13.0 / 24.0; // 16 July 2023, the demo plan's date, at 13:00
  h.first_name = "Demo";
  h.second_name = "Pilot";
  h.country = "Italy";
  h.registration = "D-1818";
  h.compid = "D18";
  h.landscape = "Demo";
  for (const demo_turnpoint& d : demo_task()) {
    track_turnpoint t;
    t.name = d.name;
    t.x = d.x;
    t.y = d.y;
    t.z = d.z;
    t.sector = d.sector_type;
    t.radius = d.radius;
    t.angle = d.angle;
    t.width = d.width;
    t.height = d.height;
    t.altitude = d.altitude;
    // The plan stores the azimuth in radians and the track takes degrees, so 0.7854 becomes 45.0.
    t.azimuth = d.azimuth * static_cast<float>(180.0 / std::numbers::pi);
    // Compares addresses, which works because demo_task returns the same static vector on every
    // call; only the first and last turnpoints are airports.
    t.airport = &d == &demo_task().front() || &d == &demo_task().back() ? 1 : 0;
    h.turnpoints.push_back(t);
  }
  track_penalty_zone pz;
  // The same rectangle as the plan's penalty_zone.
  pz.corners = {{{38000, 6000}, {45000, 6000}, {45000, 12000}, {38000, 12000}}};
  pz.top = 2000;
  h.penalty_zones.push_back(pz);
  h.disabled_airspaces.push_back(demo_disabled_airspace);
  track_weather_zone base;
  base.name = "Default";
  base.windspeed = demo_base_wind_speed;
  base.windupperspeed = demo_base_wind_speed * 1.5f;
  base.thermal_celsius = 24;
  track_weather_zone ridge;
  ridge.name = "Ridge Wind";
  ridge.points = {{20000, 40000}, {40000, 40000}, {40000, 60000}, {20000, 60000}};
  // The base zone leaves winddir at its default; the ridge zone blows from 250 degrees at 30 km/h.
  ridge.winddir = 250;
  ridge.windspeed = 30.0f / 3.6f;
  ridge.windupperspeed = ridge.windspeed * 1.5f;
  ridge.thermal_celsius = 24;
  h.weather_zones = {base, ridge};
  h.glider_class = "18-meter";
  h.glider = demo_glider;
  h.skin = "Default";
  h.water_ballast = static_cast<int>(demo_water_ballast);
  h.bug_wipers = true;
  return h;
}

std::vector<track_event> demo_track_events() { return {{2, 1500.0f, 0.0f}}; }

track_trailer demo_track_trailer(const std::vector<track_fix>& fixes) {
  track_trailer t;
  // With no fixes the trailer keeps its default values.
  if (fixes.empty()) return t;
  double distance = 0;
  // Distance is the sum of horizontal steps between consecutive fixes; height changes do not
  // count.
  for (std::size_t i = 1; i < fixes.size(); ++i)
    distance += std::hypot(fixes[i].values[0] - fixes[i - 1].values[0], fixes[i].values[1] - fixes[i - 1].values[1]);
  t.start_hours = static_cast<float>(fixes.front().hours);
  t.flight_hours = static_cast<float>(fixes.back().hours - fixes.front().hours);
  t.distance_m = static_cast<float>(distance);
  // Speed is in metres per hour: 36000 m over 2 h gives 18000.
  t.speed_m_per_h = t.flight_hours > 0 ? static_cast<float>(distance / t.flight_hours) : 0.0f;
  return t;
}

bool write_flight_tracks(const world_options& o, std::string* error) {
  if (!o.condor3 && !o.condor2) return true;
  // Both files go to one folder: the version-3 pilot folder when that version is enabled, else the
  // version-2 one.
  const fs::path folder = pilot_dir(o, o.condor3 ? 3 : 2);
  std::error_code ec;
  fs::create_directories(folder, ec);
  const std::vector<track_fix> fixes = demo_track_fixes(o.landscape);
  // One trailer, computed from the full fix list, ends both files.
  const std::string trailer = trailer_bytes(demo_track_trailer(fixes));
  // Keeps fixes 0, 4, 8 and so on for the version-2 file.
  const std::vector<track_fix> every_second = [&] {
    std::vector<track_fix> s;
    for (std::size_t i = 0; i < fixes.size(); i += 4) s.push_back(fixes[i]);
    return s;
  }();
  // The version-3 file is written first; a failure stops the loop before the next file, and files
  // already written stay in place.
  const struct {
    const char* name;
    int version;
    const std::vector<track_fix>& fixes;
  } files[] = {{demo_track_v3, 3040, fixes}, {demo_track_v2, 2510, every_second}};
  for (const auto& f : files) {
    const fs::path file = folder / f.name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << flight_track_bytes(demo_track_header(f.version), f.fixes,
                              f.version >= 3040 ? demo_track_events() : std::vector<track_event>{}, trailer);
    out.close();
    // A directory error from create_directories also fails the first file.
    if (ec || !out) {
      if (error) *error = file.string() + ": cannot be written";
      return false;
    }
  }
  return true;
}
