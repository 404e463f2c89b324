#include "analysis/igc_writer.h"

#include "analysis/flight_plan_writer.h"
#include "analysis/igc_flight_info.h"
#include "analysis/plan_value_texts.h"
#include "analysis/recorded_flight_records.h"
#include "platform/fs/file_replacement.h"
#include "platform/fs/host_path.h"
#include "settings/settings_records.h"
#include "simulator/flight_plan_records.h"
#include "simulator/glider_records.h"
#include "support/log.h"
#include "support/text.h"
#include "terrain/utm.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

// Declares FXA at columns 36 to 38 and ENL at 39 to 41. igc_b_record fills these with "005" and
// the engine value.
constexpr const char* i_record = "I023638FXA3941ENL";
constexpr int day_s = 86400;
constexpr double minutes_x1000 = 60000.0;
constexpr int max_altitude = 99999;  // five digits
constexpr int min_altitude = -9999;  // a sign and four digits
constexpr int max_engine = 999;

int nearest(double x) {
  constexpr double top = 2147483647.0;
  // Infinity and NaN give 0. Other values are clamped so the cast to int stays in range.
  if (!std::isfinite(x)) return 0;
  return static_cast<int>(std::clamp(std::round(x), -top, top));
}

// Degrees and minutes x 1000 of an angle; minutes that round to 60 go into
// the degrees.
void degrees_minutes(double angle, bool banker, int& deg, int& minutes) {
  const double a = std::fabs(angle);
  deg = static_cast<int>(a);
  const double m = (a - deg) * minutes_x1000;
  minutes = banker ? b_round(m) : nearest(m);
  // For example, 51.999999 degrees gives 59999.94 minutes x 1000, which rounds to 60000 and is
  // written as 52 degrees and 0.
  if (minutes >= 60000) {
    ++deg;
    minutes -= 60000;
  }
}

// A position a B or C record can hold.
bool on_the_earth(double lat, double lon) {
  return std::isfinite(lat) && std::isfinite(lon) && std::fabs(lat) <= 90.0 && std::fabs(lon) <= 180.0;
}

std::string position_text(double lat, double lon, bool banker) {
  int ld = 0, lm = 0, od = 0, om = 0;
  degrees_minutes(lat, banker, ld, lm);
  degrees_minutes(lon, banker, od, om);
  char s[32];
  std::snprintf(s, sizeof s, "%02d%05d%c%03d%05d%c", std::min(ld, 99), lm, lat > 0 ? 'N' : 'S', std::min(od, 999), om,
                lon > 0 ? 'E' : 'W');
  return s;
}

std::string altitude_text(double alt) {
  // For example, -12 gives "-0012", and 123456 is held to "99999".
  const int a = std::clamp(b_round(alt), min_altitude, max_altitude);
  char s[16]; // room for any int the compiler cannot rule out
  if (a < 0) std::snprintf(s, sizeof s, "-%04d", -a);
  else std::snprintf(s, sizeof s, "%05d", a);
  return s;
}

std::string date6() {
  std::string d = one_line(fit_field(rd_ftr_c.c_date, 6));
  // With no date, since reset_records clears it, the field is six blanks, so the columns after it
  // stay in place.
  d.resize(6, ' ');
  return d;
}

void fixed_header(std::ostream& out) {
  out << "ACSS00001\r\n"
      << "HFFXA050\r\n"
      << "HFDTE" << date6() << "\r\n"
      << "HFPLTPILOT:" << one_line(trim_right(rd_ftr_c.pilot_name)) << "\r\n"
      << "HFGTYGLIDERTYPE:" << one_line(trim_right(ggg001.glider)) << "\r\n"
      << "HFGIDGLIDERID:" << one_line(trim_right(rd_ftr_c.gliderid)) << "\r\n"
      << "HFDTM100DATUM:WGS-1984\r\n"
      << "HFGPSGPS:CCSS_SOFTWARE_GPS\r\n"
      << "HFFTYFRTYPE:CCSS\r\n"
      << "HFRFWFIRMWAREVERSION:1.0\r\n"
      << "HFRHWHARDWAREVERSION:0.0\r\n"
      << "HFCIDCOMPETITIONID:" << one_line(trim_right(rd_ftr_c.compid)) << "\r\n"
      << "HFCCLCOMPETITIONCLASS:" << one_line(trim_right(rd_ftr_c.compclass)) << "\r\n"
      << i_record << "\r\n";
}

// The declaration's time of day in whole seconds, cut (not rounded: 23:59:59.8
// must stay on its date, which the record repeats). The hours are a float,
// 13:30:45 is 13.5124998: what lies within the float's error below a whole
// second counts as that second. A start past midnight is read on the day's clock.
int declaration_seconds(float start_hours) {
  constexpr double float_error_s = 0.01; // a float's error on 24 h is 0.007 s
  const double hours = std::clamp<double>(start_hours, 0.0, 99.0);
  const int s = static_cast<int>(std::floor(hours * 3600.0 + float_error_s));
  // A time just below 24 h that reaches 86400 through the added error stays at 23:59:59. Times of
  // 24 h and over wrap: 25.5 h gives 5400 s, which is 01:30:00.
  if (hours < 24.0 && s >= day_s) return day_s - 1;
  return s % day_s;
}

// The task's C records; a task needs at least two points (takeoff and
// landing) for its declaration count.
bool task_block(std::ostream& out) {
  const int nwp = std::min(rd_ftr_2.nwp, tp_count);
  if (nwp < 2) {
    std::printf("No C records: %d task points\n", rd_ftr_2.nwp);
    return true;
  }
  const int start_s = declaration_seconds(rd_ftr_2.start_rec);
  const int h = start_s / 3600, m = start_s % 3600 / 60, s = start_s % 60;
  char decl[40];
  std::snprintf(decl, sizeof decl, "%02d%02d%02d", h, m, s);
  char count[16];
  // The count leaves out takeoff and landing. For example, 5 task points give "03".
  std::snprintf(count, sizeof count, "%02d", nwp - 2);
  out << "C" << date6() << decl << date6() << "0000" << count << "\r\n";
  std::string last;
  for (int i = 0; i < nwp; ++i) {
    const auto k = static_cast<std::size_t>(i);
    float lat = 0.0f, lon = 0.0f;
    // A turnpoint that does not convert to a position on the earth makes write_igc give up before
    // any file is written.
    if (xytolatlon(rd_fpl_1.tpx[k], rd_fpl_1.tpy[k], lat, lon) != 1 || !on_the_earth(lat, lon)) return false;
    // The converted position is also stored back into the plan's turnpoint record.
    rd_fpl_1.tplat[k] = lat;
    rd_fpl_1.tplon[k] = lon;
    last = position_text(lat, lon, false);
    last.insert(last.begin(), 'C');
    last += one_line(trim_right(rd_fpl_2.tpnam[k]));
    last += "\r\n";
    out << last;
  }
  out << last; // the landing
  return true;
}

void kept_header(std::ostream& out, std::span<const std::string> hdr) {
  // Points past the end when there is no H line, so the two analyser lines are then not written.
  std::size_t last_h = hdr.size();
  for (std::size_t i = 0; i < hdr.size(); ++i)
    if (hdr[i].starts_with("H")) last_h = i;
  bool had_i = false;
  for (std::size_t i = 0; i < hdr.size(); ++i) {
    const std::string& line = hdr[i];
    if (line.starts_with("I")) {
      out << i_record << "\r\n";
      had_i = true;
    } else if (!line.starts_with("J")) {
      out << one_line(trim_right(line)) << "\r\n";
    }
    if (i == last_h)
      out << "HFFTYFRTYPE:Yostrel Software Track Analyser\r\n"
          << "HFRFWFIRMWAREVERSION:1.9.2.0\r\n";
  }
  if (!had_i) out << i_record << "\r\n";
}

// The L records: a track's plan and flight information by its version; an
// IGC flight's own version-3 plan again, but never flight information, as
// the trailer bytes are those of another flight.
void l_records(std::ostream& out, int nhdr) {
  // Version 3 may be stored as 3 or as a multiple of 1000, such as 3000.
  const int v = rd_fpl_0.fpl_vers >= 1000 ? rd_fpl_0.fpl_vers / 1000 : rd_fpl_0.fpl_vers;
  std::printf("fpl_vers %d\n", rd_fpl_0.fpl_vers);
  int iost = 0;
  if (quenth00.qigc) {
    if (rd_fpl_0.fpl_vers == 3) write_fpl_v3(out, iost, true, rd_fpl_2.landscape);
    return;
  }
  // The version-2 plan and flight information are written only with a generated header.
  if (v == 2 && nhdr == 0) write_igc_fpl(out, false);
  if (v == 3) {
    write_fpl_v3(out, iost, true, rd_fpl_2.landscape);
    write_igc_fpl(out, true);
  }
}

} // namespace

int b_round(double x) {
  constexpr double top = 2147483647.0;
  if (!std::isfinite(x)) return 0;
  x = std::clamp(x, -top, top);
  const double whole = std::trunc(x);
  // Exact halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  if (x - whole == 0.5) {
    const long long w = static_cast<long long>(whole);
    return static_cast<int>(w % 2 == 0 ? w : w + 1);
  }
  return static_cast<int>(std::round(x));
}

std::string igc_b_record(double t, double lat, double lon, double alt, double engine) {
  // Wraps onto the day's clock from either side: 90000 s is written as 010000, and -10 s as
  // 235950.
  const int ts = ((nearest(t) % day_s) + day_s) % day_s;
  char head[16];
  std::snprintf(head, sizeof head, "B%02d%02d%02d", ts / 3600, ts % 3600 / 60, ts % 60);
  char enl[8];
  // Held to three digits, so igc_engine_on (999) is written as "999".
  std::snprintf(enl, sizeof enl, "%03d", std::clamp(nearest(engine), 0, max_engine));
  const std::string a = altitude_text(alt);
  return head + position_text(lat, lon, true) + "A" + a + a + "005" + enl;
}

bool write_igc(std::string_view fich, std::span<const float> ppsec, int nvar, int /*ndeb*/, int ntot, int /*icnv*/,
               int nhdr, std::span<const std::string> igc_hdr) {
  const std::string name(trim_right(fich));
  std::printf("WRITE_IGC %s %d\n", escape_controls(name).c_str(), nhdr);
  // Each fix takes nvar + 1 floats. Rows 0 to 4 are time, x, y, altitude and engine, so nvar must
  // be at least 4.
  const std::size_t stride = static_cast<std::size_t>(std::max(nvar, 0)) + 1;
  if (nvar < 4 || ntot < 0 || static_cast<std::size_t>(ntot) * stride > ppsec.size() ||
      nhdr < 0 || static_cast<std::size_t>(nhdr) > igc_hdr.size()) {
    log_message_f("IGC file not written, the track does not fit its counts: " + keep_slashes(name));
    return false;
  }
  std::ostringstream out;
  if (nhdr == 0) {
    fixed_header(out);
    if (!task_block(out)) {
      log_message_f("IGC file not written, a turnpoint has no geographic position: " + keep_slashes(name));
      return false;
    }
  } else {
    kept_header(out, igc_hdr.first(static_cast<std::size_t>(nhdr)));
  }
  for (int n = 1; n <= ntot; ++n) {
    const float* p = &ppsec[static_cast<std::size_t>(n - 1) * stride];
    float lat = 0.0f, lon = 0.0f;
    // Row 1 and row 2 are always taken as landscape metres. Any fix that fails to convert stops
    // the write before the file is touched.
    if (xytolatlon(p[1], p[2], lat, lon) != 1 || !on_the_earth(lat, lon)) {
      log_message_f("IGC file not written, a fix has no geographic position: " + keep_slashes(name));
      return false;
    }
    out << igc_b_record(p[0], lat, lon, p[3], p[4]) << "\r\n";
  }
  l_records(out, nhdr);
  std::string error;
  // The only point where the file changes. Up to here, every failure returned without touching it.
  if (!platform::replace_file_content(platform::host_path(name), out.str(), &error)) {
    log_message_f("IGC file not written: " + keep_slashes(name) + ": " + error);
    return false;
  }
  return true;
}
