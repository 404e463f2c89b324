// The fixture world's flight, the player's task flight, opened as a user
// opens it: the start and the finish at the times the player flew them, the
// GeoJSON report readable by any JSON reader, and every share of the reports
// within the flight.
#include "analysis/batch_csv_row.h"
#include "analysis/check_local.h"
#include "analysis/gui/analysis_state.h"
#include "analysis/gui/point_labels.h"
#include "analysis/gui/read_and_compute.h"
#include "state/flight_display.h"
#include "state/map_view.h"
#include "state/reach_worker_state.h"
#include "navigation/start_line_records.h"
#include "tests/analysis/opening_test_support.h"
#include "tools/mkworld/flight_plan.h"
#include "tools/mkworld/igc_file.h"
#include "tools/mkworld/task_flight.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

namespace {

using json = nlohmann::json;

// When the player crossed the start line (the last time from behind it
// before the first turnpoint) and entered the finish cylinder (after the last
// turnpoint), s of the day.
struct task_times {
  double start = -1.0, finish = -1.0;
};

double nearest_approach(const std::vector<flight_sample>& f, const demo_turnpoint& tp, double after) {
  double best = 1e30, when = -1.0;
  for (const flight_sample& s : f) {
    const double d = std::hypot(s.x - tp.x, s.y - tp.y);
    if (s.t > after && d < best) best = d, when = s.t;
  }
  return when;
}

task_times flown_times(const landscape_options& l) {
  const std::vector<flight_sample> f = generate_flight(l, wind_option{});
  const std::vector<demo_turnpoint>& tp = demo_task();
  const double ux0 = tp[2].x - tp[1].x, uy0 = tp[2].y - tp[1].y, len = std::hypot(ux0, uy0);
  const double ux = ux0 / len, uy = uy0 / len;
  const double at_first = nearest_approach(f, tp[2], 0.0);
  task_times t;
  for (std::size_t i = 1; i < f.size() && f[i].t <= at_first; ++i) {
    const double s0 = (f[i - 1].x - tp[1].x) * ux + (f[i - 1].y - tp[1].y) * uy;
    const double s1 = (f[i].x - tp[1].x) * ux + (f[i].y - tp[1].y) * uy;
    if (s0 < 0.0 && s1 >= 0.0) t.start = f[i].t;
  }
  const double at_last = nearest_approach(f, tp[tp.size() - 2], at_first);
  for (const flight_sample& s : f)
    if (s.t > at_last && std::hypot(s.x - tp.back().x, s.y - tp.back().y) <= tp.back().radius) {
      t.finish = s.t;
      break;
    }
  const double start_of_day = demo_track_start_hours * 3600.0;
  if (t.start >= 0.0) t.start += start_of_day;
  if (t.finish >= 0.0) t.finish += start_of_day;
  return t;
}

// Every "12.3%" of a text.
std::vector<double> shares(const std::string& text) {
  std::vector<double> out;
  const std::regex share(R"((-?[0-9]+[.,][0-9]+) ?%)");
  for (auto m = std::sregex_iterator(text.begin(), text.end(), share); m != std::sregex_iterator(); ++m) {
    std::string v = (*m)[1];
    for (char& c : v)
      if (c == ',') c = '.';
    out.push_back(std::stod(v));
  }
  return out;
}

class fixture_flight_test : public opening_test {
protected:
  void SetUp() override {
    world_options o;
    o.condor2 = true; // the version-2 track opens with the older installation
    make(o);
  }
  void TearDown() override {
    lin000.qcheckline = false;
    quenth00.qgeojson = false;
    reset_map_view();
    opening_test::TearDown();
  }
};

TEST_F(fixture_flight_test, StartAndFinishAtThePlayersTimesAndReportsThatHold) {
  const task_times flown = flown_times(world_->options().landscape);
  ASSERT_GT(flown.start, 0.0);
  ASSERT_GT(flown.finish, flown.start);
  lin000.qcheckline = true;
  quenth00.qgeojson = true;
  quenth00.qwrsum = true;
  for (const char* name : {demo_track_v3, demo_track_v2, demo_igc_plan}) {
    SCOPED_TRACE(name);
    const opened_flight o = open(pilot(name));
    ASSERT_EQ(o.result, 1) << o.trace;
    EXPECT_TRUE(lin000.q_line);
    EXPECT_TRUE(lin000.q_fini);
    EXPECT_NEAR(lin000.t_line, flown.start, 2.0);
    EXPECT_NEAR(lin000.t_fini, flown.finish, 2.0);

    const std::string stem = pilot(name).substr(0, pilot(name).rfind('.'));
    const std::string geojson = testkit::ScratchFolder::read(stem + ".geojson");
    const json doc = json::parse(geojson, nullptr, false);
    ASSERT_FALSE(doc.is_discarded()) << geojson.substr(0, 400);
    int segments = 0;
    for (const json& f : doc.at("features")) {
      const json& g = f.at("geometry");
      if (g.at("type") == "LineString") {
        EXPECT_GE(g.at("coordinates").size(), 2u);
        ++segments;
      } else {
        for (const json& l : g.at("coordinates")) EXPECT_GE(l.size(), 2u);
      }
    }
    EXPECT_GT(segments, 2); // the track leaves the reach and comes back
    // It ends below the safety height over the field, up to the circuit:
    // its last stretch is NOT OK.
    std::string last_status;
    const std::string track_name = std::string(name).substr(0, std::string(name).rfind('.'));
    for (const json& f : doc.at("features"))
      if (f.at("properties").at("name") == track_name) last_status = f.at("properties").at("status");
    EXPECT_EQ(last_status, "NOT OK");

    const check_report_values& v = last_check_outcome().figures;
    EXPECT_LE(v.dt_noloc, v.dt_fly);
    EXPECT_GT(v.dt_noloc, 0.0f);
    const std::string summary = testkit::ScratchFolder::read(stem + "_SUMMARY.txt");
    const std::string csv = csv_row_text(v, name);
    for (const std::string* text : {&summary, &csv}) {
      const std::vector<double> s = shares(*text);
      EXPECT_FALSE(s.empty()) << *text;
      for (double p : s) EXPECT_LE(p, 100.0) << *text;
    }
  }
}

// Showing the netto labels reads the glider's polar; the check after it
// must not glide with that polar instead of the working glide ratio.
TEST_F(fixture_flight_test, TheNettoLabelsLeaveTheNextCheckAsItWas) {
  cmndta000.app_path = std::string(BRELVIN_BIN_DIR) + "/"; // the program folder and its polar file
  const std::string name = pilot(demo_track_v3);
  const opened_flight first = open(name);
  ASSERT_EQ(first.result, 1) << first.trace;
  ASSERT_TRUE(quenth00.qwind);
  const check_report_values before = last_check_outcome().figures;
  const std::string row = csv_row_text(before, "DemoFlight.ftr");

  const int k = quenthaler_mod::ppsec.fixes() / 2;
  NPla = 100, TPla = quenthaler_mod::ppsec(0, k), Netto = 1;
  xwMmin = ywMmin = 0.0f, resol = 10.0f; // a view to anchor the labels in
  testing::internal::CaptureStdout();
  const std::vector<map_label> labels = plan_point_labels();
  testing::internal::GetCapturedStdout();
  Netto = 0, NPla = no_point_shown;
  ASSERT_FALSE(labels.empty());
  ASSERT_TRUE(labels.front().text.starts_with("Airspeed")) << labels.front().text;

  auto same = [&](const char* when) {
    SCOPED_TRACE(when);
    const check_report_values& v = last_check_outcome().figures;
    EXPECT_EQ(v.dt_noloc, before.dt_noloc);
    EXPECT_EQ(v.dt_flat, before.dt_flat);
    EXPECT_EQ(v.as_dt_tot, before.as_dt_tot);
    EXPECT_EQ(csv_row_text(v, "DemoFlight.ftr"), row);
  };
  Computed = 1;
  testing::internal::CaptureStdout();
  analysis_recompute();
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(Computed, 1);
  same("recomputed");
  const opened_flight again = open(name);
  ASSERT_EQ(again.result, 1) << again.trace;
  same("opened again");
}

} // namespace
