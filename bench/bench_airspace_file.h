#pragma once
// Shared by the airspace benchmarks: a national-size airspace file over the
// landscape "Demo", written in a folder of its own.

#include "airspace/airspace_records.h"
#include "simulator/flight_plan_records.h"
#include "terrain/terrain_records.h"
#include "terrain/utm.h"
#include "tests/fixtures/scratch_folder.h"
#include "tools/mkworld/airspace_file.h"
#include "tools/mkworld/landscape.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace bench {

// The file of `a` as national.air, with the projection of "Demo" loaded
// from a 2 x 2 demo.trn beside it; ok when both were written and loaded.
struct national_airspace_file {
  testkit::ScratchFolder folder;
  national_airspace_options options;
  int zones = 0;
  std::string text;
  bool ok = false;

  explicit national_airspace_file(const national_airspace_options& a) : options(a), zones(a.zones) {
    if (folder.path().empty()) return;
    landscape_options o; // the Demo projection on a 2 x 2 grid
    o.columns = o.rows = 2;
    std::string err;
    float w = 0, h = 0;
    if (!write_trn(folder.at("demo.trn"), o, std::vector<std::int16_t>(4), err) ||
        utm_init(folder.at("demo.trn"), w, h) != 1)
      return;
    text = national_airspace_text(a);
    std::ofstream(folder.at("national.air"), std::ios::binary) << text;
    ok = true;
  }

  // The reader's inputs: this file, the whole landscape as the airspace
  // window, unreachable zones shown, no penalty zones.
  void make_current() const {
    as000c.aspfile = folder.at("national.air");
    const landscape_options& l = options.landscape;
    as0002.as_xmin = as0002.as_ymin = 0.0f;
    as0002.as_xmax = static_cast<float>(l.columns * l.cell);
    as0002.as_ymax = static_cast<float>(l.rows * l.cell);
    as0003.qshow_unreach_as = true;
    trn001.x_scn_mx = as0002.as_xmax;
    rd_fpl_0.nb_pz = 0;
  }
};

} // namespace bench
