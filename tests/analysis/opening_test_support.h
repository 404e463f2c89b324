#pragma once
// A fixture world found as at start-up, the analysis mode entered, and one
// opening of a recorded flight with the display's arrays.

#include "analysis/flight_fixes.h"
#include "analysis/flight_terrain.h"
#include "analysis/open_file.h"
#include "analysis/opening_records.h"
#include "settings/settings_defaults.h"
#include "settings/settings_records.h"
#include "simulator/condor_install.h"
#include "state/display_hooks.h"
#include "support/program_state.h"
#include "terrain/landscape_list.h"
#include "tests/analysis/igc_test_support.h"
#include "tests/fixtures/message_capture.h"
#include "tests/fixtures/world_fixture.h"
#include "tools/mkworld/flight_track.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

struct map_handover {
  int calls = 0;
  std::string map, trn;
  int wid = 0, hei = 0;
  float xx = 0.0f, yy = 0.0f;
};
inline map_handover handed;

struct opened_flight {
  int result = -1;
  int ntrj = 0, ndeg = 0;
  std::vector<float> trj = std::vector<float>(20000 * 7);
  std::vector<float> deg = std::vector<float>(10000 * 6);
  std::array<int, 10> uza{};
  int nseldif = -1, ndem = -1;
  float xw1 = 0, xw2 = 0, yw1 = 0, yw2 = 0;
  std::string trace;
};

// Fixes at `rate_hz` for `seconds` from 12:00, inside a small landscape.
inline std::vector<track_fix> track_fixes(double seconds, double rate_hz) {
  std::vector<track_fix> fixes;
  const int n = static_cast<int>(seconds * rate_hz + 0.5) + 1;
  for (int i = 0; i < n; ++i) {
    track_fix f;
    f.hours = 12.0 + i / rate_hz / 3600.0;
    const float k = static_cast<float>(i) / static_cast<float>(n);
    f.values = {10000 + 500 * k, 8000 + 300 * k, 800 - 100 * k, 0, 0, 0, 0, 0, 0};
    fixes.push_back(f);
  }
  return fixes;
}

// The header of a version-3 track over the landscape "Demo" with
// `turnpoints` turnpoints.
inline track_header demo_landscape_header(int turnpoints = 3) {
  track_header h;
  h.task_date = 44000.0;
  h.landscape = "Demo";
  h.glider = "Demo 18m";
  for (int i = 0; i < turnpoints; ++i) {
    track_turnpoint t;
    t.name = "TP" + std::to_string(i);
    t.x = 9000.0f + 400.0f * static_cast<float>(i);
    t.y = 8000.0f;
    t.radius = 500;
    t.angle = 360;
    h.turnpoints.push_back(t);
  }
  h.weather_zones = {track_weather_zone{}};
  return h;
}

// A version-3 track of that header.
inline std::string track_bytes(const track_header& h, double seconds, double rate_hz = 1.0) {
  return flight_track_bytes(h, track_fixes(seconds, rate_hz), {}, trailer_bytes(track_trailer{}));
}
inline std::string track_bytes(double seconds, double rate_hz = 1.0, int turnpoints = 3) {
  return track_bytes(demo_landscape_header(turnpoints), seconds, rate_hz);
}

// A landscape of 256 x 192 cells: room for a terrain window, quick to write.
inline world_options opening_world() {
  world_options o;
  o.landscape.columns = 256;
  o.landscape.rows = 192;
  return o;
}

class opening_test : public ::testing::Test {
protected:
  void SetUp() override { make(opening_world()); }
  void TearDown() override {
    set_UpdMap_hook(nullptr);
    quenthaler_mod::ppsec.release();
    reset_opening_airspace();
    cmndta001.qfr = false;   // a French case leaves no French behind
    quenth02.qbatch = false; // nor a batch run its flag
  }

  void make(world_options o) {
    world_ = std::make_unique<temp_world>(o);
    ASSERT_TRUE(world_->ok()) << world_->error();
    world_->use_prefix();
    store_settings_defaults(program_kind::main_program);
    reset_opening_airspace(); // an earlier test's landscape airspace is not this one's
    enter_analysis_mode();
    cmndta000.app_path = messages_.folder().path() + "/";
    cmndta000.app_name = "Brelvin";
    loca_c.msg_tit = "Brelvin";
    cmndta001.qfr = false;
    inst00 = {};
    quenth00.nb_trn = 0;
    quenthaler_mod::trn_list.clear();
    quenthaler_mod::trn_coord.clear();
    loca00.nbcup = 1;
    ftrpath.clear();
    fplfile.clear();
    ASSERT_GT(check_condor_install("pilot folder"), 0);
    handed = {};
    set_UpdMap_hook([](std::string_view map, std::string_view trn, int wid, int hei, float xx, float yy) {
      ++handed.calls;
      handed.map = map, handed.trn = trn, handed.wid = wid, handed.hei = hei, handed.xx = xx, handed.yy = yy;
    });
  }

  std::string pilot(const std::string& name) const { return (pilot_dir(world_->options(), 3) / name).string(); }
  std::string landscape(const std::string& name) const {
    return (landscape_dir(world_->options(), 3) / name).string();
  }

  // Writes a file in the scratch folder; its path.
  std::string file(const std::string& rel, const std::string& content) const {
    return messages_.folder().write(rel, content);
  }

  // Answers for the coming boxes, in order.
  void answers(const std::vector<std::string>& lines) const {
    std::ofstream out(messages_.folder().at("dialogs.txt"), std::ios::app);
    for (const std::string& l : lines) out << l << "\n";
  }

  bool boxed(const std::string& what) const {
    for (const auto& box : messages_.boxes())
      if (box.text.find(what) != std::string::npos) return true;
    return false;
  }
  int boxes() const { return static_cast<int>(messages_.boxes().size()); }

  // Opens a named file (no dialog) and keeps what open_file handed back.
  opened_flight open(const std::string& path) {
    quenth00.gotfile = 1.0f;
    loca_c.infile = path;
    return open_now();
  }
  opened_flight open_now() {
    opened_flight o;
    testing::internal::CaptureStdout();
    o.result = open_file(o.ntrj, o.trj, o.ndeg, o.deg, o.uza, o.nseldif, o.ndem, o.xw1, o.xw2, o.yw1, o.yw2);
    o.trace = testing::internal::GetCapturedStdout();
    return o;
  }

  message_capture messages_;
  std::unique_ptr<temp_world> world_;
};
