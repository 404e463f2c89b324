#pragma once
// What every airspace test runs with: a program folder of its own (dialog
// script recording every box), a run log of its own, the projection of the landscape "Demo",
// the whole landscape as work rectangle, metric units, no flight plan, and a
// helper that reads an airspace text into the display store as the loader does.

#include "airspace/airspace_reader.h"
#include "airspace/airspace_records.h"
#include "platform/dlg/script.h"
#include "simulator/flight_plan_records.h"
#include "state/airspace_store.h"
#include "support/log.h"
#include "support/program_state.h"
#include "support/units.h"
#include "terrain/terrain_records.h"
#include "terrain/utm.h"
#include "tests/fixtures/message_capture.h"
#include "tests/fixtures/scratch_folder.h"
#include "tools/mkworld/airspace_file.h"
#include "tools/mkworld/demo_places.h"
#include "tools/mkworld/landscape.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

class airspace_env : public ::testing::Environment {
public:
  void SetUp() override {
    messages_ = std::make_unique<message_capture>();
    loca_c.msg_tit = "Brelvin";
    landscape_options o; // the Demo projection on a 2 x 2 grid
    o.columns = o.rows = 2;
    std::string err;
    ASSERT_TRUE(write_trn(folder().at("demo.trn"), o, std::vector<std::int16_t>(4), err)) << err;
    float w = 0, h = 0;
    ASSERT_EQ(utm_init(folder().at("demo.trn"), w, h), 1);
  }
  void TearDown() override {
    log_finish();
    messages_.reset();
  }

  static const testkit::ScratchFolder& folder() { return the->messages_->folder(); }
  static std::vector<platform::dlg::RecordedBox> boxes() { return the->messages_->boxes(); }
  static void forget_boxes() {
    std::filesystem::remove(platform::dlg::script_record_path(folder().at("dialogs.txt")));
  }
  // How often `what` occurs in the run log of the running test.
  static int logged(const std::string& what) { return the->messages_->logged(what); }

  static inline airspace_env* the = nullptr;

private:
  std::unique_ptr<message_capture> messages_;
};

inline ::testing::Environment* const airspace_test_env =
    ::testing::AddGlobalTestEnvironment(airspace_env::the = new airspace_env);

// Every test starts a run log afresh, as every run of the program does: the
// lines a test counts are its own, whichever tests ran before it.
class airspace_run_log_per_test : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    log_message_f("CREATE " + airspace_env::folder().at("Logs/Brelvin.log"));
  }
};

inline const bool airspace_run_log_per_test_added =
    (::testing::UnitTest::GetInstance()->listeners().Append(new airspace_run_log_per_test), true);

// The default landscape's extent, m.
inline const float demo_landscape_width = static_cast<float>(landscape_options{}.columns * landscape_options{}.cell);
inline const float demo_landscape_height = static_cast<float>(landscape_options{}.rows * landscape_options{}.cell);

// The state each test starts from.
inline void reset_airspace_world() {
  as0002.as_xmin = 0.0f;
  as0002.as_xmax = demo_landscape_width;
  as0002.as_ymin = 0.0f;
  as0002.as_ymax = demo_landscape_height;
  as0003 = as0003_t{};
  as0003.qshow_unreach_as = true;
  trn001.x_scn_mx = demo_landscape_width;
  trn001.xmin_r = trn001.ymin_r = 0.0f;
  trn002.dx_rect = trn002.dy_rect = 0.0f;
  trn002.nx_rect = trn002.ny_rect = 0;
  rd_fpl_0.nb_pz = 0;
  rd_fpl_5.qas_disa.fill(false);
  quendbg00 = quendbg00_t{};
  cmndta001.qfr = false;
  init_units();
  AS_Nbzon = 0;
  airspace_env::forget_boxes();
}

// Reads an airspace text as the loader does, into the display store.
inline bool load_airspace_text(const std::string& text, const std::string& name = "test.air") {
  as000c.aspfile = airspace_env::folder().write(name, text);
  init_airspace();
  AS_Nbzon = 0;
  return read_airspace(1, AS_SP, AS_SB, AS_Nbzon, AS_Zon, AS_Pt);
}

// Zone of the store whose long name starts with `name`; -1 when none.
inline int zone_named(const std::string& name) {
  for (int k = 0; k < AS_Nbzon; ++k)
    if (AS_Nam[k].starts_with(name)) return k;
  return -1;
}

inline int zone_points(int k) { return AS_Zon[k][2] - AS_Zon[k][1] + 1; }

// "DP <coordinate>" and the like for a landscape position.
inline std::string at(const std::string& key, double x, double y) {
  return key + airspace_coord_text(x, y) + "\n";
}
