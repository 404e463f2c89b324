/*
 * Tests my_tas, which reads the key=value lines of a datagram into udpdata, the start gate, the
 * flap setting, MacCready and ballast, and get_udp_value, which reads one value. SetUp swaps the
 * update_fcalc hook for a counter that checks its argument is 0, and zeroes udpdata, my_task and
 * lin000; TearDown restores the hooks. Table cases preset the fields, call my_tas once and
 * compare.
 */
#include "navigation/telemetry_hooks.h"
#include "navigation/udp_telemetry.h"
#include "simulator/glider_records.h"

#include <gtest/gtest.h>

#include <string>

namespace {

int fcalc_calls = 0;

class UdpDatagram : public ::testing::Test {
protected:
  void SetUp() override {
    reset_telemetry_hooks();
    telemetry_hooks.update_fcalc = [](float hw) {
      EXPECT_EQ(hw, 0.0f);
      ++fcalc_calls;
    };
    fcalc_calls = 0;
    udpdata = {};
    my_task = {};
    lin000 = {};
  }
  void TearDown() override { reset_telemetry_hooks(); }
};

TEST_F(UdpDatagram, KeysAndTheirAbsence) {
  struct Case {
    const char* name;
    std::string datagram;
    int result;
    float vv, vz, bank, compass, vx;
  } cases[] = {
      {"airspeed line", "airspeed=27.5\nvx=1.5\n", 28, 27.5f, 0, 0.3f, 0, 1.5f},
      {"last line without line feed", "vx=1.5\nairspeed=27.5", 28, 27.5f, 0, 0.3f, 0, 1.5f},
      {"halves away from zero", "airspeed=-2.5\nbank=0.5\n", -3, -2.5f, 0, 0.5f, 0, 0},
      {"no airspeed", "vario=1.5\ncompass=10\n", -1000, -1000.0f, 1.5f, 0.3f, 10, 0},
      {"five characters", "ab=1\n", -1000, -1000.0f, 0, 0.3f, 45, 7},
      {"longer key ending in vario= first", "xvario=2.5\nvario=1.0\n", -1000, -1000.0f, 2.5f, 0.3f, 0, 0},
      {"empty and non-numeric values", "airspeed=abc\nvario=\nbank=x\ncompass=,\n", -1000, -1000.0f, 0, 0.3f, 0, 0},
      {"value ends at its line feed", "airspeed=30\n5\ncompass=90\r\n", 30, 30.0f, 0, 0.3f, 90, 0},
  };
  for (const Case& c : cases) {
    udpdata = {};
    // The presets show what is kept: bank stays 0.3 without a bank line, vz_cndr drops from 9 to 0
    // without vario, and compass 45 and vx_co 7 survive only the five-character datagram.
    udpdata.bank = 0.3f;
    udpdata.compass = 45;
    udpdata.vx_co = 7;
    udpdata.vz_cndr = 9;
    // The result is airspeed rounded half away from zero (27.5 to 28, -2.5 to -3), or -1000
    // without airspeed; "vario=" inside "xvario=" is found first, and a value ends at its line
    // feed.
    EXPECT_EQ(my_tas(c.datagram.c_str()), c.result) << c.name;
    EXPECT_EQ(udpdata.vv_cndr, c.vv) << c.name;
    EXPECT_EQ(udpdata.vz_cndr, c.vz) << c.name;
    EXPECT_EQ(udpdata.bank, c.bank) << c.name;
    EXPECT_EQ(udpdata.compass, c.compass) << c.name;
    EXPECT_EQ(udpdata.vx_co, c.vx) << c.name;
  }
}

TEST_F(UdpDatagram, StartGateFromTheFirstCountdown) {
  struct Case {
    const char* name;
    float gate_before;
    std::string datagram;
    float gate_after;
  } cases[] = {
      {"minutes", 0, "time=12.5\nRace starts in 5 minutes\n", 12.5f + 5.0f / 60.0f},
      {"a later countdown changes nothing", 12.6f, "time=12.6\nRace starts in 4 minutes\n", 12.6f},
      {"seconds", 0, "time=12.0\nRace starts in 30 seconds\n", 12.0f + 30.0f / 3600.0f},
      {"neither word: hours", 0, "time=12.0\nRace starts in 1\n", 13.0f},
      {"no time of day", 0, "airspeed=20\nRace starts in 5 minutes\n", 0},
      {"number unreadable", 0, "time=12.0\nRace starts in soon minutes\n", 0},
  };
  for (const Case& c : cases) {
    // The gate is the time plus the countdown in hours (5 minutes adds 5/60; a bare 1 turns 12.0
    // into 13.0), and it is set only while it is still 0.
    lin000.t_gate = c.gate_before;
    my_tas(c.datagram.c_str());
    EXPECT_FLOAT_EQ(lin000.t_gate, c.gate_after) << c.name;
  }
}

TEST_F(UdpDatagram, FlapValuesWithinTheGlidersSettingsOnly) {
  flaps_0.nflap = 3;
  flaps_c.cflap[1] = "Neg";
  flaps_c.cflap[2] = "Zero";
  flaps_c.cflap[3] = "Landing123"; // exactly 10 characters
  struct Case {
    const char* value;
    bool qflap;
    int nfl_act;
    const char* flap_c;
  } cases[] = {
      {"0", true, 3, "Landing123"},
      {"2", true, 1, "Neg"},
      {"1.5", true, 1, "Neg"},
      {"3", true, 2, "Zero"},   // names setting 0: kept
      {"-1", true, 2, "Zero"},  // setting 4 of 3: kept
      {"99999999999", true, 2, "Zero"},
      {"abc", true, 2, "Zero"}, // not a number: as if absent
      {"0", false, 2, "Zero"},  // a glider without flap data
  };
  for (const Case& c : cases) {
    // With nflap 3 the value v picks setting 3 - v, truncated ("1.5" gives 1); a result outside
    // 1..3, a non-number or qflap false keeps setting 2, "Zero".
    flaps_0.nfl_act = 2;
    flap_c = "Zero";
    my_task.qflap = c.qflap;
    my_tas((std::string("airspeed=25\nflaps=") + c.value + "\n").c_str());
    EXPECT_EQ(flaps_0.nfl_act, c.nfl_act) << c.value;
    EXPECT_EQ(flap_c, c.flap_c) << c.value;
  }
}

TEST_F(UdpDatagram, MacCreadyBallastAndTheSpeedToFly) {
  gggpol.calage = 0.5f;
  gggmas.wmass = 10;
  // Both values are taken before my_task.initialized is set; only the hook waits for it.
  my_tas("airspeed=25\nMC=1.5\nwater=120\n");
  EXPECT_EQ(gggpol.calage, 1.5f);
  EXPECT_EQ(gggmas.wmass, 120.0f);
  EXPECT_EQ(fcalc_calls, 0); // not before the flight computer's first fix

  my_task.initialized = true;
  my_tas("airspeed=25\nvario=1\n");
  my_tas("x");
  EXPECT_EQ(gggpol.calage, 1.5f); // absent: kept
  EXPECT_EQ(gggmas.wmass, 120.0f);
  EXPECT_EQ(fcalc_calls, 2); // after every datagram, a short one too
}

TEST_F(UdpDatagram, AValueIsReadUpToItsLineEnd) {
  float v = -1;
  EXPECT_TRUE(get_udp_value("airspeed= 27.5 \nvario=3", v));
  EXPECT_EQ(v, 27.5f);
  EXPECT_TRUE(get_udp_value("vario=3", v));
  EXPECT_EQ(v, 3.0f);
  // An empty value or "nan" fails and leaves v at 3.
  EXPECT_FALSE(get_udp_value("vario=\n3", v));
  EXPECT_FALSE(get_udp_value("vario=nan\n", v));
  EXPECT_EQ(v, 3.0f);
}

} // namespace
