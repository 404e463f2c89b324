// The glider and the side bar's position block from the first fix on, over
// the fixture world's map: before any reach run has published, and for the
// still glider at the take-off when the flight has no position output.

#include "display/draw_sidebar.h"
#include "display/draw_sil.h"
#include "display/sidebar_values.h"
#include "navigation/display_trajectory.h"
#include "settings/define_sidebar.h"
#include "settings/settings_records.h"
#include "state/reach_worker_state.h"
#include "state/shared_mod.h"
#include "state/sidebar_inputs.h"
#include "tests/display/gui_window_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

// Named: the test files compile in batches.
namespace first_fixes_gui_file {
namespace {

constexpr int sidebar_width = 200;

class first_fixes_gui_test : public display_gui_test::map_image_test {
protected:
  void SetUp() override {
    map_image_test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    whole_image_view();
    const auto sil = std::filesystem::path(BRELVIN_SOURCE_DIR) / "data" / "silhouette.txt";
    ASSERT_EQ(read_sil_file(sil.string(), XFU, YFU, XWI, YWI, XTA, YTA, NFU, NWI, NTA, NJO), 1);
    PlaneSize = 12.0f * resol;
    PlaneScale = 2.0f;
    Computed = 1;
    reset_sidebar_inputs();
    quenth00 = {};
    quenth01 = {};
    quenth01.sidebar_list = "ALT,HDG";
    define_sidebar();
    FCvAlt = 1.0f;
    std::strcpy(CUnitAlt, "m");
    SftyG = 100, SftyH = 300;
    TPOK[1] = 1; // no start lines under the blocks
    AS_hdist = AS_vdist = as_distance_none;
    GotUDP = 1;
    xbaromax = 600;
    xbaro = 0;
    ntrj = 0;
    NPla = no_point_shown;
  }
  void TearDown() override {
    NFU = NWI = NTA = 0;
    map_image_test::TearDown();
  }

  // The map's pixel on the glider's right wing (20 px east and 6 px north of
  // it, nose north), without and with its silhouette.
  static std::pair<pixel, pixel> glider_pixels() {
    const int x = px(XPla) + 20, y = py(YPla) + 6;
    const int n = NFU;
    NFU = 0;
    const pixel bare = frame_at(x, y);
    NFU = n;
    return {bare, frame_at(x, y)};
  }
  // The side bar drawn at the window's left; its red pixels, and its pixels
  // of the text colour.
  static std::pair<int, int> sidebar_ink() {
    RColWid = sidebar_width;
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(0, 0, sidebar_width, MapHeight);
    draw_sidebar();
    glFinish();
    std::vector<unsigned char> rgb(static_cast<std::size_t>(sidebar_width) * MapHeight * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, sidebar_width, MapHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    const sb_rgb text = slot_text_colour(0);
    int red = 0, ink = 0;
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
      const int r = rgb[i], g = rgb[i + 1], b = rgb[i + 2];
      red += r > 200 && g < 80 && b < 80;
      ink += std::abs(r - text.r * 255) < 40 && std::abs(g - text.g * 255) < 40 && std::abs(b - text.b * 255) < 40;
    }
    return {red, ink};
  }
  static std::vector<std::string> values(int code) {
    std::vector<std::string> v;
    for (const sidebar_line& l : block_lines(code, sb_black)) v.push_back(l.label + " " + l.value);
    return v;
  }
};

// Two fixes, flying north at 40 m/s, and no reach run yet: the side bar
// shows them and the glider is drawn (before: Alt, Gnd and AGL 0 m in red,
// Hdg 0, and no glider until the first reach run published).
TEST_F(first_fixes_gui_test, TheFirstFixesShowBeforeAnyReachRun) {
  ASSERT_EQ(xbaro, 0) << "no reach run has published";
  const float x = 0.6f * mapx, y = 0.5f * mapy;
  for (int k = 0; k < 2; ++k) {
    live_record pp{};
    pp[0] = 36000.0f + k, pp[1] = x, pp[2] = y + 40.0f * k, pp[3] = 1519.0f - k, pp[4] = 700.0f;
    upd_trj(pp, target_record{}, summary_record{});
  }
  EXPECT_EQ(values(sb_alt), (std::vector<std::string>{"Alt  1518 m", "Gnd   700 m", "AGL   818 m"}));
  EXPECT_EQ(values(sb_hdg), std::vector<std::string>{"Hdg   0"});
  const auto [red, ink] = sidebar_ink();
  EXPECT_EQ(red, 0) << "no height in red";
  EXPECT_GT(ink, 100) << "the values drawn";
  const auto [bare, drawn] = glider_pixels();
  expect_blended(bare, drawn, {1.0f, 1.0f, 1.0f}, 0.75f, "the glider's wing", 4.0f);
}

// Without position output the glider stands at the take-off, drawn from the
// first tick, with no heading and no turn towards the target.
TEST_F(first_fixes_gui_test, TheStillGliderStandsAtTheTakeoffWithoutAHeading) {
  nb_tp = 3, Tgt_WP = 1;
  tp_pp[0][0] = 0.3f * mapx, tp_pp[1][0] = 0.4f * mapy, tp_pp[2][0] = 250.0f;
  tp_pp[0][1] = 0.5f * mapx, tp_pp[1][1] = 0.6f * mapy;
  still_glider_at_takeoff();
  EXPECT_EQ(XPla, tp_pp[0][0]);
  EXPECT_EQ(YPla, tp_pp[1][0]);
  const std::vector<std::string> alt = values(sb_alt);
  ASSERT_EQ(alt.size(), 3u);
  EXPECT_EQ(alt[0], "Alt   250 m");
  EXPECT_NE(alt[1], "Gnd     0 m") << "the ground under the take-off";
  EXPECT_EQ(values(sb_hdg), std::vector<std::string>{"Hdg "}) << "no heading";
  const tphd_texts to_target = tphd_lines();
  EXPECT_EQ(to_target.turn, "") << "no turn";
  EXPECT_FALSE(to_target.bearing.empty());
  const auto [bare, drawn] = glider_pixels();
  expect_blended(bare, drawn, {1.0f, 1.0f, 1.0f}, 0.75f, "the still glider's fill", 4.0f);
}

} // namespace
} // namespace first_fixes_gui_file
