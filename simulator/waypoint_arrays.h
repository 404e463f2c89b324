#pragma once
// The parallel arrays the airport and waypoint-file readers fill: one entry
// per airfield or waypoint, entries 1..capacity (entry 0 unused). The caller
// sizes them and sets how many characters of each text it keeps.

#include <string>
#include <vector>

struct waypoint_arrays {
  explicit waypoint_arrays(int capacity, std::size_t name_len = 36, std::size_t code_len = 12,
                           std::size_t desc_len = 128)
      : wp_name(slots(capacity)), wp_cod(slots(capacity)), wp_dsc(slots(capacity)), lat(slots(capacity)),
        lon(slots(capacity)), rwd(slots(capacity)), rwl(slots(capacity)), frq(slots(capacity)),
        elev(slots(capacity)), sty(slots(capacity)), name_len(name_len), code_len(code_len),
        desc_len(desc_len) {}

  // Highest index the arrays hold.
  int capacity() const { return static_cast<int>(wp_name.size()) - 1; }

  std::vector<std::string> wp_name; // name, at most name_len characters
  std::vector<std::string> wp_cod;  // waypoint code, at most code_len characters
  std::vector<std::string> wp_dsc;  // description, at most desc_len characters
  std::vector<float> lat, lon;      // degrees, north and east positive
  std::vector<float> rwd;           // runway direction, degrees; -999.0 unknown
  std::vector<float> rwl;           // runway length as the file gives it (m in waypoint files); -999.0 unknown
  std::vector<float> frq;           // radio frequency; -999.0 unknown
  std::vector<int> elev;            // elevation, m MSL, rounded
  std::vector<int> sty;             // style code; in landing mode + 1000 x difficulty 0..4
  std::size_t name_len, code_len, desc_len;

private:
  static std::size_t slots(int capacity) { return static_cast<std::size_t>(capacity < 0 ? 0 : capacity) + 1; }
};
