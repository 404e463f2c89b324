/*
 * Resets the flight-plan and glider records before a plan is read again. init_read_fpl clears the
 * counts, turnpoint and zone geometry, names, weather zones, disabled airspaces and game options.
 * It leaves fpl_vers, tpdist, tpsecdir, fpl_000, rd_fpl_4 apart from the pressure, wzcount, the
 * weather randomizing flag and the options clear_game_options keeps. init_wp gives turnpoints
 * defaults instead of zeros: window zones, 3000 m radius and 90 degrees. init_glider clears the
 * glider records but keeps vne, the best-glide values and the load factor.
 */
#include "simulator/record_resets.h"

#include "simulator/flight_plan_records.h"
#include "simulator/glider_records.h"

#include <algorithm>

namespace {

// Sets every element to its value-initialised form: 0, false or an empty string.
template <typename Array>
void clear(Array& a) {
  a.fill({});
}

void clear_weather_zones() {
  rd_fpl_wz1_t& w1 = rd_fpl_wz1;
  for (auto* a : {&w1.movedir, &w1.movespeed, &w1.borderwidth, &w1.winddir, &w1.windspeed,
                  &w1.windupperspeed, &w1.thermalstemp, &w1.thermalsdew,
                  &w1.thermalsinversionheight})
    clear(*a);
  rd_fpl_wz2_t& w2 = rd_fpl_wz2;
  for (auto* a : {&w2.pointcount, &w2.winddirvariation, &w2.windspeedvariation,
                  &w2.windturbulence, &w2.thermalstempvariation, &w2.thermalsstrength,
                  &w2.thermalsstrengthvariation, &w2.thermalswidth,
                  &w2.thermalswidthvariation, &w2.thermalsactivity,
                  &w2.thermalsactivityvariation, &w2.thermalsturbulence,
                  &w2.thermalsflatsactivity, &w2.thermalsstreeting, &w2.thermalsbugs,
                  &w2.wavesstability, &w2.wavesmoisture, &w2.highcloudscoverage})
    clear(*a);
  clear(w2.thermalsoverdevelopment);
}

// Every game option from starttimewindow to acroflight, and maxwingloading;
// taskdate, starttime and team stay.
void clear_game_options() {
  rd_fpl_6_t fresh;
  fresh.taskdate = rd_fpl_6.taskdate;
  fresh.starttime = rd_fpl_6.starttime;
  fresh.team = rd_fpl_6.team;
  rd_fpl_6 = fresh;
}

} // namespace

void init_read_fpl() {
  rd_fpl_0.nb_wp = 0;
  rd_fpl_0.nb_pz = 0;
  rd_fpl_0.nb_as_zones = 0;
  rd_fpl_0.nb_fpldesc = 0;
  rd_fpl_0.last_dis_as = -1;

  rd_fpl_1_t& t = rd_fpl_1;
  for (auto* a : {&t.tpx, &t.tpy, &t.tpz, &t.tplat, &t.tplon, &t.tpazi, &t.tphei, &t.tpalt,
                  &t.tpwid})
    clear(*a);
  for (auto* a : {&t.tpair, &t.tpsec, &t.tprad, &t.tpang}) clear(*a);
  // Each nested array is filled through a flat pointer over all its floats; sizeof / sizeof(float)
  // counts them, e.g. 3 * 17 * 17 = 867 for wzp and 3 * 4 * 11 = 132 for pzp.
  std::fill(&t.wzp[0][0][0], &t.wzp[0][0][0] + sizeof t.wzp / sizeof(float), 0.0f);
  std::fill(&t.pzp[0][0][0], &t.pzp[0][0][0] + sizeof t.pzp / sizeof(float), 0.0f);
  std::fill(&t.pza[0][0], &t.pza[0][0] + sizeof t.pza / sizeof(float), 0.0f);

  clear(rd_fpl_2.tpnam);
  clear(rd_fpl_2.wznam);
  clear(rd_fpl_2.fpldesc);
  rd_fpl_2.landscape.clear();

  clear_weather_zones();
  rd_fpl_4.pressure = 101325.0f;
  clear_game_options();
  clear(rd_fpl_5.qas_disa);
}

void init_wp() {
  rd_fpl_0.nb_wp = 0;
  rd_fpl_1_t& t = rd_fpl_1;
  t.tpair.fill(0);
  // init_read_fpl leaves tpsec at 0 (tpsec_sector); init_wp sets every turnpoint, entry 0
  // included, to a window.
  t.tpsec.fill(tpsec_window);
  t.tpsecdir.fill(0);
  t.tprad.fill(3000);
  t.tpang.fill(90);
  for (auto* a : {&t.tpx, &t.tpy, &t.tpz, &t.tplat, &t.tplon, &t.tpazi, &t.tphei, &t.tpalt,
                  &t.tpwid})
    clear(*a);
  clear(rd_fpl_2.tpnam);
}

void init_glider() {
  gggmas = gggmas_t{};
  ggg001 = ggg001_t{};
  ggg002.cgbias = 0.0f;
  ggg002.glseat = 1;
  ggg002.qbugwipers = false;

  gggpol_t fresh;
  fresh.vfmax_00 = gggpol.vfmax_00;
  fresh.fmax_00 = gggpol.fmax_00;
  fresh.gforce = gggpol.gforce;
  gggpol = fresh;
}
