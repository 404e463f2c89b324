#include "navigation/flight_computer.h"

#include "airspace/airspace_mod.h"
#include "airspace/airspace_records.h"
#include "navigation/display_trajectory.h"
#include "navigation/fix_history.h"
#include "navigation/flight_estimation.h"
#include "navigation/flight_summary.h"
#include "navigation/task_progress.h"
#include "navigation/task_progress_records.h"
#include "navigation/udp_telemetry.h"
#include "reach/airspace_proximity.h"
#include "settings/param_list.h"
#include "settings/settings_records.h"
#include "settings/upd_prm.h"
#include "settings/wind.h"
#include "simulator/coord_text.h"
#include "simulator/flight_plan_records.h"
#include "simulator/glider_records.h"
#include "simulator/speed_to_fly.h"
#include "simulator/weather_zones.h"
#include "state/flight_display.h"
#include "support/fortran_format.h"
#include "support/log.h"
#include "support/program_state.h"
#include "support/text.h"
#include "support/units.h"
#include "terrain/ground_height.h"
#include "terrain/utm.h"
#include "terrain/terrain_records.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t chunk_max = 1024;   // characters of a chunk used
constexpr std::size_t coord_field = 16;   // latitude and longitude texts
constexpr std::size_t wx_name_max = 32;   // zone name for the display

struct computer_state {
  bool qfirst = true; // the summary is still to be sent
  int old_wxz = -1;   // weather zone of the previous fix
  estimation_filters filters;
  estimation_weights weights;
};
computer_state state;

fix_history& history() { return quenthaler_mod::ppsec; }

void first_call() {
  my_task.initialized = true;
  update_fcalc(0.0f);
  state.filters = estimation_filters{};
  state.weights = estimation_weights_for(loca00.thermtau);
  reset_task_progress();
  std::printf("P,T %f %f\n", double(rd_fpl_4.pressure), double(rd_fpl_wz1.thermalstemp[0]));
}

// The chunk is serial noise as often as not: it goes after a prefix of our
// own, one sentence a line, so no byte of it picks a log level.
void log_failure(std::string_view chunk, const std::string& text) {
  std::string lines = "NMEA chunk:";
  while (!chunk.empty()) {
    const std::size_t end = std::min(chunk.find('\n'), chunk.size());
    std::string_view sentence = chunk.substr(0, end);
    if (!sentence.empty() && sentence.back() == '\r') sentence.remove_suffix(1);
    if (!sentence.empty()) lines += "/ " + keep_slashes(sentence);
    chunk.remove_prefix(std::min(end + 1, chunk.size()));
  }
  log_message_f(lines);
  log_message_f(text);
}

// Splits the next field off the sentence text.
std::string next_field(std::string& text) {
  std::string item;
  extract_comma(text, item);
  return item;
}

// A coordinate field and the hemisphere letter after it, as one text.
std::string coordinate_text(std::string& text) {
  std::string value(trim_right(fit_field(next_field(text), coord_field)));
  value += trim_right(next_field(text));
  return value;
}

struct decoded_fix {
  float ttt = 0.0f;
  std::string lat, lon;
  float zzz = 0.0f;
};

// "$GPRMC,": time, latitude and longitude. False (and logged when the time
// does not read) without a usable sentence.
bool read_gprmc(std::string_view chunk, decoded_fix& fix) {
  const std::size_t at = chunk.find("$GPRMC,");
  if (at == std::string_view::npos) return false;
  std::string text(chunk.substr(at + 1));
  next_field(text); // GPRMC
  const std::string time = next_field(text);
  const std::string_view tv(time);
  int h = 0, m = 0, s = 0;
  if (read_i(tv.substr(0, std::min<std::size_t>(2, tv.size())), 2, h) != io_ok ||
      read_i(tv.substr(std::min<std::size_t>(2, tv.size())), 2, m) != io_ok ||
      read_i(tv.substr(std::min<std::size_t>(4, tv.size())), 2, s) != io_ok) {
    log_failure(chunk, "MY_NMEA/$GPRMC error reading time: " + keep_slashes(trim_right(time)));
    return false;
  }
  fix.ttt = static_cast<float>(3600 * h + 60 * m + s);
  next_field(text); // status: a void fix is used like a valid one
  fix.lat = coordinate_text(text);
  fix.lon = coordinate_text(text);
  return true;
}

// "$LXWP0,": the altitude. False (and logged when it does not read) without it.
bool read_lxwp0(std::string_view chunk, decoded_fix& fix) {
  const std::size_t at = chunk.find("$LXWP0,");
  if (at == std::string_view::npos) return false;
  std::string text(chunk.substr(at + 1));
  next_field(text); // LXWP0
  next_field(text);
  next_field(text);
  const std::string alt = next_field(text);
  float z = 0.0f;
  if (read_free(alt, z) != io_ok || !std::isfinite(z)) {
    log_failure(chunk, "MY_NMEA-$LXWP0 error reading altitude: " + keep_slashes(trim_right(alt)));
    return false;
  }
  fix.zzz = z;
  return true;
}

std::string both_texts(const decoded_fix& fix) {
  return keep_slashes(trim_right(fix.lat)) + " " + keep_slashes(trim_right(fix.lon));
}

void airspace_distances(float xxx, float yyy, float zzz, float& hdist, float& vdist) {
  hdist = vdist = no_airspace_distance;
  if (as0001.nb_zon <= 0 || !my_task.qdetasnear) return;
  if (near_as(xxx, yyy, zzz, hdist, vdist) <= 0) return;
  const airspace_mod_t& a = airspace_mod;
  for (std::size_t k = 0; k < a.as_in.size() && k < a.as_near.size(); ++k) {
    if (!a.as_in[k] && !a.as_near[k]) continue;
    const std::string name = k < a.as_nm.size() ? std::string(trim_right(a.as_nm[k])) : std::string();
    std::printf("%s %zu %s\n", a.as_in[k] ? "IN  " : "NEAR", k, escape_controls(name).c_str());
  }
}

int weather_and_wind(float ttt, float xxx, float yyy) {
  if (rd_fpl_wz2.wzcount <= 0) return 0;
  const int cur = std::clamp(get_wx_zone(ttt, xxx, yyy), 0, maxwz);
  const auto k = static_cast<std::size_t>(cur);
  if (!my_task.qcyclewx && cur != state.old_wxz) {
    wx_array words{};
    wx_list(cur, words);
    const std::string_view name = trim_right(rd_fpl_2.wznam[k]);
    upd_wx(words, name.substr(0, std::min(name.size(), wx_name_max)));
    std::printf("Active WX zone %f %f %d\n", double(xxx), double(yyy), cur);
  }
  set_wind(rd_fpl_wz1.windspeed[k] * 3.6f, rd_fpl_wz1.winddir[k]);
  state.old_wxz = cur;
  return cur;
}

void estimate(float zzz, int cur_wxz, live_record& pp) {
  const fix_history& h = history();
  const int n = loca02.ntot;
  estimation_inputs in;
  for (int i = 0; i < 3; ++i) {
    in.t[i] = h(0, n - 2 + i);
    in.x[i] = h(1, n - 2 + i);
    in.y[i] = h(2, n - 2 + i);
  }
  in.udp = udpdata;
  in.zzz = zzz;
  in.thermalstemp = rd_fpl_wz1.thermalstemp[static_cast<std::size_t>(std::clamp(cur_wxz, 0, maxwz))];
  in.pressure = rd_fpl_4.pressure;
  in.thermturnrate = loca00.thermturnrate;
  in.vfmax = loca00.vfmax;
  const estimation_result r = estimate_flight_state(in, state.weights, state.filters);
  gggpol.fmulatm = r.fmulatm;
  WeAreTurning = r.turning ? 1 : 0;
  pp[7] = r.glide_ratio;
  pp[8] = r.dx_th;
  pp[9] = r.dy_th;
  pp[12] = state.filters.wx30;
  pp[13] = -state.filters.wy30;
  pp[14] = r.wind_kmh;
  pp[15] = r.wind_dir;
  pp[16] = loca00.vfmax;
  pp[18] = r.signed_radius;
  pp[19] = r.dx_th_i;
  pp[20] = r.dy_th_i;
  pp[21] = 3.6f * r.tas;
  std::printf("%f %f %f\n", double(state.filters.omega_ave), double(std::fabs(r.signed_radius)), double(pp[21]));
  if (quendbg00.qdbg_l_0)
    std::printf("estimation %f %f %f %f %f %f %f\n", double(udpdata.vv_cndr), double(r.tas), double(udpdata.compass),
                double(udpdata.vx_co), double(udpdata.vy_co), double(r.wind_kmh), double(r.fmulatm));
}

// The fixes of the glider's new place before the newest: their track
// points move where they were decoded, and the track breaks before them.
void redraw_new_place() {
  const moved_fix_run& run = moved_fixes();
  std::vector<track_place> earlier;
  for (std::size_t k = 0; k + 1 < run.size(); ++k) {
    const decoded_fix_column& f = run[k];
    earlier.push_back({f.t, mirror_x(f.x), f.y, z_ground_p(f.x, f.y, altitude::zp)});
  }
  restart_track(earlier);
}

} // namespace

void reset_flight_computer() {
  state = computer_state{};
  reset_fix_jumps();
  my_task.initialized = false;
}

void my_nmea(const char* chunk) {
  if (!my_task.initialized) first_call();
  live_record pp{};
  const std::string_view text(chunk, chunk ? strnlen(chunk, chunk_max) : 0);
  if (quendbg00.qdbg_l_0) {
    // The count is of the text printed, so a reader of the log takes the
    // whole chunk, escapes included.
    const std::string shown = escape_controls(text);
    std::printf("MY_NMEA %zu %s\n", shown.size(), shown.c_str());
  }

  decoded_fix fix;
  if (!read_gprmc(text, fix)) return;
  relsh001.heure = fix.ttt / 3600.0f;
  if (!read_lxwp0(text, fix)) return;

  float lat = 0.0f, lon = 0.0f;
  int type = notation_unread;
  decode_coord(fix.lat, fix.lon, lat, lon, type);
  if (type == notation_unread) {
    log_failure(text, "MY_NMEA-$GPRMC decode lat_lon error : " + both_texts(fix));
    return;
  }
  float xxx = 0.0f, yyy = 0.0f;
  if (latlontoxy(lat, lon, xxx, yyy) == 0) {
    log_failure(text, "MY_NMEA-$GPRMC convert lat-lon error: " + both_texts(fix));
    return;
  }
  if (fix_capacity() < 1) {
    log_message_f("MY_NMEA: no fix history");
    return;
  }
  const float ttt = fix.ttt, zzz = fix.zzz;
  relsh001.cur_lat = lat;
  my_task.condor_started = true;

  if (store_fix(ttt, xxx, yyy, zzz)) shift_task_fix_indices();
  float as_hdist = 0.0f, as_vdist = 0.0f;
  airspace_distances(xxx, yyy, zzz, as_hdist, as_vdist);
  const float t_older = loca02.ntot == 2 ? history()(0, 1) : 0.0f;
  const fix_check checked = check_fix_jump(ttt);
  // The track shows the place the history kept: an outlier is drawn where
  // the extrapolation put it, a wild first fix the history let go leaves
  // the track, and a move redraws the new place's fixes where they were.
  // The altitude is always the decoded one: it comes in a sentence of its own.
  float x_kept = xxx, y_kept = yyy;
  if (checked == fix_check::extrapolated) {
    const int n = loca02.ntot;
    x_kept = history()(1, n);
    y_kept = history()(2, n);
  } else if (checked == fix_check::older_dropped) {
    drop_newest_trj_point(t_older);
  } else if (checked == fix_check::moved) {
    redraw_new_place();
  }
  const float ggg = z_ground_p(x_kept, y_kept, altitude::zp);
  const int cur_wxz = weather_and_wind(ttt, xxx, yyy);

  if (loca02.ntot > 2) estimate(zzz, cur_wxz, pp);
  else pp[16] = gggpol.vfmax_00;

  const task_fix_values task = task_step(loca02.ntot, ttt, xxx, yyy, zzz);

  const bool flying = udpdata.vv_cndr > 0.0f;
  pp[0] = ttt;
  pp[1] = mirror_x(x_kept);
  pp[2] = y_kept;
  pp[3] = zzz;
  pp[4] = ggg;
  pp[5] = flying ? udpdata.vz_cndr : 0.0f;
  pp[6] = flying ? udpdata.vv_cndr * 3.6f : 0.0f;
  pp[11] = task.tasktime;
  pp[17] = lin000.t_gate;

  summary_record dist9{};
  dist9[0] = task.dist_aim;
  dist9[1] = task.dist_left * 0.001f;
  dist9[2] = rd_fpl_4.dist_tot * 0.001f;
  dist9[3] = task.dist_flown * 0.001f;
  dist9[4] = task.ave_cur;
  dist9[5] = task.ave_tot;
  dist9[6] = gggpol.calage;
  dist9[7] = gggmas.wmass;
  dist9[8] = loca00.fcalc;
  dist9[9] = task.dz_aim;
  dist9[10] = loca00.vtrans * 3.6f;
  dist9[11] = std::round(0.02f * as_hdist) * 50.0f;
  dist9[12] = std::round(0.1f * as_vdist) * 10.0f;

  upd_trj(pp, task.pp_tgt, dist9);

  if (state.qfirst) {
    send_summary();
    state.qfirst = false;
  }
}
