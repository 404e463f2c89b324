// The toolbar as drawn.

#include "navigation/map_view.h"
#include "navigation/window_layout.h"
#include "tests/navigation/gui_window_fixture.h"
#include "platform/wkit/text.h"
#include "settings/define_commands.h"
#include "settings/settings_records.h"
#include "state/display_fonts.h"
#include "state/shared_mod.h"

#include <GL/gl.h>

#include <algorithm>

namespace {

using wkit_test::run_until;
namespace wkit = platform::wkit;

using toolbar_gui_test = nav_gui_test::keys_window_test;

TEST_F(toolbar_gui_test, ToolbarBandIsGreyWithBlackButtonEdges) {
  std::string error;
  Font = wkit::load_font("arial.ttf", &error);
  Font_C = wkit::load_font("arialbd.ttf", &error);
  ASSERT_NE(Font_C, nullptr) << error;
  TxtFontSize = 14;
  quenth01.toolbar_list = default_toolbar_list;
  define_commands();
  ToolBar = ToolBarAct = 1;
  set_button_size();
  wnd_dim(layout_metrics{});
  init_tlbr();
  ASSERT_GT(ButWidth, button_pad_width);
  ASSERT_GE(NbButLines, 2);

  wkit::Callbacks cb;
  cb.display = [](int w) {
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    draw_ToolBar();
    wkit::swap_buffers(w);
  };
  wkit::set_callbacks(window_, cb);
  wkit::Image shot;
  ASSERT_TRUE(wkit::screen_shot(window_, shot, false, &error)) << error;
  const auto level = [&](int x, int y) {
    return shot.pixels[(static_cast<std::size_t>(y) * shot.width + x) * shot.depth];
  };
  // Left of the first label, inside the first button: the band's grey.
  EXPECT_NEAR(level(2, height - ButHeight / 2), 204, 2);
  // Under the band: the cleared white.
  EXPECT_EQ(level(width / 2, height - ToolBarHeight - 3), 255);
  // The edge between the first two buttons is black somewhere near x = ButWidth.
  int darkest = 255;
  for (int x = ButWidth - 1; x <= ButWidth + 1; ++x) darkest = std::min<int>(darkest, level(x, height - 3));
  EXPECT_LT(darkest, 40);
  Font = Font_C = nullptr;
}

} // namespace
