/*
 * Reads a flight plan text stream into the global plan, weather and glider records.
 * plan_reader.run pulls length-bounded lines and strips the embedded-log prefix. It splits each
 * line into key and value and hands them to take, which routes them by section header and key name
 * to handlers that range-check indexes and counts before writing. A "Text" key hands the rest of
 * the stream to description. The handlers share the current section and zone, and the line buffer
 * size, which a version-3 PZCount line widens and the DisabledAirspaces line restores. read_plan
 * resets the records on request, runs the reader, checks the turnpoints against the landscapes,
 * and resets again on refusal; with replace it then completes version-2 plans and computes the
 * legs.
 */
#include "simulator/flight_plan_reader.h"

#include "simulator/condor_install.h"
#include "simulator/far_off.h"
#include "simulator/flight_plan_records.h"
#include "simulator/glider_records.h"
#include "simulator/record_resets.h"
#include "simulator/rounding.h"
#include "simulator/landscapes.h"
#include "simulator/task_geometry.h"
#include "support/bounded_line.h"
#include "support/dates.h"
#include "support/fortran_format.h"
#include "support/log.h"
#include "support/messages.h"
#include "support/program_state.h"
#include "support/text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

// The penalty_zone handler widens this for the one DisabledAirspaces line of a version-3 plan, and
// disabled_airspaces sets it back.
constexpr std::size_t line_buffer = 132;  // characters of a line kept; the rest is cut
constexpr std::size_t key_value_len = 80; // a key and a value hold up to 80 characters each
constexpr std::size_t name_len = 32;      // turnpoint, zone and glider names
constexpr std::size_t landscape_len = 64;
constexpr std::size_t fpl_name_len = 256;
constexpr std::size_t airspace_item_len = 8;
constexpr std::size_t desc_line_len = 256;
constexpr int desc_lines = 16;            // fpldesc lines 1..16
constexpr float rad_to_deg = 57.295776f;  // the plan's azimuths are radians
constexpr float celsius_to_kelvin = 273.15f;
constexpr float hpa_to_pa = 100.0f;

// Stripped from the front of each line of a plan embedded in a flight log. A line starting with
// embedded_end stops the reading; the two prefixes differ at their sixth character, so their tests
// never both match.
constexpr std::string_view embedded_prefix = "LCONFPL";
constexpr std::string_view embedded_end = "LCONFlightInfo";

// Weather and heights beyond these are no plan's: the line is ignored with a
// log line and the value keeps what it had. Within them every value derived
// for the display (a cloud base, a height in feet) stays far inside the int
// range.
constexpr float max_temperature = 100.0f; // degrees Celsius, either sign; the earth's records are -89 and 57
constexpr float max_height = 100000.0f;   // m, either sign; 328084 ft

// A value with no number in front (blank, a null value "," or a stop "/")
// does not read: the free reader would take it and leave a zero behind.
template <typename T>
bool read_value(std::string_view text, T& v) {
  // tmp starts as v, and only a successful read is copied back, so a failed read_free leaves v as
  // it was. Example: " ,5" has ',' as its first non-blank, so the result is false and v is
  // unchanged.
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos || text[first] == ',' || text[first] == '/') return false;
  T tmp = v;
  if (read_free(text, tmp) != io_ok) return false;
  v = tmp;
  return true;
}

// Reads lines of at most `buffer` characters, whatever their length in the
// file: the rest of a longer line is skipped, never held in memory. A
// carriage return before the line feed is not part of the line.
class line_source {
public:
  explicit line_source(std::istream& in) : in_(in) {}
  std::size_t buffer = line_buffer;

  // False at the end of input. A change to buffer between calls applies from the next line on.
  bool next(std::string& line) { return read_bounded_line(in_, line, buffer); }

private:
  std::istream& in_;
};

// Set only by header lines and none until the first one. take tests for task, weather and plane;
// the other keys are taken in any section.
enum class section { none, version, task, weather, plane };

// Member tables of the keys stored as they stand.
template <typename Record, typename Member>
struct member_key {
  std::string_view key;
  // A pointer to a member, so that one loop can store any key of a table. The members of the
  // weather tables are arrays indexed by zone.
  Member Record::*member;
};
using wz1_key = member_key<rd_fpl_wz1_t, std::array<float, wz_count>>;
using wz2_int_key = member_key<rd_fpl_wz2_t, std::array<int, wz_count>>;

// stored_as_is writes these into the current zone's slot without conversion, and is_weather_key
// uses them to recognise weather lines.
constexpr wz1_key weather_reals[] = {
    {"MoveDir", &rd_fpl_wz1_t::movedir},         {"MoveSpeed", &rd_fpl_wz1_t::movespeed},
    {"BorderWidth", &rd_fpl_wz1_t::borderwidth}, {"WindDir", &rd_fpl_wz1_t::winddir},
    {"WindSpeed", &rd_fpl_wz1_t::windspeed},     {"WindUpperSpeed", &rd_fpl_wz1_t::windupperspeed},
};
constexpr wz2_int_key weather_ints[] = {
    {"WindDirVariation", &rd_fpl_wz2_t::winddirvariation},
    {"WindSpeedVariation", &rd_fpl_wz2_t::windspeedvariation},
    {"WindTurbulence", &rd_fpl_wz2_t::windturbulence},
    {"ThermalsTempVariation", &rd_fpl_wz2_t::thermalstempvariation},
    {"ThermalsStrength", &rd_fpl_wz2_t::thermalsstrength},
    {"ThermalsStrengthVariation", &rd_fpl_wz2_t::thermalsstrengthvariation},
    {"ThermalsWidth", &rd_fpl_wz2_t::thermalswidth},
    {"ThermalsWidthVariation", &rd_fpl_wz2_t::thermalswidthvariation},
    {"ThermalsActivity", &rd_fpl_wz2_t::thermalsactivity},
    {"ThermalsActivityVariation", &rd_fpl_wz2_t::thermalsactivityvariation},
    {"ThermalsTurbulence", &rd_fpl_wz2_t::thermalsturbulence},
    {"ThermalsFlatsActivity", &rd_fpl_wz2_t::thermalsflatsactivity},
    {"ThermalsStreeting", &rd_fpl_wz2_t::thermalsstreeting},
    {"ThermalsBugs", &rd_fpl_wz2_t::thermalsbugs},
    {"WavesStability", &rd_fpl_wz2_t::wavesstability},
    {"WavesMoisture", &rd_fpl_wz2_t::wavesmoisture},
    {"HighCloudsCoverage", &rd_fpl_wz2_t::highcloudscoverage},
};

// option() searches these tables in the order reals, truths, ints; the first exact key match
// stores its value and ends the search.
constexpr member_key<rd_fpl_6_t, float> option_reals[] = {
    {"StartTime", &rd_fpl_6_t::starttime}, {"StartTimeWindow", &rd_fpl_6_t::starttimewindow},
    {"RaceStartDelay", &rd_fpl_6_t::racestartdelay}, {"AATTime", &rd_fpl_6_t::aattime},
    {"RopeLength", &rd_fpl_6_t::ropelength},
};
constexpr member_key<rd_fpl_6_t, bool> option_truths[] = {
    {"AllowBugwipers", &rd_fpl_6_t::allowbugwipers},
    {"AllowPDA", &rd_fpl_6_t::allowpda},
    {"AllowRealtimeScoring", &rd_fpl_6_t::allowrealtimescoring},
    {"AllowExternalView", &rd_fpl_6_t::allowexternalview},
    {"AllowPadlockView", &rd_fpl_6_t::allowpadlockview},
    {"AllowSmoke", &rd_fpl_6_t::allowsmoke},
    {"AllowPlaneRecovery", &rd_fpl_6_t::allowplanerecovery},
    {"AllowHeightRecovery", &rd_fpl_6_t::allowheightrecovery},
    {"AllowMidairCollisionRecovery", &rd_fpl_6_t::allowmidaircollisionrecovery},
};
constexpr member_key<rd_fpl_6_t, int> option_ints[] = {
    {"IconsVisibleRange", &rd_fpl_6_t::iconsvisiblerange},
    {"ThermalHelpersRange", &rd_fpl_6_t::thermalhelpersrange},
    {"TurnpointHelpersRange", &rd_fpl_6_t::turnpointhelpersrange},
    {"PenaltyCloudFlying", &rd_fpl_6_t::penaltycloudflying},
    {"PenaltyPlaneRecovery", &rd_fpl_6_t::penaltyplanerecovery},
    {"PenaltyHeightRecovery", &rd_fpl_6_t::penaltyheightrecovery},
    {"PenaltyWrongWindowEnterance", &rd_fpl_6_t::penaltywrongwindowenterance},
    {"PenaltyWindowCollision", &rd_fpl_6_t::penaltywindowcollision},
    {"PenaltyAirspaceEnterance", &rd_fpl_6_t::penaltyairspaceenterance},
    {"PenaltyPenaltyZoneEnterance", &rd_fpl_6_t::penaltypenaltyzoneenterance},
    {"PenaltyThermalHelpers", &rd_fpl_6_t::penaltythermalhelpers},
    {"MaxStartGroundSpeed", &rd_fpl_6_t::maxstartgroundspeed},
    {"PenaltyStartSpeed", &rd_fpl_6_t::penaltystartspeed},
    {"PenaltyHighStart", &rd_fpl_6_t::penaltyhighstart},
    {"PenaltyLowFinish", &rd_fpl_6_t::penaltylowfinish},
    {"RandSeed", &rd_fpl_6_t::randseed},
    {"StartType", &rd_fpl_6_t::starttype},
    {"BreakProb", &rd_fpl_6_t::breakprob},
    {"MaxWingLoading", &rd_fpl_6_t::maxwingloading},
    {"MaxTeams", &rd_fpl_6_t::maxteams},
    {"AcroFlight", &rd_fpl_6_t::acroflight},
};

// The values a version-2 plan does not carry: they keep what held before.
struct kept_for_version_2 {
  // The default initialisers read rd_fpl_6 when plan_reader is constructed. read_plan builds it
  // before init_read_fpl, so a version-2 plan gets back the values held before the reset.
  int maxstartgroundspeed = rd_fpl_6.maxstartgroundspeed;
  float aattime = rd_fpl_6.aattime;
  bool qaat = rd_fpl_6.qaat;
};

void log_out_of_range(std::string_view what, std::string_view line) {
  // The logged line is cut to key_value_len characters and trimmed on the right.
  log_message_f("Flight plan: " + std::string(what) + " out of range, line ignored: " +
                keep_slashes(trim_right(line.substr(0, key_value_len))));
}

// A value within -limit..limit; else (a NaN too) the line is ignored.
bool within(float v, float limit, std::string_view what, std::string_view line) {
  // A NaN fails the comparison and is logged. Example: v = -120 with limit 100 gives 120 > 100, so
  // false.
  if (std::fabs(v) <= limit) return true;
  log_out_of_range(what, line);
  return false;
}

// A count read from the plan, held to 0..capacity with a log line.
int held_count(int value, int capacity, std::string_view what) {
  // Example: 40 with capacity 31 gives 31 and logs "40 held to 31"; -3 gives 0.
  const int held = std::clamp(value, 0, capacity);
  if (held != value)
    log_message_f("Flight plan: " + std::string(what) + " " + std::to_string(value) + " held to " +
                  std::to_string(held));
  return held;
}

// A landscape name is one folder name: no separators and no "." or "..",
// so that it cannot point the airspace count at another file.
bool is_folder_name(std::string_view name) {
  // Example: "Alps" passes; "..", "a/b", "C:x" and an empty name fail.
  return !name.empty() && name != "." && name != ".." && name.find_first_of("\\/:") == std::string_view::npos;
}

// The installation's version-3 folder, looked up again; a known one is kept.
const std::string& version3_install_folder() {
  // The result is a reference to the global inst00.instpath3, as it stands after the call.
  get_condor_inst_dir(-3, inst00.instpath3, true);
  return inst00.instpath3;
}

class plan_reader {
public:
  // refuse picks the refusing form; french picks the language of the too-many-turnpoints message.
  plan_reader(std::istream& in, bool french, bool refuse) : src_(in), french_(french), refuse_(refuse) {}

  // Non-blank lines handled before the description, the "Text" line included.
  int lines = 0;
  bool refused = false;
  int status = fpl_end_of_input;
  kept_for_version_2 kept;

  void run() {
    std::string raw;
    while (src_.next(raw)) {
      // Blank lines are skipped without being counted; the test runs before the prefix is
      // stripped.
      if (trim_right(raw).empty()) continue;
      std::string line;
      if (raw.starts_with(embedded_prefix)) {
        // Example: "LCONFPLTPName1=Start" becomes "TPName1=Start".
        line = raw.substr(embedded_prefix.size());
      } else if (raw.starts_with(embedded_end)) {
        status = fpl_stopped;
        return;
      } else {
        line = raw;
      }
      // Counted after the stop test, so the stop line is not counted.
      ++lines;
      std::string key, val;
      extract_key_val(line, key, val);
      key = fit_field(key, key_value_len);
      val = fit_field(val, key_value_len);
      std::printf("%d %s = %s\n", lines, escape_controls(key).c_str(), escape_controls(val).c_str());
      // The description reads the rest of the stream and sets status itself, so run returns at
      // once.
      if (key == "Text") {
        description(val);
        return;
      }
      // The whole line is passed as well, because indexed keys are parsed again from it to find
      // their index.
      take(line, key, val);
      // Only refuse_plan, reached from a turnpoint count above fpl_max_entries, sets this; reading
      // stops with that line.
      if (refused) {
        status = fpl_refused;
        return;
      }
    }
    status = fpl_end_of_input;
  }

private:
  line_source src_;
  bool french_;
  bool refuse_;
  section section_ = section::none;
  int zone_ = 0;
  bool zone_valid_ = true;

  void take(std::string_view line, const std::string& key, const std::string& val) {
    // Headers are tested first, so a header line never reaches the key handlers.
    if (header(trim_right(line))) return;
    if (key == "Condor version") return version(val);
    if (key == "Landscape") return landscape(val);
    // Only the exact key "Count" in the task section; WZCount and PointCount are other keys.
    if (key == "Count" && section_ == section::task) return count(val);
    if (turnpoint(line, key)) return;
    if (penalty_zone(line, key, val)) return;
    if (key == "DisabledAirspaces") return disabled_airspaces(line);
    // Section decides between keys that share a name: "Name" here is a zone name, in the plane
    // section the glider name.
    if (section_ == section::weather && is_weather_key(key)) {
      if (zone_valid_) weather(line, key, val); // else a zone outside the table: ignored
      return;
    }
    if (section_ == section::plane && plane(key, val)) return;
    // A key matched by no handler and no option table is ignored without a log line.
    option(line, key, val);
  }

  bool header(std::string_view h) {
    if (h == "[Version]") section_ = section::version;
    else if (h == "[Task]") section_ = section::task;
    else if (h == "[Plane]") section_ = section::plane;
    else if (h == "[Weather]") {
      section_ = section::weather;
      // This relies on the version line having been read first. In a version-3 plan "[Weather]"
      // keeps the current zone.
      if (rd_fpl_0.fpl_vers == 2) select_zone(0);
    } else if (h.starts_with("[WeatherZone") && h.ends_with("]")) {
      section_ = section::weather;
      // The name starts after the 12 characters of "[WeatherZone". Example: "[WeatherZone2]" gives
      // substr(12, 1) = "2". An empty number, as in "[WeatherZone]", changes the section but not
      // the zone.
      const std::string_view n = h.substr(12, h.find(']') - 12);
      int z = 0;
      if (read_value(n, z)) {
        select_zone(z);
        // The lines of an invalid zone are dropped by take until a header or polygon key selects a
        // valid one.
        if (!zone_valid_) log_out_of_range("weather zone", h);
      }
    } else {
      return false;
    }
    std::printf("section %s zone %d\n", escape_controls(h).c_str(), zone_);
    return true;
  }

  void select_zone(int z) {
    zone_ = z;
    // Valid zones are 0..maxwz, both ends included.
    zone_valid_ = z >= 0 && z <= maxwz;
  }

  void version(const std::string& val) {
    int v = 0;
    if (!read_value(val, v)) return;
    // The simulator's first generation writes 1150 and the like; its plans
    // have the version-2 layout, one weather and no zones.
    rd_fpl_0.fpl_vers = std::max(v / 1000, 2);
    if (rd_fpl_0.fpl_vers == 2) {
      rd_fpl_6.maxstartgroundspeed = kept.maxstartgroundspeed;
      rd_fpl_6.aattime = kept.aattime;
      rd_fpl_6.qaat = kept.qaat;
    }
  }

  void landscape(const std::string& val) {
    rd_fpl_2.landscape = fit_field(val, landscape_len);
    // The name is stored for any version; only version 3 counts the landscape's airspaces.
    if (rd_fpl_0.fpl_vers != 3) return;
    inst00.cndrvers = 3;
    const std::string& name = rd_fpl_2.landscape;
    if (!is_folder_name(name)) {
      log_message_f("Flight plan: landscape name is not a folder name, airspace not counted: " + keep_slashes(name));
      // With no airspaces, a later PZCount line leaves the buffer at line_buffer.
      rd_fpl_0.nb_as_zones = 0;
      return;
    }
    const std::string folder(trim_right(version3_install_folder()));
    // Example: name "Alps" reads folder\Landscapes\Alps\Alps.air.
    rd_fpl_0.nb_as_zones = get_airspace_size(folder + "\\Landscapes\\" + name + "\\" + name + ".air");
  }

  void count(const std::string& val) {
    // n starts as the current count, so a value that does not read keeps it. Example: 31 is
    // stored, 32 goes to refusal, and -1 is held to 0.
    int n = rd_fpl_0.nb_wp;
    if (!read_value(val, n)) return;
    if (n > fpl_max_entries) {
      // The non-refusing form does not return from too_many_turnpoints; the refusing form shows
      // the same message through refuse_plan.
      if (!refuse_) too_many_turnpoints();
      refuse_plan();
      return;
    }
    rd_fpl_0.nb_wp = held_count(n, fpl_max_entries, "turnpoint count");
  }

  std::string too_many_text() const {
    return french_ ? "Brelvin n'accepte pas plus que 30 points de virage"
                   : "Brelvin does not support more than 30 turnpoints";
  }

  void refuse_plan() {
    int st = s_error;
    error_message_tit(st, cmndta000.app_name, too_many_text(), cmndta001.qline);
    log_message_f("Flight plan refused: more than 31 turnpoint entries");
    // run sees this after take returns and ends with fpl_refused.
    refused = true;
  }

  // The program ends inside error_message_tit with the fatal status; abort only satisfies
  // [[noreturn]].
  [[noreturn]] void too_many_turnpoints() {
    const std::string msg = too_many_text();
    int st = s_error;
    error_message_tit(st, cmndta000.app_name, msg, cmndta001.qline);
    log_message_f("{F}" + msg);
    std::abort(); // not reached: a fatal message ends the program
  }

  // "TPName3=..." and the like: the index between the key's name and the
  // separator, the value after it.
  static bool indexed(std::string_view line, std::string_view name, int& index, std::string& value) {
    std::string idx;
    // Example: "TPName3=Alpha" with name "TPName" leaves "3=Alpha", so idx is "3" and value
    // "Alpha". The value is set even when the index does not read.
    extract_key_val(trim_left(line).substr(name.size()), idx, value);
    value = fit_field(value, key_value_len);
    return read_value(idx, index);
  }

  bool turnpoint(std::string_view line, const std::string& key) {
    // find_if takes the first name that the key starts with.
    static constexpr std::string_view names[] = {
        "TPName",       "TPPosX",            "TPPosY",   "TPPosZ",  "TPAirport",  "TPSectorType", "TPSectorDirection",
        "TPRadius",     "TPAngle",           "TPAltitude", "TPWidth", "TPHeight", "TPAzimuth"};
    const auto* it = std::find_if(std::begin(names), std::end(names),
                                  [&](std::string_view n) { return key.starts_with(n); });
    if (it == std::end(names)) return false;
    const std::string_view name = *it;
    int i = 0;
    std::string v;
    // The turnpoint index must lie within 0..maxtp; otherwise the line is logged and consumed.
    if (!indexed(line, name, i, v) || i < 0 || i > maxtp) {
      log_out_of_range("turnpoint", line);
      return true;
    }
    const auto k = static_cast<std::size_t>(i);
    rd_fpl_1_t& t = rd_fpl_1;
    float r = 0.0f;
    // Read once for the keys that need a float; the others read into their own member type.
    const bool real = read_value(v, r);
    if (name == "TPName") {
      // Kept as the simulator wrote it: the side bar, the profile title and
      // the plan written back show it; no markup is written from it.
      rd_fpl_2.tpnam[k] = fit_field(v, name_len);
    } else if (name == "TPPosX") {
      // A value that does not read leaves the coordinate as it was.
      read_value(v, t.tpx[k]);
    } else if (name == "TPPosY") {
      read_value(v, t.tpy[k]);
    } else if (name == "TPPosZ") {
      if (real && within(r, max_height, "turnpoint height", line)) t.tpz[k] = r;
    } else if (name == "TPAirport") {
      read_value(v, t.tpair[k]);
    } else if (name == "TPSectorType") {
      read_value(v, t.tpsec[k]);
    } else if (name == "TPSectorDirection") {
      read_value(v, t.tpsecdir[k]);
    } else if (!real) {
      return true;
    } else if (name == "TPRadius") {
      // nint rounds to the nearest whole number: 3000.4 gives 3000.
      t.tprad[k] = nint(r);
    } else if (name == "TPAngle") {
      t.tpang[k] = nint(r);
    } else if (name == "TPAltitude") {
      t.tpalt[k] = static_cast<float>(nint(r));
    } else if (name == "TPWidth") {
      t.tpwid[k] = static_cast<float>(nint(r));
    } else if (name == "TPHeight") {
      t.tphei[k] = r;
    } else {
      // Example: 1.5708 rad times 57.295776 gives 90.0002, stored as 90.
      t.tpazi[k] = static_cast<float>(nint(r * rad_to_deg));
    }
    return true;
  }

  // "PZPos0X1=..." and "Polygon3Y=...": the number before the first "X"
  // (else the first "Y") and the one between it and the separator.
  struct xy_key {
    int coord = 0;          // 1 x, 2 y; 0 when the key has neither
    int before = 0;         // corner or point
    bool has_after = false; // a number follows the letter
    int after = 0;          // zone
    bool ok = false;        // the numbers read
    // The value after the separator, valid only when has_value is set.
    float value = 0.0f;
    bool has_value = false;
  };
  static xy_key split_xy(std::string_view line, std::string_view name) {
    xy_key r;
    std::string head, val;
    // The name is removed and the rest cut to key_value_len before the split.
    extract_key_val(trim_left(line).substr(name.size()).substr(0, key_value_len), head, val);
    // 'X' is searched first. Example: "PZPos0X1" leaves "0X1", so coord 1, before 0, after 1.
    // "Polygon3Y" leaves "3Y", so coord 2, before 3 and no after.
    std::size_t at = head.find('X');
    r.coord = 1;
    if (at == std::string::npos) {
      at = head.find('Y');
      r.coord = 2;
    }
    if (at == std::string::npos) {
      r.coord = 0;
      return r;
    }
    const std::string after = std::string(trim_right(head.substr(at + 1)));
    r.has_after = !after.empty();
    // ok needs the number before the letter, and the one after it when there is one.
    r.ok = read_value(head.substr(0, at), r.before) && (!r.has_after || read_value(after, r.after));
    r.has_value = read_value(val, r.value);
    return r;
  }

  bool penalty_zone(std::string_view line, const std::string& key, const std::string& val) {
    if (key == "PZCount") {
      int n = rd_fpl_0.nb_pz;
      // Zone indexes run 0..maxpz, so the count may reach maxpz + 1.
      if (read_value(val, n)) rd_fpl_0.nb_pz = held_count(n, maxpz + 1, "penalty zone count");
      if (rd_fpl_0.fpl_vers == 3) {
        // Room for the list of disabled airspaces, at most 5 characters a zone.
        src_.buffer = std::max<std::size_t>(line_buffer, 5 * static_cast<std::size_t>(std::max(rd_fpl_0.nb_as_zones, 0)) + 17);
        std::printf("line buffer %zu\n", src_.buffer);
      }
      return true;
    }
    if (key.starts_with("PZPos")) {
      const xy_key p = split_xy(line, "PZPos");
      // A key with neither X nor Y is consumed without a log line.
      if (p.coord == 0) return true;
      // A corner needs its zone number, a corner within 0..3 and a zone within 0..maxpz.
      if (!p.ok || !p.has_after || p.before < 0 || p.before > 3 || p.after < 0 || p.after > maxpz) {
        log_out_of_range("penalty zone corner", line);
        return true;
      }
      // pzp is indexed by coordinate, corner and zone.
      if (p.has_value) rd_fpl_1.pzp[p.coord][p.before][p.after] = p.value;
      return true;
    }
    static constexpr std::pair<std::string_view, int> values[] = {
        {"PZBase", 1}, {"PZTop", 2}, {"PZPenaltyTimeFactor", 3}};
    for (const auto& [name, row] : values) {
      if (!key.starts_with(name)) continue;
      int z = 0;
      std::string v;
      if (!indexed(line, name, z, v) || z < 0 || z > maxpz) log_out_of_range("penalty zone", line);
      else read_value(v, rd_fpl_1.pza[row][z]);
      return true;
    }
    return false;
  }

  void disabled_airspaces(std::string_view line) {
    // Only the highest index is reset here; flags set in qas_disa are not cleared.
    rd_fpl_0.last_dis_as = 0;
    const std::size_t eq = line.find('=');
    // With no '=' the list is empty and the loop ends at once.
    std::string list = eq == std::string_view::npos ? std::string() : std::string(line.substr(eq + 1));
    std::string item;
    while (true) {
      extract_comma(list, item);
      item = fit_field(item, airspace_item_len);
      // Items are cut to 8 characters. The first empty item ends the list, and an item that does
      // not read is skipped.
      if (item.empty()) break;
      int n = 0;
      if (!read_value(item, n)) continue;
      // Indexes run 0..cmaxdisabledairspaceblockscount, both ends included.
      if (n < 0 || n > cmaxdisabledairspaceblockscount) {
        log_message_f("Flight plan: disabled airspace " + keep_slashes(item) + " out of range, ignored");
        continue;
      }
      std::printf("disabled airspace %d\n", n);
      rd_fpl_5.qas_disa[static_cast<std::size_t>(n)] = true;
      rd_fpl_0.last_dis_as = std::max(rd_fpl_0.last_dis_as, n);
    }
    // Restored whether or not the list read, so only this one line gets the wider buffer.
    src_.buffer = line_buffer;
  }

  static bool is_weather_key(const std::string& key) {
    static constexpr std::string_view own[] = {"RandomizeWeatherOnEachFlight", "WZCount", "Name", "PointCount",
                                               "ThermalsTemp", "ThermalsDew", "ThermalsInversionheight",
                                               "Pressure", "ThermalsOverdevelopment"};
    auto listed = [&](const auto& keys) {
      return std::any_of(std::begin(keys), std::end(keys), [&](const auto& k) { return key == k.key; });
    };
    // Keys are matched exactly, except for those starting with "Polygon".
    return key.starts_with("Polygon") || std::find(std::begin(own), std::end(own), key) != std::end(own) ||
           listed(weather_reals) || listed(weather_ints);
  }

  void weather(std::string_view line, const std::string& key, const std::string& val) {
    rd_fpl_wz1_t& w1 = rd_fpl_wz1;
    rd_fpl_wz2_t& w2 = rd_fpl_wz2;
    // take calls this only while zone_valid_, so z lies within 0..maxwz.
    const auto z = static_cast<std::size_t>(zone_);
    float r = 0.0f;
    if (key == "RandomizeWeatherOnEachFlight") {
      w2.randomizeweatheroneachflight = is_true(val);
    } else if (key == "WZCount") {
      int n = w2.wzcount;
      if (read_value(val, n)) w2.wzcount = held_count(n, wz_count, "weather zone count");
    } else if (key == "Name") {
      rd_fpl_2.wznam[z] = fit_field(val, name_len);
    } else if (key == "PointCount") {
      int n = w2.pointcount[z];
      if (read_value(val, n)) w2.pointcount[z] = held_count(n, maxwzpt, "weather zone point count");
    } else if (key.starts_with("Polygon")) {
      polygon(line);
    } else if (key == "ThermalsTemp") {
      if (read_value(val, r) && within(r, max_temperature, "thermal temperature", line))
        w1.thermalstemp[z] = r + celsius_to_kelvin;
      std::printf("ThermalsTemp %g K\n", w1.thermalstemp[z]);
    } else if (key == "ThermalsDew") {
      if (read_value(val, r) && within(r, max_temperature, "dew point", line)) w1.thermalsdew[z] = r;
    } else if (key == "ThermalsInversionheight") {
      if (read_value(val, r) && within(r, max_height, "inversion height", line))
        w1.thermalsinversionheight[z] = static_cast<float>(nint(r));
    } else if (key == "Pressure") {
      // One pressure for the whole plan, not per zone; the last line read wins. Example: 1013 hPa
      // gives 101300 Pa.
      if (read_value(val, r)) rd_fpl_4.pressure = r * hpa_to_pa;
    } else if (key == "ThermalsOverdevelopment") {
      read_value(val, w2.thermalsoverdevelopment[z]);
    } else if (!stored_as_is(weather_reals, w1, key, val)) {
      stored_as_is(weather_ints, w2, key, val);
    }
  }

  template <typename Keys, typename Record>
  bool stored_as_is(const Keys& keys, Record& record, const std::string& key, const std::string& val) {
    for (const auto& k : keys) {
      if (key != k.key) continue;
      // Into the current zone's slot; a value that does not read leaves it.
      read_value(val, (record.*k.member)[static_cast<std::size_t>(zone_)]);
      return true;
    }
    return false;
  }

  void polygon(std::string_view line) {
    const xy_key p = split_xy(line, "Polygon");
    if (p.coord == 0) return;
    // The point index must lie within 0..maxwzpt; the zone number may be left out.
    if (!p.ok || p.before < 0 || p.before > maxwzpt || (p.has_after && (p.after < 0 || p.after > maxwz))) {
      log_out_of_range("weather zone point", line);
      return;
    }
    // A zone number in the key selects that zone for the lines that follow as well.
    if (p.has_after) select_zone(p.after);
    // wzp is indexed by coordinate, point and zone.
    if (p.has_value) rd_fpl_1.wzp[p.coord][p.before][zone_] = p.value;
  }

  bool plane(const std::string& key, const std::string& val) {
    if (key == "Class") {
      ggg001.glclass = fit_field(val, name_len);
    } else if (key == "Name") {
      ggg001.glider = fit_field(val, name_len);
    } else if (key == "Skin") {
      ggg001.glskin = fit_field(val, name_len);
    } else if (key == "Water" || key == "FixedMass") {
      // A blank value keeps the mass (the simulator leaves it out when unknown).
      if (!val.empty()) read_value(val, key == "Water" ? gggmas.wmass : gggmas.fmass);
    } else if (key == "CGBias") {
      // A value that does not read leaves the member unchanged, as with the seat.
      read_value(val, ggg002.cgbias);
    } else if (key == "Seat") {
      read_value(val, ggg002.glseat);
    } else if (key == "Bugwipers") {
      ggg002.qbugwipers = is_true(val);
    } else {
      return false;
    }
    return true;
  }

  void option(std::string_view line, const std::string& key, const std::string& val) {
    if (key == "StartHeight") { // m above the takeoff
      int v = 0;
      // The int is converted to float only for the range check.
      if (read_value(val, v) && within(static_cast<float>(v), max_height, "start height", line)) rd_fpl_6.startheight = v;
      return;
    }
    if (key == "TaskDate") {
      if (!read_value(val, rd_fpl_6.taskdate)) return;
      // Summed in long long so that a large task date cannot overflow int; the sum is then clamped
      // into the int range.
      const long long day = static_cast<long long>(jd(1900, 1, 1)) + rd_fpl_6.taskdate - 2;
      rd_fpl_4.jdate = static_cast<int>(
          std::clamp<long long>(day, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
      std::printf("TaskDate %d day %d\n", rd_fpl_6.taskdate, rd_fpl_4.jdate);
      return;
    }
    if (key == "AAT") {
      rd_fpl_6.qaat = is_true(val);
      return;
    }
    for (const auto& k : option_reals)
      if (key == k.key) return (void)read_value(val, rd_fpl_6.*k.member);
    for (const auto& k : option_truths)
      if (key == k.key) return (void)(rd_fpl_6.*k.member = is_true(val));
    for (const auto& k : option_ints)
      if (key == k.key) return (void)read_value(val, rd_fpl_6.*k.member);
  }

  // The description: the "Text" value, then every following line up to a
  // blank line, a stop line or the end. Nothing after it is read.
  void description(const std::string& first) {
    // n counts stored lines. The pre-increment fills fpldesc 1..16 and leaves index 0 untouched.
    int n = 0;
    bool dropped = false;
    auto store = [&](std::string_view text) {
      if (n >= desc_lines) {
        dropped = true;
        return;
      }
      rd_fpl_2.fpldesc[static_cast<std::size_t>(++n)] = fit_field(text, desc_line_len);
    };
    store(first);
    // Stays end-of-input unless a blank line or a stop line ends the description.
    status = fpl_end_of_input;
    std::string raw;
    while (src_.next(raw)) {
      std::string_view text = raw;
      if (text.starts_with(embedded_prefix)) text.remove_prefix(embedded_prefix.size());
      else if (text.starts_with(embedded_end)) text = {};
      text = trim_right(text);
      if (text.empty()) {
        status = fpl_stopped;
        break;
      }
      store(text);
    }
    // Lines beyond 16 are dropped but still read, up to the blank line or the end.
    rd_fpl_0.nb_fpldesc = n;
    if (dropped) log_message_f("Flight plan: description longer than 16 lines, the rest ignored");
  }
};

} // namespace

namespace {

void read_plan(std::istream& in, std::string_view file_name, bool replace, bool verbose, bool french, bool refuse,
               int& lines, int& status) {
  // Set before the reader runs and before any reset.
  rd_fpl_0.nb_as_zones = cmaxdisabledairspaceblockscount;
  rd_fpl_wz2.wzcount = 0; // a plan that gives no count has no zones of the previous one
  // Built before the reset, so that kept holds the values from before it.
  plan_reader reader(in, french, refuse);
  if (replace) {
    init_read_fpl();
    init_glider();
    init_wp();
  }
  // Stored again after a refusal, since the reset there clears it.
  rd_fpl_2.fpl_000 = fit_field(file_name, fpl_name_len);
  reader.run();
  lines = reader.lines;
  status = reader.status;
  std::printf("IOS=%d\n", status);
  // The landscape is not known yet: the set-up checks the task against it
  // once its terrain is read.
  if (const int far = reader.refused ? -1 : far_off_turnpoint(any_landscape); far >= 0) {
    report_far_off_turnpoint(far, french, refuse);
    if (refuse) {
      reader.refused = true;
      status = fpl_refused;
    } else {
      // The live map keeps the landscape, weather and glider: it runs without a task.
      init_wp();
    }
  }
  // A refused plan leaves the records reset, with only the file name kept.
  if (reader.refused) {
    init_read_fpl();
    init_glider();
    init_wp();
    rd_fpl_2.fpl_000 = fit_field(file_name, fpl_name_len);
    return;
  }

  if (replace) {
    if (rd_fpl_0.fpl_vers == 2) {
      // A version-2 plan's single weather was read into zone 0; it becomes the one zone, "Base",
      // with no polygon points.
      rd_fpl_wz2.wzcount = 1;
      rd_fpl_2.wznam[0] = "Base";
      rd_fpl_wz2.pointcount[0] = 0;
    }
    // Leg lengths are computed only when the records were reset for this plan.
    compute_dist();
  }
  if (verbose) {
    std::printf(" Condor_version=%s\n", write_i(rd_fpl_0.fpl_vers, 1).c_str());
    // The takeoff and the finish entries are not legs: 5 entries give 3.
    std::printf(" Number of legs=%s\n", write_i(rd_fpl_0.nb_wp - 2, 2).c_str());
  }
}

} // namespace

void read_fpl(std::istream& in, std::string_view file_name, bool replace, bool verbose, bool french, int& lines,
              int& status) {
  // The non-refusing form: too many turnpoints end the program.
  read_plan(in, file_name, replace, verbose, french, false, lines, status);
}

void read_fpl_refusing(std::istream& in, std::string_view file_name, bool replace, bool verbose, bool french,
                       int& lines, int& status) {
  // The refusing form: the program goes on with status fpl_refused.
  read_plan(in, file_name, replace, verbose, french, true, lines, status);
}

float get_cloud_base() {
  // thermalstemp is held in kelvin, so taking 273.15 away gives the spread in degrees Celsius.
  // Example: 298.15 K with dew 15 gives 10 degrees, so 1250 m; with inversion 1500 and takeoff 300
  // the base is 300 + 1250 = 1550 m.
  const float spread = rd_fpl_wz1.thermalstemp[0] - celsius_to_kelvin - rd_fpl_wz1.thermalsdew[0];
  return rd_fpl_1.tpz[0] + std::min(125.0f * spread, rd_fpl_wz1.thermalsinversionheight[0]);
}
