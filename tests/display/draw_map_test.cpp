/*
 * Tests the order in which draw_map runs its layers and the flags that gate each one, by swapping
 * its drawing steps for recorders. map_steps is a table of functions; SetUp resets the map state,
 * installs recorder and clears calls, and each recorder appends its name, or a text with its
 * arguments, to calls. drawn() runs one draw_map and returns what was recorded, and TearDown puts
 * the real steps back through reset_map_steps. The table's last slot is the real
 * draw_airspace_warnings, so the warning test reads the labels it asks for through the recording
 * label step; plan_airspace_warnings is also checked directly.
 */
#include "display/draw_map.h"

#include "state/display_globals.h"
#include "state/flight_display.h"
#include "state/map_background.h"
#include "state/map_pointer.h"
#include "state/reach_display.h"
#include "state/startup_state.h"
#include "tests/display/map_test_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace map_test;

// Shared by every recorder; drawn() clears it before each draw_map call.
std::vector<std::string> calls;

void record(const char* name) { calls.emplace_back(name); }

// A template on the name gives each step its own function with no arguments, as a table of plain
// function pointers needs; a lambda that captured the name would not convert to one.
template <const char* name>
void step() {
  record(name);
}

// A constexpr char array at namespace scope can be a template argument, which a string literal
// cannot, so each name gets its own array here.
#define STEP(n) constexpr char n##_name[] = #n;
STEP(textures) STEP(border) STEP(apt) STEP(task) STEP(airspace) STEP(wxz) STEP(traj) STEP(reachable)
STEP(cross) STEP(glider) STEP(deg_man) STEP(cunimb) STEP(loc_alt) STEP(scale) STEP(markers)
STEP(tp_labels) STEP(cn_labels) STEP(other_labels) STEP(ggr_begin) STEP(ggr_end) STEP(arrival)
STEP(reach_scale) STEP(escape) STEP(grid) STEP(basic_reach) STEP(grid_labels) STEP(class_box)
STEP(point_labels)
#undef STEP

void wind(float speed, float direction) {
  // Both values are truncated to int so an expectation reads "wind 20 270".
  calls.push_back("wind " + std::to_string(static_cast<int>(speed)) + " " +
                  std::to_string(static_cast<int>(direction)));
}
// Only x is kept; the glide-ratio test tells the targets apart by their x.
void ggr(float x, float, float) { calls.push_back("ggr " + std::to_string(static_cast<int>(x))); }
void label(int style, const char* text) {
  // The anchor comes from the LabX and LabY globals as they stand when the step is called, with
  // the style and text.
  calls.push_back("label " + std::to_string(style) + " " + text + " " + std::to_string(static_cast<int>(LabX)) +
                  "," + std::to_string(static_cast<int>(LabY)));
}

// Aggregate initialisation is positional, so this order must follow map_steps_t's members; wind,
// ggr and label take the recorders that keep their arguments.
constexpr map_steps_t recorder{
    step<textures_name>, step<border_name>,  step<apt_name>,       step<task_name>,        step<airspace_name>,
    step<wxz_name>,      step<traj_name>,    step<reachable_name>, step<cross_name>,       step<glider_name>,
    wind,                step<deg_man_name>, step<cunimb_name>,    step<loc_alt_name>,     step<scale_name>,
    step<markers_name>,  step<tp_labels_name>, step<cn_labels_name>, step<other_labels_name>, step<ggr_begin_name>,
    ggr,                 step<ggr_end_name>, step<arrival_name>,   label,                  step<reach_scale_name>,
    step<escape_name>,   step<grid_name>,    step<basic_reach_name>, step<grid_labels_name>, step<class_box_name>,
    step<point_labels_name>, draw_airspace_warnings};

class draw_map_test : public ::testing::Test {
protected:
  void SetUp() override {
    reset_map_state();
    map_steps = recorder;
    calls.clear();
  }
  void TearDown() override { reset_map_steps(); }

  // Every flag on that lets a step run.
  static void everything_on() {
    // Each line sets the condition of one or more layers; FlagsThatLeaveStepsOut then undoes one
    // condition at a time from this state.
    ShoCIR = 1, nb_tp = 3;
    ShoAS = 1, AS_Nbzon = 1;
    WZCount = 2, Show_WX = 1;
    ntrj = 5, ShoRch = 1, ppp_rch.assign(3, 0.0f), XPla = 500.0f, YPla = 400.0f, XTrg = 500.0f;
    // With GotUDP set, WSP30 and WDI30 give the wind step's values; the telemetry-free test shows
    // WindSpeed and WindDir used when GotUDP is 0.
    xbaro = 10, PresetView = view_thermal, GotUDP = 1, WSP30 = 20.0f, WDI30 = 270.0f;
    ManDeg = 1, nman = 2;
    Computed = 1, Cunimb = 1, k_cnb = 1, CnbError = 0, CnbHideThrm = 0;
    SaddleHelp = 1, IsSaddle = 0;
    nb_mkr = 1;
    ShoGGR = 1;
    N_ArrHei = 1;
    DispReach = 4, ReachDone = 1;
  }
  static std::vector<std::string> drawn() {
    calls.clear();
    draw_map();
    return calls;
  }
};

TEST_F(draw_map_test, EveryStepInItsOrder) {
  everything_on();
  // 24 steps; the analysis-only layers are absent because they also need NavAid at 0, as the next
  // test shows.
  const std::vector<std::string> expected{
      "textures", "border",  "apt",       "task",      "airspace",     "wxz",       "traj",
      "reachable", "cross",  "glider",    "wind 20 270", "deg_man",    "cunimb",    "loc_alt",
      "scale",    "markers", "tp_labels", "cn_labels", "other_labels", "ggr_begin", "ggr 500",
      "ggr_end",  "arrival", "reach_scale"};
  EXPECT_EQ(drawn(), expected);
}

TEST_F(draw_map_test, TheAnalysisModeAddsItsLayersInTheirPlaces) {
  everything_on();
  // These flags switch on the analysis layers, which only appear once NavAid is 0.
  ShoDeg = 1, ndeg = 4, DrawGrid = 1;
  NavAid = 0;
  const std::vector<std::string> expected{
      "textures", "border",   "apt",       "task",        "escape",     "airspace",  "grid",
      "wxz",      "traj",     "reachable", "cross",       "glider",     "wind 20 270", "basic_reach",
      "deg_man",  "cunimb",   "loc_alt",   "scale",       "grid_labels", "markers",  "tp_labels",
      "cn_labels", "other_labels", "class_box", "point_labels", "ggr_begin", "ggr 500", "ggr_end", "arrival",
      "reach_scale"};
  EXPECT_EQ(drawn(), expected);
  // The six analysis layers must vanish again though their flags stay on.
  NavAid = 1; // the live map never draws them
  const std::vector<std::string> live = drawn();
  for (const char* layer : {"escape", "grid", "basic_reach", "grid_labels", "class_box", "point_labels"})
    EXPECT_EQ(std::count(live.begin(), live.end(), std::string(layer)), 0) << layer;
}

TEST_F(draw_map_test, AlwaysDrawnWithEverythingOff) {
  // After reset_map_state alone only these four steps run; every other step depends on some flag.
  const std::vector<std::string> expected{"textures", "border", "apt", "other_labels"};
  EXPECT_EQ(drawn(), expected);
}

bool has(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

// Each case names the steps that must vanish and some that must stay, so a condition is shown to
// gate only its own layers.
TEST_F(draw_map_test, FlagsThatLeaveStepsOut) {
  struct {
    const char* name;
    void (*change)();
    std::vector<const char*> gone;
    std::vector<const char*> kept;
  } cases[] = {
      {"no track", [] { ntrj = 0; }, {"traj", "reachable", "glider", "cross", "wind 20 270"}, {"deg_man"}},
      {"no barogram point", [] { xbaro = 0; }, {"glider", "cross", "wind 20 270"}, {"traj", "reachable"}},
      {"no reach buffer", [] { ppp_rch.clear(); }, {"reachable"}, {"glider"}},
      {"not the thermal view", [] { PresetView = view_task; }, {"cross"}, {"glider"}},
      {"calm", [] { WSP30 = 0.5f; }, {"wind 20 270"}, {"glider"}},
      {"task hidden", [] { ShoCIR = 0; }, {"task", "tp_labels"}, {}},
      {"only the take-off", [] { nb_tp = 0; }, {"task", "tp_labels"}, {}},
      {"no zones", [] { AS_Nbzon = 0; }, {"airspace"}, {}},
      {"weather hidden", [] { Show_WX = 0; }, {"wxz"}, {}},
      {"no route", [] { nman = 0; }, {"deg_man"}, {}},
      {"fetch failed", [] { CnbError = 1; }, {"cunimb"}, {"cn_labels"}},
      {"pilots hidden circling", [] { CnbHideThrm = 1; }, {"cunimb"}, {"cn_labels"}},
      {"list mode off", [] { k_cnb = 0; }, {"cunimb", "cn_labels"}, {}},
      {"no pass answer", [] { IsSaddle = -1; }, {"loc_alt"}, {}},
      {"not computed", [] { Computed = 0; }, {"scale", "cunimb", "cn_labels"}, {}},
      {"no markers, no arrival heights", [] { nb_mkr = 0, N_ArrHei = 0; }, {"markers", "arrival"}, {}},
      {"no glider position", [] { XPla = 0.0f; }, {"ggr_begin", "reachable"}, {}},
      {"legend needs the finer modes", [] { DispReach = 3; }, {"reach_scale"}, {}},
  };
  for (const auto& c : cases) {
    // One TEST_F runs every case, so SetUp is called by hand to reset the state and the step table
    // between them.
    SetUp();
    everything_on();
    c.change();
    const auto steps = drawn();
    for (const char* g : c.gone) EXPECT_FALSE(has(steps, g)) << c.name << ": " << g;
    for (const char* k : c.kept) EXPECT_TRUE(has(steps, k)) << c.name << ": " << k;
  }
}

TEST_F(draw_map_test, WeatherWindWithoutTelemetry) {
  everything_on();
  GotUDP = 0, WindSpeed = 15.0f, WindDir = 90.0f;
  EXPECT_TRUE(has(drawn(), "wind 15 90"));
}

TEST_F(draw_map_test, GlideRatiosFromTheFirstMarkerOrEveryLandingAreaThenTheTarget) {
  everything_on();
  store_apt(3, 0, "A", 100.0f, 0.0f, 0.0f, 0, 1);
  store_apt(3, 1, "B", 200.0f, 0.0f, 0.0f, 0, 1);
  store_apt(3, 2, "M", 300.0f, 0.0f, 0.0f, 5, 1);
  XTrg = 700.0f;
  auto ratios = [] {
    std::vector<std::string> r;
    for (const auto& s : drawn())
      if (s.starts_with("ggr ")) r.push_back(s);
    return r;
  };
  // With ShoGGR 1 every landing area gives a ratio, in table order, and the target comes last.
  EXPECT_EQ(ratios(), (std::vector<std::string>{"ggr 100", "ggr 200", "ggr 300", "ggr 700"}));
  // ShoGGR 2 starts at area index mkr_num[0]: 2 skips areas 0 and 1 and gives the area at x 300,
  // then the target.
  ShoGGR = 2, mkr_num[0] = 2;
  EXPECT_EQ(ratios(), (std::vector<std::string>{"ggr 300", "ggr 700"}));
  // Without markers mkr_num[0] is the landing-area count: the target alone.
  mkr_num[0] = nb_apt;
  EXPECT_EQ(ratios(), (std::vector<std::string>{"ggr 700"}));
}

TEST_F(draw_map_test, AirspaceWarningsByTheStateWithoutTheCursorMark) {
  XPla = 100.0f, YPla = 100.0f;
  // Each zone a square of 4 points; zone k lies k * 200 m east.
  AS_Nbzon = 5;
  // Zones 0 and 4 must draw no label. Expected styles: state 101 gives 102, 99 gives 101 and -2
  // gives 1.
  const int states[] = {100, 101, 99, -2, 0};
  for (int k = 0; k < 5; ++k) {
    AS_Zon[k][0] = 3, AS_Zon[k][1] = 4 * k, AS_Zon[k][2] = 4 * k + 3;
    const float x = 200.0f * k;
    const float pts[4][2] = {{x + 50, 50}, {x + 150, 50}, {x + 150, 150}, {x + 50, 150}};
    for (int p = 0; p < 4; ++p) AS_Pt[4 * k + p][0] = pts[p][0], AS_Pt[4 * k + p][1] = pts[p][1];
    AS_Trig[k] = states[k];
    // Zone k's short name "Zk" shows which zone each label belongs to.
    AS_ShortNam[k] = "Z" + std::to_string(k);
  }
  std::vector<std::string> labels;
  for (const auto& s : drawn())
    if (s.starts_with("label")) labels.push_back(s);
  // 100 is the cursor mark alone; 101 inside, 99 near, -2 the further state.
  // Two corners lie equally near the glider: the earlier one anchors.
  EXPECT_EQ(labels, (std::vector<std::string>{"label 102 Z1 250,50", "label 101 Z2 450,50", "label 1 Z3 650,50"}));
  EXPECT_FLOAT_EQ(LabCol[0], 0.0f);
  // The analysis mode anchors them only while a point of the track is current.
  NavAid = 0;
  // NPla -1 stands for no current track point and gives no labels; 3 gives all three.
  for (const int point : {-1, 3}) {
    NPla = point;
    int shown = 0;
    for (const auto& s : drawn()) shown += s.starts_with("label") ? 1 : 0;
    EXPECT_EQ(shown, point < 0 ? 0 : 3) << "current point " << point;
  }
  NavAid = 1;
}

TEST_F(draw_map_test, WarningAnchorTiesKeepTheEarlierPointAndAnEmptyZoneTheStartIndex) {
  XPla = 0.0f, YPla = 0.0f;
  AS_Nbzon = 2;
  // Zone 0: points 0..3, with 1 and 3 equally nearest.
  const float pts[4][2] = {{100, 100}, {10, 0}, {50, 50}, {0, 10}};
  for (int p = 0; p < 4; ++p) AS_Pt[p][0] = pts[p][0], AS_Pt[p][1] = pts[p][1];
  AS_Zon[0][1] = 0, AS_Zon[0][2] = 3, AS_Trig[0] = 1;
  // Zone 1: first after last; keeps (6 + 5) / 2 = 5.
  AS_Pt[5][0] = 300.0f, AS_Pt[5][1] = 200.0f;
  AS_Zon[1][1] = 6, AS_Zon[1][2] = 5, AS_Trig[1] = -1;
  // Only the anchors are planned, without drawing: one entry per zone with a warning state, the
  // near state -1 included.
  const auto plan = plan_airspace_warnings();
  ASSERT_EQ(plan.size(), 2u);
  EXPECT_EQ(static_cast<int>(plan[0].x), 10);
  EXPECT_EQ(static_cast<int>(plan[0].y), 0);
  EXPECT_EQ(static_cast<int>(plan[1].x), 300);
  EXPECT_EQ(static_cast<int>(plan[1].y), 200);
}

} // namespace
