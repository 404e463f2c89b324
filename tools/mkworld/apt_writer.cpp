/*
 * Builds airport records from plain airfield values and writes them as fixed 72-byte little-endian
 * records, one after another, into a binary file. apt_airfield fills a record, encode_apt_record
 * lays it out at fixed offsets in a zeroed buffer, and write_apt_file encodes and writes each
 * record in list order.
 */
#include "tools/mkworld/apt_writer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace {

void put32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
void put_float(unsigned char* p, float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  put32(p, bits);
}

} // namespace

apt_record apt_airfield(const std::string& name, float lat, float lon, float elev, float rwd, int length,
                        int width, int asph, float freq) {
  apt_record r;
  // An empty or all-space name makes find_last_not_of return npos, and npos + 1 wraps to 0, so the
  // trimmed name is empty.
  std::string trimmed = name.substr(0, name.find_last_not_of(' ') + 1);
  r.name = trimmed.substr(0, 35);
  r.ln = static_cast<int8_t>(r.name.size());
  r.xlat = lat;
  r.xlon = lon;
  r.xele = elev;
  // Example: rwd 270.5 gives lround(27050.0) = 27050, stored as 127050.
  r.dir = 100000 + static_cast<int32_t>(std::lround(rwd * 100.0f));
  r.length = length;
  r.width = width;
  r.asph = asph;
  r.fr1 = freq;
  return r;
}

std::array<unsigned char, 72> encode_apt_record(const apt_record& r) {
  // Zero-filled, so the name bytes past ln and the last byte, 71, stay NUL.
  std::array<unsigned char, 72> b{};
  b[0] = static_cast<unsigned char>(r.ln);
  std::memcpy(&b[1], r.name.data(), std::min<std::size_t>(r.name.size(), 35));
  put_float(&b[36], r.xlat);
  put_float(&b[40], r.xlon);
  put_float(&b[44], r.xele);
  put32(&b[48], static_cast<uint32_t>(r.dir));
  put32(&b[52], static_cast<uint32_t>(r.length));
  put32(&b[56], static_cast<uint32_t>(r.width));
  put32(&b[60], static_cast<uint32_t>(r.asph));
  put_float(&b[64], r.fr1);
  std::copy(r.flags.begin(), r.flags.end(), b.begin() + 68);
  return b;
}

bool write_apt_file(const std::filesystem::path& file, const std::vector<apt_record>& records) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  for (const apt_record& r : records) {
    const auto b = encode_apt_record(r);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }
  // False if the file could not be opened or any write failed; an empty list leaves an empty file.
  return static_cast<bool>(out);
}
