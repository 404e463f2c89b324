// The pass search over the fixture landscape's terrain: the pointer is moved
// to the pass cell found by the real walk (the window kit reports it at its
// next move), and stays where there is no pass.

#include "display/draw_markers.h"
#include "state/map_layout.h"
#include "state/map_pointer.h"
#include "state/map_inputs.h"
#include "state/map_view.h"
#include "terrain/altitude.h"
#include "terrain/utm.h"
#include "tests/display/map_test_state.h"
#include "tests/fixtures/landscape_window.h"
#include "tests/platform/wkit_gui_support.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

// Named: the display test files compile in batches, each with its own window size.
namespace pass_pointer_gui_file {
namespace {

namespace wkit = platform::wkit;
using landscape_window_test::load_window_around;

// 640 x 480 px over the terrain window at 9 m a pixel, the view shifted half
// a pixel so that every cell centre falls inside a pixel: the centre of cell
// (i, j) shows at (646 - 10 i, 484 - 10 j).
constexpr int width = 640, height = 480;
int cell_pixel_x(int i) { return 646 - 10 * i; }
int cell_pixel_y(int j) { return 484 - 10 * j; }

class pass_pointer_gui_test : public wkit_test::WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped()) return;
    window_ = open(width, height);
    map_test::reset_map_state();
    wkit::Callbacks cb;
    cb.mouse_move = [this](int, int x, int y) { moves_.emplace_back(x, y); };
    wkit::set_callbacks(window_, cb);
    wkit_test::run_for(100);
  }

  // The terrain window around a place, the view over it, the pointer in
  // cell (i, j) (also on screen, the kit's report of it consumed).
  void load_around(landscape_place place, int i, int j) {
    load_window_around(landscape_, place);
    get_border(xwrk1, xwrk2, ywrk1, ywrk2);
    resol = 9.0f;
    xwMmin = xwrk1 - 90.0f * landscape_window_test::window_side - 4.5f, xwMmax = xwMmin + resol * width;
    ywMmin = ywrk1 - 4.5f, ywMmax = ywMmin + resol * height;
    MapLeft = 0;
    windowInfo.id = window_, windowInfo.width = width, windowInfo.height = height;
    XW_Cur = xwrk1 - (static_cast<float>(i) - 0.5f) * 90.0f;
    YW_Cur = ywrk1 + (static_cast<float>(j) - 0.5f) * 90.0f;
    wkit::position_cursor(window_, cell_pixel_x(i), cell_pixel_y(j));
    ASSERT_TRUE(reported(cell_pixel_x(i), cell_pixel_y(j))) << "the kit reports the pointer";
  }

  // Runs the loop until the kit has reported the pointer at (x, y), then
  // forgets the reports: a report still on its way would count as a move.
  bool reported(int x, int y) {
    const bool seen = wkit_test::run_until([&] { return !moves_.empty() && moves_.back() == std::make_pair(x, y); });
    moves_.clear();
    return seen;
  }

  landscape_options landscape_;
  int window_ = 0;
  std::vector<std::pair<int, int>> moves_;
};

constexpr int place = landscape_window_test::place_cell;

TEST_F(pass_pointer_gui_test, PointerMovesToThePassCell) {
  const landscape_places p = landscape_places_of(landscape_);
  struct {
    const char* name;
    landscape_place where;
    int di, dj; // the pointer's cell from the saddle's
    float lo, hi;
  } cases[] = {{"first saddle", p.saddle_low, -1, 1, 1150, 1250}, {"second saddle", p.saddle_high, 2, 0, 1450, 1550}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    load_around(c.where, place + c.di, place + c.dj);
    EXPECT_GE(altitude::zp(place, place), c.lo);
    EXPECT_LE(altitude::zp(place, place), c.hi);
    find_real_pass();
    EXPECT_FLOAT_EQ(XW_Cur, xwrk1 - (place - 0.5f) * 90.0f);
    EXPECT_FLOAT_EQ(YW_Cur, ywrk1 + (place - 0.5f) * 90.0f);
    EXPECT_TRUE(reported(cell_pixel_x(place), cell_pixel_y(place))) << "the kit reports the new place";
  }
}

TEST_F(pass_pointer_gui_test, PointerStaysWithoutAPass) {
  const landscape_places p = landscape_places_of(landscape_);
  struct {
    const char* name;
    landscape_place where;
    int di, dj;
  } cases[] = {{"lake", p.lake, 0, 0}, {"valley", p.valley, 0, 0}, {"beside the first saddle", p.saddle_low, 3, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    load_around(c.where, place + c.di, place + c.dj);
    // The pointer a little off the cell's centre, so that even a move back
    // to this cell would show.
    wkit::position_cursor(window_, cell_pixel_x(place + c.di) + 3, cell_pixel_y(place + c.dj) + 3);
    ASSERT_TRUE(reported(cell_pixel_x(place + c.di) + 3, cell_pixel_y(place + c.dj) + 3));
    const float x = XW_Cur, y = YW_Cur;
    find_real_pass();
    EXPECT_EQ(XW_Cur, x);
    EXPECT_EQ(YW_Cur, y);
    wkit_test::run_for(300);
    EXPECT_TRUE(moves_.empty()) << "the pointer was not moved";
  }
}

} // namespace
} // namespace pass_pointer_gui_file
