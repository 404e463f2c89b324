// The configured keys as the global key listener hands them over, and the
// task and degradation commands they share with the toolbar.

#include "command_test_env.h"

#include "display/task_commands.h"
#include "navigation/map_view.h"
#include "navigation/task_progress_records.h"
#include "platform/clock/clock.h"
#include "platform/keys/keyboard_lend.h"
#include "simulator/flight_plan_records.h"
#include "support/elapsed.h"

#include <cmath>

namespace {

namespace wkit = platform::wkit;

constexpr int vk_5 = 53, scan_5 = 6, vk_7 = 55, scan_7 = 8, vk_2 = 50, scan_2 = 3;
constexpr int vk_t = 84, scan_t = 20, vk_enter = 13, vk_a = 65, scan_a = 30, vk_escape = 27, scan_escape = 1;

class key_commands_test : public command_test {
protected:
  void SetUp() override {
    command_test::SetUp();
    for (int* k : {&KeyPresetView, &KeyZoomIn, &KeyZoomOut, &KeyMap, &KeyNextTP, &KeyPrevTP, &KeyGoToNxTP,
                   &KeyShoRch, &KeyFPLView, &KeyShoGGR, &KeyHelp, &KeyShoPrf, &KeyRstTsk, &KeyCunimb, &KeyThrCnt,
                   &KeyTogTE, &KeyFCoeff_P, &KeyFCoeff_M, &KeyPanU, &KeyPanD, &KeyPanL, &KeyPanR, &ScnAdvTP})
      *k = 0;
    ScnChatO = 0;
    now_ns = 5'000'000'000;
    platform::set_fake_monotonic_ns(&now_ns);
    restart_elapsed_clocks();
    elapsed_ms(); // the clock starts at 0 here
  }
  void TearDown() override {
    platform::set_fake_monotonic_ns(nullptr);
    restart_elapsed_clocks();
    command_test::TearDown();
  }
  void at_ms(int ms) {
    now_ns = 5'000'000'000 + static_cast<int64_t>(ms) * 1'000'000;
    key_time_ms = static_cast<unsigned>(ms) + 700'000; // the X server's clock runs on its own
  }
  // A key event the listener hands over, stamped with the key's own time.
  static void event(int vk, int scan, bool down) {
    wkit::KeyEvent e;
    e.vk = vk;
    e.scan = scan;
    e.time_ms = key_time_ms;
    e.state = down ? wkit::key_press : wkit::key_release;
    if (scan >= 256) e.flags |= wkit::key_flag_extended;
    if (!down) e.flags |= wkit::key_flag_up;
    LowLevelKeyboardProc(e);
  }
  static void tap(int vk, int scan) {
    event(vk, scan, true);
    event(vk, scan, false);
  }
  int64_t now_ns = 0;
  static inline unsigned key_time_ms = 0;
};

TEST_F(key_commands_test, FirstMatchingBindingWins) {
  KeyZoomIn = KeyZoomOut = vk_5;
  tap(vk_5, scan_5);
  EXPECT_NEAR(zoomf, zoom_in_factor, 1e-6f);
  // A binding by scan code matches the same key.
  KeyZoomIn = 0;
  KeyZoomOut = -scan_5;
  tap(vk_5, scan_5);
  EXPECT_NEAR(zoomf, 1.0f, 1e-5f);
  // Nothing is examined once the stop was confirmed.
  Closing = 1;
  tap(vk_5, scan_5);
  EXPECT_NEAR(zoomf, 1.0f, 1e-5f);
}

TEST_F(key_commands_test, TaskKeysFallThroughOnceTheLastTurnpointCounts) {
  KeyGoToNxTP = KeyThrCnt = vk_2;
  nb_tp = 5;
  ArmStart = 1;
  tap(vk_2, scan_2);
  EXPECT_EQ(StartArmed, 1);
  EXPECT_EQ(commands.messages, std::vector<std::string>{"Start Armed"});
  EXPECT_EQ(commands.redraws, 0) << "arming the start draws nothing";
  EXPECT_EQ(CenterTherm, 0);
  TPOK[4] = 1;
  tap(vk_2, scan_2);
  EXPECT_EQ(CenterTherm, 1) << "the later binding with the same key runs";
}

TEST_F(key_commands_test, LongPressesCountFromTheFirstPress) {
  KeyShoPrf = vk_7;                         // short
  KeyShoRch = binding_flag_long * 10000 + vk_7; // long
  at_ms(1000);
  event(vk_7, scan_7, true);
  at_ms(1500);
  event(vk_7, scan_7, true); // auto-repeat keeps the first press time
  at_ms(2000);
  event(vk_7, scan_7, false);
  EXPECT_EQ(ShoRch, 1);
  EXPECT_EQ(ShoPRF, 0);
  at_ms(3000);
  event(vk_7, scan_7, true);
  at_ms(3800);
  event(vk_7, scan_7, false);
  EXPECT_EQ(ShoPRF, 1);
  EXPECT_EQ(ShoRch, 1);
  at_ms(4000);
  event(vk_7, scan_7, false); // a release with no recorded press is long
  EXPECT_EQ(ShoRch, 0);
}

// A short press whose release is handled late (the map busy drawing for
// 1.6 s) is still short: the hold counts between the keys' own times.
TEST_F(key_commands_test, AShortPressHandledLateIsStillShort) {
  KeyShoPrf = vk_7;                             // short
  KeyShoRch = binding_flag_long * 10000 + vk_7; // long
  at_ms(1000);
  event(vk_7, scan_7, true);
  at_ms(1050);
  const unsigned released_at = key_time_ms;
  at_ms(2650); // the loop gets to the release only now
  key_time_ms = released_at;
  event(vk_7, scan_7, false);
  EXPECT_EQ(ShoPRF, 1);
  EXPECT_EQ(ShoRch, 0);
}

// Keys typed into a box of the map's own never reach the listener's sink:
// a modifier held when the box opened, or a key half pressed, is up after it.
TEST_F(key_commands_test, KeysHeldWhenABoxOpenedAreUpAfterIt) {
  KeyZoomIn = vk_5;
  KeyShoPrf = vk_7;
  at_ms(1000);
  event(162, 29, true);     // Ctrl down; its release went to the box
  event(vk_7, scan_7, true); // so did this key's
  { const platform::keys::KeyboardLend box; }
  at_ms(5000);
  tap(vk_5, scan_5);
  EXPECT_NEAR(zoomf, zoom_in_factor, 1e-6f) << "Ctrl is up";
  tap(vk_7, scan_7);
  EXPECT_EQ(ShoPRF, 1) << "a short press, not one held since before the box";
}

TEST_F(key_commands_test, AltGrIsNotCtrl) {
  KeyZoomIn = binding_flag_ctrl * 10000 + vk_5;
  event(165, 312, true);
  tap(vk_5, scan_5);
  event(165, 312, false);
  EXPECT_FLOAT_EQ(zoomf, 1.0f);
  event(162, 29, true);
  tap(vk_5, scan_5);
  event(162, 29, false);
  EXPECT_NEAR(zoomf, zoom_in_factor, 1e-6f);
}

// Enter sends the chat, Escape closes it unsent: either ends the lock.
TEST_F(key_commands_test, ChatLockSilencesTheKeysUntilEnterOrEscape) {
  KeyZoomIn = vk_5;
  struct step {
    int vk, scan, chat; // a key tapped and the lock after it
  };
  struct chat_case {
    int chat_key;
    std::vector<step> steps;
  };
  const chat_case cases[] = {
      {scan_t,
       {{vk_t, scan_t, 1}, {vk_enter, 28, 0}, {vk_t, scan_t, 1}, {vk_enter, keypad_enter_scan, 0}, {vk_t, scan_t, 1},
        {vk_escape, scan_escape, 0}, {vk_escape, scan_escape, 0}}},
      // The chat key is Enter itself: Enter toggles, keypad Enter and Escape end.
      {28, {{vk_enter, 28, 1}, {vk_enter, 28, 0}, {vk_enter, 28, 1}, {vk_enter, keypad_enter_scan, 0},
            {vk_enter, 28, 1}, {vk_escape, scan_escape, 0}}},
  };
  for (const chat_case& c : cases) {
    ScnChatO = c.chat_key;
    ChatActive = 0;
    zoomf = 1.0f;
    for (const step& s : c.steps) {
      tap(s.vk, s.scan);
      EXPECT_EQ(ChatActive, s.chat) << c.chat_key << " after scan " << s.scan;
      if (ChatActive == 1) {
        tap(vk_5, scan_5);
        EXPECT_FLOAT_EQ(zoomf, 1.0f) << "a zoom key during the chat";
      }
    }
    tap(vk_5, scan_5);
    EXPECT_NEAR(zoomf, zoom_in_factor, 1e-6f) << c.chat_key;
  }
}

TEST_F(key_commands_test, SimulatorAdvanceKeyEndsTheTesting) {
  KeyShoRch = vk_a;
  ScnAdvTP = -scan_a;
  tap(vk_a, scan_a);
  EXPECT_EQ(ShoRch, 0);
  ScnAdvTP = 0;
  tap(vk_a, scan_a);
  EXPECT_EQ(ShoRch, 1);
}

TEST_F(key_commands_test, CunimbKeyCyclesTheListModes) {
  KeyCunimb = vk_7;
  for (int fav : {0, 1}) {
    CunimbFav = fav;
    k_cnb = 0;
    std::vector<int> modes, rereads;
    for (int k = 0; k < 2 * fav + 8; ++k) {
      CnbError = -5;
      tap(vk_7, scan_7);
      modes.push_back(k_cnb);
      if (CnbError != -5) rereads.push_back(k_cnb);
    }
    if (fav == 0) {
      EXPECT_EQ(modes, (std::vector<int>{1, 2, 3, 4, 5, 6, 0, 1}));
      EXPECT_EQ(rereads, std::vector<int>{0});
    } else {
      EXPECT_EQ(modes, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 0, 1}));
      EXPECT_EQ(rereads, (std::vector<int>{7, 8, 0}));
    }
  }
}

TEST_F(key_commands_test, GoToNextTurnpointAdvancesAndNamesIt) {
  StartArmed = 1;
  nb_tp = rd_fpl_0.nb_wp = 5;
  my_task = {};
  my_task.condor_started = my_task.task_started = true;
  quenth00.start_armed = true;
  Next_WP = 1;
  for (int k = 0; k < 3; ++k) go_to_next_TP();
  EXPECT_EQ(commands.messages, (std::vector<std::string>{"Next TP = 2", "Next TP = FINISH", "TASK RESET"}));
  EXPECT_EQ(Tgt_WP, 1);
  EXPECT_EQ(commands.redraws, 3);

  ArmStart = 1;
  commands.messages.clear();
  reset_task();
  EXPECT_EQ(StartArmed, 0);
  EXPECT_EQ(commands.messages, std::vector<std::string>{"TASK RESET"});
}

TEST_F(key_commands_test, TargetTurnpointSteps) {
  nb_tp = 5;
  Tgt_WP = 4;
  show_next_TP_C();
  EXPECT_EQ(Tgt_WP, 4) << "stays at the last turnpoint";
  Next_WP = Tgt_WP = 2;
  AheadProfile = 0;
  show_prev_TP_C();
  EXPECT_EQ(Tgt_WP, 2);
  EXPECT_EQ(AheadProfile, 1);
  show_prev_TP_C();
  EXPECT_EQ(AheadProfile, 0);
}

TEST_F(key_commands_test, FlightPlanBoxOpensThenStepsTheZones) {
  FPLViewTime = -100000;
  FPL_display();
  EXPECT_EQ(CycleWXZ, 0);
  EXPECT_EQ(FPLViewTime, elapsed_ms());
  at_ms(500);
  FPL_display();
  FPL_display();
  EXPECT_EQ(CycleWXZ, 2);
  at_ms(500 + FPLViewDur + 1);
  FPL_display(); // the box has closed: it opens again
  EXPECT_EQ(CycleWXZ, 0);
}

TEST_F(key_commands_test, PerformanceDegradationStaysWithinItsRange) {
  std::vector<float> coeffs;
  for (int k = 0; k < 95; ++k) {
    FCoeff_P();
    coeffs.push_back(fcoeff);
    EXPECT_EQ(loca00.fcoeff, fcoeff);
  }
  EXPECT_EQ(PerfDegrPC, 90);
  EXPECT_NEAR(coeffs[0], 0.99f, 1e-6f);
  EXPECT_NEAR(coeffs[89], 0.1f, 1e-6f);
  EXPECT_NEAR(coeffs[94], 0.1f, 1e-6f);
  for (int k = 0; k < 95; ++k) FCoeff_M();
  EXPECT_EQ(PerfDegrPC, 0);
  EXPECT_EQ(fcoeff, 1.0f);
  EXPECT_EQ(commands.fcalc_updates, 190);
  EXPECT_EQ(commands.redraws, 190);
}

} // namespace
