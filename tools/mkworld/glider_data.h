#pragma once
// The fixture world's glider data beside the programs: the polar file with
// the gliders the fixture plans fly ("Demo 18m" among them) and the flap
// file of the sibling telemetry tool.
//   data/Polars_data.txt
//   data/Murzol_data.txt

#include "tools/mkworld/world.h"

#include <string>

// The polar file's text; the program's own data/Polars_data.txt holds the
// same gliders.
std::string polar_data_text();

// The flap file's text: "Demo 18m" in the version-2 and version-3 sections.
std::string flap_data_text();

// Both files into data_dir(o); false with a reason in *error.
bool write_glider_data(const world_options& o, std::string* error);
