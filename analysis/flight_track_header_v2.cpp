// The generation-2 header: one block of 1879 bytes, kept raw in hdr for the
// flight-information writer, with the fields the analysis needs taken from
// their offsets.
#include "analysis/byte_cursor.h"
#include "analysis/flight_track_header.h"
#include "analysis/flight_track_header_parts.h"
#include "analysis/recorded_flight_records.h"
#include "simulator/record_resets.h"
#include "simulator/flight_plan_records.h"
#include "simulator/glider_records.h"
#include "simulator/task_geometry.h"
#include "support/fortran_format.h"
#include "support/text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr std::size_t name_len = 32;
constexpr std::size_t landscape_len = 64;
constexpr int tp_records = 16; // the turnpoint table's records; the penalty zones follow it
constexpr std::size_t tp_record_bytes = 56;

constexpr std::size_t off_version = 3;
constexpr std::size_t off_date_upper = 31;
constexpr std::size_t off_first_name = 123;
constexpr std::size_t off_second_name = 140;
constexpr std::size_t off_registration = 174;
constexpr std::size_t off_compid = 182;
constexpr std::size_t off_landscape = 191;
constexpr std::size_t off_nwp = 211;
constexpr std::size_t off_turnpoints = 215;
constexpr std::size_t off_winddir = 1631;
constexpr std::size_t off_windspeed = 1635;
constexpr std::size_t off_windupperspeed = 1639;
constexpr std::size_t off_thermalstemp = 1655;
constexpr std::size_t off_pressure = 1715;
constexpr std::size_t off_compclass = 1727;
constexpr std::size_t off_glider = 1744;
constexpr std::size_t off_wmass = 1795;
constexpr std::size_t off_fmass = 1799;
constexpr std::size_t off_npts = 1875;

// A counted string at an offset: the length byte is unsigned here; a length
// beyond the capacity is cut to it.
std::string text_at(byte_cursor& in, std::size_t offset, std::size_t cap, std::size_t field, int& cut) {
  // cut is the caller's counter, which is logged once after all the texts have been read.
  in.seek(offset);
  std::string s;
  bool over = false;
  in.counted(s, cap, false, &over);
  if (over) ++cut;
  return fit_field(s, field);
}

void read_turnpoint(byte_cursor& in, std::size_t i, int& cut) {
  rd_fpl_1_t& t = rd_fpl_1;
  // Record i starts at 215 + 56 × i, so the 16-record table ends at 1111.
  const std::size_t at = off_turnpoints + tp_record_bytes * i;
  rd_fpl_2.tpnam[i] = text_at(in, at, 16, name_len, cut);
  in.f32(t.tpx[i]);
  in.f32(t.tpy[i]);
  in.f32(t.tpz[i]);
  // Here the air and sector bytes are read as unsigned values in the opposite order from
  // generation 3, and one byte is skipped before the shared tail.
  in.u8(t.tpair[i]);
  in.u8(t.tpsec[i]);
  in.skip(1);
  ftr_read_tp_sector(in, i);
}

// One weather set for every zone.
void read_weather(byte_cursor& in) {
  float v = 0.0f;
  const std::pair<std::size_t, std::array<float, wz_count>*> sets[] = {
      {off_winddir, &rd_fpl_wz1.winddir},
      {off_windspeed, &rd_fpl_wz1.windspeed},
      {off_windupperspeed, &rd_fpl_wz1.windupperspeed},
      {off_thermalstemp, &rd_fpl_wz1.thermalstemp},
  };
  for (const auto& [offset, zones] : sets) {
    in.seek(offset);
    // Each value is read once and written into every zone, but only when its read succeeds.
    if (in.f32(v)) zones->fill(v);
  }
  in.seek(off_pressure);
  in.f32(rd_fpl_4.pressure);
  std::printf("P,T %g %g wind %g %g %g\n", rd_fpl_4.pressure, rd_fpl_wz1.thermalstemp[0], rd_fpl_wz1.winddir[0],
              rd_fpl_wz1.windspeed[0], rd_fpl_wz1.windupperspeed[0]);
}

void dump_header(std::size_t bytes) {
  // bytes is at least 1879 here because shorter files are refused first. 2003 bytes gives 500
  // words and 1879 bytes gives 469.
  const std::size_t words = std::min<std::size_t>(500, (bytes - 3) / 4);
  for (std::size_t w = 0; w < words; ++w) {
    const std::size_t at = 3 + 4 * w;
    // Each word is numbered by the 1-based position of its first byte, so the first word is number
    // 4.
    ftr_dump_word(int(at + 1), reinterpret_cast<const unsigned char*>(rd_ftr_h.hdr.data() + at));
  }
}

} // namespace

void read_ftr_hdr_c2(int nunit, int& npts) {
  npts = 0;
  init_wp();
  ftr_channel* ch = ftr_unit(nunit);
  if (!ch || !ch->is_open()) return;
  // Clearing first means that a file shorter than ftr_v2_first_read leaves zeros after its last
  // byte in hdr.
  rd_ftr_h.hdr.fill('\0');
  const std::vector<unsigned char> bytes = ftr_read_front(*ch, ftr_v2_first_read);
  if (bytes.size() < ftr_v2_header_bytes) return ftr_refuse_short(*ch, bytes.size(), npts);
  std::memcpy(rd_ftr_h.hdr.data(), bytes.data(), bytes.size());

  // Only the header's own bytes: the fix bytes beyond it are not the header.
  byte_cursor in(std::span<const unsigned char>(bytes).first(ftr_v2_header_bytes));
  int cut = 0;
  in.seek(off_version);
  in.i32(rd_fpl_0.fpl_vers);
  in.seek(off_date_upper);
  int upper_date = 0;
  in.i32(upper_date);
  // The generation-2 day count goes into nndate and c_date, not into the task date.
  rd_ftr_2.nndate = ftr_day_count(upper_date);
  ftr_set_c_date(rd_ftr_2.nndate);

  const std::string first = text_at(in, off_first_name, 16, 16, cut);
  const std::string second = text_at(in, off_second_name, 16, 16, cut);
  rd_ftr_c.pilot_name = fit_field(first + " " + second, name_len);
  rd_ftr_c.gliderid = text_at(in, off_registration, 7, name_len, cut);
  rd_ftr_c.compid = text_at(in, off_compid, 3, name_len, cut);
  rd_fpl_2.landscape = text_at(in, off_landscape, 16, landscape_len, cut);
  rd_ftr_c.compclass = text_at(in, off_compclass, 16, name_len, cut);
  ggg001.glider = text_at(in, off_glider, 16, name_len, cut);

  int mass = 0;
  in.seek(off_wmass);
  if (in.i32(mass)) gggmas.wmass = static_cast<float>(mass);
  in.seek(off_fmass);
  if (in.i32(mass)) gggmas.fmass = static_cast<float>(mass);
  in.seek(off_npts);
  int announced = 0;
  in.i32(announced);
  read_weather(in);

  in.seek(off_nwp);
  int nwp = 0;
  in.i32(nwp);
  // Beyond the table's 16 records lie the penalty zones, never turnpoints.
  rd_ftr_2.nwp = ftr_held(*ch, nwp, 0, tp_records, "turnpoint count");
  rd_fpl_0.nb_wp = rd_ftr_2.nwp;
  std::printf("%d Turn points\n", rd_ftr_2.nwp);
  // The announced count is printed only when qdbg is set.
  if (rd_ftr_2.qdbg) std::printf("iNumFlightTrackItems %d\n", announced);
  // Only the first nwp records are read, whereas the generation-3 reader reads all 16 slots.
  for (int i = 0; i < rd_ftr_2.nwp; ++i) read_turnpoint(in, static_cast<std::size_t>(i), cut);
  if (cut > 0) ftr_log(*ch, std::to_string(cut) + " texts longer than their fields cut");

  // This runs once the turnpoints are in rd_fpl_1.
  compute_dist();
  // The dump is sized from bytes.size(), so it reaches into the fix bytes that were copied into
  // hdr after byte 1879.
  if (rd_ftr_2.qhdr) dump_header(bytes.size());
  // Generation-2 files always use the 40-byte fix records.
  ftr_finish_header(*ch, announced, ftr_v2_header_bytes, ftr_fix_record_old, npts);
}
