#pragma once
// Scripted recorded flights for the flight-phase tests: flat ground at 100 m
// MSL under a window of 400 x 400 cells, 1 Hz tracks built leg by leg, and
// the records the analysis reads set to plain values.

#include "analysis/igc_records.h"
#include "analysis/recorded_flight_records.h"
#include "navigation/task_progress_records.h"
#include "settings/settings_records.h"
#include "simulator/flight_plan_records.h"
#include "simulator/glider_records.h"
#include "support/program_state.h"
#include "support/units.h"
#include "terrain/altitude.h"
#include "terrain/landing_zones.h"
#include "terrain/terrain_records.h"
#include "tests/analysis/igc_test_support.h"
#include "tests/fixtures/message_capture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

inline constexpr float ground_msl = 100.0f;   // the flat ground, m
inline constexpr int ground_cells = 400;      // window cells per side (36 km)
inline constexpr float glider_vmin = 20.0f;   // minimum speed of the glider, m/s

// A track at 1 Hz: each leg adds one fix per second at a constant velocity.
class track_builder {
public:
  track_builder(double x, double y, double z, double t = 36000.0) : x_(x), y_(y), z_(z), t_(t) { push(); }

  // seconds fixes, moving vx, vy, vz (m/s) between them; x grows westward.
  track_builder& leg(int seconds, double vx, double vy, double vz) {
    for (int i = 0; i < seconds; ++i) {
      x_ += vx;
      y_ += vy;
      z_ += vz;
      t_ += 1.0;
      push();
    }
    return *this;
  }
  track_builder& hold(int seconds) { return leg(seconds, 0, 0, 0); }
  // Sets the engine value of every fix from here on.
  track_builder& engine(float value) {
    engine_ = value;
    return *this;
  }

  int count() const { return static_cast<int>(fixes_.size()); }
  const std::vector<std::array<float, 5>>& fixes() const { return fixes_; }
  std::vector<std::array<float, 5>>& fixes() { return fixes_; }

private:
  void push() {
    fixes_.push_back({static_cast<float>(t_), static_cast<float>(x_), static_cast<float>(y_), static_cast<float>(z_),
                      engine_});
  }
  double x_, y_, z_, t_;
  float engine_ = 0.0f;
  std::vector<std::array<float, 5>> fixes_;
};

// The fixes into quenthaler_mod::ppsec and loca02.ntot.
inline void load_fixes(const std::vector<std::array<float, 5>>& fixes) {
  const int n = static_cast<int>(fixes.size());
  quenthaler_mod::ppsec.release();
  if (n > 0) quenthaler_mod::ppsec.allocate(n);
  for (int j = 1; j <= n; ++j)
    for (int r = 0; r < 5; ++r) quenthaler_mod::ppsec(r, j) = fixes[static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(r)];
  loca02.ntot = n;
}

// Every record the phases read, at plain values; flat ground; messages
// captured (boxes answered by the dialog script).
class phase_test : public testing::Test {
protected:
  void SetUp() override {
    quenth00 = quenth00_t{};
    quenth02 = quenth02_t{};
    enter_analysis_mode();
    rdigc001 = rdigc001_t{};
    rd_ftr_2 = rd_ftr_2_t{};
    rd_fpl_1 = rd_fpl_1_t{};
    lin000 = lin000_t{};
    loca02 = loca02_t{};
    quendbg00 = quendbg00_t{};
    cmndta001.qfr = false;
    units = units_t{};
    unitc = unitc_t{};
    loca_c.msg_tit = "Brelvin";
    loca_c.infile.clear();
    gggpol = gggpol_t{};
    gggpol.vmin = glider_vmin;
    lz0000.nb_lnd = 0;
    trn001 = trn001_t{};
    trn001.ni_00 = trn001.nj_00 = ground_cells;
    zp.assign(ground_cells, ground_cells, ground_msl);
  }
  void TearDown() override {
    quenthaler_mod::ppsec.release();
    quenth02 = quenth02_t{}; // a batch run's flag would keep the next test's boxes from being asked
    loca02 = loca02_t{};
    lin000 = lin000_t{};
    lz0000.nb_lnd = 0;
    trn001 = trn001_t{};
  }

  void add_zone(float x, float y, float z, const std::string& name) {
    airport& a = lz0000.apt[static_cast<std::size_t>(++lz0000.nb_lnd)];
    a = airport{};
    a.x = x;
    a.y = y;
    a.z = z;
    a.nam = name;
  }

  // The dialog script's answers, one per line ("yes", "no").
  void answer(const std::string& lines) { messages_.folder().write("dialogs.txt", lines); }
  std::vector<std::string> box_texts() const {
    std::vector<std::string> texts;
    for (const auto& box : messages_.boxes()) texts.push_back(box.text);
    return texts;
  }

  message_capture messages_;
  height_window zp;
};
