/*
 * Reads the fixes of the open flight-track file into pp5, then the flight events for the 304 form,
 * and separately the trailer. read_fixes decodes blocks of fixed-size records (old form: float
 * hours and nine floats; 304 form: double hours, nine floats and 20 passed-over bytes), drops
 * records with an unusable time or first four values, and stores seconds in row 1 and values 1..4
 * in rows 2..5. read_events lists each event and per-type totals in a text file named from the
 * track, competition id and date. read_ftr_trl takes what is left as the trailer and closes the
 * channel. The header readers must have opened the channel and left it at the first fix.
 */
#include "analysis/flight_track_fixes.h"

#include "analysis/byte_cursor.h"
#include "analysis/file_name_piece.h"
#include "analysis/flight_track_channel.h"
#include "analysis/flight_track_header.h"
#include "analysis/flight_track_header_parts.h"
#include "analysis/recorded_flight_records.h"
#include "platform/fs/host_path.h"
#include "simulator/flight_plan_records.h"
#include "support/fortran_format.h"
#include "support/log.h"
#include "support/text.h"
#include "support/value_texts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

// Event names indexed by the type number of each event record; write_totals pads the first
// ftr_named_event_types of them to 32 characters.
const std::array<std::string, ftr_event_types> strpenalty = {
    "PenaltyPlaneRecovery",        "PenaltyHeightRecovery",      "PenaltyCloudFlying",
    "PenaltyAirspaceEnterance",    "PenaltyPenaltyZoneFlying",   "PenaltyPenaltyZoneEnterance",
    "PenaltyThermalHelpers",       "PenaltyWindowCollision,",    "PenaltyWrongWindowEnterance",
    "PenaltyStartSpeed",           "PenaltyStartHeight",         "PenaltyLowFinish",
    "MotorStarted",                "Crashed",
};

namespace {

constexpr int values_per_fix = 9;          // after the time, in both record forms
constexpr int stored_values = 4;           // values 1..4 go to rows 2..5
// A block holds at most this many records, fewer for the last one.
constexpr std::size_t records_per_read = 4096;
constexpr int event_record_bytes = 12;
constexpr int default_print_interval = 200;
// Any real interval replaces these; with fewer than two kept fixes dtmin and dtmax stay at them.
constexpr float no_interval_min = 1.0E30f;
constexpr float no_interval_max = -1.0E30f;

struct fix_record {
  double hours = 0.0;
  std::array<float, values_per_fix> v{};
};

fix_record decode_old(byte_cursor& in) {
  fix_record r;
  float hours = 0.0f;
  in.f32(hours);
  r.hours = hours;
  for (float& v : r.v) in.f32(v);
  return r;
}

// The 20 bytes after the values are skipped so the cursor stands at the next record.
fix_record decode_304(byte_cursor& in) {
  fix_record r;
  in.f64(r.hours);
  for (float& v : r.v) in.f32(v);
  in.skip(20);
  return r;
}

// Only the time and the four values stored in pp5 are tested; values 5..9 are only printed.
bool usable(const fix_record& r) {
  if (!std::isfinite(r.hours) || r.hours < 0.0 || r.hours > ftr_max_fix_hours) return false;
  for (int k = 0; k < stored_values; ++k)
    if (!std::isfinite(r.v[static_cast<std::size_t>(k)])) return false;
  return true;
}

// t = 3725.5 s gives hh 1, mm 2, ss 5 and a fraction of 0.5, printed as 01:02:05.500.
void print_fix(int index, float t, float dt, const fix_record& r) {
  const int hh = static_cast<int>(t / 3600.0f);
  const int mm = static_cast<int>((t - 3600.0f * hh) / 60.0f);
  const float sec = t - 3600.0f * hh - 60.0f * mm;
  const int ss = static_cast<int>(sec);
  const auto& v = r.v;
  std::printf("%s\n", fmt_text("(I8,1X,I2.2,':',I2.2,\":\",I2.2,F4.3,1X,F12.3,1X,F12.6,3(1X,F12.2),9(1X,1PE12.5))",
                               {index, hh, mm, ss, sec - static_cast<float>(ss), t, dt, v[0], v[1], v[2], v[3],
                                v[4], v[5], v[6], v[7], v[8]})
                          .c_str());
}

// The spacing report of verbose mode: the smallest, largest and average
// interval, then every fix after a gap well above the average.
void print_gaps(std::span<float> pp5, int nrec) {
  if (nrec < 2) return;
  // From the first and last kept times only: times 0, 4, 8 and 20 s give 20/3, about 6.67 s.
  const float average = (pp5_at(pp5, 1, nrec) - pp5_at(pp5, 1, 1)) / static_cast<float>(nrec - 1);
  std::printf("dt min, max, ave %g %g %g\n", rd_ftr_2.dtmin, rd_ftr_2.dtmax, average);
  // Average plus the lesser of the average and half the way to dtmax: average 4 and dtmax 20 give
  // 4 + min(4, 8) = 8, so never above twice the average.
  const float threshold = average + std::min(average, (rd_ftr_2.dtmax - average) * 0.5f);
  for (int i = 2; i <= nrec; ++i) {
    const float t = pp5_at(pp5, 1, i), dt = t - pp5_at(pp5, 1, i - 1);
    if (dt <= threshold) continue;
    std::string hms;
    int lb = 0;
    t2b(t / 3600.0f, hms, lb);
    std::printf("%d %g %s %g\n", i, t, escape_controls(hms).c_str(), dt);
  }
}

void read_fixes(std::span<float> pp5, int& nrec, int npts, bool qverb, int record_bytes) {
  nrec = 0;
  rd_ftr_2.dtmin = no_interval_min;
  rd_ftr_2.dtmax = no_interval_max;
  ftr_channel& ch = *ftr_unit(u_ftr);
  // Held to 0 and to the columns pp5 has room for, so a larger npts cannot write past pp5.
  const int want = std::clamp(npts, 0, static_cast<int>(std::min<std::size_t>(pp5.size() / pp5_rows, 0x7fffffff)));

  int interval = default_print_interval;
  if (!pp5.empty()) {
    std::printf("QVERB= %d %g\n", int(qverb), pp5[0]);
    // In verbose mode a first cell of 10000 or more carries the print interval in units of 10000:
    // 35000 gives 3.5, rounded to every 4th record, held to 1..200.
    if (qverb && pp5[0] >= 10000.0f) {
      interval = std::clamp(static_cast<int>(std::lround(pp5[0] * 0.0001f)), 1, default_print_interval);
      pp5[0] = 0.0f;
      std::printf("NMOD= %d\n", interval);
    }
  }
  if (record_bytes == ftr_fix_record_old) std::printf("NMAX= %d\n", values_per_fix + 1);
  if (!ch.is_open()) {
    log_message_f("No flight-track file open: no fixes read");
    return;
  }

  std::vector<unsigned char> block;
  int index = 0, skipped = 0;
  bool short_read = false;
  float previous = 0.0f;
  // A read shorter than asked means the file has ended, so reading stops there even below want.
  while (index < want && !short_read) {
    const std::size_t records = std::min<std::size_t>(records_per_read, static_cast<std::size_t>(want - index));
    block.resize(records * static_cast<std::size_t>(record_bytes));
    const std::size_t got = ch.read(block);
    short_read = got < block.size();
    byte_cursor in(std::span<const unsigned char>(block).first(got));
    // Bytes of a record cut off by the end of the file are never decoded.
    while (in.remaining() >= static_cast<std::size_t>(record_bytes)) {
      const fix_record r = record_bytes == ftr_fix_record_304 ? decode_304(in) : decode_old(in);
      // index counts every record read, kept or skipped, so printing and the count check below
      // both include skipped ones.
      ++index;
      if (!usable(r)) {
        ++skipped;
        continue;
      }
      const float t = static_cast<float>(r.hours * 3600.0);
      const int col = ++nrec;
      pp5_at(pp5, 1, col) = t;
      for (int k = 0; k < stored_values; ++k) pp5_at(pp5, k + 2, col) = r.v[static_cast<std::size_t>(k)];
      float dt = 0.0f;
      // dt is measured from the previous kept fix, not from the previous record.
      if (col > 1) {
        dt = t - previous;
        rd_ftr_2.dtmin = std::min(rd_ftr_2.dtmin, dt);
        rd_ftr_2.dtmax = std::max(rd_ftr_2.dtmax, dt);
      }
      previous = t;
      // Prints the first record, every interval-th one and the last two that npts announces.
      if (qverb && (index == 1 || index % interval == 0 || index > npts - 2)) print_fix(index, t, dt, r);
    }
  }
  if (skipped > 0)
    ftr_log(ch, std::to_string(skipped) + " fixes skipped: time or values not a number, or time outside 0 to " +
                    std::to_string(static_cast<int>(ftr_max_fix_hours)) + " h");
  if (qverb) print_gaps(pp5, nrec);
  // A file that ends inside its fixes is checked against the count it announced, any other against
  // npts.
  const long long announced = ch.ends_in_fixes ? ch.announced : npts;
  if (nrec + skipped != announced) {
    std::printf("Number of fixes read does not match : %d %lld\n", nrec, announced);
    ftr_log(ch, "Number of fixes read does not match : " + std::to_string(nrec) + " " + std::to_string(announced));
  }
  // A file cut inside its fixes holds no events and no trailer.
  if (ch.ends_in_fixes || short_read) ch.seek(ch.size());
}

struct event_totals {
  std::array<double, ftr_event_types> time{}, penalty{};
};

// Times are summed raw and written times 0.01; the total line adds only the penalties of the named
// types.
void write_totals(std::FILE* out, const event_totals& totals) {
  double sum = 0.0;
  for (std::size_t k = 0; k < ftr_named_event_types; ++k) {
    const std::string name = strpenalty[k] + std::string(32 - std::min<std::size_t>(32, strpenalty[k].size()), ' ');
    std::fprintf(out, "%s\n",
                 fmt_text("(1X,A,' t=',F12.2,' p=',T52,F12.2)", {name, totals.time[k] * 0.01, totals.penalty[k]})
                     .c_str());
    sum += totals.penalty[k];
  }
  std::fprintf(out, "%s\n", fmt_text("(1X,'Total',T52,F12.2)", {sum}).c_str());
}

void read_events(ftr_channel& ch) {
  if (!ch.is_open()) return;
  unsigned char count_bytes[4];
  // Fewer than four bytes left means there is no event count at all.
  if (ch.read(count_bytes) < sizeof count_bytes) {
    ftr_log(ch, "no flight events: the file ends before their count");
    return;
  }
  int n = 0;
  byte_cursor(count_bytes).i32(n);
  std::printf("iNumFlightEvents %d\n", n);
  // A negative count, or one whose 12-byte records would run past the end of the file, is refused
  // before anything is allocated.
  if (n < 0 || static_cast<long long>(n) * event_record_bytes > ch.remaining()) {
    ftr_log(ch, "flight-event count " + std::to_string(n) + " does not fit the file: no events read");
    return;
  }
  std::vector<unsigned char> bytes(static_cast<std::size_t>(n) * event_record_bytes);
  // Cut to the bytes actually read and recounted in whole records, so the loop never decodes past
  // them.
  bytes.resize(ch.read(bytes));
  n = static_cast<int>(bytes.size() / event_record_bytes);

  const std::string name = ftr_events_file_name(ch.name(), rd_ftr_c.compid, rd_ftr_c.c_date);
  std::printf("%s\n%s\n", escape_controls(ch.name()).c_str(), escape_controls(name).c_str());
  std::FILE* out = std::fopen(platform::host_path(name).c_str(), "wb");
  // Without the output file the events are still walked and totalled; only the writing is skipped.
  if (!out) log_plain_f(keep_slashes(name) + ": the flight-events file cannot be written");
  if (out) std::fprintf(out, " iNumFlightEvents %12d\n", n);

  event_totals totals;
  byte_cursor in(bytes);
  int foreign = 0, first_foreign = 0;
  for (int k = 0; k < n; ++k) {
    int type = 0;
    float time = 0.0f, penalty = 0.0f;
    in.i32(type);
    in.f32(time);
    in.f32(penalty);
    if (out) std::fprintf(out, "%s\n", fmt_text("(2I12,2(1X,1PE15.7))", {k, type, time, penalty}).c_str());
    // Types outside the table are listed in the file but left out of the totals; only the first of
    // them is kept for the log.
    if (type < 0 || type >= ftr_event_types) {
      if (foreign++ == 0) first_foreign = type;
      continue;
    }
    totals.time[static_cast<std::size_t>(type)] += time;
    totals.penalty[static_cast<std::size_t>(type)] += penalty;
  }
  if (foreign > 0)
    ftr_log(ch, std::to_string(foreign) + " flight events of a type outside 0..20 (first " +
                    std::to_string(first_foreign) + ") left out of the totals");
  if (out) {
    write_totals(out, totals);
    if (std::fclose(out) != 0) log_plain_f(keep_slashes(name) + ": the flight-events file cannot be written");
  }
}

} // namespace

// Searches for .ftr case-blind, only in the name after the last slash or backslash, but cuts the
// path in its own case: ...\Flight.FTR keeps ...\Flight as the stem; a name without .ftr keeps the
// whole path.
std::string ftr_events_file_name(std::string_view ftr_path, std::string_view compid, std::string_view c_date) {
  const std::string path(trim_right(ftr_path));
  const std::size_t sep = path.find_last_of("\\/");
  const std::size_t name_start = sep == std::string::npos ? 0 : sep + 1;
  std::string lower = path;
  minusc(lower);
  const std::size_t dot = lower.find(".ftr", name_start);
  const std::string stem = dot == std::string::npos ? path : path.substr(0, dot);
  return stem + "-" + file_name_piece(compid) + "-" + file_name_piece(c_date) + "-FlightEvents.txt";
}

void read_ftr_fixes(std::span<float> pp5, int& nrec, int npts, bool qverb) {
  read_fixes(pp5, nrec, npts, qverb, ftr_fix_record_old);
}

// Events are read from where read_fixes left the channel; a file cut inside its fixes was moved to
// its end, so no count is found.
void read_ftr_fixes_304(std::span<float> pp5, int& nrec, int npts, bool qverb) {
  read_fixes(pp5, nrec, npts, qverb, ftr_fix_record_304);
  read_events(*ftr_unit(u_ftr));
}

void read_ftr_trl() {
  ftr_channel& ch = *ftr_unit(u_ftr);
  // Cleared first so that bytes a short file does not supply read as zero.
  rd_ftr_h.trl.fill('\0');
  std::size_t got = 0;
  if (ch.is_open()) {
    const long long left = ch.remaining();
    if (left > static_cast<long long>(ftr_trl_bytes))
      ftr_log(ch, "trailer of " + std::to_string(left) + " bytes: the first " + std::to_string(ftr_trl_bytes) +
                      " kept");
    std::array<unsigned char, ftr_trl_bytes> bytes{};
    // Only whole 4-byte words are kept: 10 bytes read keep 8.
    got = ch.read(bytes) / 4 * 4;
    std::copy_n(bytes.begin(), got, reinterpret_cast<unsigned char*>(rd_ftr_h.trl.data()));
  }
  // Closed whatever was read, which ends the use of the file begun by read_ftr_hdr.
  ch.close();
  byte_cursor in(std::span(reinterpret_cast<const unsigned char*>(rd_ftr_h.trl.data()), ftr_trl_bytes));
  if (rd_ftr_2.qhdr)
    for (std::size_t w = 0; w < got / 4; ++w)
      ftr_dump_word(int(w + 1), reinterpret_cast<const unsigned char*>(rd_ftr_h.trl.data() + 4 * w));
  // d_fl and av_s are the floats at bytes 24 and 28; a short trailer leaves them 0 through the
  // clearing above.
  in.seek(24);
  in.f32(rd_ftr_2.d_fl);
  in.f32(rd_ftr_2.av_s);
}
