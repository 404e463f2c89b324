#pragma once
// IGC lines and files for the reader and writer tests, and a reader run over
// a whole file in the analysis mode.

#include "analysis/igc_reader.h"
#include "analysis/igc_records.h"
#include "settings/settings_records.h"
#include "state/startup_state.h"
#include "support/program_state.h"
#include "tests/fixtures/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

// What the window's analysis entry sets before anything of the mode runs.
inline void enter_analysis_mode() {
  NavAid = 0;
  quenth00.qnav = false;
}

// A B record: the time as seconds of the day, the position columns 8-24, the
// two altitudes and the extension bytes from column 36.
inline std::string b_line(int t, const std::string& position = "4551234N00612345E", int pressure = 1000,
                          int gnss = 1000, const std::string& extensions = "") {
  char head[32];
  std::snprintf(head, sizeof head, "B%02d%02d%02d", t / 3600, t / 60 % 60, t % 60);
  char alts[16];
  std::snprintf(alts, sizeof alts, "%05d%05d", pressure, gnss);
  return head + position + "A" + alts + extensions;
}

inline std::string joined(const std::vector<std::string>& lines, const char* eol = "\r\n") {
  std::string s;
  for (const std::string& l : lines) s += l + eol;
  return s;
}

struct igc_run {
  std::vector<float> fixes;
  std::vector<std::string> hdr = std::vector<std::string>(igc_hdr_lines);
  int nrec = -1, nhdr = -1;
  igc_read_counts counts;
  std::string trace;

  float at(int row, int n) { return igc_fix_at(fixes, row, n); }
  std::vector<float> times() {
    std::vector<float> t;
    for (int n = 1; n <= nrec; ++n) t.push_back(at(0, n));
    return t;
  }
};

inline igc_run read_igc_file(const std::string& path, bool qconv = false, bool qgpsa = false) {
  enter_analysis_mode();
  igc_run r;
  testing::internal::CaptureStdout();
  read_igc(path, qconv, qgpsa, r.fixes, r.hdr, r.nrec, r.nhdr, &r.counts);
  r.trace = testing::internal::GetCapturedStdout();
  return r;
}

inline igc_run read_igc_text(const std::string& text, bool qgpsa = false) {
  testkit::ScratchFolder folder;
  return read_igc_file(folder.write("flight.igc", text), false, qgpsa);
}
