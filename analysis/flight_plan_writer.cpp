/*
 * Writes the in-memory plan records as plan text marked Condor version 3000. The sections are
 * Version, then Task with its turnpoints, penalty zones and disabled airspaces, then Weather with
 * its zones, Plane, GameOptions and Description. Every line goes through plan_lines, which
 * right-trims it, makes it one line and ends it with CR LF. In the qigc form each line gets an
 * LCONFPL prefix and blank separators are left out. Only some lines report a write status. Because
 * a failed stream stays failed, the last checked status reflects any earlier failure, and
 * write_fpl_v3 folds it into iost.
 */
#include "analysis/flight_plan_writer.h"
#include "support/log.h"

#include "analysis/plan_value_texts.h"
#include "simulator/flight_plan_records.h"
#include "simulator/glider_records.h"
#include "support/text.h"
#include "support/value_texts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// ThermalsTemp is stored in kelvin and written in Celsius: 293.15 becomes 20.
constexpr float celsius_to_kelvin = 273.15f;
// A 90-degree azimuth is written as about 1.5708.
constexpr double rad_to_deg = 57.295776; // the plan holds azimuths in radians, the records in degrees
// Upper bound on the description lines written.
constexpr int desc_lines = 16;

// Indexes in keys: a 2-character field, left-adjusted.
std::string index_text(int v) {
  std::string s;
  int lb = 0;
  i2b(v, s, lb, 2);
  return s;
}

std::string truth_text(bool q) { return q ? "1" : "0"; }

// Formats every plan line for one output stream and knows whether the qigc form is wanted.
class plan_lines {
public:
  plan_lines(std::ostream& out, bool qigc) : out_(out), qigc_(qigc) {}

  // A line whose write status is kept.
  int checked(std::string_view text) {
    line(text);
    // good() stays false after any earlier failed write, so once one line fails every later check
    // returns 1.
    return out_.good() ? 0 : 1;
  }
  void line(std::string_view text) {
    if (qigc_) out_ << "LCONFPL";
    // one_line is given the trimmed text, so trailing blanks never come before the CR LF.
    out_ << one_line(trim_right(text)) << "\r\n";
  }
  void key(std::string_view k, std::string_view value) { line(std::string(k) + "=" + std::string(value)); }
  // The section separator of the plain form.
  void blank() {
    // Leaving separators out of the qigc form means no line goes out without the LCONFPL prefix.
    if (!qigc_) out_ << "\r\n";
  }

private:
  std::ostream& out_;
  bool qigc_;
};

// st is overwritten line by line, but since a failed stream stays failed, its final value still
// shows an earlier failure. With no turnpoints st is left unchanged.
void turnpoints(plan_lines& p, int& st) {
  const rd_fpl_1_t& t = rd_fpl_1;
  const int n = std::clamp(rd_fpl_0.nb_wp, 0, tp_count);
  for (int i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const std::string ix = index_text(i) + "=";
    // Trace of each turnpoint's width before its keys are written.
    std::printf("TP %d %g\n", i, t.tpwid[k]);
    st = p.checked("TPName" + ix + std::string(trim_right(rd_fpl_2.tpnam[k])));
    st = p.checked("TPPosX" + ix + real_text(t.tpx[k]));
    st = p.checked("TPPosY" + ix + real_text(t.tpy[k]));
    st = p.checked("TPPosZ" + ix + real_text(t.tpz[k]));
    st = p.checked("TPAirport" + ix + integer_text(t.tpair[k]));
    st = p.checked("TPSectorType" + ix + integer_text(t.tpsec[k]));
    st = p.checked("TPSectorDirection" + ix + integer_text(t.tpsecdir[k]));
    st = p.checked("TPRadius" + ix + integer_text(t.tprad[k]));
    st = p.checked("TPAngle" + ix + integer_text(t.tpang[k]));
    st = p.checked("TPAltitude" + ix + real_text(t.tpalt[k]));
    st = p.checked("TPWidth" + ix + real_text(t.tpwid[k]));
    st = p.checked("TPHeight" + ix + real_text(t.tphei[k]));
    // The record holds degrees; the plan key takes radians.
    st = p.checked("TPAzimuth" + ix + real_text(static_cast<float>(t.tpazi[k] / rad_to_deg)));
  }
}

void penalty_zones(plan_lines& p) {
  // Zone indexes run 0..maxpz. Each zone writes four corners, rows 1 and 2 of pzp being x and y,
  // followed by base, top and penalty factor rounded by nearest_text.
  const int n = std::clamp(rd_fpl_0.nb_pz, 0, maxpz + 1);
  p.key("PZCount", integer_text(n));
  for (int z = 0; z < n; ++z) {
    const std::string zi = integer_text(z);
    for (int c = 0; c < 4; ++c) {
      const std::string ci = integer_text(c);
      p.key("PZPos" + ci + "X" + zi, real_text(rd_fpl_1.pzp[1][c][z]));
      p.key("PZPos" + ci + "Y" + zi, real_text(rd_fpl_1.pzp[2][c][z]));
    }
    p.key("PZBase" + zi, nearest_text(rd_fpl_1.pza[1][z]));
    p.key("PZTop" + zi, nearest_text(rd_fpl_1.pza[2][z]));
    p.key("PZPenaltyTimeFactor" + zi, nearest_text(rd_fpl_1.pza[3][z]));
  }
}

int disabled_airspaces(plan_lines& p) {
  // A last index of -1 writes an empty list. With flags set at 1 and 3 and last = 3, the list is
  // "1,3".
  const int last = std::clamp(rd_fpl_0.last_dis_as, -1, cmaxdisabledairspaceblockscount);
  std::printf("Airspace zones : %d %d\n", rd_fpl_0.nb_as_zones, rd_fpl_0.last_dis_as);
  std::string list;
  for (int i = 0; i <= last; ++i) {
    if (!rd_fpl_5.qas_disa[static_cast<std::size_t>(i)]) continue;
    list += integer_text(i);
    if (i != last) list += ",";
  }
  return p.checked("DisabledAirspaces=" + list);
}

void weather_zone(plan_lines& p, int w) {
  const auto z = static_cast<std::size_t>(w);
  const rd_fpl_wz1_t& w1 = rd_fpl_wz1;
  const rd_fpl_wz2_t& w2 = rd_fpl_wz2;
  p.blank();
  p.line("[WeatherZone" + integer_text(w) + "]");
  p.key("Name", trim_right(rd_fpl_2.wznam[z]));
  // The clamp stops a bad count from reading past the polygon table.
  const int points = std::clamp(w2.pointcount[z], 0, maxwzpt + 1);
  p.key("PointCount", integer_text(points));
  for (int k = 0; k < points; ++k) {
    p.key("Polygon" + integer_text(k) + "X", real_text(rd_fpl_1.wzp[1][k][z]));
    p.key("Polygon" + integer_text(k) + "Y", real_text(rd_fpl_1.wzp[2][k][z]));
  }
  p.key("MoveDir", real_text(w1.movedir[z]));
  p.key("MoveSpeed", real_text(w1.movespeed[z]));
  p.key("BorderWidth", real_text(w1.borderwidth[z]));
  p.key("WindDir", real_text(w1.winddir[z]));
  p.key("WindSpeed", real_text(w1.windspeed[z]));
  p.key("WindUpperSpeed", real_text(w1.windupperspeed[z]));
  p.key("WindDirVariation", integer_text(w2.winddirvariation[z]));
  p.key("WindSpeedVariation", integer_text(w2.windspeedvariation[z]));
  p.key("WindTurbulence", integer_text(w2.windturbulence[z]));
  // Converts back from the stored kelvin value.
  p.key("ThermalsTemp", real_text(static_cast<float>(static_cast<double>(w1.thermalstemp[z]) - celsius_to_kelvin)));
  p.key("ThermalsTempVariation", integer_text(w2.thermalstempvariation[z]));
  p.key("ThermalsDew", real_text(w1.thermalsdew[z]));
  p.key("ThermalsStrength", integer_text(w2.thermalsstrength[z]));
  p.key("ThermalsStrengthVariation", integer_text(w2.thermalsstrengthvariation[z]));
  p.key("ThermalsInversionheight", real_text(w1.thermalsinversionheight[z]));
  p.key("ThermalsOverdevelopment", real_text(w2.thermalsoverdevelopment[z]));
  p.key("ThermalsWidth", integer_text(w2.thermalswidth[z]));
  p.key("ThermalsWidthVariation", integer_text(w2.thermalswidthvariation[z]));
  p.key("ThermalsActivity", integer_text(w2.thermalsactivity[z]));
  p.key("ThermalsActivityVariation", integer_text(w2.thermalsactivityvariation[z]));
  p.key("ThermalsTurbulence", integer_text(w2.thermalsturbulence[z]));
  p.key("ThermalsFlatsActivity", integer_text(w2.thermalsflatsactivity[z]));
  p.key("ThermalsStreeting", integer_text(w2.thermalsstreeting[z]));
  p.key("ThermalsBugs", integer_text(w2.thermalsbugs[z]));
  p.key("WavesStability", integer_text(w2.wavesstability[z]));
  p.key("WavesMoisture", integer_text(w2.wavesmoisture[z]));
  p.key("HighCloudsCoverage", integer_text(w2.highcloudscoverage[z]));
}

// Only the section header's status is returned; the key lines below it are unchecked.
int weather(plan_lines& p) {
  p.blank();
  const int st = p.checked("[Weather]");
  p.key("RandomizeWeatherOnEachFlight", truth_text(rd_fpl_wz2.randomizeweatheroneachflight));
  const int n = std::clamp(rd_fpl_wz2.wzcount, 0, wz_count);
  p.key("WZCount", integer_text(n));
  std::printf("WZCount %d\n", n);
  for (int w = 0; w < n; ++w) weather_zone(p, w);
  return st;
}

// Glider identity and loading come from the glider records, not the plan tables; only the header's
// status is returned.
int plane(plan_lines& p) {
  p.blank();
  const int st = p.checked("[Plane]");
  p.key("Class", trim_right(ggg001.glclass));
  p.key("Name", trim_right(ggg001.glider));
  p.key("Skin", trim_right(ggg001.glskin));
  p.key("Water", real_text(gggmas.wmass));
  p.key("FixedMass", real_text(gggmas.fmass));
  p.key("CGBias", real_text(ggg002.cgbias));
  p.key("Seat", integer_text(ggg002.glseat));
  p.key("Bugwipers", truth_text(ggg002.qbugwipers));
  return st;
}

int game_options(plan_lines& p) {
  const rd_fpl_6_t& o = rd_fpl_6;
  p.blank();
  const int st = p.checked("[GameOptions]");
  p.key("TaskDate", integer_text(o.taskdate));
  p.key("StartTime", real_text(o.starttime));
  p.key("StartTimeWindow", real_text(o.starttimewindow));
  p.key("RaceStartDelay", real_text(o.racestartdelay));
  p.key("AATTime", real_text(o.aattime));
  p.key("IconsVisibleRange", integer_text(o.iconsvisiblerange));
  p.key("ThermalHelpersRange", integer_text(o.thermalhelpersrange));
  p.key("TurnpointHelpersRange", integer_text(o.turnpointhelpersrange));
  // Booleans go out as 1 or 0 through truth_text, in this fixed order.
  const std::pair<const char*, bool> truths[] = {
      {"AAT", o.qaat},
      {"AllowBugwipers", o.allowbugwipers},
      {"AllowPDA", o.allowpda},
      {"AllowRealtimeScoring", o.allowrealtimescoring},
      {"AllowExternalView", o.allowexternalview},
      {"AllowPadlockView", o.allowpadlockview},
      {"AllowSmoke", o.allowsmoke},
      {"AllowPlaneRecovery", o.allowplanerecovery},
      {"AllowHeightRecovery", o.allowheightrecovery},
      {"AllowMidairCollisionRecovery", o.allowmidaircollisionrecovery},
  };
  for (const auto& [k, v] : truths) p.key(k, truth_text(v));
  const std::pair<const char*, int> integers[] = {
      {"PenaltyCloudFlying", o.penaltycloudflying},
      {"PenaltyPlaneRecovery", o.penaltyplanerecovery},
      {"PenaltyHeightRecovery", o.penaltyheightrecovery},
      {"PenaltyWrongWindowEnterance", o.penaltywrongwindowenterance},
      {"PenaltyWindowCollision", o.penaltywindowcollision},
      {"PenaltyAirspaceEnterance", o.penaltyairspaceenterance},
      {"PenaltyPenaltyZoneEnterance", o.penaltypenaltyzoneenterance},
      {"PenaltyThermalHelpers", o.penaltythermalhelpers},
      {"MaxStartGroundSpeed", o.maxstartgroundspeed},
      {"PenaltyStartSpeed", o.penaltystartspeed},
      {"PenaltyHighStart", o.penaltyhighstart},
      {"PenaltyLowFinish", o.penaltylowfinish},
      {"RandSeed", o.randseed},
      {"StartType", o.starttype},
      {"StartHeight", o.startheight},
      {"BreakProb", o.breakprob},
  };
  for (const auto& [k, v] : integers) p.key(k, integer_text(v));
  // The only value written with an explicit format; every other real uses real_text's default.
  p.key("RopeLength", real_text(o.ropelength, "(F12.2)"));
  p.key("MaxWingLoading", integer_text(o.maxwingloading));
  p.key("MaxTeams", integer_text(o.maxteams));
  p.key("AcroFlight", integer_text(o.acroflight));
  return st;
}

int description(plan_lines& p) {
  p.blank();
  const int st = p.checked("[Description]");
  p.key("Text", trim_right(rd_fpl_2.fpldesc[1]));
  const int n = std::clamp(rd_fpl_0.nb_fpldesc, 0, desc_lines);
  for (int i = 2; i <= n; ++i) p.line(rd_fpl_2.fpldesc[static_cast<std::size_t>(i)]);
  return st;
}

} // namespace

// The landscape name comes from the caller rather than the plan records. iost is raised to the
// final status but never lowered, so a failure reported earlier in iost is kept.
void write_fpl_v3(std::ostream& out, int& iost, bool qigc, std::string_view new_landscape) {
  std::printf("write_fpl_v3 %d\n", qigc ? 1 : 0);
  std::printf("Landscape %s\n", escape_controls(trim_right(new_landscape)).c_str());
  plan_lines p(out, qigc);
  int st = p.checked("[Version]");
  st = p.checked("Condor version=3000");
  p.blank();
  st = p.checked("[Task]");
  st = p.checked("Landscape=" + std::string(trim_right(new_landscape)));
  // The waypoint count is clamped the same way turnpoints clamps it, so Count matches the number
  // of blocks written.
  st = p.checked("Count=" + index_text(std::clamp(rd_fpl_0.nb_wp, 0, tp_count)));
  turnpoints(p, st);
  penalty_zones(p);
  st = disabled_airspaces(p);
  st = weather(p);
  st = plane(p);
  st = game_options(p);
  st = description(p);
  iost = std::max(iost, st);
}
