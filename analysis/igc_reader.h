#pragma once
// Reading an IGC flight-recorder file: its fixes (B records, with the
// extensions its I record declares), its header lines, the flight date and
// competition ID of its H records, the declared task of its C records, and
// the simulator's flight plan embedded in "LCONFPL" L records.
//
// The file is outside input from many recorders: lines end in LF or CR LF
// and are cut at 256 characters; a B, C or I line whose numbers do not read,
// or a B time outside the day, is skipped and counted; an unreadable ENL,
// MOP, LAD or LOD field counts as absent. Fix times must increase: an equal
// time is skipped, a fix more than 12 h back is past midnight (a day is added
// from it on), one less far back is skipped, unless the last kept fix had
// jumped more than an hour ahead of its own predecessor: that stray fix is
// then dropped instead. Counts past the tables (header lines, C points,
// turnpoint indexes) are dropped or held, each kind with one trace line.

#include <span>
#include <string>
#include <string_view>
#include <vector>

// The fix table: five reals per fix, fix n (1..nrec) at fixes[(n - 1) * 5]:
// row 0 time (s since midnight of the first fix's day, increasing), 1
// latitude (degrees north) or landscape x (m), 2 longitude (degrees east) or
// landscape y (m), 3 altitude (m MSL), 4 igc_engine_on or 0.
inline float& igc_fix_at(std::vector<float>& fixes, int row, int n) {
  return fixes[static_cast<std::size_t>(n - 1) * 5 + static_cast<std::size_t>(row)];
}

// What the reader skipped, dropped or held.
struct igc_read_counts {
  int equal_time = 0;      // B records at the time of the last kept fix
  int backward = 0;        // B records 12 h or less before the last kept fix
  int stray = 0;           // kept fixes removed as having jumped ahead
  int midnight = 0;        // days added to the clock
  int bad_b = 0;           // B records whose numbers or time did not read
  int bad_c = 0;           // C records whose numbers did not read
  int bad_i = 0;           // I records whose numbers did not read
  int bad_ext = 0;         // ENL, MOP, LAD or LOD fields that did not read (fix kept)
  int conversion = 0;      // fixes whose conversion to landscape metres failed
  int header_dropped = 0;  // header lines past the table
  int c_dropped = 0;       // C points past 31
  int garbage = 0;         // lines that are no IGC record
  int plan_dropped = 0;    // embedded plan lines with an index outside the tables
  bool plan_refused = false; // an embedded version-3 plan with too many turnpoints
  bool opened = false;
};

// Reads infile (a Windows or host path; trailing blanks ignored).
// qconv: convert positions to landscape metres (latlontoxy); qgpsa: prefer
// GNSS altitudes when the first fix leaves the choice open. fixes: cleared,
// then grows as fixes are read (reserve the expected size beforehand).
// hdr9: the header table, its size the line capacity, lines cut to
// igc_hdr_len characters. nrec, nhdr: fixes and header lines stored. Fills
// rdigc001 (analysis/igc_records.h), compid and c_date of rd_ftr_c, dtmin and
// dtmax of rd_ftr_2, the turnpoint and glider fields of an embedded plan and
// condor_version. A file that cannot be opened gives 0 fixes, with a log line.
void read_igc(std::string_view infile, bool qconv, bool qgpsa, std::vector<float>& fixes,
              std::span<std::string> hdr9, int& nrec, int& nhdr, igc_read_counts* counts = nullptr);
