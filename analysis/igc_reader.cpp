#include "analysis/igc_reader.h"

#include "analysis/igc_fields.h"
#include "analysis/igc_records.h"
#include "analysis/recorded_flight_records.h"
#include "platform/fs/host_path.h"
#include "simulator/condor_install.h"
#include "simulator/flight_plan_reader.h"
#include "simulator/flight_plan_records.h"
#include "simulator/glider_records.h"
#include "simulator/record_resets.h"
#include "support/bounded_line.h"
#include "support/fortran_format.h"
#include "support/log.h"
#include "support/program_state.h"
#include "support/text.h"
#include "terrain/utm.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

// Lines longer than this are cut by read_bounded_line, so a field past this column reads as absent
// or blank.
constexpr std::size_t igc_line_len = 256;
constexpr std::size_t name_len = 32;
constexpr std::size_t landscape_value_len = 60; // of the plan line; the record holds 64
constexpr std::size_t landscape_len = 64;
constexpr std::size_t date_len = 6;
constexpr float celsius_to_kelvin = 273.15f;

constexpr double day_s = 86400.0;
constexpr double half_day_s = 43200.0;  // further back than this: the clock passed midnight
constexpr double stray_jump_s = 3600.0; // a kept fix this far ahead of its predecessor may be stray

constexpr std::string_view plan_prefix = "LCONFPL";

// Where the extensions of the B records lie, as the I record declares them.
struct extension_table {
  igc_extension enl, mop, lad, lod;
};

// One B record's fields.
struct b_fields {
  int hours = 0, minutes = 0, seconds = 0;
  double lat = 0.0, lon = 0.0;    // degrees, north and east positive
  int pressure_alt = 0, gnss_alt = 0; // m
  long long enl = 0, mop = 0;    // 0 when absent
};

// The latitude or longitude of a B or C record: degrees, minutes x 1000
// (then the further digits when declared), hemisphere letter.
bool read_angle(std::string_view line, int deg_from, int deg_to, int min_from, int min_to, char negative,
                const igc_extension* more, int& bad_ext, double& angle) {
  // Columns are 1-based and inclusive. For example, "5130123N" at columns 8 to 15 gives 51 + 30123
  // / 60000 = 51.50205. A declared extension digit 4 makes the minutes 301234 over 600000, which
  // gives 51.502057.
  long long deg = 0, minutes = 0;
  if (!igc_number(igc_columns(line, deg_from, deg_to), deg) || !igc_number(igc_columns(line, min_from, min_to), minutes))
    return false;
  double divisor = 60000.0;
  long long digits = 0;
  int width = 0;
  // C records pass no extension, so they skip this. An unreadable extension is counted, and the
  // angle keeps its three decimals of minutes.
  switch (more ? igc_extension_digits(line, *more, digits, width) : igc_ext_absent) {
  case igc_ext_ok:
    for (int i = 0; i < width; ++i) {
      minutes *= 10;
      divisor *= 10.0;
    }
    minutes += digits;
    break;
  case igc_ext_bad:
    ++bad_ext;
    break;
  default:
    break;
  }
  // The letter comes right after the minutes. Any letter other than the negative one, or none at
  // all, leaves the angle positive.
  const std::string_view hemisphere = igc_columns(line, min_to + 1, min_to + 1);
  angle = static_cast<double>(deg) + static_cast<double>(minutes) / divisor;
  if (!hemisphere.empty() && hemisphere[0] == negative) angle = -angle;
  return true;
}

// An engine sensor's value; 0 when absent or not a number.
long long sensor_value(std::string_view line, const igc_extension& e, std::size_t last_non_blank, int& bad_ext) {
  long long v = 0;
  switch (igc_sensor(line, e, last_non_blank, v)) {
  case igc_ext_ok:
    return v;
  case igc_ext_bad:
    ++bad_ext;
    return 0;
  default:
    return 0;
  }
}

// The B layout is time in columns 2 to 7, latitude in 8 to 15, longitude in 16 to 24, validity in
// 25, pressure altitude in 26 to 30 and GNSS altitude in 31 to 35. Only after these come the
// declared extensions.
bool decode_b(std::string_view line, const extension_table& ext, b_fields& b, int& bad_ext) {
  long long h = 0, m = 0, s = 0, p = 0, g = 0;
  if (!igc_number(igc_columns(line, 2, 3), h) || !igc_number(igc_columns(line, 4, 5), m) ||
      !igc_number(igc_columns(line, 6, 7), s))
    return false;
  if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) return false;
  if (!read_angle(line, 8, 9, 10, 14, 'S', &ext.lad, bad_ext, b.lat) ||
      !read_angle(line, 16, 18, 19, 23, 'W', &ext.lod, bad_ext, b.lon))
    return false;
  // This is checked after the extension digits are added, because they can carry minutes past the
  // degree.
  if (std::abs(b.lat) > 90.0 || std::abs(b.lon) > 180.0) return false;
  if (!igc_number(igc_columns(line, 26, 30), p) || !igc_number(igc_columns(line, 31, 35), g)) return false;
  b.hours = static_cast<int>(h);
  b.minutes = static_cast<int>(m);
  b.seconds = static_cast<int>(s);
  b.pressure_alt = static_cast<int>(p);
  b.gnss_alt = static_cast<int>(g);
  // The sensor reader gets the length of the line without its trailing blanks.
  const std::size_t last = trim_right(line).size();
  b.enl = sensor_value(line, ext.enl, last, bad_ext);
  b.mop = sensor_value(line, ext.mop, last, bad_ext);
  return true;
}

// The index after a key's name ("LCONFPLTPName12" after "LCONFPLTPName").
bool key_index(std::string_view key, std::string_view name, int& index) {
  long long n = 0;
  if (key.size() <= name.size() || !igc_number(key.substr(name.size()), n)) return false;
  // The clamp keeps the cast to int in range. An index too large still fails the 0..maxtp check in
  // turnpoint_value, and a negative one reaches that check as -1.
  index = static_cast<int>(std::clamp<long long>(n, -1, 1000));
  return true;
}

template <typename T>
bool read_value(std::string_view text, T& v) {
  // Works on a copy, so a failed or blank read leaves v as it was.
  T tmp = v;
  if (trim_left(trim_right(text)).empty() || read_free(text, tmp) != io_ok) return false;
  v = tmp;
  return true;
}

class igc_file_reader {
public:
  igc_file_reader(bool qconv, bool qgpsa, std::vector<float>& fixes, std::span<std::string> hdr9,
                  igc_read_counts& counts)
      : qconv_(qconv), qgpsa_(qgpsa), fixes_(fixes), hdr_(hdr9), c_(counts) {}

  int nrec() const { return nrec_; }
  int nhdr() const { return nhdr_; }
  bool plan_v3() const { return plan_v3_; }

  // One line of the file; false ends the record loop (a version-3 plan follows).
  bool take(std::string_view line) {
    // This guard makes line[0] below safe.
    if (line.empty()) return true;
    const char type = line[0];
    if (type < 'A' || type > 'Z') {
      ++c_.garbage;
      return true;
    }
    if (type == 'B') {
      fix(line);
      return true;
    }
    if (type == 'C') {
      c_record(line);
      return true;
    }
    // After the first B line, only L lines matter. Other letters are neither stored nor read.
    if (fixes_seen_) return type == 'L' ? plan_line(line) : true;
    // An L line before the fixes is neither stored as header nor read as plan.
    if (type == 'L') return true;
    store_header(line);
    if (type == 'I') i_record(line);
    if (type == 'H') h_record(line);
    return true;
  }

private:
  bool qconv_, qgpsa_;
  std::vector<float>& fixes_;
  std::span<std::string> hdr_;
  igc_read_counts& c_;
  int nrec_ = 0;
  int nhdr_ = 0;
  bool fixes_seen_ = false;
  bool declaration_seen_ = false;
  bool altitude_decided_ = false;
  bool plan_v3_ = false;
  double day_offset_ = 0.0;
  extension_table ext_;

  double time_of(int n) const { return fixes_[static_cast<std::size_t>(n - 1) * igc_fix_rows]; }

  void store_header(std::string_view line) {
    // The smaller of the span's size and igc_hdr_lines. Lines past it are counted, not stored.
    const std::size_t capacity = std::min<std::size_t>(hdr_.size(), igc_hdr_lines);
    if (static_cast<std::size_t>(nhdr_) >= capacity) {
      ++c_.header_dropped;
      return;
    }
    hdr_[static_cast<std::size_t>(nhdr_++)] = fit_field(line, igc_hdr_len);
  }

  void i_record(std::string_view line) {
    long long n = 0;
    extension_table t;
    // Each extension takes 7 columns from column 4. For example, "I023638FXA3941ENL" declares FXA
    // at columns 36 to 38 and ENL at 39 to 41. Unknown codes are passed over.
    bool ok = igc_number(igc_columns(line, 2, 3), n) && n >= 0;
    for (int k = 1; ok && k <= n; ++k) {
      const int col = 4 + 7 * (k - 1);
      long long start = 0, finish = 0;
      ok = igc_number(igc_columns(line, col, col + 1), start) && igc_number(igc_columns(line, col + 2, col + 3), finish);
      const igc_extension e{static_cast<int>(start), static_cast<int>(finish)};
      const std::string_view code = igc_columns(line, col + 4, col + 6);
      if (code == "ENL") t.enl = e;
      else if (code == "MOP") t.mop = e;
      else if (code == "LAD") t.lad = e;
      else if (code == "LOD") t.lod = e;
    }
    // A single unreadable start or finish rejects the whole record, and the earlier table stays in
    // force.
    if (!ok) {
      ++c_.bad_i;
      return;
    }
    ext_ = t;
    std::printf("I record: %lld extensions\n", n);
    std::printf("ENL, MOP %d %d %d %d\n", t.enl.start, t.enl.finish, t.mop.start, t.mop.finish);
  }

  void h_record(std::string_view line) {
    std::string key, val;
    extract_key_val(line, key, val);
    const std::string_view k = trim_right(key);
    const std::string_view v = trim_right(val);
    // Tells the bare "HFDTE" key with a separator apart from the old form, whose date follows the
    // key directly.
    const bool separated = line.find_first_of("=:") != std::string_view::npos;
    rdigc001_t& r = rdigc001;
    if (k == "HFCIDCOMPETITIONID") {
      rd_ftr_c.compid = fit_field(v, name_len);
    } else if (k == "HFGPSGPS") {
      // Later H lines overwrite these flags, so the last of the GPS and FR-type lines decides
      // them.
      r.qcndr = r.qgps_alt = v == "CCSS_SOFTWARE_GPS";
    } else if (k == "HFFTYFRTYPE") {
      r.qcndr = v == "CCSS";
      r.qcndrtrk = v.find("CondorTracker") != std::string_view::npos;
      r.qgps_alt = r.qcndr || r.qcndrtrk;
    } else if (k == "HFDTEDATE" || (k == "HFDTE" && separated)) {
      // Only the first six characters of the value are kept.
      rd_ftr_c.c_date = fit_field(v.substr(0, std::min(v.size(), date_len)), date_len);
    } else if (line.starts_with("HFDTE")) {
      rd_ftr_c.c_date = fit_field(igc_columns(line, 6, 11), date_len);
    }
  }

  void c_record(std::string_view line) {
    // The first C line is the declaration. Only its turnpoint count, at columns 24 and 25, is
    // traced.
    if (!declaration_seen_) {
      declaration_seen_ = true;
      long long n = 0;
      if (igc_number(igc_columns(line, 24, 25), n)) std::printf("C declaration: %lld turnpoints\n", n);
      else std::printf("C declaration: turnpoint count unreadable\n");
      return;
    }
    int unused = 0;
    double lat = 0.0, lon = 0.0;
    if (!read_angle(line, 2, 3, 4, 8, 'S', nullptr, unused, lat) ||
        !read_angle(line, 10, 12, 13, 17, 'W', nullptr, unused, lon) || std::fabs(lat) > 90.0 ||
        std::fabs(lon) > 180.0) {
      ++c_.bad_c; // a second declaration line reads as a point far off the earth
      return;
    }
    rdigc001_t& r = rdigc001;
    if (r.nb_igcwp >= tp_count) {
      ++c_.c_dropped;
      return;
    }
    std::printf("C point %d %.6f %.6f\n", r.nb_igcwp, lat, lon);
    const auto k = static_cast<std::size_t>(r.nb_igcwp);
    r.wp_pp[1][k] = static_cast<float>(lat);
    r.wp_pp[2][k] = static_cast<float>(lon);
    // rd_fpl_2.tpnam is shared with the embedded plan's LCONFPLTPName lines. Whichever line for an
    // index comes later in the file wins.
    rd_fpl_2.tpnam[k] = fit_field(igc_columns(line, 19, 50), name_len);
    ++r.nb_igcwp;
  }

  void fix(std::string_view line) {
    // Set even for a B line that does not read, so header collection ends at any B line.
    fixes_seen_ = true;
    b_fields b;
    if (!decode_b(line, ext_, b, c_.bad_ext)) {
      ++c_.bad_b;
      return;
    }
    double t = b.hours * 3600.0 + b.minutes * 60.0 + b.seconds + day_offset_;
    if (!placed(t)) return;

    rdigc001_t& r = rdigc001;
    // Decided once, on the first fix that placed accepts. This happens before conversion, so a fix
    // dropped for a failed conversion has still decided it. If the H records have not chosen GNSS,
    // then pressure 0 with GNSS non-zero chooses GNSS. Both zero or both non-zero leaves the
    // choice to qgpsa_. Pressure non-zero with GNSS zero keeps pressure.
    if (!altitude_decided_) {
      altitude_decided_ = true;
      if (!r.qgps_alt) {
        if (b.pressure_alt == 0 && b.gnss_alt != 0) r.qgps_alt = true;
        else if ((b.pressure_alt != 0) == (b.gnss_alt != 0)) r.qgps_alt = qgpsa_;
      }
      std::printf("qgps_alt %d %d %d\n", r.qgps_alt ? 1 : 0, b.pressure_alt, b.gnss_alt);
    }
    float x = static_cast<float>(b.lat), y = static_cast<float>(b.lon);
    if (qconv_ && latlontoxy(static_cast<float>(b.lat), static_cast<float>(b.lon), x, y) != 1) {
      ++c_.conversion;
      std::printf("*** conversion failed *** %s\n", escape_controls(line).c_str());
      return;
    }
    // The larger sensor is compared with enl_thr. With the default of 500, an ENL of 520 marks the
    // fix igc_engine_on.
    const float engine = static_cast<double>(std::max(b.enl, b.mop)) >= r.enl_thr ? igc_engine_on : 0.0f;
    const float alt = static_cast<float>(r.qgps_alt ? b.gnss_alt : b.pressure_alt);
    // The table grows by one fix each time, which is why the header asks callers to reserve.
    fixes_.resize(static_cast<std::size_t>(nrec_ + 1) * igc_fix_rows);
    float* f = &fixes_[static_cast<std::size_t>(nrec_) * igc_fix_rows];
    f[0] = static_cast<float>(t);
    f[1] = x;
    f[2] = y;
    f[3] = alt;
    f[4] = engine;
    ++nrec_;
  }

  // Whether a fix at t (s, the day offset added) goes after the kept ones;
  // drops a stray last fix on the way. May add a day to the clock.
  bool placed(double& t) {
    // Each pass either returns, moves t a day on, or removes one fix, so the loop ends. For
    // example, with the last fix at 86390 and a new time of 5, the gap 86385 exceeds half a day: t
    // becomes 86405 and the fix is kept, and the offset stays for later fixes.
    while (nrec_ > 0) {
      const double last = time_of(nrec_);
      if (t > last) return true;
      if (t == last) {
        ++c_.equal_time;
        return false;
      }
      if (last - t > half_day_s) {
        day_offset_ += day_s;
        t += day_s;
        ++c_.midnight;
        continue;
      }
      // For example, with fixes kept at 1000 and 5000 (a jump of 4000) and a new time of 1010, the
      // fix at 5000 is dropped. On the next pass 1010 follows 1000 and is kept. The midnight test
      // runs first, so a fix more than 12 h back is always taken as a new day.
      if (nrec_ >= 2 && last - time_of(nrec_ - 1) > stray_jump_s) {
        --nrec_;
        fixes_.resize(static_cast<std::size_t>(nrec_) * igc_fix_rows);
        ++c_.stray;
        continue;
      }
      ++c_.backward;
      return false;
    }
    return true;
  }

  bool plan_line(std::string_view line) {
    if (trim_right(line) == "LCONFPL[Version]") {
      rdigc001.qcndr = true;
      return true;
    }
    if (!line.starts_with(plan_prefix)) return true;
    std::string key, val;
    extract_key_val(line, key, val);
    const std::string_view k = trim_right(key);
    if (k.starts_with("LCONFPLCondor version")) {
      int v = 0;
      if (!read_value(val, v)) return true;
      // The value over 1000 gives the major version. For example, 3010 gives 3, which stops the
      // record loop, while 2100 gives 2 and lets version-2 lines keep coming.
      condor_version = v / 1000;
      std::printf("condor_version %d\n", condor_version);
      if (condor_version == 3) {
        plan_v3_ = true;
        return false;
      }
      return true;
    }
    plan_value(line, k, val);
    return true;
  }

  void plan_value(std::string_view line, std::string_view k, const std::string& val) {
    rd_fpl_1_t& t = rd_fpl_1;
    const std::string_view v = trim_right(val);
    if (k == "LCONFPLLandscape") {
      // Cut to 60 characters as in the plan line, then fitted to the record's 64.
      rd_fpl_2.landscape = fit_field(fit_field(v, landscape_value_len), landscape_len);
    } else if (k == "LCONFPLName") {
      ggg001.glider = fit_field(v, name_len);
    } else if (k == "LCONFPLWindDir") {
      // Values go through read_value, so a blank or unreadable value keeps what reset_records or
      // an earlier line left.
      read_value(v, rd_fpl_wz1.winddir[0]);
    } else if (k == "LCONFPLWindSpeed") {
      read_value(v, rd_fpl_wz1.windspeed[0]);
    } else if (k == "LCONFPLThermalsTemp") {
      float c = 0.0f;
      // For example, 20 degrees Celsius is stored as 293.15 K.
      if (read_value(v, c)) rd_fpl_wz1.thermalstemp[0] = c + celsius_to_kelvin;
    } else if (k == "LCONFPLWater") {
      read_value(v, gggmas.wmass);
    } else if (k == "LCONFPLFixedMass") {
      read_value(v, gggmas.fmass);
    } else if (k == "LCONFPLCount") {
      int n = rd_fpl_0.nb_wp;
      if (!read_value(v, n)) return;
      // For example, a count of 40 is held to tp_count, with one trace line.
      const int held = std::clamp(n, 0, tp_count);
      if (held != n) std::printf("LCONFPLCount %d held to %d\n", n, held);
      rd_fpl_0.nb_wp = held;
    } else {
      turnpoint_value(line, k, v, t);
    }
  }

  void turnpoint_value(std::string_view line, std::string_view k, std::string_view v, rd_fpl_1_t& t) {
    struct indexed_key {
      std::string_view name;
      int kind; // 0 name, 1 real, 2 integer
      // Member pointers let one loop fill any of the rd_fpl_1_t arrays. kind picks the pointer to
      // use.
      std::array<float, tp_count> rd_fpl_1_t::*real;
      std::array<int, tp_count> rd_fpl_1_t::*integer;
    };
    static const indexed_key keys[] = {
        {"LCONFPLTPName", 0, nullptr, nullptr},
        {"LCONFPLTPPosX", 1, &rd_fpl_1_t::tpx, nullptr},
        {"LCONFPLTPPosY", 1, &rd_fpl_1_t::tpy, nullptr},
        {"LCONFPLTPPosZ", 1, &rd_fpl_1_t::tpz, nullptr},
        {"LCONFPLTPAirport", 2, nullptr, &rd_fpl_1_t::tpair},
        {"LCONFPLTPSectorType", 2, nullptr, &rd_fpl_1_t::tpsec},
        {"LCONFPLTPRadius", 2, nullptr, &rd_fpl_1_t::tprad},
        {"LCONFPLTPAngle", 2, nullptr, &rd_fpl_1_t::tpang},
        {"LCONFPLTPAltitude", 1, &rd_fpl_1_t::tpalt, nullptr},
        {"LCONFPLTPWidth", 1, &rd_fpl_1_t::tpwid, nullptr},
        {"LCONFPLTPHeight", 1, &rd_fpl_1_t::tphei, nullptr},
        {"LCONFPLTPAzimuth", 1, &rd_fpl_1_t::tpazi, nullptr},
    };
    for (const indexed_key& key : keys) {
      int n = 0;
      // The remainder after the name must read as a number. Keys that match no entry are ignored
      // without a count.
      if (!k.starts_with(key.name) || !key_index(k, key.name, n)) continue;
      if (n < 0 || n > maxtp) {
        ++c_.plan_dropped;
        std::printf("Turnpoint index outside 0..%d, line dropped: %s\n", maxtp,
                    escape_controls(line.substr(0, 80)).c_str());
        return;
      }
      const auto i = static_cast<std::size_t>(n);
      if (key.kind == 0) rd_fpl_2.tpnam[i] = fit_field(v, name_len);
      else if (key.kind == 1) read_value(v, (t.*key.real)[i]);
      else read_value(v, (t.*key.integer)[i]);
      return;
    }
  }
};

void reset_records() {
  // The earlier flight's plan and glider go whole: a file that brings no
  // plan must not be checked with their wind, masses, penalty zones or
  // disabled airspace.
  init_read_fpl();
  init_glider();
  rd_fpl_wz2.wzcount = 0;
  // Set so that the first interval in fix_intervals replaces both. With fewer than two fixes they
  // stay at 36000 and 0.
  rd_ftr_2.dtmin = 36000.0f;
  rd_ftr_2.dtmax = 0.0f;
  // The competition ID stays at this when no HFCIDCOMPETITIONID line comes.
  rd_ftr_c.compid = "XXX";
  rd_ftr_c.c_date.clear(); // a file without a date has none, not the previous flight's
  rdigc001_t& r = rdigc001;
  r.qgps_alt = r.qcndr = r.qcndrtrk = false;
  r.nb_igcwp = 0;
  rd_fpl_0.fpl_vers = 0;
  init_wp();
}

void fix_intervals(const std::vector<float>& fixes, int nrec) {
  for (int n = 2; n <= nrec; ++n) {
    const float dt = fixes[static_cast<std::size_t>(n - 1) * igc_fix_rows] - fixes[static_cast<std::size_t>(n - 2) * igc_fix_rows];
    rd_ftr_2.dtmin = std::min(rd_ftr_2.dtmin, dt);
    rd_ftr_2.dtmax = std::max(rd_ftr_2.dtmax, dt);
  }
}

void trace_completion(const std::vector<float>& fixes, int nrec, int nhdr, const igc_read_counts& c) {
  // For example, 3601 fixes from time 0 to 3600 give a mean of 1 s.
  const double mean = nrec >= 2 ? (fixes[static_cast<std::size_t>(nrec - 1) * igc_fix_rows] - fixes[0]) / (nrec - 1) : 0.0;
  std::printf("%d fixes read %g %g %g HDR %d\n", nrec, rd_ftr_2.dtmin, mean, rd_ftr_2.dtmax, nhdr);
  const int skipped = c.equal_time + c.backward + c.stray + c.bad_b + c.conversion;
  if (skipped > 0)
    std::printf("%d fixes skipped: equal time %d, backward %d, stray %d, unreadable %d, not converted %d\n", skipped,
                c.equal_time, c.backward, c.stray, c.bad_b, c.conversion);
  if (c.midnight > 0) std::printf("Midnight passed %d times\n", c.midnight);
  if (c.bad_c + c.bad_i + c.bad_ext + c.garbage > 0)
    std::printf("Unreadable records: C %d, I %d, extension fields %d, not IGC %d\n", c.bad_c, c.bad_i, c.bad_ext,
                c.garbage);
  if (c.header_dropped > 0) std::printf("Header lines past %d dropped: %d\n", igc_hdr_lines, c.header_dropped);
  if (c.c_dropped > 0) std::printf("C points past %d dropped: %d\n", tp_count, c.c_dropped);
  if (!trim_right(rd_fpl_2.landscape).empty())
    std::printf(" Landscape, glider : %s %s\n", escape_controls(rd_fpl_2.landscape).c_str(),
                escape_controls(ggg001.glider).c_str());
}

void trace_turnpoints() {
  std::printf("nb_wp %d\n", rd_fpl_0.nb_wp);
  const rd_fpl_1_t& t = rd_fpl_1;
  for (int i = 0; i < std::clamp(rd_fpl_0.nb_wp, 0, tp_count); ++i) {
    const auto k = static_cast<std::size_t>(i);
    std::printf("%d %g %g %g %d %d %d %s\n", i, t.tpx[k], t.tpy[k], t.tpz[k], t.tpsec[k], t.tpang[k], t.tprad[k],
                escape_controls(rd_fpl_2.tpnam[k]).c_str());
  }
  std::printf("\n");
}

} // namespace

void read_igc(std::string_view infile, bool qconv, bool qgpsa, std::vector<float>& fixes,
              std::span<std::string> hdr9, int& nrec, int& nhdr, igc_read_counts* counts) {
  igc_read_counts local;
  // Counts are always filled, in a local object when the caller passes none. They are zeroed at
  // every call.
  igc_read_counts& c = counts ? *counts : local;
  c = {};
  fixes.clear();
  nrec = 0;
  nhdr = 0;
  reset_records();

  const std::string name(trim_right(infile));
  const std::string path = platform::host_path(name);
  std::error_code ec;
  std::ifstream in;
  // The error_code form does not throw, and a directory or missing path leaves the stream closed.
  // The trace prints 0 when the file opened.
  if (std::filesystem::is_regular_file(path, ec)) in.open(path, std::ios::binary);
  std::printf("read_igc %s open %d\n", escape_controls(name).c_str(), in.is_open() ? 0 : 1);
  if (!in.is_open()) {
    log_message_f("IGC file cannot be opened: " + keep_slashes(name));
    return;
  }
  c.opened = true;

  igc_file_reader reader(qconv, qgpsa, fixes, hdr9, c);
  std::string raw;
  bool first = true;
  while (read_bounded_line(in, raw, igc_line_len)) {
    std::string_view line = raw;
    // A byte-order mark is stripped from the first line only.
    if (first && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3); // a byte-order mark
    first = false;
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Breaking here leaves the stream just after the version line, where read_fpl_refusing
    // continues.
    if (!reader.take(line)) break;
  }
  nrec = reader.nrec();
  nhdr = reader.nhdr();

  if (reader.plan_v3()) {
    std::printf("condor_version %d call read_fpl\n", condor_version);
    // The version is set before reading and taken back to 0 when the plan is refused.
    rd_fpl_0.fpl_vers = 3;
    int lines = 0, status = 0;
    read_fpl_refusing(in, name, true, false, cmndta001.qfr, lines, status);
    c.plan_refused = status == fpl_refused;
    if (c.plan_refused) rd_fpl_0.fpl_vers = 0;
  }

  fix_intervals(fixes, nrec);
  trace_completion(fixes, nrec, nhdr, c);
  // Used when no plan gave a count but C points came. For example, 5 C points give nb_wp 4.
  if (rd_fpl_0.nb_wp == 0 && rdigc001.nb_igcwp >= 1) rd_fpl_0.nb_wp = rdigc001.nb_igcwp - 1;
  trace_turnpoints();
}
