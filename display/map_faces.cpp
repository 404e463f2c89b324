/*
 * Holds the regular and bold font pointers that set_map_faces hands over; the getters return them
 * as stored, null until it runs.
 */
#include "display/map_faces.h"

namespace {
platform::wkit::Font* regular_face = nullptr;
platform::wkit::Font* bold_face = nullptr;
} // namespace

void set_map_faces(platform::wkit::Font* regular, platform::wkit::Font* bold) {
  regular_face = regular;
  bold_face = bold;
}
platform::wkit::Font* map_face() { return regular_face; }
platform::wkit::Font* map_bold_face() { return bold_face; }
