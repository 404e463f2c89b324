#include "analysis/check_local.h"
#include "analysis/check_work_arrays.h"

#include "analysis/batch_csv_row.h"
#include "tests/analysis/check_local_test_support.h"
#include "tests/reach/airspace_test_world.h"
#include "terrain/utm.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

constexpr float engine_on = 999.0f;

// Take-off at the home field, a tow east to 700 m, then north over the farm
// strip and back twice, the second time sinking to 300 m above the ground
// far from any zone, and a straight approach to the home field. Fixes 967
// to 996 carry the engine mark.
track_builder scripted_flight() {
  track_builder b(10000, 10000, ground_msl);
  b.hold(10).leg(5, 10, 0, 0).leg(200, 30, 0, 3);          // (16050, 10000, 700)
  b.leg(600, 0, 25, 0.5).leg(150, 0, -25, 0);              // north to 25 km at 1000 m
  b.engine(engine_on).leg(30, 0, -25, 0).engine(0.0f);
  b.leg(420, 0, -25, 0).leg(600, 0, 25, -0.5).leg(600, 0, -25, -0.5); // (16050, 10000, 400)
  b.leg(242, -25, 0, -300.0 / 242.0);                       // to the home field
  b.leg(1, -15, 0, 0).leg(1, -10, 0, 0).leg(1, -5, 0, 0).leg(1, -2, 0, 0).hold(10);
  return b;
}

class CheckLocal : public check_test {};

TEST_F(CheckLocal, ScriptedFlightMarksEveryFix) {
  with_ridge();
  three_zones();
  const track_builder b = scripted_flight();
  load_fixes(b.fixes());
  const int ntot = b.count();
  ASSERT_EQ(run(), 1) << trace;
  const check_outcome& o = last_check_outcome();
  ASSERT_GT(o.n_rel, 200);
  ASSERT_LT(o.n_circ, ntot);
  for (int j = 1; j < o.n_rel; ++j) ASSERT_EQ(value(j), 998.0f) << j;
  ASSERT_GE(o.last_marked, o.last_checked);
  ASSERT_LE(o.last_marked, o.n_circ);
  for (int j = o.last_marked + 1; j <= ntot; ++j) ASSERT_EQ(value(j), 995.0f) << j;
  for (int j = 967; j <= 996; ++j) EXPECT_EQ(value(j), engine_on) << j;
  int ok = 0, not_ok = 0;
  for (int j = o.n_rel; j <= o.last_checked; ++j) {
    const float v = value(j);
    if (v == engine_on) continue;
    const int col = o.trk_col[static_cast<std::size_t>(j - 1)];
    if (v > 0.0f) {
      ++not_ok;
      EXPECT_LE(v, 900.0f) << j;
      EXPECT_EQ(col, 2) << j;
    } else {
      if (v < 0.0f) ++ok;
      EXPECT_EQ(col, 1) << j;
    }
  }
  EXPECT_GT(ok, 1000);
  EXPECT_GT(not_ok, 20);
  EXPECT_GT(o.figures.dt_noloc, 0.0f);
  EXPECT_EQ(loca00.dt_noloc, o.figures.dt_noloc);
  EXPECT_EQ(loca00.dt_fly, quenthaler_mod::ppsec(0, o.n_circ) - quenthaler_mod::ppsec(0, o.n_rel));

  // The display rows: every fix, x mirrored, column 5 the inverted value.
  ASSERT_EQ(ntrj, ntot);
  for (int j = 1; j <= ntot; ++j) {
    const float* row = &trj[static_cast<std::size_t>(j - 1) * trj_row_size];
    ASSERT_EQ(row[1], trn001.x_scn_mx - quenthaler_mod::ppsec(1, j));
    ASSERT_EQ(row[5], -value(j));
  }

  // Paths every ngra x dt_chk = 40 s from the release, the release fix being
  // the first checked moment; a zone reached again is still a kind-4 record.
  using namespace quenthaler_mod;
  const float t_rel = ppsec(0, o.n_rel);
  ASSERT_GE(o.n_deg, 50);
  for (int n = 1; n <= o.n_deg; ++n) {
    EXPECT_EQ(deg_prm(n)[2], std::lround(100.0 * (t_rel + 40.0f * static_cast<float>(n)))) << n;
    EXPECT_NE(deg_typ(n), 0) << n;
  }
  int repeated_ok = 0;
  for (int n = 2; n <= o.n_deg; ++n)
    if (deg_typ(n) == deg_kind_ok && deg_prm(n)[0] == deg_prm(n - 1)[0] && deg_typ(n - 1) == deg_kind_ok) ++repeated_ok;
  EXPECT_GT(repeated_ok, 0);
  // The display path rows: a separator before each path, the positive class.
  ASSERT_GT(ndeg, 0);
  EXPECT_LE(deg[0], -1000.0f);
  EXPECT_GE(deg[0], -1002.0f);

  // The track with paths holds every fix in order, the excursions between.
  ASSERT_GT(loca02.ntot_dg, ntot);
  int j = 1;
  for (int k = 1; k <= loca02.ntot_dg && j <= ntot; ++k)
    if (ppsec_dg(0, k) == ppsec(0, j) && ppsec_dg(1, k) == ppsec(1, j) && ppsec_dg(2, k) == ppsec(2, j)) ++j;
  EXPECT_EQ(j, ntot + 1) << "fix " << j << " missing from the track with paths";
  // Every zone went to the display with its label.
  ASSERT_EQ(apt_calls.size(), 3u);
  EXPECT_EQ(apt_calls[0].label, "Home Field (100 m)");
  EXPECT_EQ(c_msg_calls, 1);
}

TEST_F(CheckLocal, DebugRunWritesEveryPathProfileOnAFirstRun) {
  // A program folder without "Tracks": each recorded path's profile is
  // written, with no warning box.
  const std::string here = std::filesystem::current_path().string();
  const std::string program = messages_.folder().at("program");
  std::filesystem::create_directories(program);
  ASSERT_EQ(chdir(program.c_str()), 0);
  quendbg00.qdbg_l_0 = true;
  quenth01.dbgfile = program + "/flight_LOCAL.txt";
  with_ridge();
  three_zones();
  load_fixes(scripted_flight().fixes());
  const int result = run();
  quendbg00.qdbg_l_0 = false;
  ASSERT_EQ(chdir(here.c_str()), 0);
  ASSERT_EQ(result, 1) << trace;
  EXPECT_TRUE(box_texts().empty()) << box_texts().front();
  int profiles = 0;
  for (const auto& e : std::filesystem::directory_iterator(program + "/Tracks"))
    if (e.path().filename().string().starts_with("Scripted Flight-")) ++profiles;
  int paths = 0;
  for (int n = 1; n <= last_check_outcome().n_deg; ++n)
    if (quenthaler_mod::deg_typ(n) != deg_kind_landing_zone) ++paths;
  EXPECT_GT(paths, 0);
  EXPECT_EQ(profiles, paths);
}

TEST_F(CheckLocal, NoZoneSelectedAndTheLastMomentEndsAtTheLastFix) {
  // Airborne throughout (release at fix 1, circuit at the last fix), 101 fixes
  // at 1 s: moments at fixes 1, 21, ..., 101; the moment at 81 marks up to
  // fix 91, the one at 101 has no fix beyond its middle (110 s): it marks up
  // to the last fix and its span ends there.
  add_zone(10000, 12000, ground_msl, "Unselected");
  track_builder b(10000, 10000, 1100);
  b.leg(100, 0, 25, 0);
  load_fixes(b.fixes());
  ASSERT_EQ(run(), 1) << trace;
  const check_outcome& o = last_check_outcome();
  ASSERT_EQ(o.n_rel, 1);
  ASSERT_EQ(o.n_circ, 101);
  EXPECT_EQ(o.last_checked, 101);
  EXPECT_EQ(value(1), 0.0f);
  for (int j = 2; j <= 101; ++j) {
    ASSERT_EQ(value(j), 900.0f) << j;
    ASSERT_EQ(o.trk_col[static_cast<std::size_t>(j - 1)], fix_not_ok) << j;
  }
  EXPECT_FLOAT_EQ(o.figures.dt_noloc, 100.0f); // mid-times 10, 30, ..., 90 and the last fix at 100
  EXPECT_FLOAT_EQ(o.figures.dt_fly, 100.0f);
  EXPECT_FLOAT_EQ(o.figures.dh_noloc_max, 1111.0f);
  EXPECT_FLOAT_EQ(o.figures.dh_noloc_moy, 1111.0f);
}

TEST_F(CheckLocal, RefusalsAndBatch) {
  {
    SCOPED_TRACE("no fixes");
    loca02.ntot = 0;
    EXPECT_EQ(run(), 0);
    ASSERT_EQ(box_texts().size(), 1u);
    EXPECT_EQ(box_texts()[0], "No file open");
  }
  {
    SCOPED_TRACE("release to circuit under 2 x 40 s: no summary is left behind");
    const std::string flights = messages_.folder().at("flights");
    std::filesystem::create_directories(flights);
    loca_c.infile = flights + "/Short.igc";
    quenth00.qwrsum = true;
    track_builder b(10000, 10000, 1100);
    b.leg(79, 0, 25, 0);
    load_fixes(b.fixes());
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(box_texts().back(), "Flight duration (0:01:19) too short");
    EXPECT_EQ(loca02.ntot, 0);
    EXPECT_TRUE(std::filesystem::is_empty(flights));
    quenth00.qwrsum = false;
  }
  {
    SCOPED_TRACE("batch: no display array, label or hand-over");
    three_zones();
    track_builder b(10000, 10000, 1100);
    b.leg(200, 0, 25, 0);
    load_fixes(b.fixes());
    quenth02.qbatch = true;
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(ntrj, 0);
    for (float v : trj) ASSERT_EQ(v, 0.0f);
    for (float v : deg) ASSERT_EQ(v, 0.0f);
    EXPECT_TRUE(apt_calls.empty());
    EXPECT_EQ(c_msg_calls, 0);
    EXPECT_EQ(lz0000.nb_lnd, 3) << "a first check keeps the zone table";
  }
}

TEST_F(CheckLocal, IntervalsHeldToAtLeastOne) {
  track_builder b(10000, 10000, 1100);
  b.leg(100, 0, 25, 0);
  load_fixes(b.fixes());
  loca00.ngra = 0;
  loca00.dt_chk = 0.0f;
  ASSERT_EQ(run(), 1);
  EXPECT_EQ(messages_.logged("held to at least 1"), 1);
  EXPECT_EQ(last_check_outcome().last_checked, 101);
}

TEST_F(CheckLocal, TotalEnergyWithEqualFixTimes) {
  // Fixes 50 to 52 at the same second: fix 51's speed is unknown, so its
  // plain altitude stands (and nothing divides by zero). 1000 m over the
  // ground at 40 m/s, the other fixes count 49.7 m of energy, fixes 49 and
  // 53 (80 m in 3 s) 4.4 m: clear of a slope margin of 1002 m, which fix 51
  // alone is below. Its neighbours share its time, so it adds no time.
  track_builder b(10000, 10000, 1100);
  b.leg(100, 0, 40, 0);
  auto fixes = b.fixes();
  fixes[51][0] = fixes[50][0];
  fixes[49][0] = fixes[50][0];
  load_fixes(fixes);
  quenth00.qtez = true;
  loca00.sfty_f = 1002.0f;
  ASSERT_EQ(run(), 1);
  const check_outcome& o = last_check_outcome();
  EXPECT_FLOAT_EQ(o.figures.dhg_min, 1000.0f);
  EXPECT_FLOAT_EQ(o.figures.dt_flat, 0.0f);
  for (int j = 1; j <= b.count(); ++j) ASSERT_TRUE(std::isfinite(value(j))) << j;
}

// A projection for the exported positions while it lives: zone 32, the
// south-east corner at 500 km E, 5000 km N.
struct export_projection {
  export_projection() {
    utm000.orig_e = 500000.0, utm000.orig_n = 5000000.0, utm000.n0 = 0.0, utm000.rlon0 = 9.0, utm000.nzon = 32;
    utm000.raddeg = 180.0 / std::acos(-1.0), utm000.degrad = std::acos(-1.0) / 180.0;
    utm001.initialized = true;
  }
  ~export_projection() {
    utm000 = saved_utm;
    utm001 = saved_state;
  }
  const utm000_t saved_utm = utm000;
  const utm001_t saved_state = utm001;
};

// The statuses of the track's segments in a GeoJSON file, in order.
std::vector<std::string> track_statuses(const std::string& file, const std::string& track_name) {
  const nlohmann::json doc = nlohmann::json::parse(testkit::ScratchFolder::read(file), nullptr, false);
  std::vector<std::string> out;
  if (doc.is_discarded()) return out;
  for (const nlohmann::json& f : doc.at("features"))
    if (f.at("properties").at("name") == track_name) out.push_back(f.at("properties").at("status"));
  return out;
}

TEST_F(CheckLocal, NotOkUpToTheCircuitWhenItIsNoCheckedMoment) {
  // Fixes at 1 s, release at fix 1 and circuit at the last: moments at fixes
  // 1, 21, ..., 101, none selected a zone. No moment follows the one at 101:
  // it speaks for every fix from 92 up to the circuit, which lies at its
  // middle (111 fixes) or between its middle and the next checked time (115).
  add_zone(10000, 12000, ground_msl, "Unselected");
  const export_projection projection;
  quenth00.qgeojson = true;
  quenth01.dbgfile = messages_.folder().at("Level_LOCAL.txt");
  for (const int fixes : {111, 115}) {
    SCOPED_TRACE(std::to_string(fixes) + " fixes");
    track_builder b(10000, 10000, 1100);
    b.leg(fixes - 1, 0, 25, 0);
    load_fixes(b.fixes());
    ASSERT_EQ(run(), 1) << trace;
    const check_outcome& o = last_check_outcome();
    ASSERT_EQ(o.n_circ, fixes);
    EXPECT_EQ(o.last_checked, 101);
    EXPECT_EQ(o.last_marked, fixes);
    for (int j = 2; j <= fixes; ++j) {
      ASSERT_EQ(value(j), 900.0f) << j;
      ASSERT_EQ(o.trk_col[static_cast<std::size_t>(j - 1)], fix_not_ok) << j;
    }
    EXPECT_FLOAT_EQ(o.figures.dt_noloc, static_cast<float>(fixes - 1));
    EXPECT_FLOAT_EQ(o.figures.dt_fly, static_cast<float>(fixes - 1));
    // The exported track: its last stretch is NOT OK.
    const std::vector<std::string> statuses =
        track_statuses(messages_.folder().at("Level.geojson"), "Scripted Flight");
    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ(statuses.back(), "NOT OK");
  }
  quenth00.qgeojson = false;
}

// The tow before the release and the circuit and landing after the last
// moment were judged by nobody: the export says so, and a flight NOT OK
// throughout has no OK stretch anywhere.
TEST_F(CheckLocal, TheTowAndTheLandingPastTheCircuitAreNotChecked) {
  add_zone(10000, 12000, ground_msl, "Unselected");
  const export_projection projection;
  quenth00.qgeojson = true;
  quenth01.dbgfile = messages_.folder().at("Landed_LOCAL.txt");
  const track_builder b = scripted_flight();
  load_fixes(b.fixes());
  const int result = run();
  quenth00.qgeojson = false;
  ASSERT_EQ(result, 1) << trace;
  const check_outcome& o = last_check_outcome();
  ASSERT_GT(o.n_rel, 200);
  ASSERT_LT(o.last_marked, b.count() - 10) << "the landing lies past the circuit";
  EXPECT_FLOAT_EQ(o.figures.dt_noloc, o.figures.dt_fly);
  const std::vector<std::string> statuses =
      track_statuses(messages_.folder().at("Landed.geojson"), "Scripted Flight");
  EXPECT_EQ(statuses, (std::vector<std::string>{"NOT CHECKED", "NOT OK", "NOT CHECKED"}));
  for (int j = 1; j < o.n_rel; ++j) ASSERT_EQ(o.trk_col[static_cast<std::size_t>(j - 1)], fix_not_checked) << j;
  for (int j = o.last_marked + 1; j <= b.count(); ++j)
    ASSERT_EQ(o.trk_col[static_cast<std::size_t>(j - 1)], fix_not_checked) << j;
  // Row 4 keeps its codes.
  EXPECT_EQ(value(1), 998.0f);
  EXPECT_EQ(value(b.count()), 995.0f);
}

// Every percentage of a CSV row.
std::vector<double> csv_shares(const std::string& row) {
  std::vector<double> out;
  for (std::size_t p = row.find('%'); p != std::string::npos; p = row.find('%', p + 1)) {
    const std::size_t comma = row.rfind(',', p);
    out.push_back(std::stod(row.substr(comma + 1, p - comma - 1)));
  }
  return out;
}

TEST_F(CheckLocal, TimesHeldToTheFlightFromReleaseToCircuit) {
  {
    SCOPED_TRACE("two nested zones around a flight of 100 s, a test every 5 s");
    testworld::set_zones({{typ_c, 0, 0, 36000, 36000, 0, 5000}, {typ_d, 5000, 5000, 30000, 30000, 0, 5000}});
    as0003.qcheckas = true;
    loca00.dt_as = 5.0f;
    track_builder b(10000, 10000, 1100);
    b.leg(100, 0, 25, 0);
    load_fixes(b.fixes());
    const int result = run();
    as0003.qcheckas = false;
    if (result != 1) testworld::set_zones({});
    ASSERT_EQ(result, 1) << trace;
    const check_outcome& o = last_check_outcome();
    ASSERT_FLOAT_EQ(o.figures.dt_fly, 100.0f);
    EXPECT_FLOAT_EQ(airspace_mod.as_dt[0], 100.0f);
    EXPECT_FLOAT_EQ(airspace_mod.as_dt[1], 100.0f);
    EXPECT_FLOAT_EQ(o.figures.as_dt_tot, 100.0f); // once, though in two zones
    as0003.qcheckas = true;
    const std::string row = csv_row_text(o.figures, "Level.igc");
    as0003.qcheckas = false;
    const std::vector<double> shares = csv_shares(row);
    testworld::set_zones({});
    ASSERT_FALSE(shares.empty()) << row;
    for (double p : shares) EXPECT_LE(p, 100.0) << row;
  }
  // Far above the ground and always below a slope margin of 5000 m: the
  // time below it is the flight's, from the release after the tow to the
  // circuit, not half an interval more at each end.
  three_zones();
  for (const int every : {1, 4}) {
    SCOPED_TRACE("a fix every " + std::to_string(every) + " s");
    const auto all = scripted_flight().fixes();
    std::vector<std::array<float, 5>> fixes;
    for (std::size_t k = 0; k < all.size(); k += static_cast<std::size_t>(every)) fixes.push_back(all[k]);
    load_fixes(fixes);
    loca00.sfty_f = 5000.0f;
    ASSERT_EQ(run(), 1) << trace;
    const check_outcome& o = last_check_outcome();
    ASSERT_GT(o.n_rel, 1);
    ASSERT_LT(o.n_circ, static_cast<int>(fixes.size()));
    EXPECT_FLOAT_EQ(o.figures.dt_flat, o.figures.dt_fly);
  }
}

// Inside two nested zones from the release to the circuit, the airspace
// time is the flight time, in each zone and in the total, whatever the
// logger's fix interval against the 5 s between airspace tests.
TEST_F(CheckLocal, AirspaceTimeIsTheFlightTimeAtEveryFixRate) {
  struct zones_while_alive {
    zones_while_alive() {
      testworld::set_zones({{typ_c, 0, 0, 36000, 36000, 0, 5000}, {typ_d, 5000, 5000, 30000, 30000, 0, 5000}});
    }
    ~zones_while_alive() { testworld::set_zones({}); }
  } nested;
  three_zones();
  loca00.dt_as = 5.0f;
  for (const int every : {1, 4, 10}) {
    SCOPED_TRACE("a fix every " + std::to_string(every) + " s");
    const auto all = scripted_flight().fixes();
    std::vector<std::array<float, 5>> fixes;
    for (std::size_t k = 0; k < all.size(); k += static_cast<std::size_t>(every)) fixes.push_back(all[k]);
    load_fixes(fixes);
    as0003.qcheckas = true;
    const int result = run();
    as0003.qcheckas = false;
    ASSERT_EQ(result, 1) << trace;
    const check_outcome& o = last_check_outcome();
    ASSERT_GT(o.n_rel, 1);
    ASSERT_LT(o.n_circ, static_cast<int>(fixes.size()));
    // The release is found a little differently at each rate: the flight
    // time is this flight's, from its release to its circuit.
    const float dt_fly = o.figures.dt_fly;
    ASSERT_GT(dt_fly, 2400.0f);
    EXPECT_FLOAT_EQ(airspace_mod.as_dt[0], dt_fly);
    EXPECT_FLOAT_EQ(airspace_mod.as_dt[1], dt_fly);
    EXPECT_FLOAT_EQ(o.figures.as_dt_tot, dt_fly);
  }
}

} // namespace
