#pragma once
// Scripted flights for the local-flight check: the flat ground of the phase
// tests at 100 m with a ridge across it, two airfields and an outlanding
// field, the display arrays, and a run that keeps the console trace.

#include "analysis/check_local.h"
#include "analysis/clearance_path_records.h"
#include "analysis/display_copies.h"
#include "airspace/airspace_records.h"
#include "settings/settings_records.h"
#include "state/display_hooks.h"
#include "tests/analysis/flight_phase_test_support.h"

#include <string>
#include <vector>

inline constexpr float ridge_top = 1300.0f; // m MSL
inline constexpr int ridge_first_row = 300; // window rows 300..310: y 26910..27900
inline constexpr int ridge_last_row = 310;

struct apt_call {
  int nba, na;
  std::string label;
};
inline std::vector<apt_call> apt_calls;
inline int c_msg_calls = 0;

class check_test : public phase_test {
protected:
  void SetUp() override {
    phase_test::SetUp();
    trn001.x_scn_mx = trn001.y_scn_mx = 90.0f * ground_cells;
    trn001.xmin = 0.0f, trn001.xmax = 36000.0f, trn001.ymin = 0.0f, trn001.ymax = 36000.0f;
    loca00 = loca00_t{};
    quenth01.dbgfile.clear();
    as0003.qcheckas = false;
    as0003.qshowas = false;
    as000c.aspfile.clear();
    quenth00.qwrsum = false;
    loca02.npt_mx = 20000;
    loca02.ndeg_mx = 10000;
    loca_c.infile = "/flights/Scripted Flight.igc";
    rd_fpl_0.nb_wp = 0;
    apt_calls.clear();
    c_msg_calls = 0;
    set_add_apt_hook([](int nba, int na, std::string_view l, float, float, float, int, int) {
      apt_calls.push_back({nba, na, std::string(l)});
    });
    set_add_c_msg_hook([](std::string_view, std::string_view, std::string_view) { ++c_msg_calls; });
    trj.assign(20000 * trj_row_size, 0.0f);
    deg.assign(10000 * deg_row_size, 0.0f);
  }
  void TearDown() override {
    set_add_apt_hook(nullptr);
    set_add_c_msg_hook(nullptr);
    quenthaler_mod::ppsec_dg.release();
    altitude::zp.clear();
    phase_test::TearDown();
  }

  // The ridge, then the ground into the check's terrain window.
  void with_ridge() {
    for (int j = ridge_first_row; j <= ridge_last_row; ++j)
      for (int i = 1; i <= ground_cells; ++i) zp(i, j) = ridge_top;
  }
  void use_terrain() { altitude::zp = zp; }

  // Two airfields south and north of the ridge and a field between.
  void three_zones() {
    add_zone(10000, 10000, ground_msl, "Home Field");
    add_zone(10000, 34000, ground_msl, "North Field");
    add_zone(16000, 20000, ground_msl, "Farm Strip");
    for (int na = 1; na <= 3; ++na) lz0000.apt[static_cast<std::size_t>(na)].sel = true;
    lz0000.apt[3].stl = 3;
  }

  int run(int nrcmp = 0) {
    use_terrain();
    testing::internal::CaptureStdout();
    const int result = check_local(nrcmp, ntrj, trj, ndeg, deg, xw1, xw2, yw1, yw2);
    trace = testing::internal::GetCapturedStdout();
    return result;
  }

  float value(int j) const { return quenthaler_mod::ppsec(4, j); }

  int ntrj = 0, ndeg = 0;
  std::vector<float> trj, deg;
  float xw1 = -1.0f, xw2 = -1.0f, yw1 = -1.0f, yw2 = -1.0f;
  std::string trace;
};
