#include "tools/mkworld/task_flight.h"

#include "tools/mkworld/demo_places.h"
#include "tools/mkworld/flight_plan.h"
#include "tools/mkworld/last_result.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double deg = pi / 180.0;
constexpr double g = 9.80665;

constexpr double tow_height = 1000;      // release height above the home field, m
constexpr double thermal_top_agl = 1700; // a climb ends this high above the ground, m
constexpr double low_agl = 250;          // closer to the ground ahead, the glider takes any lift, m
constexpr double max_flight_s = 4 * 3600; // a generated flight never runs longer

struct point {
  double x, y;
};

double bearing_deg(double fx, double fy, double tx, double ty) {
  // North is +y, east is -x.
  const double b = std::atan2(-(tx - fx), ty - fy) / deg;
  return b < 0 ? b + 360 : b;
}

double heading_difference(double to, double from) {
  double d = std::fmod(to - from + 540.0, 360.0) - 180.0;
  return d;
}

class flight_model {
public:
  flight_model(const landscape_options& lo, const wind_option& w) : lo_(lo) {
    const double to = (w.from_deg + 180) * deg;
    wind_x_ = -std::sin(to) * w.kmh / 3.6;
    wind_y_ = std::cos(to) * w.kmh / 3.6;
  }

  double ground(double x, double y) const { return landscape_height(lo_, x, y); }

  // Turns towards a heading at most max_rate degrees per second.
  void steer(double target_heading, double max_rate, double dt) {
    const double d = heading_difference(target_heading, s.heading);
    const double turn = std::clamp(d, -max_rate * dt, max_rate * dt);
    turn_with(turn / dt);
  }

  // Flies one step with a turn rate in degrees per second.
  void turn_with(double rate_deg_s) {
    s.heading = std::fmod(s.heading + rate_deg_s * sample_step + 360.0, 360.0);
    s.bank = std::atan(s.airspeed * rate_deg_s * deg / g);
  }

  void advance() {
    const double h = s.heading * deg;
    s.vx = -std::sin(h) * s.airspeed + wind_x_;
    s.vy = std::cos(h) * s.airspeed + wind_y_;
    s.x += s.vx * sample_step;
    s.y += s.vy * sample_step;
    s.z = std::max(s.z + s.vario * sample_step, ground(s.x, s.y));
    s.t += sample_step;
  }

  flight_sample s;

private:
  landscape_options lo_;
  double wind_x_ = 0, wind_y_ = 0;
};

// One leg of the generated flight: where it goes and how high it may be.
struct waypoint {
  point at;
  double reach = 150;       // m; nearer than this counts as there
  double cap = 1e9;         // m MSL the glider stays below on the leg
  double hold = 0;          // m MSL to fly the leg at (0: glide and climb freely)
  bool thermal = true;      // a thermal a third of the way along the leg
};

point along(point p, double ux, double uy, double d) { return {p.x + ux * d, p.y + uy * d}; }

void unit(double dx, double dy, double& ux, double& uy) {
  const double l = std::hypot(dx, dy);
  ux = l > 0 ? dx / l : 0;
  uy = l > 0 ? dy / l : 0;
}

// The legs that fly demo_task() as its zones ask: into the start zone behind
// the line below its ceiling and out across the line towards the first
// turnpoint; to the saddle's cylinder centre; into the sector beyond the
// ridge; through the valley window along its crossing direction at its
// height; home into the finish cylinder.
std::vector<waypoint> task_legs() {
  const std::vector<demo_turnpoint>& tp = demo_task();
  auto pt = [&](std::size_t i) { return point{tp[i].x, tp[i].y}; };
  std::vector<waypoint> legs;
  const point start = pt(1), first = pt(2);
  double ux = 0, uy = 0;
  unit(first.x - start.x, first.y - start.y, ux, uy);
  const double below_ceiling = tp[1].height - 300;
  legs.push_back({along(start, ux, uy, -0.6 * tp[1].radius), 150, below_ceiling, 0, true});
  for (std::size_t i = 2; i + 1 < tp.size(); ++i) {
    const point c = pt(i);
    if (tp[i].sector_type == 1) {
      // The window counts when crossed along (cos a, sin a), a = azimuth + 90 degrees.
      const double a = std::round(tp[i].azimuth * 57.295776) * deg + pi / 2;
      const double dx = std::cos(a), dy = std::sin(a);
      legs.push_back({along(c, dx, dy, -2500), 150, 1e9, tp[i].altitude, false});
      legs.push_back({along(c, dx, dy, 1500), 150, 1e9, tp[i].altitude, false});
    } else if (tp[i].angle < 360) {
      // A sector opens along the outer bisector of the turn.
      double ax = 0, ay = 0, bx = 0, by = 0, ox = 0, oy = 0;
      unit(tp[i - 1].x - c.x, tp[i - 1].y - c.y, ax, ay);
      unit(tp[i + 1].x - c.x, tp[i + 1].y - c.y, bx, by);
      unit(-(ax + bx), -(ay + by), ox, oy);
      legs.push_back({along(c, ox, oy, std::min(1000.0, tp[i].radius / 3.0)), 200, 1e9, 0, true});
    } else {
      legs.push_back({c, std::min(150.0, tp[i].radius / 3.0), 1e9, 0, true});
    }
  }
  legs.push_back({pt(tp.size() - 1), 300, 1e9, 0, true});
  return legs;
}

// Highest ground on the way ahead towards the target.
double ground_ahead(const flight_model& m, point target, double distance) {
  double ux = 0, uy = 0;
  unit(target.x - m.s.x, target.y - m.s.y, ux, uy);
  double top = m.ground(m.s.x, m.s.y);
  for (double d = 250; d <= distance; d += 250) top = std::max(top, m.ground(m.s.x + ux * d, m.s.y + uy * d));
  return top;
}

std::vector<flight_sample> fly_task(const landscape_options& lo, const wind_option& wind) {
  const std::vector<demo_turnpoint>& task = demo_task();
  const point home{task.front().x, task.front().y};
  double runway = 270;
  for (const demo_airfield& a : demo_airfields())
    if (a.name == "Demo Field") runway = a.rwd;

  const std::vector<waypoint> legs = task_legs();
  std::vector<point> thermals;
  std::vector<bool> used;
  point from = home;
  for (const waypoint& w : legs) {
    thermals.push_back({from.x + (w.at.x - from.x) / 3, from.y + (w.at.y - from.y) / 3});
    used.push_back(!w.thermal);
    from = w.at;
  }

  flight_model m(lo, wind);
  m.s.x = home.x;
  m.s.y = home.y;
  m.s.z = m.ground(home.x, home.y);
  m.s.heading = runway;
  const double home_elevation = m.s.z;

  std::vector<flight_sample> track;
  enum { tow, glide, climb, landing } phase = tow;
  std::size_t leg = 0;
  double climb_to = 0;
  while (m.s.t < max_flight_s) {
    track.push_back(m.s);
    const double agl = m.s.z - m.ground(m.s.x, m.s.y);
    const waypoint& w = legs[leg];
    const point target = w.at;
    const double distance = std::hypot(target.x - m.s.x, target.y - m.s.y);
    // Climbs end well above the ground here and ahead, below the leg's cap.
    auto start_climb = [&] {
      climb_to = std::min(w.cap, std::max(m.s.z - agl + thermal_top_agl, ground_ahead(m, target, 3000) + 600));
      if (climb_to > m.s.z + 50) phase = climb;
    };
    switch (phase) {
    case tow:
      m.s.airspeed = 30;
      m.s.vario = 3;
      if (m.s.t < 90) m.turn_with(0);
      else m.steer(bearing_deg(m.s.x, m.s.y, target.x, target.y), 3, sample_step);
      if (m.s.z >= home_elevation + tow_height) phase = glide;
      break;
    case glide:
      m.s.airspeed = 33;
      m.s.vario = -1.0;
      m.steer(bearing_deg(m.s.x, m.s.y, target.x, target.y), 8, sample_step);
      if (w.hold > 0) {
        m.s.vario = std::clamp(0.05 * (w.hold - m.s.z), -4.0, 2.0);
      } else {
        if (m.s.z > w.cap) m.s.vario = -3.0; // air brakes
        for (std::size_t i = 0; i < thermals.size(); ++i)
          if (!used[i] && std::hypot(thermals[i].x - m.s.x, thermals[i].y - m.s.y) < 400) {
            used[i] = true;
            start_climb();
          }
        if (phase == glide && m.s.z - ground_ahead(m, target, 2000) < low_agl) start_climb(); // ridge lift
      }
      if (distance < w.reach) {
        if (leg + 1 < legs.size()) ++leg;
        else phase = landing;
      }
      break;
    case climb:
      m.s.airspeed = 25;
      m.s.vario = 2.5;
      m.turn_with(std::tan(40 * deg) * g / m.s.airspeed / deg);
      if (m.s.z >= climb_to) phase = glide;
      break;
    case landing: // spiral down over the field, then straight in
      m.s.airspeed = 25;
      m.s.vario = agl > 300 ? -4.0 : agl > 1 ? -2.5 : 0;
      if (agl > 300) m.turn_with(std::tan(30 * deg) * g / m.s.airspeed / deg);
      else m.steer(runway, 6, sample_step);
      if (agl <= 1) {
        m.s.airspeed = 0;
        m.s.bank = 0;
        track.push_back(m.s);
        return track;
      }
      break;
    }
    m.advance();
  }
  return track;
}

} // namespace

std::vector<flight_sample> generate_flight(const landscape_options& lo, const wind_option& wind) {
  static last_result<std::pair<landscape_options, wind_option>, std::vector<flight_sample>> last;
  return last.get({lo, wind}, [&] { return fly_task(lo, wind); });
}

bool read_trajectory(const std::string& file, std::vector<flight_sample>& track, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = file + ": cannot be read";
    return false;
  }
  std::vector<flight_sample> points;
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    if (line.find_first_not_of(" \t\r") == std::string::npos || line[line.find_first_not_of(" \t")] == '#')
      continue;
    std::istringstream fields(line);
    flight_sample p;
    if (!(fields >> p.t >> p.x >> p.y >> p.z) || (!points.empty() && p.t <= points.back().t)) {
      error = file + ":" + std::to_string(n) + ": not \"t x y z\" with t increasing";
      return false;
    }
    points.push_back(p);
  }
  if (points.size() < 2) {
    error = file + ": fewer than two points";
    return false;
  }
  // Motion of each segment, given to the point that starts it.
  for (std::size_t i = 0; i < points.size(); ++i) {
    const flight_sample& a = points[i == points.size() - 1 ? i - 1 : i];
    const flight_sample& b = points[i == points.size() - 1 ? i : i + 1];
    const double dt = b.t - a.t;
    flight_sample& p = points[i];
    p.vx = (b.x - a.x) / dt;
    p.vy = (b.y - a.y) / dt;
    p.vario = (b.z - a.z) / dt;
    p.airspeed = std::hypot(p.vx, p.vy);
    p.heading = bearing_deg(a.x, a.y, b.x, b.y);
  }
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    const double rate = heading_difference(points[i].heading, points[i - 1].heading) / (points[i].t - points[i - 1].t);
    points[i].bank = std::atan(points[i].airspeed * rate * deg / g);
  }
  track.clear();
  for (double t = points.front().t; t <= points.back().t + 1e-9; t += sample_step) {
    flight_sample s = sample_at(points, t);
    s.t = t - points.front().t;
    track.push_back(s);
  }
  return true;
}

flight_sample sample_at(const std::vector<flight_sample>& track, double t) {
  if (track.empty()) return {};
  if (t <= track.front().t) return track.front();
  if (t >= track.back().t) return track.back();
  const auto after = std::upper_bound(track.begin(), track.end(), t,
                                      [](double v, const flight_sample& s) { return v < s.t; });
  const flight_sample& b = *after;
  const flight_sample& a = *(after - 1);
  const double f = (t - a.t) / (b.t - a.t);
  flight_sample s = a; // heading, bank, speeds of the segment's start
  s.t = t;
  s.x = a.x + f * (b.x - a.x);
  s.y = a.y + f * (b.y - a.y);
  s.z = a.z + f * (b.z - a.z);
  return s;
}
