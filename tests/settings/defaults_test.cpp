// Start values of the settings in both programs, and the resets of the
// flight-plan and glider records.
#include "airspace/airspace_records.h"
#include "navigation/communication_records.h"
#include "settings/settings_defaults.h"
#include "settings/settings_records.h"
#include "simulator/flight_plan_records.h"
#include "simulator/glider_records.h"
#include "simulator/record_resets.h"
#include "state/shared_mod.h"
#include "terrain/landing_zones.h"

#include <gtest/gtest.h>

namespace {

// One row per member under test: the expected start value in each program, and a getter that
// widens the member to double so that ints, bools and floats fit in one table.
struct LayeredValue {
  const char* what;
  double main_program;
  double settings_program;
  // A float such as 3.6f is written with its suffix in the table, so the widened member and the
  // expected value are the same double and EXPECT_EQ can compare them exactly.
  double (*get)();
};

// Members whose start value differs between the programs, or which the live
// map's layer sets over another base value.
const LayeredValue layered[] = {
    {"displaymap", 2, 3, [] { return double(quenth00.displaymap); }},
    {"aheadproflength", 20000, 0, [] { return double(quenth00.aheadproflength); }},
    {"max_retries", 5, 0, [] { return double(brelvin01.max_retries); }},
    {"udp_port", 55278, 0, [] { return double(communic_0.udp_port); }},
    {"fwd_port", 0, 0, [] { return double(communic_0.fwd_port); }},
    {"nvers", 1701, 1700, [] { return double(quenth00.nvers); }},
    {"qnav", 1, 1, [] { return double(quenth00.qnav); }},
    {"qexactwnddrift", 0, 0, [] { return double(wnd000.qexactwnddrift); }},
    {"qadjpolarforwind", 1, 1, [] { return double(wnd000.qadjpolarforwind); }},
    {"qcheckas", 1, 1, [] { return double(as0003.qcheckas); }},
    {"class E", 0, 0, [] { return double(as0001.qseltyp[4]); }},
    {"class UNC", 1, 1, [] { return double(as0001.qseltyp[13]); }},
    {"class 14", 0, 0, [] { return double(as0001.qseltyp[14]); }},
    {"as_ver_near", 100, 100, [] { return double(as0002.as_ver_near); }},
    {"as_hor_near", 1000, 1000, [] { return double(as0002.as_hor_near); }},
    {"KeyPassHelp", 104, 104, [] { return double(KeyPassHelp); }},
    {"KeyPassFind", 106, 106, [] { return double(KeyPassFind); }},
    {"pressure", 101325, 101325, [] { return double(rd_fpl_4.pressure); }},
    {"tp_septhr", 1500, 1500, [] { return double(rd_fpl_4.tp_septhr); }},
    {"fconv_def[0]", 3.6f, 0, [] { return double(misc00.fconv_def[0]); }},
    {"qpolar", 1, 0, [] { return double(misc00.qpolar); }},
    {"fcalc_inv", 0.05f, 0.05f, [] { return double(loca00.fcalc_inv); }},
    {"wsize_x", 1024, 1024, [] { return double(quenth02.wsize_x); }},
    {"wpos_y", -999999, -999999, [] { return double(quenth02.wpos_y); }},
    {"nrcdim0", 1121, 1121, [] { return double(quenth00.nrcdim0); }},
};

TEST(SettingsDefaults, EachProgramStoresItsLayers) {
  // Each store_settings_defaults call sets every layer for its kind. The same table is then
  // checked against the column for that program.
  for (auto kind : {program_kind::main_program, program_kind::settings_program}) {
    store_settings_defaults(kind);
    const bool main = kind == program_kind::main_program;
    for (const auto& v : layered)
      EXPECT_EQ(v.get(), main ? v.main_program : v.settings_program)
          << v.what << (main ? " (main program)" : " (settings program)");
    EXPECT_EQ(communic_c.fwd_addr, main ? "127.0.0.1" : "");
    EXPECT_EQ(communic_c.cmprt, main ? "COM7" : "");
    // Both programs start from the same toolbar and sidebar lists.
    EXPECT_EQ(quenth01.toolbar_list, default_toolbar_list);
    EXPECT_EQ(quenth01.sidebar_list, default_sidebar_list);
  }
}

TEST(SettingsDefaults, KeyBindingsAreTheDigitKeys) {
  store_settings_defaults(program_kind::main_program);
  const struct {
    int code;
    char digit;
  } keys[] = {{quenth00.keyzoomin, '5'},   {quenth00.keyzoomout, '6'},
              {quenth00.keyzoompre, '7'},  {quenth00.keymap, '8'},
              {quenth00.keynexttp, '9'},   {quenth00.keyprevtp, '1'},
              {quenth00.keytogte, '2'},    {quenth00.keyfcoeff_p, '3'},
              {quenth00.keyfcoeff_m, '4'}};
  // Each binding holds the character code of its digit, so keyzoomin equals '5', which is 53.
  for (const auto& k : keys) EXPECT_EQ(k.code, k.digit);
  // Help and panr have no key: their code is 0.
  EXPECT_EQ(quenth00.keyhelp, 0);
  EXPECT_EQ(quenth00.keypanr, 0);
}

TEST(SettingsDefaults, DefaultsOverwriteAnEarlierState) {
  store_settings_defaults(program_kind::main_program);
  quenth00.txtfontsize = 30;
  quenth01.cupfile[1] = "x.cup";
  loca00.nbcup = 1;
  wnd000.qexactwnddrift = true;
  communic_c.cmprt = "COM3";
  lz0000.quse[2] = false;
  // A second call, for the other program, resets members changed after the first call. This covers
  // the font size, the cup list and its count, the drift flag, the port name and the class use
  // flags.
  store_settings_defaults(program_kind::settings_program);
  EXPECT_EQ(quenth00.txtfontsize, 14);
  EXPECT_EQ(quenth01.cupfile[1], "");
  EXPECT_EQ(loca00.nbcup, 0);
  EXPECT_FALSE(wnd000.qexactwnddrift);
  EXPECT_EQ(communic_c.cmprt, "");
  EXPECT_TRUE(lz0000.quse[2]);
}

// A plan read after another keeps only what the resets keep.
TEST(FlightPlanResets, KeepTheMembersMarkedKept) {
  // Values are set at indices beyond the first, so the checks show the resets reach into the
  // arrays and not only their start.
  rd_fpl_0.fpl_vers = 3;
  rd_fpl_0.nb_wp = 7;
  rd_fpl_0.last_dis_as = 12;
  rd_fpl_1.tpdist[3] = 12345.0f;
  rd_fpl_1.tpsecdir[3] = 2;
  rd_fpl_1.tpsec[3] = 0;
  rd_fpl_1.tprad[3] = 500;
  rd_fpl_1.tpx[3] = 1.0f;
  rd_fpl_1.wzp[2][16][16] = 5.0f;
  rd_fpl_1.pza[3][10] = 2.0f;
  rd_fpl_2.tpnam[3] = "Peak";
  rd_fpl_2.fpldesc[16] = "text";
  rd_fpl_2.fpl_000 = "plan.fpl";
  rd_fpl_4.jdate = 2460000;
  rd_fpl_4.pressure = 99000.0f;
  rd_fpl_4.cloudbase = 2000;
  rd_fpl_5.qas_disa[8192] = true;
  rd_fpl_6.taskdate = 45000;
  rd_fpl_6.starttime = 12.5f;
  rd_fpl_6.team = 4;
  rd_fpl_6.acroflight = 1;
  rd_fpl_6.maxwingloading = 50;
  rd_fpl_6.allowpda = true;
  rd_fpl_wz1.thermalsinversionheight[16] = 1500.0f;
  rd_fpl_wz2.highcloudscoverage[16] = 3;
  rd_fpl_wz2.wzcount = 2;
  ggg001.glider = "Club";
  ggg002.vne = 250.0f;
  ggg002.glseat = 2;
  gggmas.wmass = 100.0f;
  gggpol.pol_a00 = -1.0f;
  gggpol.fmax_00 = 40.0f;
  gggpol.gforce = 1.0f;

  // The three resets run in turn. The checks below then separate kept members from reset ones.
  init_read_fpl();
  init_glider();
  init_wp();

  // The plan version, turnpoint distances, file name, dates, cloud base, task time, team, weather
  // zone count, vne, best glide and g limit are kept.
  EXPECT_EQ(rd_fpl_0.fpl_vers, 3);
  // The waypoint count goes to 0 and last_dis_as to −1.
  EXPECT_EQ(rd_fpl_0.nb_wp, 0);
  EXPECT_EQ(rd_fpl_0.last_dis_as, -1);
  EXPECT_EQ(rd_fpl_1.tpdist[3], 12345.0f);
  EXPECT_EQ(rd_fpl_1.tpsecdir[3], 0);
  // Sector settings return to tpsec_window, radius 3000 and angle 90.
  EXPECT_EQ(rd_fpl_1.tpsec[3], tpsec_window);
  EXPECT_EQ(rd_fpl_1.tprad[3], 3000);
  EXPECT_EQ(rd_fpl_1.tpang[3], 90);
  EXPECT_EQ(rd_fpl_1.tpx[3], 0.0f);
  EXPECT_EQ(rd_fpl_1.wzp[2][16][16], 0.0f);
  EXPECT_EQ(rd_fpl_1.pza[3][10], 0.0f);
  EXPECT_EQ(rd_fpl_2.tpnam[3], "");
  EXPECT_EQ(rd_fpl_2.fpldesc[16], "");
  EXPECT_EQ(rd_fpl_2.fpl_000, "plan.fpl");
  EXPECT_EQ(rd_fpl_4.jdate, 2460000);
  EXPECT_EQ(rd_fpl_4.cloudbase, 2000);
  // The pressure returns to 101325, the same value the defaults table expects.
  EXPECT_EQ(rd_fpl_4.pressure, 101325.0f);
  EXPECT_FALSE(rd_fpl_5.qas_disa[8192]);
  EXPECT_EQ(rd_fpl_6.taskdate, 45000);
  EXPECT_EQ(rd_fpl_6.starttime, 12.5f);
  EXPECT_EQ(rd_fpl_6.team, 4);
  EXPECT_EQ(rd_fpl_6.acroflight, 0);
  EXPECT_EQ(rd_fpl_6.maxwingloading, 0);
  EXPECT_FALSE(rd_fpl_6.allowpda);
  EXPECT_EQ(rd_fpl_wz1.thermalsinversionheight[16], 0.0f);
  EXPECT_EQ(rd_fpl_wz2.highcloudscoverage[16], 0);
  EXPECT_EQ(rd_fpl_wz2.wzcount, 2);
  EXPECT_EQ(ggg001.glider, "");
  EXPECT_EQ(ggg002.vne, 250.0f);
  // The seat count goes back to 1 rather than to zero.
  EXPECT_EQ(ggg002.glseat, 1);
  EXPECT_EQ(gggmas.wmass, 0.0f);
  EXPECT_EQ(gggpol.pol_a00, 0.0f);
  EXPECT_EQ(gggpol.fmax_00, 40.0f);
  EXPECT_EQ(gggpol.gforce, 1.0f);
}

} // namespace
