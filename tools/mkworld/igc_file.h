#pragma once
// The fixture world's flight as IGC files, as the simulator's recorder writes
// them: A and H records, the I record (fix accuracy and engine noise), the
// demo task as C records, one B record a second of the flight-track flight
// (flight_track.h), and in the second file the version-3 flight plan embedded
// as "LCONFPL" L records with the flight information after it.

#include "tools/mkworld/world.h"

#include <string>

inline constexpr const char* demo_igc = "DemoFlight.igc";
inline constexpr const char* demo_igc_plan = "DemoFlight_plan.igc";

// The whole file (lines end CR LF).
std::string demo_igc_text(const landscape_options& o, bool with_plan);

// Both files into the pilot folder (version 3's when installed, else
// version 2's); false with a reason in *error.
bool write_igc_files(const world_options& o, std::string* error);
