/*
 * Opens a flight-track file, checks its "FTR" signature and version, and reads a generation-3
 * header. The helpers after the anonymous namespace also serve the generation-2 reader.
 * read_ftr_hdr opens the path on u_ftr and passes the open channel to read_ftr_hdr_c3 or
 * read_ftr_hdr_c2, chosen by version / 1000. read_ftr_hdr_c3 loads the header's bytes in one read
 * and walks them with a byte_cursor that seeks to each group's fixed offset, so a field that comes
 * up short cannot shift the groups after it. Values go into the shared flight-plan, glider and
 * recorded-flight records, with one trace line per group on standard output, and both readers end
 * in ftr_finish_header.
 */
#include "analysis/flight_track_header.h"

#include "analysis/byte_cursor.h"
#include "analysis/flight_track_header_parts.h"
#include "analysis/recorded_flight_records.h"
#include "platform/fs/host_path.h"
#include "simulator/record_resets.h"
#include "simulator/condor_install.h"
#include "simulator/flight_plan_records.h"
#include "simulator/glider_records.h"
#include "support/dates.h"
#include "support/fortran_format.h"
#include "support/log.h"
#include "support/messages.h"
#include "support/program_state.h"
#include "support/text.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr std::size_t name_len = 32;
constexpr std::size_t landscape_len = 64;
constexpr float celsius_to_kelvin = 273.15f;

// Counts of the generation-3 header's slot tables.
constexpr int v3_tp_slots = 16;
constexpr int v3_pz_slots = 8;
constexpr int v3_wz_slots = 8;
constexpr int v3_wz_points = 16;
constexpr int disabled_slots = 8192;

// Offsets of the generation-3 header's groups and the sizes of their slots.
constexpr std::size_t off_version = 3;
constexpr std::size_t off_first_name = 155;
constexpr std::size_t off_nb_wp = 243;
constexpr std::size_t tp_slot_bytes = 84;
constexpr std::size_t off_nb_pz = 1591;
constexpr std::size_t pz_slot_bytes = 60;
constexpr std::size_t off_disabled = 2075;
constexpr std::size_t off_map_block = 18463;
constexpr std::size_t off_wzcount = 18499;
// 18499 + 4 + 8 × 340 − 3 = 21220, so the last slot ends exactly where off_weather_preset begins.
constexpr std::size_t wz_slot_bytes = 340; // the last slot lacks the 3 filler bytes
constexpr std::size_t off_weather_preset = 21220;
// The announced fix count is the header's last word: 21675 + 4 = 21679, which is
// ftr_v3_header_bytes.
constexpr std::size_t off_npts = 21675;

// ftr_day_count subtracts this and divides by 32, so an upper half 320 above it gives day count
// 10.
constexpr std::int64_t upper_half_of_16384 = 1087373312;

// Texts of the header whose length byte was beyond their capacity.
struct text_reader {
  byte_cursor& in;
  // The number of texts whose length byte was beyond their capacity; read_ftr_hdr_c3 logs the
  // total once, after every group has been read.
  int cut = 0;
  // Reads the counted string at the cursor, which moves the cursor past it, and then fits the text
  // to field.
  std::string take(std::size_t cap, std::size_t field) {
    std::string s;
    bool over = false;
    in.counted(s, cap, true, &over);
    if (over) ++cut;
    return fit_field(s, field);
  }
};

// Starts at byte 7, just after the signature and version, and reads in file order with no further
// seeks, so each read must keep its width. Values that are not kept are read into unused or
// unused_i. The date's lower word is dropped, and only the upper word goes back to the caller.
void read_options(byte_cursor& in, int& upper_date) {
  rd_fpl_6_t& g = rd_fpl_6;
  float unused = 0.0f;
  int unused_i = 0;
  in.seek(7);
  in.f32(g.starttime);
  in.f32(unused); // stopjoin
  in.f32(g.racestartdelay);
  in.f32(g.starttimewindow);
  in.i32(unused_i);
  float lower_date = 0.0f;
  in.f32(lower_date);
  in.i32(upper_date);
  in.f32(g.aattime);
  in.i32(g.iconsvisiblerange);
  in.i32(g.thermalhelpersrange);
  in.i32(g.turnpointhelpersrange);
  for (bool* f : {&g.qaat, &g.allowbugwipers, &g.allowpda, &g.allowrealtimescoring, &g.allowexternalview,
                  &g.allowpadlockview, &g.allowsmoke, &g.allowplanerecovery, &g.allowheightrecovery,
                  &g.allowmidaircollisionrecovery})
    in.flag(*f);
  // The two bytes after the ten one-byte flags are passed over so that the integers after them
  // line up.
  in.skip(2);
  for (int* v : {&g.penaltycloudflying, &g.penaltyplanerecovery, &g.penaltyheightrecovery,
                 &g.penaltywrongwindowenterance, &g.penaltywindowcollision, &g.penaltyairspaceenterance,
                 &g.penaltypenaltyzoneenterance, &g.penaltythermalhelpers, &g.maxstartgroundspeed,
                 &g.penaltystartspeed, &g.penaltyhighstart, &g.penaltylowfinish, &g.randseed, &g.starttype,
                 &g.startheight, &g.breakprob})
    in.i32(*v);
  in.f32(g.ropelength);
  in.i32(g.maxwingloading);
  in.i32(unused_i); // maxping
  in.i32(unused_i); // maxtowplanes
  in.i32(g.maxteams);
  in.i32(g.team);
  in.i8(g.acroflight);
  std::printf("starttime %g aattime %g starttype %d startheight %d qaat %d allowpda %d\n", g.starttime,
              g.aattime, g.starttype, g.startheight, int(g.qaat), int(g.allowpda));
}

void read_pilot(byte_cursor& in, text_reader& text) {
  in.seek(off_first_name);
  const std::string first = text.take(16, 16);
  const std::string second = text.take(16, 16);
  // The country is read only to move the cursor past it.
  text.take(16, 16); // country
  // The full name joins the two 16-byte parts with a space and is then fitted to 32.
  rd_ftr_c.pilot_name = fit_field(first + " " + second, name_len);
  rd_ftr_c.gliderid = text.take(7, name_len);
  rd_ftr_c.compid = text.take(3, name_len);
  int ircncolor = 0;
  // The colour is printed but not stored.
  in.i32(ircncolor);
  in.skip(1);
  rd_fpl_2.landscape = text.take(16, landscape_len);
  std::printf("FirstName   %s\nsSecondName %s\nircncolor %s\nLandscape: %s\n", escape_controls(first).c_str(),
              escape_controls(second).c_str(), escape_controls(write_z(ircncolor, 8, 8)).c_str(),
              escape_controls(rd_fpl_2.landscape).c_str());
}

void read_turnpoints(byte_cursor& in, text_reader& text, const ftr_channel& ch) {
  in.seek(off_nb_wp);
  int nb_wp = 0;
  in.i32(nb_wp);
  // A count outside 0..16 is held and logged; for example, 20 becomes 16.
  rd_fpl_0.nb_wp = ftr_held(ch, nb_wp, 0, v3_tp_slots, "turnpoint count");
  rd_fpl_1_t& t = rd_fpl_1;
  // All 16 slots are read whatever nb_wp is. Slot i starts at off_nb_wp + 4 + 84 × i, so slot 2
  // starts at 415.
  for (std::size_t i = 0; i < v3_tp_slots; ++i) {
    in.seek(off_nb_wp + 4 + i * tp_slot_bytes);
    rd_fpl_2.tpnam[i] = text.take(16, name_len);
    in.f32(t.tpx[i]);
    in.f32(t.tpy[i]);
    in.f32(t.tpz[i]);
    in.skip(12);
    in.i8(t.tpsec[i]);
    in.i16(t.tpsecdir[i]);
    // The shared tail reads radius to azimuth and prints the trace line, so it has to follow
    // tpsecdir here.
    ftr_read_tp_sector(in, i);
    in.i8(t.tpair[i]);
  }
  std::printf("%d Turn points\n", rd_fpl_0.nb_wp);
}

void read_penalty_zones(byte_cursor& in, const ftr_channel& ch) {
  in.seek(off_nb_pz);
  int nb_pz = 0;
  in.i32(nb_pz);
  rd_fpl_0.nb_pz = ftr_held(ch, nb_pz, 0, v3_pz_slots, "penalty-zone count");
  std::printf("PZ %d\n", rd_fpl_0.nb_pz);
  // All eight slots are read. Each corner's first two values go to rows 1 and 2 of pzp, its third
  // value is discarded, and three values then fill rows 1 to 3 of pza.
  for (std::size_t i = 0; i < v3_pz_slots; ++i) {
    in.seek(off_nb_pz + 4 + i * pz_slot_bytes);
    for (std::size_t j = 0; j < 4; ++j) {
      float z = 0.0f;
      in.f32(rd_fpl_1.pzp[1][j][i]);
      in.f32(rd_fpl_1.pzp[2][j][i]);
      in.f32(z);
    }
    for (std::size_t r = 1; r <= 3; ++r) in.f32(rd_fpl_1.pza[r][i]);
  }
}

void read_disabled_airspaces(byte_cursor& in, const ftr_channel& ch) {
  in.seek(off_disabled);
  int n = 0;
  in.i32(n);
  // Holding n to 8192 caps the loop at 8192 two-byte indices.
  n = ftr_held(ch, n, 0, disabled_slots, "disabled-airspace count");
  // The marks are cleared first so that none is left from an earlier file. last_dis_as stays −1
  // when no index is valid.
  rd_fpl_5.qas_disa.fill(false);
  rd_fpl_0.last_dis_as = -1;
  int outside = 0;
  for (int k = 0; k < n; ++k) {
    int index = 0;
    in.i16(index);
    // Out-of-range indices are counted, not stored, and the total appears in a single log line
    // after the loop.
    if (index < 0 || index > cmaxdisabledairspaceblockscount) {
      ++outside;
      continue;
    }
    rd_fpl_5.qas_disa[static_cast<std::size_t>(index)] = true;
    // last_dis_as is the highest valid index, which need not be the last one read.
    rd_fpl_0.last_dis_as = std::max(rd_fpl_0.last_dis_as, index);
  }
  if (outside > 0)
    ftr_log(ch, std::to_string(outside) + " disabled-airspace indices outside 0.." +
                    std::to_string(cmaxdisabledairspaceblockscount) + " skipped");
  std::printf("iDisabledAirspaceBlocksCount %d\nlast_dis_AS %d\n", n, rd_fpl_0.last_dis_as);
}

void read_weather_zone(byte_cursor& in, text_reader& text, std::size_t i, const ftr_channel& ch) {
  rd_fpl_wz1_t& r = rd_fpl_wz1;
  rd_fpl_wz2_t& n = rd_fpl_wz2;
  rd_fpl_2.wznam[i] = text.take(24, name_len);
  in.skip(3);
  int points = 0;
  in.i32(points);
  // The count is held to 0..16, but all 16 points are read regardless, so the cursor reaches the
  // same place in each slot.
  n.pointcount[i] = ftr_held(ch, points, 0, v3_wz_points, "weather-zone point count");
  for (std::size_t j = 0; j < v3_wz_points; ++j) {
    float z = 0.0f;
    in.f32(rd_fpl_1.wzp[1][j][i]);
    in.f32(rd_fpl_1.wzp[2][j][i]);
    in.f32(z);
  }
  for (auto* a : {&r.movespeed, &r.borderwidth, &r.movedir, &r.winddir, &r.windspeed, &r.windupperspeed})
    in.f32((*a)[i]);
  for (auto* a : {&n.winddirvariation, &n.windspeedvariation, &n.windturbulence}) in.i32((*a)[i]);
  float celsius = 0.0f;
  // The value is stored in kelvin, and only when its four bytes were read: 20 °C becomes 293.15.
  // If the read fails, thermalstemp keeps its previous value.
  if (in.f32(celsius)) r.thermalstemp[i] = celsius + celsius_to_kelvin;
  in.i32(n.thermalstempvariation[i]);
  in.f32(r.thermalsdew[i]);
  in.i32(n.thermalsstrength[i]);
  in.i32(n.thermalsstrengthvariation[i]);
  in.f32(r.thermalsinversionheight[i]);
  in.f32(n.thermalsoverdevelopment[i]);
  for (auto* a : {&n.thermalswidth, &n.thermalswidthvariation, &n.thermalsactivity, &n.thermalsactivityvariation,
                  &n.thermalsturbulence, &n.thermalsflatsactivity, &n.thermalsstreeting, &n.thermalsbugs,
                  &n.wavesstability, &n.wavesmoisture, &n.highcloudscoverage})
    in.i32((*a)[i]);
  std::printf("WZ %zu %s %d wind %g %g temp %g\n", i, escape_controls(rd_fpl_2.wznam[i]).c_str(), n.pointcount[i],
              r.winddir[i], r.windspeed[i], r.thermalstemp[i]);
}

void read_weather(byte_cursor& in, text_reader& text, const ftr_channel& ch) {
  in.seek(off_map_block);
  int iwidth = 0, iheight = 0;
  // The map size is only printed.
  in.i32(iwidth);
  in.i32(iheight);
  std::printf("map %d x %d\n", iwidth, iheight);
  in.seek(off_wzcount);
  int wzcount = 0;
  in.i32(wzcount);
  rd_fpl_wz2.wzcount = ftr_held(ch, wzcount, 0, v3_wz_slots, "weather-zone count");
  std::printf("WZ %d\n", rd_fpl_wz2.wzcount);
  // Each slot is sought at off_wzcount + 4 + 340 × i, and all eight are read whatever wzcount is.
  for (std::size_t i = 0; i < v3_wz_slots; ++i) {
    in.seek(off_wzcount + 4 + i * wz_slot_bytes);
    read_weather_zone(in, text, i, ch);
  }
}

void read_glider(byte_cursor& in, text_reader& text) {
  in.seek(off_weather_preset);
  int preset = 0;
  in.i32(preset);
  in.flag(rd_fpl_wz2.randomizeweatheroneachflight);
  in.skip(2);
  ggg001.glclass = text.take(16, name_len);
  ggg001.glider = text.take(16, name_len);
  ggg001.glskin = text.take(32, name_len);
  // The competition class is the same text as the glider class.
  rd_ftr_c.compclass = ggg001.glclass;
  in.skip(1);
  int wmass = 0, fmass = 0, cgbias = 0;
  // The masses are stored as integers and become floats only when the read succeeds. A failed read
  // leaves the previous value.
  if (in.i32(wmass)) gggmas.wmass = static_cast<float>(wmass);
  if (in.i32(fmass)) gggmas.fmass = static_cast<float>(fmass);
  if (in.i32(cgbias)) ggg002.cgbias = static_cast<float>(cgbias);
  in.i32(ggg002.glseat);
  in.flag(ggg002.qbugwipers);
  std::printf("iWeatherPreset %d\nglider %s class %s skin %s water %g fixed %g\n", preset,
              escape_controls(ggg001.glider).c_str(), escape_controls(ggg001.glclass).c_str(),
              escape_controls(ggg001.glskin).c_str(), gggmas.wmass, gggmas.fmass);
}

} // namespace

int ftr_day_count(int upper_half) {
  // The subtraction is done in 64 bits so that an upper half far below the constant cannot
  // overflow int. Division truncates toward zero: the constant + 32 × 45000 gives 45000.
  return static_cast<int>((static_cast<std::int64_t>(upper_half) - upper_half_of_16384) / 32);
}

std::string ftr_date_text(int day_count) {
  int year = 0, month = 0, day = 0;
  // Day count 2 falls on jd(1900, 1, 1). The year part is held to 0..99, so 1999 gives −1 and is
  // printed as 00.
  gdate(jd(1900, 1, 1) + day_count - 2, year, month, day);
  return fmt_text("(3I2.2)", {std::clamp(day, 0, 31), std::clamp(month, 0, 31), std::clamp(year - 2000, 0, 99)});
}

void ftr_dump_word(int number, const unsigned char* word) {
  byte_cursor in({word, 4});
  int i = 0;
  float r = 0.0f;
  in.i32(i);
  // The same four bytes are read twice, first as an integer and then, after rewinding, as a real.
  in.seek(0);
  in.f32(r);
  // The word's four bytes, shown as text, come from the file.
  std::printf("%s\n", escape_controls(fmt_text("(I4,4(1X,Z2.2),1X,I16,1X,1PE16.9,1X,A)",
                                               {number, int(word[0]), int(word[1]), int(word[2]), int(word[3]), i, r,
                                                std::string_view(reinterpret_cast<const char*>(word), 4)}))
                          .c_str());
}

void ftr_read_tp_sector(byte_cursor& in, std::size_t i) {
  rd_fpl_1_t& t = rd_fpl_1;
  in.i32(t.tprad[i]);
  in.i32(t.tpang[i]);
  in.f32(t.tpalt[i]);
  in.f32(t.tpwid[i]);
  in.f32(t.tphei[i]);
  in.f32(t.tpazi[i]);
  std::printf("TP %zu %s %g %g %g %d %d %d\n", i, escape_controls(rd_fpl_2.tpnam[i]).c_str(), t.tpx[i], t.tpy[i],
              t.tpz[i], t.tpsec[i], t.tprad[i], t.tpang[i]);
}

void ftr_set_c_date(int day_count) { rd_ftr_c.c_date = ftr_date_text(day_count); }

void ftr_log(const ftr_channel& ch, std::string_view what) {
  log_plain_f(keep_slashes(ch.name()) + ": " + std::string(what));
}

int ftr_held(const ftr_channel& ch, int v, int lo, int hi, std::string_view what) {
  // A value inside lo..hi returns with no log line.
  if (v >= lo && v <= hi) return v;
  const int held = std::clamp(v, lo, hi);
  ftr_log(ch, std::string(what) + " " + std::to_string(v) + " held to " + std::to_string(held));
  return held;
}

std::vector<unsigned char> ftr_read_front(ftr_channel& ch, std::size_t n) {
  std::vector<unsigned char> bytes(n);
  ch.seek(0);
  // The vector is shrunk to the bytes actually read, so callers detect a short file by comparing
  // its size with the header size.
  bytes.resize(ch.read(bytes));
  return bytes;
}

void ftr_refuse_short(ftr_channel& ch, std::size_t got, int& npts) {
  ftr_log(ch, "the file ends inside its header (" + std::to_string(got) + " bytes)");
  ch.close();
  // npts 0 together with the closed channel tells the caller that there is nothing to read.
  npts = 0;
}

void ftr_finish_header(ftr_channel& ch, int announced, int header_bytes, int record_bytes, int& npts) {
  ch.announced = announced;
  ch.seek(header_bytes);
  // The room is counted in whole records after the header. For example, 6400 bytes left with
  // 64-byte records gives 100. A negative remainder is held to 0.
  const long long room = std::max(0LL, ch.remaining()) / record_bytes;
  npts = announced;
  if (announced < 0) {
    ftr_log(ch, "announces " + std::to_string(announced) + " fixes");
    npts = 0;
  } else if (announced > room) {
    ftr_log(ch, "announces " + std::to_string(announced) + " fixes, holds " + std::to_string(room));
    npts = static_cast<int>(room);
    ch.ends_in_fixes = true;
  }
  // This catches an announced 0 as well as a file with no room, and the channel is closed.
  if (npts == 0) {
    ftr_log(ch, "no fixes");
    ch.close();
  }
}

void read_ftr_hdr_c3(int nunit, int& npts) {
  npts = 0;
  init_wp();
  ftr_channel* ch = ftr_unit(nunit);
  if (!ch || !ch->is_open()) return;
  const std::vector<unsigned char> bytes = ftr_read_front(*ch, ftr_v3_header_bytes);
  // The signature's bytes, as many as the file has (it may be shorter).
  const std::string_view signature(reinterpret_cast<const char*>(bytes.data()), std::min<std::size_t>(bytes.size(), 3));
  // The signature is printed even for a file that is about to be refused as short.
  std::printf("%s\n", escape_controls(signature).c_str());
  if (bytes.size() < ftr_v3_header_bytes) return ftr_refuse_short(*ch, bytes.size(), npts);

  byte_cursor in(bytes);
  text_reader text{in};
  // read_ftr_hdr has already checked the signature; the version follows it at byte 3.
  in.seek(off_version);
  in.i32(rd_fpl_0.fpl_vers);
  int upper_date = 0;
  read_options(in, upper_date);
  // One day count supplies both the task date and c_date.
  rd_fpl_6.taskdate = ftr_day_count(upper_date);
  ftr_set_c_date(rd_fpl_6.taskdate);
  // Each group seeks to its own offset, so the calls depend on order only through text.cut, which
  // they share.
  read_pilot(in, text);
  read_turnpoints(in, text, *ch);
  read_penalty_zones(in, *ch);
  read_disabled_airspaces(in, *ch);
  read_weather(in, text, *ch);
  read_glider(in, text);
  if (text.cut > 0) ftr_log(*ch, std::to_string(text.cut) + " texts longer than their fields cut");

  in.seek(off_npts);
  int announced = 0;
  in.i32(announced);
  std::printf("iNumFlightTrackItems %d\n", announced);
  // The record size comes from the header's own version: 3040 and later use 64 bytes, earlier
  // versions 40.
  const int record = rd_fpl_0.fpl_vers >= ftr_events_version ? ftr_fix_record_304 : ftr_fix_record_old;
  ftr_finish_header(*ch, announced, ftr_v3_header_bytes, record, npts);
}

void read_ftr_hdr(std::string_view fich, int& npts) {
  npts = 0;
  init_wp();
  const std::string path(trim_right(fich));
  std::printf("%s\n", escape_controls(path).c_str());
  // Only what the previous file left behind: each file brings its own bytes.
  rd_ftr_h.hdr.fill('\0');
  ftr_channel& ch = *ftr_unit(u_ftr);
  if (!ch.open(platform::host_path(path), path)) {
    log_plain_f(keep_slashes(path) + ": Error opening");
    return;
  }
  const std::vector<unsigned char> front = ftr_read_front(ch, 7);
  byte_cursor in(front);
  // A file shorter than 3 bytes gives a shorter string. That fails the comparison and gets the
  // error box.
  std::string signature(reinterpret_cast<const char*>(front.data()), std::min<std::size_t>(front.size(), 3));
  in.skip(3);
  int version = 0;
  // has_version is false when fewer than 7 bytes were read. It is checked only after the
  // signature, so a short file that begins with "FTR" gets the short-file log line, not the error
  // box.
  const bool has_version = in.i32(version);
  std::printf("%s %d\n", escape_controls(signature).c_str(), version);
  if (signature != "FTR") {
    const std::string text = keep_slashes(path) + ": Not a Condor FTR file";
    log_plain_f(text);
    int status = s_error;
    error_message_qzk(status, loca_c.msg_tit, text, cmndta001.qline);
    ch.close();
    return;
  }
  if (!has_version) return ftr_refuse_short(ch, front.size(), npts);
  // 3040 gives 3 and 2510 gives 2. Any other generation is logged and the file closed.
  condor_version = version / 1000;
  if (condor_version == 2) {
    read_ftr_hdr_c2(u_ftr, npts);
  } else if (condor_version == 3) {
    read_ftr_hdr_c3(u_ftr, npts);
  } else {
    log_plain_f(keep_slashes(path) + ": Unrecognised Condor version #" + std::to_string(version));
    ch.close();
    npts = 0;
  }
}
