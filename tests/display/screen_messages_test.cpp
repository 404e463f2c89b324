// The screen messages on an injected clock: posting, timing, expiry, the
// box layouts, the beeps and the hand-over from a worker thread.

#include "display/screen_messages.h"

#include "platform/clock/clock.h"
#include "platform/wkit/beep.h"
#include "state/display_globals.h"
#include "state/flight_hooks.h"
#include "state/map_view.h"
#include "state/startup_state.h"
#include "support/display_hooks.h"
#include "support/elapsed.h"
#include "tests/fixtures/message_capture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>

namespace {

namespace wkit = platform::wkit;

// SetUp points the clock at the test's own counter, restarts the elapsed clocks and routes both
// message hooks here. TearDown undoes each step, so no global state leaks into later tests.
class screen_messages_test : public ::testing::Test {
protected:
  void SetUp() override {
    platform::set_fake_monotonic_ns(&now_ns_);
    restart_elapsed_clocks();
    // Elapsed time counts from this first call. Later advances therefore show up as MsgTime values
    // like 1000.
    elapsed_ms(); // the clock starts here
    reset_startup_state();
    reset_screen_messages();
    wkit::set_beeper(&beeper_);
    set_set_message_hook(post_message);
    set_screen_message_hook(post_screen_message);
  }
  void TearDown() override {
    set_set_message_hook(nullptr);
    set_screen_message_hook(nullptr);
    wkit::set_beeper(nullptr);
    reset_screen_messages();
    platform::set_fake_monotonic_ns(nullptr);
    restart_elapsed_clocks();
  }
  // The argument is in milliseconds and the fake clock counts nanoseconds.
  void advance_ms(int ms) { now_ns_ += static_cast<int64_t>(ms) * 1000000; }

  // The starting value is irrelevant beyond being fixed. Elapsed time is measured from SetUp.
  int64_t now_ns_ = 5'000'000'000;
  wkit::RecordingBeeper beeper_;
  message_capture messages_;
};

TEST_F(screen_messages_test, OpaqueThenFadingThenClearedAfter9999ms) {
  advance_ms(1000);
  set_message(1, "Terrain missing");
  EXPECT_EQ(MsgTime, 1000);
  EXPECT_EQ(MsgLevel, 1);
  // The values fit a linear fade (10000 - t) / 5000 from t = 5000: 7500 gives 0.5 and 9999 gives
  // 0.0002.
  EXPECT_FLOAT_EQ(message_opacity(5000), 1.0f);
  EXPECT_FLOAT_EQ(message_opacity(7500), 0.5f);
  EXPECT_FLOAT_EQ(message_opacity(9999), 0.0002f);

  advance_ms(10000); // the first frame after 9.999 s
  // Printing is what clears an expired message: the text, level, time and extra lines all reset.
  print_screen_message();
  EXPECT_EQ(MsgTime, 0);
  EXPECT_EQ(MsgLevel, 0);
  EXPECT_EQ(MsgLines, 1);
  EXPECT_STREQ(TmpMsg, "");
  EXPECT_STREQ(TmpMsg_1, "");
  EXPECT_STREQ(TmpMsg_2, "");
}

TEST_F(screen_messages_test, PostedAtClockStartStillShows) {
  set_message(0, "View=Task"); // elapsed_ms is 0 here; 0 would mean "no message"
  EXPECT_GT(MsgTime, 0);
}

TEST_F(screen_messages_test, WaitStatusChangesOnlyTheWaitTextYetLeavesOneLine) {
  const char a[] = "first", b[] = "second", c[] = "third";
  advance_ms(100);
  screen_message(2, 3, a, b, c);
  const int posted = MsgTime;
  advance_ms(300);
  set_message(wait_status, "Loading terrain");
  EXPECT_STREQ(WaitMsg, "Loading terrain");
  // A wait-status post keeps its own time in WaitTime. MsgTime still holds the earlier post.
  EXPECT_EQ(WaitTime, posted + 300);
  EXPECT_STREQ(TmpMsg, "first");
  EXPECT_EQ(MsgLevel, 2);
  EXPECT_EQ(MsgTime, posted);
  EXPECT_EQ(MsgLines, 1);
  EXPECT_STREQ(TmpMsg_1, "");
  EXPECT_STREQ(TmpMsg_2, "");
}

TEST_F(screen_messages_test, ThreeLinesThenOneLineShowsOneLine) {
  screen_message(1, 3, "a", "b", "c");
  EXPECT_EQ(MsgLines, 3);
  EXPECT_STREQ(TmpMsg_2, "c");
  screen_message(1, 1, "only", "", "");
  EXPECT_EQ(MsgLines, 1);
  EXPECT_STREQ(TmpMsg, "only");
  EXPECT_STREQ(TmpMsg_1, "b") << "lines not copied keep their text, but are not shown";
}

TEST_F(screen_messages_test, LongTextsCutTo127Characters) {
  const std::string long_text(200, 'x');
  set_message(0, long_text);
  // All three paths cut to 127 characters: set_message, the wait status and each line of
  // screen_message.
  EXPECT_EQ(std::string(TmpMsg), std::string(127, 'x'));
  set_message(wait_status, long_text);
  EXPECT_EQ(std::string(WaitMsg), std::string(127, 'x'));
  screen_message(0, 2, long_text.c_str(), long_text.c_str(), nullptr);
  EXPECT_EQ(std::string(TmpMsg), std::string(127, 'x'));
  EXPECT_EQ(std::string(TmpMsg_1), std::string(127, 'x'));
}

TEST_F(screen_messages_test, BeepsOncePerPostForErrorsAndWarningsOnly) {
  screen_message(1, 1, "error", "", "");
  screen_message(2, 1, "warning", "", "");
  screen_message(0, 1, "info", "", "");
  screen_message(3, 1, "other", "", "");
  set_message(1, "set_message is silent");
  advance_ms(3000);
  // Only levels 1 and 2 beep. Level 1 gives 880 Hz for 500 ms and level 2 gives 440 Hz for 250 ms.
  // Levels 0 and 3, and set_message, stay silent.
  ASSERT_EQ(beeper_.tones.size(), 2u);
  EXPECT_EQ(beeper_.tones[0].frequency_hz, 880);
  EXPECT_EQ(beeper_.tones[0].duration_ms, 500);
  EXPECT_EQ(beeper_.tones[1].frequency_hz, 440);
  EXPECT_EQ(beeper_.tones[1].duration_ms, 250);
}

TEST_F(screen_messages_test, WorkerThreadMessageAppliedOnTheMainThread) {
  // This marks the test's thread as the main one, so posts from other threads are queued rather
  // than applied.
  mark_message_thread();
  std::thread worker([] { screen_message(1, 2, "from the worker", "second line", ""); });
  worker.join();
  EXPECT_EQ(MsgTime, 0) << "nothing changes before the main thread applies it";
  EXPECT_TRUE(beeper_.tones.empty());
  advance_ms(50);
  apply_queued_messages();
  EXPECT_STREQ(TmpMsg, "from the worker");
  EXPECT_STREQ(TmpMsg_1, "second line");
  EXPECT_EQ(MsgLines, 2);
  // The time stamp is taken when the message is applied on the main thread (50 ms), not when the
  // worker posted it.
  EXPECT_EQ(MsgTime, 50);
  EXPECT_EQ(beeper_.tones.size(), 1u);
  apply_queued_messages();
  EXPECT_EQ(beeper_.tones.size(), 1u) << "applied once";
}

TEST_F(screen_messages_test, ViewTexts) {
  const struct {
    int view;
    bool centring;
    const char* text;
  } cases[] = {
      {0, false, ""},
      {1, false, "View=Reachable Zone"},
      {2, true, "View=Task"},
      {3, false, "View=Centered 10.0km"},
      {4, false, "View=Fixed Screen Position"},
      {5, false, "View=Thermal"},
      {5, true, "View=Thermal (Cent.)"},
      {6, false, "View=to next TP"},
      {7, false, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(view_message_text(c.view, c.centring, "View=Centered 10.0km"), c.text) << c.view;

  std::snprintf(TmpMsg, screen_text_size, "before");
  PresetView = 7;
  post_view_message("");
  EXPECT_STREQ(TmpMsg, "before") << "nothing is posted for views above 6";
  PresetView = 5;
  CenterTherm = 1;
  post_view_message("");
  EXPECT_STREQ(TmpMsg, "View=Thermal (Cent.)");
  // View messages are posted at level 0, the plain top-left kind.
  EXPECT_EQ(MsgLevel, 0);
  // PresetView and CenterTherm are globals and are reset for later tests.
  reset_map_view();
  reset_display_globals();
}

TEST_F(screen_messages_test, BoxLayoutsByLevel) {
  // Level 0: top left, 24 points, no frame, white.
  const message_box info = message_box_layout(0, 1, 200, 18, 800, 600);
  EXPECT_EQ(info.box.left, 0);
  // Level 0 boxes are the text width plus 40 wide. The height is the line height plus 20, plus a
  // 20 margin.
  EXPECT_EQ(info.box.right, 240);
  EXPECT_EQ(info.box.top, 600);
  EXPECT_EQ(info.box.bottom, 600 - (18 + 20) - 20);
  EXPECT_EQ(info.text_x, 20);
  EXPECT_EQ(info.baseline[0], 600 - 18 - 20);
  EXPECT_EQ(info.font_size, 24);
  EXPECT_FALSE(info.framed);
  EXPECT_FLOAT_EQ(info.fill[2], 1.0f);

  // Levels 1 and 2: centred on the map, 36 points, framed.
  for (int level : {1, 2}) {
    const message_box m = message_box_layout(level, 2, 300, 26, 800, 600);
    EXPECT_EQ(m.font_size, 36);
    EXPECT_TRUE(m.framed);
    // The box is 300 + 40 = 340 wide and centred on x = 400: 230 to 570.
    EXPECT_EQ(m.box.left, 230);
    EXPECT_EQ(m.box.right, 570);
    EXPECT_EQ(m.text_x, 250);
    // Lines step by 26 + 20 = 46, so two lines take 92 plus a 20 margin.
    EXPECT_EQ(m.box.top - m.box.bottom, 2 * 46 + 20);
    EXPECT_EQ((m.box.top + m.box.bottom) / 2, 300);
    EXPECT_EQ(m.baseline[0] - m.baseline[1], 46);
  }
  EXPECT_FLOAT_EQ(message_box_layout(1, 1, 10, 10, 100, 100).fill[1], 0.25f);
  EXPECT_FLOAT_EQ(message_box_layout(2, 1, 10, 10, 100, 100).fill[1], 0.5f);

  int x = 0, y = 0;
  // The wait box hangs from the top-right corner, 40 larger than its text, with the text inset by
  // 20.
  const box_rect wait = wait_box_layout(150, 20, 800, 600, x, y);
  EXPECT_EQ(wait.left, 800 - 150 - 40);
  EXPECT_EQ(wait.bottom, 600 - 20 - 40);
  EXPECT_EQ(wait.right, 800);
  EXPECT_EQ(wait.top, 600);
  EXPECT_EQ(x, 800 - 150 - 20);
  EXPECT_EQ(y, 600 - 20 - 20);
}

} // namespace
