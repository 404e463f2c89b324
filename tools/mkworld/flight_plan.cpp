/*
 * Generates the demo task's flight-plan text as sections of key=value lines and writes it to a
 * pilot folder. plan_text accumulates the lines, and flight_plan_text emits the version, task,
 * turnpoint, penalty-zone, weather and plane/options sections in a fixed order by calling the
 * helpers, each appending to the same plan_text. The turnpoint list is built once from the default
 * landscape's home airfield and shared with other callers through demo_task.
 */
#include "tools/mkworld/flight_plan.h"

#include "support/fortran_format.h"
#include "tools/mkworld/demo_places.h"

#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Falls back to the first airfield when no entry is named Demo Field, so the task still gets a
// takeoff point.
const demo_airfield& home_field() {
  for (const demo_airfield& a : demo_airfields())
    if (a.name == "Demo Field") return a;
  return demo_airfields().front();
}

// Every floating-point value in the plan goes through this one write_f call, so it sets their
// common format.
std::string num(double v) { return write_f(v, 0, 2); }

class plan_text {
public:
  // Each line ends in CR LF, the last one included.
  void line(std::string_view l) { t_.append(l).append("\r\n"); }
  void key(std::string_view k, std::string_view v) { line(std::string(k) + "=" + std::string(v)); }
  // float arguments promote to double and so take this overload rather than the int one.
  void key(std::string_view k, double v) { key(k, num(v)); }
  void key(std::string_view k, int v) { key(k, std::string_view(std::to_string(v))); }
  std::string text() const { return t_; }

private:
  std::string t_;
};

void turnpoints(plan_text& p) {
  const auto& task = demo_task();
  // Count and the keys suffixed 0 to Count − 1 must agree; here both come from the same vector.
  p.key("Count", static_cast<int>(task.size()));
  for (std::size_t i = 0; i < task.size(); ++i) {
    const demo_turnpoint& t = task[i];
    const std::string n = std::to_string(i);
    p.key("TPName" + n, t.name);
    p.key("TPPosX" + n, t.x);
    p.key("TPPosY" + n, t.y);
    p.key("TPPosZ" + n, t.z);
    // Only the first (takeoff) and last (finish) turnpoints are flagged as airports.
    p.key("TPAirport" + n, i == 0 || i + 1 == task.size() ? 1 : 0);
    p.key("TPSectorType" + n, t.sector_type);
    p.key("TPSectorDirection" + n, 0);
    p.key("TPRadius" + n, t.radius);
    p.key("TPAngle" + n, t.angle);
    p.key("TPAltitude" + n, t.altitude);
    p.key("TPWidth" + n, t.width);
    p.key("TPHeight" + n, t.height);
    p.key("TPAzimuth" + n, t.azimuth);
  }
}

void penalty_zone(plan_text& p) {
  // demo_track_header repeats this rectangle for the track's penalty zone; change both together.
  static const float corners[4][2] = {{38000, 6000}, {45000, 6000}, {45000, 12000}, {38000, 12000}};
  p.key("PZCount", 1);
  for (int c = 0; c < 4; ++c) {
    p.key("PZPos" + std::to_string(c) + "X0", corners[c][0]);
    p.key("PZPos" + std::to_string(c) + "Y0", corners[c][1]);
  }
  p.key("PZBase0", 0.0);
  p.key("PZTop0", 2000.0);
  p.key("PZPenaltyTimeFactor0", 1.0);
}

// One zone's weather; wind direction is where it comes from.
void weather(plan_text& p, float wind_dir, float wind_speed, float move_dir, float move_speed) {
  p.key("MoveDir", move_dir);
  p.key("MoveSpeed", move_speed);
  p.key("BorderWidth", 2000.0);
  p.key("WindDir", wind_dir);
  p.key("WindSpeed", wind_speed);
  // The upper wind is 1.5 times the surface wind: 4.17 m/s gives 6.25 m/s.
  p.key("WindUpperSpeed", wind_speed * 1.5);
  p.key("WindDirVariation", 1);
  p.key("WindSpeedVariation", 1);
  p.key("WindTurbulence", 1);
  p.key("ThermalsTemp", 24.0);
  p.key("ThermalsTempVariation", 1);
  p.key("ThermalsDew", 10.0);
  p.key("ThermalsStrength", 3);
  p.key("ThermalsStrengthVariation", 1);
  p.key("ThermalsInversionheight", 2200.0);
  p.key("ThermalsOverdevelopment", 0.0);
  p.key("ThermalsWidth", 2);
  p.key("ThermalsWidthVariation", 1);
  p.key("ThermalsActivity", 3);
  p.key("ThermalsActivityVariation", 1);
  p.key("ThermalsTurbulence", 1);
  p.key("ThermalsFlatsActivity", 2);
  p.key("ThermalsStreeting", 0);
  p.key("ThermalsBugs", 1);
  p.key("WavesStability", 1);
  p.key("WavesMoisture", 1);
  p.key("HighCloudsCoverage", 0);
  p.key("Pressure", 1013.25);
}

// Its polygon and its 250-degree, 30 km/h (8.33 m/s) wind match the Ridge Wind zone built by
// demo_track_header.
void drifting_zone(plan_text& p) {
  static const float polygon[4][2] = {{20000, 40000}, {40000, 40000}, {40000, 60000}, {20000, 60000}};
  p.key("Name", "Ridge Wind");
  p.key("PointCount", 4);
  for (int i = 0; i < 4; ++i) {
    p.key("Polygon" + std::to_string(i) + "X", polygon[i][0]);
    p.key("Polygon" + std::to_string(i) + "Y", polygon[i][1]);
  }
  weather(p, 250.0f, 30.0f / 3.6f, 60.0f, 1.0f);
}

void plane_and_options(plan_text& p, bool aat) {
  p.line("[Plane]");
  p.key("Class", "18-meter");
  p.key("Name", demo_glider);
  p.key("Skin", "Default");
  p.key("Water", demo_water_ballast);
  p.key("FixedMass", 0.0);
  p.key("CGBias", 0.0);
  p.key("Seat", 1);
  p.key("Bugwipers", 1);
  p.line("[GameOptions]");
  p.key("TaskDate", 45123); // 16 July 2023
  p.key("StartTime", 12.5);
  p.key("StartTimeWindow", 1.0);
  p.key("RaceStartDelay", 0.0);
  p.key("AAT", aat ? 1 : 0);
  p.key("AATTime", aat ? 2.5 : 0.0);
  p.key("AllowPDA", 1);
  p.key("AllowRealtimeScoring", 1);
  p.key("AllowExternalView", 1);
  p.key("AllowPadlockView", 1);
  p.key("AllowSmoke", 1);
  p.key("AllowBugwipers", 1);
  p.key("PenaltyCloudFlying", 1);
  p.key("MaxStartGroundSpeed", 170);
  p.key("StartType", 1);
  p.key("StartHeight", 1000);
  p.key("RopeLength", 40.0);
  // The Text key holds the first line; the next two lines follow with no key.
  p.line("[Description]");
  p.key("Text", "Demo task over the ridge and through the valley.");
  p.line("Start low over the plain, cross the first saddle,");
  p.line("turn beyond the ridge and come home through the valley window.");
}

} // namespace

const std::vector<demo_turnpoint>& demo_task() {
  // Built once, on first use, from the default landscape's airfields; later callers share this
  // vector, which demo_track_header relies on when it compares element addresses.
  static const std::vector<demo_turnpoint> task = [] {
    const demo_airfield& home = home_field();
    const auto hx = static_cast<float>(home.x), hy = static_cast<float>(home.y);
    // Fields in order: name, x, y, z, sector type, radius, angle, width, height, altitude,
    // azimuth; the Valley Window's azimuth 0.7854 is in radians.
    return std::vector<demo_turnpoint>{
        {home.name, hx, hy, home.elev, 0, 3000, 90, 0.0f, 10000.0f, 0.0f, 0.0f},
        {"Demo Start", 70000, 17000, 563, 0, 1000, 180, 0.0f, 2000.0f, 0.0f, 0.0f},
        {"First Saddle", 47060, 32100, 1200, 0, 500, 360, 0.0f, 10000.0f, 0.0f, 0.0f},
        {"North <Ridge>", 30000, 52000, 384, 0, 3000, 90, 0.0f, 10000.0f, 0.0f, 0.0f},
        {"Valley Window", 42306, 46384, 353, 1, 3000, 90, 1000.0f, 400.0f, 1200.0f, 0.7854f},
        {home.name, hx, hy, home.elev, 0, 1000, 360, 0.0f, 10000.0f, 0.0f, 0.0f},
    };
  }();
  return task;
}

std::string flight_plan_text(int version, bool aat) {
  plan_text p;
  p.line("[Version]");
  // Only version 2 takes the older layout; any other value gets the version-3 text.
  p.key("Condor version", version == 2 ? condor2_version_number : condor3_version_number);
  p.line("[Task]");
  p.key("Landscape", "Demo");
  turnpoints(p);
  penalty_zone(p);
  // Written as the number followed by a comma, e.g. "3,".
  if (version != 2) p.key("DisabledAirspaces", std::to_string(demo_disabled_airspace) + ",");
  p.line("[Weather]");
  if (version == 2) {
    weather(p, 270.0f, demo_base_wind_speed, 0.0f, 0.0f);
  } else {
    // WZCount must match the WeatherZone sections that follow: the default zone, with no polygon
    // points, and the drifting zone.
    p.key("WZCount", 2);
    p.key("RandomizeWeatherOnEachFlight", 0);
    p.line("[WeatherZone0]");
    p.key("Name", "Default");
    p.key("PointCount", 0);
    weather(p, 270.0f, demo_base_wind_speed, 0.0f, 0.0f);
    p.line("[WeatherZone1]");
    drifting_zone(p);
  }
  plane_and_options(p, aat);
  return p.text();
}

bool write_flight_plan(const world_options& o, int version, std::string* error, bool aat) {
  const fs::path file = pilot_dir(o, version) / "FlightPlan.fpl";
  std::error_code ec;
  // A directory error is kept in ec and reported together with the write result instead of
  // stopping here.
  fs::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << flight_plan_text(version, aat);
  out.close();
  // Success needs both the directories and the stream to be fine after close, so a failed final
  // flush also counts as failure.
  if (!ec && out) return true;
  if (error) *error = file.string() + ": cannot be written";
  return false;
}
