/*
 * Builds the fixture flight's IGC text from the demo task and the generated flight track sampled
 * once a second. It writes that text into the pilot folder twice, the second time with the
 * version-3 flight plan added as L records. Positions go through demo_latlon and the .cup angle
 * texts, with the dot removed.
 */
#include "tools/mkworld/igc_file.h"

#include "tools/mkworld/demo_places.h"
#include "tools/mkworld/flight_plan.h"
#include "tools/mkworld/flight_track.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// "DDMM.mmmN" to the IGC form "DDMMmmmN".
std::string igc_angle(std::string text) {
  // Only the first dot is removed, so "4730.500N" becomes "4730500N".
  const auto dot = text.find('.');
  if (dot != std::string::npos) text.erase(dot, 1);
  return text;
}

std::string igc_position(const landscape_options& o, double x, double y) {
  double lat = 0, lon = 0;
  demo_latlon(o, x, y, lat, lon);
  return igc_angle(cup_lat_text(lat)) + igc_angle(cup_lon_text(lon));
}

} // namespace

std::string demo_igc_text(const landscape_options& o, bool with_plan) {
  std::ostringstream out;
  out << "ACSS00001\r\nHFFXA050\r\nHFDTE160723\r\nHFPLTPILOT:Demo Pilot\r\nHFGTYGLIDERTYPE:" << demo_glider
      << "\r\nHFGIDGLIDERID:D-1818\r\nHFDTM100DATUM:WGS-1984\r\nHFGPSGPS:CCSS_SOFTWARE_GPS\r\nHFFTYFRTYPE:CCSS\r\n"
         "HFCIDCOMPETITIONID:D18\r\nI023638FXA3941ENL\r\n";
  const std::vector<demo_turnpoint>& task = demo_task();
  char decl[64];
  // The declared turnpoint count is the task size minus two, so a six-point task ends this line in
  // 04.
  std::snprintf(decl, sizeof decl, "C160723130000160723000%02d", static_cast<int>(task.size()) - 2);
  out << decl << "\r\n";
  for (const demo_turnpoint& t : task) out << "C" << igc_position(o, t.x, t.y) << t.name << "\r\n";
  // After the loop, the task's last point is written once more.
  out << "C" << igc_position(o, task.back().x, task.back().y) << task.back().name << "\r\n";
  for (const track_fix& f : demo_track_fixes(o, 1.0)) {
    // The time of day is rounded to whole seconds; 13.5 h gives 48600 s, written as 133000.
    const long t = std::lround(f.hours * 3600.0);
    char line[64];
    const long alt = std::lround(f.values[2]);
    // The same rounded altitude fills both five-digit altitude fields.
    std::snprintf(line, sizeof line, "B%02ld%02ld%02ld%sA%05ld%05ld005010", t / 3600, t / 60 % 60, t % 60,
                  igc_position(o, f.values[0], f.values[1]).c_str(), alt, alt);
    out << line << "\r\n";
  }
  if (with_plan) {
    std::istringstream plan(flight_plan_text(3));
    std::string l;
    while (std::getline(plan, l)) {
      // getline leaves the CR of the plan's CR LF lines, so it is stripped here; empty lines are
      // skipped.
      if (!l.empty() && l.back() == '\r') l.pop_back();
      if (!l.empty()) out << "LCONFPL" << l << "\r\n";
    }
    out << "LCONFlightInfoRaceID=1\r\nLCONFlightInfoPlayerStatus=Landed\r\n";
  }
  out << "GDEMOSIGNATURE\r\n";
  return out.str();
}

bool write_igc_files(const world_options& o, std::string* error) {
  // With neither simulator installed, nothing is written and the call succeeds.
  if (!o.condor3 && !o.condor2) return true;
  const fs::path folder = pilot_dir(o, o.condor3 ? 3 : 2);
  std::error_code ec;
  // The error code is ignored; a folder that cannot be made shows up as a stream failure after
  // close.
  fs::create_directories(folder, ec);
  for (const bool with_plan : {false, true}) {
    const fs::path file = folder / (with_plan ? demo_igc_plan : demo_igc);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << demo_igc_text(o.landscape, with_plan);
    out.close();
    if (!out) {
      if (error) *error = file.string() + ": cannot be written";
      return false;
    }
  }
  return true;
}
