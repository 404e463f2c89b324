/*
 * Fills the integer hand-over array from the global settings and flight-plan records. param_list
 * zeroes the array and runs the switch, key and view packers. param_list_2 adds the flight-plan
 * words to an array it does not clear. Both end with pack_shared_words, so those words carry the
 * same settings in either array. Words 51 and 52 differ between the two: param_list takes the wind
 * from get_wind, and param_list_2 takes it from zone 0 of the flight plan.
 */
#include "settings/param_list.h"

#include "airspace/airspace_records.h"
#include "navigation/communication_records.h"
#include "platform/keys/key_model.h"
#include "settings/settings_records.h"
#include "settings/wind.h"
#include "simulator/condor_state.h"
#include "simulator/flight_plan_records.h"
#include "support/dates.h"
#include "support/program_state.h"
#include "support/text.h"
#include "support/units.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

constexpr float celsius_zero_k = 273.15f;
constexpr float cloud_base_m_per_k = 125.0f; // cloud base per degree of temperature-dew spread
constexpr float mps_to_kmh_x100 = 360.0f;    // m/s to km/h, times 100

// NaN gives 0. Any other value is clamped in double before the cast, so 3e9 becomes 2147483647.
int32_t clamp_to_int(double v) {
  if (std::isnan(v)) return 0;
  constexpr double lo = std::numeric_limits<int32_t>::min();
  constexpr double hi = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::clamp(v, lo, hi));
}

// The simulator's key (DirectInput numbering) as a binding: minus its scan code.
int32_t simulator_key(int directinput_code) {
  // The scan code is stored negated; for example, a scan code of 49 is stored as -49.
  return -platform::keys::directinput_to_scan(directinput_code);
}

// A key of 0 counts as unbound and falls back to the simulator's own key.
int32_t key_or_simulator_key(int key, int directinput_code) {
  return key != 0 ? key : simulator_key(directinput_code);
}

// The words both packers write.
void pack_shared_words(opt_array& c_opt) {
  c_opt[13] = log2int(as0003.qcheckas);
  c_opt[14] = log2int(as0003.qshowas);
  c_opt[15] = log2int(as0003.qshowas_act);
  // Word 58 holds the scan code itself, not the negated value that simulator_key would give.
  c_opt[58] = platform::keys::directinput_to_scan(keydef_cndr.scnchato);
  c_opt[80] = key_or_simulator_key(quenth00.keynexttp, keydef_cndr.scnnxtp);
  c_opt[130] = rd_fpl_0.fpl_vers == 3 ? 1 : 0;
  c_opt[135] = rd_fpl_6.maxstartgroundspeed;
  c_opt[144] = log2int(relsh001.autoupdatewindshading);
  c_opt[145] = simulator_key(keydef_cndr.scnadvtp);
  c_opt[146] = key_or_simulator_key(quenth00.keyprevtp, keydef_cndr.scnprtp);
  c_opt[150] = quenth00.cnbmaxpts;
  c_opt[151] = log2int(quenth00.qwxz);
  c_opt[152] = quenth00.dotsduration;
  c_opt[153] = quenth00.colwxz;
}

void pack_switches(opt_array& c_opt) {
  c_opt[0] = log2int(quenth00.qshodeg);
  c_opt[1] = log2int(quenth00.qtez);
  c_opt[2] = quenth00.displaymap;
  c_opt[3] = log2int(cmndta001.qfr);
  c_opt[4] = pack_rounded(loca00.sfty_g, 1);
  c_opt[5] = pack_rounded(loca00.sfty_h, 1);
  c_opt[6] = pack_truncated(quenth00.gotfile);
  c_opt[7] = loca00.ngra;
  c_opt[8] = log2int(quenth00.qautowg);
  c_opt[9] = quenth00.nrelsha;
  c_opt[10] = pack_rounded(loca00.sfty_f, 1);
  c_opt[11] = log2int(quenth02.qgenmap);
  // The word is 1 when any of the three colour components is positive.
  c_opt[12] = (quenth02.iw_r > 0 || quenth02.iw_g > 0 || quenth02.iw_b > 0) ? 1 : 0;
  for (int n = 0; n < n_airspace_classes; ++n) c_opt[16 + n] = log2int(as0001.qseltyp[n]);
  c_opt[opt_window_width] = quenth02.wsize_x;
  c_opt[opt_window_height] = quenth02.wsize_y;
  // Truncated toward zero: 2.9 gives 2 and -2.9 gives -2.
  c_opt[39] = pack_truncated(loca00.fcalc);
  c_opt[40] = log2int(quenth00.qdir_fin);
  c_opt[41] = log2int(quenth00.qrecal);
  c_opt[42] = units.nunit;
  c_opt[43] = log2int(quendbg00.qdbg_l_0);
  c_opt[44] = quenth00.min_gri;
  c_opt[45] = quenth00.ndisreach;
  c_opt[46] = quenth00.max_gri;
  c_opt[47] = pack_rounded(loca00.arralt, 1);
  c_opt[48] = loca00.m_arralt;
  c_opt[49] = quenth00.max_pass;
  c_opt[50] = log2int(quenth02.qgentrn);
  float speed_kmh = 0.0f, dir_deg = 0.0f;
  get_wind(speed_kmh, dir_deg);
  // Speed and direction are multiplied by 100 and rounded half away from zero: 12.34 km/h gives
  // 1234 and 270.5 degrees gives 27050.
  c_opt[51] = pack_rounded(speed_kmh, 100);
  c_opt[52] = pack_rounded(dir_deg, 100);
  c_opt[53] = log2int(quenth00.qnav);
  c_opt[54] = quenth00.nrcdim0;
  c_opt[55] = quenth00.nrcdim0;
  c_opt[56] = quenth00.colrng;
  c_opt[57] = log2int(quenth00.qautocalc);
  c_opt[opt_window_left] = quenth02.wpos_x;
  c_opt[opt_window_top] = quenth02.wpos_y;
}

void pack_keys(opt_array& c_opt) {
  c_opt[61] = quenth00.keyzoompre;
  c_opt[62] = quenth00.keyzoomin;
  c_opt[63] = quenth00.keyzoomout;
  c_opt[64] = quenth00.keymap;
  c_opt[98] = quenth00.keyvalnexttp;
  c_opt[99] = quenth00.keyshorch;
  c_opt[100] = quenth00.keyfplview;
  c_opt[101] = quenth00.keyshoggr;
  c_opt[102] = quenth00.keyhelp;
  c_opt[103] = quenth00.keyshoprf;
  c_opt[110] = quenth00.keyrsttsk;
  c_opt[113] = quenth00.keycunimb;
  c_opt[125] = quenth00.keythrcnt;
  c_opt[147] = quenth00.keytogte;
  c_opt[148] = quenth00.keyfcoeff_p;
  c_opt[149] = quenth00.keyfcoeff_m;
  c_opt[158] = quenth00.keypanu;
  c_opt[159] = quenth00.keypand;
  c_opt[160] = quenth00.keypanl;
  c_opt[161] = quenth00.keypanr;
}

void pack_view(opt_array& c_opt) {
  c_opt[90] = pack_rounded(loca00.vfmax, 1000);
  c_opt[94] = quenth00.txtfontsize;
  c_opt[95] = quenth00.stopwait;
  c_opt[96] = quenth00.autotherm;
  c_opt[97] = quenth00.colrnginv;
  c_opt[104] = log2int(quenth00.qwait);
  // Only whether a port is configured crosses, as 1 when the port number is positive; the port
  // numbers themselves do not.
  c_opt[105] = communic_0.fwd_port > 0 ? 1 : 0;
  c_opt[106] = log2int(quenth00.qmenu);
  c_opt[107] = quenth00.toolbar;
  c_opt[108] = communic_0.udp_port > 0 ? 1 : 0;
  c_opt[109] = log2int(quenth00.qdrawgrid);
  c_opt[111] = log2int(quenth00.qarmstart);
  c_opt[112] = log2int(quenth00.qcnb);
  c_opt[114] = cnb_00.nb_fav_cnb > 0 ? 1 : 0;
  c_opt[115] = pack_rounded(quenth00.planescale, 100);
  c_opt[116] = pack_rounded(quenth00.windscale, 100);
  c_opt[117] = quenth00.prfpos;
  c_opt[118] = quenth00.coltsk;
  c_opt[119] = pack_rounded(quenth00.widtsk, 100);
  c_opt[120] = log2int(quenth00.qprfvis);
  c_opt[121] = quenth00.presetview;
  c_opt[122] = pack_rounded(quenth00.centered_view_size, 1);
  c_opt[123] = log2int(quenth00.qcenterterm);
  c_opt[124] = log2int(quenth00.qrt_wind);
  c_opt[126] = log2int(quenth00.qdisreach_0);
  c_opt[128] = log2int(quenth00.qcnbhidethrm);
  c_opt[129] = quenth00.kbdautorst;
  c_opt[131] = quenth00.colwnd1;
  c_opt[132] = quenth00.colwnd2;
  c_opt[133] = log2int(quenth00.qcnbtranslabel);
  c_opt[134] = log2int(as0003.qvexil);
  c_opt[136] = log2int(quenth00.qshowwallclock);
  // Each near distance is multiplied by the near factor before the scaling by 1000.
  c_opt[137] = pack_rounded(as0002.as_hor_near * as0002.as_near_fact, 1000);
  c_opt[138] = pack_rounded(as0002.as_ver_near * as0002.as_near_fact, 1000);
  c_opt[142] = pack_rounded(loca00.fcoeff, 100);
  c_opt[155] = pack_rounded(quenth00.nexttp_min_dist, 1);
  c_opt[156] = pack_rounded(quenth00.nexttp_max_dist, 1);
  c_opt[157] = log2int(quenth00.qsidebarleft);
}

// The profile's base height when its ceiling follows the cloud base: the
// highest zone cloud base (never below 0), plus half the takeoff's elevation.
float profile_base_height() {
  if (quenth00.eprf_max != eprf_bas) return 0.0f;
  // The zone count is clamped, so a wzcount outside 0..wz_count stays inside the arrays.
  const int zones = std::clamp(rd_fpl_wz2.wzcount, 0, wz_count);
  float hbase = 0.0f;
  for (int i = 0; i < zones; ++i) {
    // The spread is temperature minus 273.15 minus dew point, at 125 m per degree and capped by
    // the zone's inversion height. Example: temperature 293.15 and dew 10 give a spread of 10, or
    // 1250 m, capped to 1000 by an inversion at 1000; with tpz[0] = 400 the result is 1000 + 200 =
    // 1200. A negative spread cannot pull hbase below its starting 0.
    const float spread = rd_fpl_wz1.thermalstemp[i] - celsius_zero_k - rd_fpl_wz1.thermalsdew[i];
    hbase = std::max(hbase, std::min(cloud_base_m_per_k * spread, rd_fpl_wz1.thermalsinversionheight[i]));
  }
  return hbase + 0.5f * rd_fpl_1.tpz[0];
}

void pack_zone0_weather(opt_array& c_opt) {
  // Zone speeds are in m/s, and multiplying by 360 gives km/h times 100: 5 m/s becomes 1800, read
  // as 18.00 km/h.
  c_opt[51] = pack_rounded(rd_fpl_wz1.windspeed[0], mps_to_kmh_x100);
  c_opt[52] = pack_rounded(rd_fpl_wz1.winddir[0], 100);
  c_opt[68] = pack_rounded(rd_fpl_wz1.windupperspeed[0], mps_to_kmh_x100);
  c_opt[70] = rd_fpl_wz2.winddirvariation[0];
  c_opt[71] = rd_fpl_wz2.windspeedvariation[0];
  c_opt[72] = rd_fpl_wz2.windturbulence[0];
  c_opt[73] = rd_fpl_wz2.thermalstempvariation[0];
  c_opt[74] = rd_fpl_wz2.thermalsstrength[0];
  c_opt[75] = rd_fpl_wz2.thermalsstrengthvariation[0];
  c_opt[76] = pack_truncated(rd_fpl_wz1.thermalsinversionheight[0]);
  c_opt[77] = rd_fpl_wz2.thermalswidth[0];
  c_opt[78] = rd_fpl_wz2.thermalswidthvariation[0];
  c_opt[79] = rd_fpl_4.cloudbase;
}

} // namespace

int32_t pack_truncated(float x) { return clamp_to_int(std::trunc(static_cast<double>(x))); }

// x * k is formed in float before rounding, so pack_rounded(-2.5f, 1) gives -3.
int32_t pack_rounded(float x, float k) { return clamp_to_int(std::round(x * k)); }

void param_list(opt_array& c_opt) {
  // Zeroing the array first is what leaves every unwritten word at 0.
  c_opt.fill(0);
  pack_switches(c_opt);
  pack_keys(c_opt);
  pack_view(c_opt);
  pack_shared_words(c_opt);
  std::printf("param_list wind %d %d keys %d %d %d fcalc %d\n", c_opt[51], c_opt[52], c_opt[80],
              c_opt[145], c_opt[146], c_opt[39]);
}

void param_list_2(opt_array& c_opt) {
  // gdate must run before words 91..93 copy annee, mois and jour.
  gdate(rd_fpl_4.jdate, relsh001.annee, relsh001.mois, relsh001.jour);
  pack_zone0_weather(c_opt);
  // A start-time window below 0.001 sets this word to 1.
  c_opt[65] = rd_fpl_6.starttimewindow < 0.001f ? 1 : 0;
  c_opt[66] = quenth00.mxeng;
  c_opt[67] = log2int(rd_fpl_6.allowmidaircollisionrecovery);
  c_opt[69] = rd_fpl_6.penaltycloudflying;
  c_opt[81] = quenth00.degopa;
  c_opt[91] = relsh001.annee;
  c_opt[92] = relsh001.mois;
  c_opt[93] = relsh001.jour;
  c_opt[127] = log2int(rd_fpl_6.allowpda);
  c_opt[139] = quenth00.eprf_max;
  c_opt[140] = quenth00.eprf_height;
  c_opt[141] = pack_rounded(profile_base_height(), 1);
  c_opt[154] = pack_rounded(quenth00.aheadproflength, 1);
  // Called last, so these words win over any earlier write in this call.
  pack_shared_words(c_opt);
  std::printf("param_list_2 wind %d %d date %d-%d-%d base %d\n", c_opt[51], c_opt[52], c_opt[91],
              c_opt[92], c_opt[93], c_opt[141]);
}
