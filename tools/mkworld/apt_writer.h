#pragma once
// Writer of the binary airport file: 72-byte little-endian records (the
// layout is described with the reader, simulator/airports.h).

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Every field of one record, as the file holds it.
struct apt_record {
  int8_t ln = 0;     // name length
  std::string name;  // up to 35 bytes; the rest of the field is NUL padding
  float xlat = 0, xlon = 0, xele = 0;
  int32_t dir = 0, length = 0, width = 0, asph = 0;
  float fr1 = 0;
  std::array<uint8_t, 3> flags{};
};

// The writer's form: the trimmed name length (at most 35) and the runway
// direction as 100000 + its hundredths of a degree.
apt_record apt_airfield(const std::string& name, float lat, float lon, float elev, float rwd, int length,
                        int width, int asph, float freq);

std::array<unsigned char, 72> encode_apt_record(const apt_record& r);

bool write_apt_file(const std::filesystem::path& file, const std::vector<apt_record>& records);
