// The other-pilots list panel drawn: a shown pilot's row carries its colour
// swatch, a hidden pilot's row none; the panel appears only in the list
// modes that show it.
#include "navigation/gui/display_start.h"
#include "navigation/gui/other_pilots_panel.h"
#include "platform/wkit/text.h"
#include "state/display_globals.h"
#include "state/map_layout.h"
#include "state/other_pilots_display.h"
#include "tests/platform/wkit_gui_support.h"

#include <GL/gl.h>

#include <array>
#include <cmath>

namespace {

namespace wkit = platform::wkit;

class other_pilots_panel_gui_test : public wkit_test::WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped()) return;
    open(600, 400);
    reset_display_globals();
    reset_map_layout();
    reset_other_pilots_display();
    std::string error;
    Font = wkit::load_font("arial.ttf", &error);
    ASSERT_NE(Font, nullptr) << error;
    windowInfo.width = 600;
    windowInfo.height = 400;
    MapRight = 600;
    MapBot = 0;
    MapHeight = 400;
    RColWid_3 = RColWid_2 = 120;
    TxtFontSize = 14;
    CnbMaxPts = 20;
    upd_cnb(0, -1, "", 0, 0, 0, 0, 0);
    upd_cnb(3, 0, "ZZ", 0, 0, 900, 11, 2.0f);     // shown
    upd_cnb(3, 1, "AA", 0, 0, 1500, 10, -1000.0f); // listed, hidden
    upd_cnb(3, 2, "MM", 0, 0, 1200, 1, 0.0f);     // not listed
  }
  void TearDown() override {
    Font = nullptr;
    reset_other_pilots_display();
    WindowTest::TearDown();
  }
  static std::array<float, 3> pixel(int x, int y) {
    std::array<float, 3> p{};
    glReadPixels(x, y, 1, 1, GL_RGB, GL_FLOAT, p.data());
    return p;
  }
  static void clear() {
    glViewport(0, 0, 600, 400);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); // as the window start sets it
  }
};

TEST_F(other_pilots_panel_gui_test, ShownPilotsHaveASwatchHiddenOnesNone) {
  k_cnb = 3; // IDs ascending: AA first, then ZZ
  clear();
  print_CNB_when_listed(0);
  glFinish();
  ASSERT_GT(cnb_H, 4);
  EXPECT_EQ(cnb_idx[0], 1);
  EXPECT_EQ(cnb_idx[1], 2) << "the unlisted pilot is sorted too";
  EXPECT_EQ(cnb_idx[2], 0);
  EXPECT_EQ(cnb_pos[1], 0);
  EXPECT_EQ(cnb_pos[2], 2);

  const int left = MapRight - RColWid_3;
  const int first_top = MapHeight - cnb_H - 4; // the first row hangs below it
  const int swatch_x = left + 4;
  const int row1_y = first_top - cnb_H / 2 - 2, row2_y = first_top - cnb_H - cnb_H / 2 - 2;
  float r, g, b;
  cnb_color(0, r, g, b);
  const auto swatch = pixel(swatch_x, row2_y);
  EXPECT_NEAR(swatch[0], r, 0.02f);
  EXPECT_NEAR(swatch[1], g, 0.02f);
  EXPECT_NEAR(swatch[2], b, 0.02f);
  const auto none = pixel(swatch_x, row1_y);
  for (float v : none) EXPECT_NEAR(v, 0.8f, 0.02f) << "the panel's background only";
  // Two rows and the header: the background ends there.
  const auto below = pixel(swatch_x, MapHeight - 3 * cnb_H - 8 - 3);
  for (float v : below) EXPECT_NEAR(v, 0.0f, 0.02f) << cnb_H;
}

TEST_F(other_pilots_panel_gui_test, OnlyInListModesThreeToSevenAfterAGoodFetch) {
  struct {
    int mode, error;
    bool drawn;
  } cases[] = {{2, 0, false}, {3, 0, true}, {7, 0, true}, {8, 0, false}, {5, 1, false}, {5, 2, false}};
  for (const auto& c : cases) {
    k_cnb = c.mode;
    CnbError = c.error;
    clear();
    print_CNB_when_listed(0);
    glFinish();
    const auto p = pixel(MapRight - 3, MapHeight - 3);
    EXPECT_EQ(p[0] > 0.5f, c.drawn) << "mode " << c.mode << " status " << c.error;
  }
}

} // namespace
