// Saving the checked flight as IGC from the analysis window, over the
// fixture world's recorded flights.
#include "analysis/gui/save_commands.h"
#include "state/reach_worker_state.h"
#include "tests/analysis/opening_test_support.h"
#include "tools/mkworld/igc_file.h"

#include <filesystem>
#include <fstream>

namespace {

class save_checked_flight_test : public opening_test {
protected:
  void SetUp() override {
    world_options o;
    make(o);
  }
  static std::string first_line(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
  }
};

TEST_F(save_checked_flight_test, ATrackOpenedAfterAnIgcFileIsSavedWithItsOwnHeader) {
  // The world's IGC file with a first line of its own, beside the track.
  std::ifstream in(pilot(demo_igc_plan), std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  text.replace(0, text.find('\r'), "AZZZ042KEPT");
  const std::string igc = pilot("Kept.igc");
  std::ofstream(igc, std::ios::binary) << text;
  ASSERT_EQ(open(igc).result, 1);
  ASSERT_GT(loca00.nhdr, 0); // the IGC file's header lines are kept
  ASSERT_EQ(open(pilot(demo_track_v3)).result, 1);
  EXPECT_EQ(loca00.nhdr, 0);

  Computed = 1;
  quenth00.qshodeg = false;
  answers({"ok"}); // the proposed name
  testing::internal::CaptureStdout();
  write_mod_igc();
  testing::internal::GetCapturedStdout();
  const std::string saved = pilot("DemoFlight_LOCAL.igc");
  ASSERT_TRUE(std::filesystem::exists(saved));
  EXPECT_EQ(first_line(igc), "AZZZ042KEPT");
  EXPECT_EQ(first_line(saved), "ACSS00001"); // the fixed header of a flight track
  const igc_run back = read_igc_file(saved);
  EXPECT_EQ(back.nrec, loca02.ntot);
}

TEST_F(save_checked_flight_test, ATargetThatCannotBeWrittenGivesAnErrorBox) {
  ASSERT_EQ(open(pilot(demo_track_v3)).result, 1);
  answers({"text " + messages_.folder().at("no such folder/out.igc")});
  testing::internal::CaptureStdout();
  write_mod_igc();
  testing::internal::GetCapturedStdout();
  EXPECT_TRUE(boxed("The IGC file could not be written"));
}

TEST_F(save_checked_flight_test, CancellingLeavesNoFile) {
  ASSERT_EQ(open(pilot(demo_track_v3)).result, 1);
  answers({"cancel"});
  testing::internal::CaptureStdout();
  write_mod_igc();
  testing::internal::GetCapturedStdout();
  EXPECT_FALSE(std::filesystem::exists(pilot("DemoFlight_LOCAL.igc")));
}

} // namespace
