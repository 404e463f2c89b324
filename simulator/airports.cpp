/*
 * Reads and writes the landscape's binary airport file one fixed-size record at a time. decode
 * turns one record's little-endian bytes into fields; read_apt checks these and converts them into
 * the 1-based waypoint arrays, and read_apt_raw keeps them nearly as stored. encode and write_apt
 * put them back. Both reads stop at the first short read, so a partial last record is dropped, and
 * they report a stream error through ios only after the loop. write_apt builds the whole file in
 * memory before handing it to replace_file_content.
 */
#include "simulator/airports.h"

#include "platform/fs/file_replacement.h"
#include "platform/fs/host_path.h"
#include "simulator/rounding.h"
#include "support/fortran_format.h"
#include "support/log.h"
#include "support/value_texts.h"
#include "support/text.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// One record's fields as decoded, before read_apt or read_apt_raw convert them; dir is still the
// stored direction word.
struct apt_fields {
  std::string name;
  float xlat = 0, xlon = 0, xele = 0, fr1 = 0;
  int32_t dir = 0, length = 0, width = 0, asph = 0;
  unsigned char flags[3] = {0, 0, 0};
};

// Assembles the bytes least significant first, so the result does not depend on the host's byte
// order.
uint32_t le32(const unsigned char* b) {
  return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}
int32_t int_at(const unsigned char* rec, int off) { return static_cast<int32_t>(le32(rec + off)); }
// Reinterprets the stored bits as a float through memcpy, so a NaN or infinity in the file reaches
// the later checks unchanged.
float float_at(const unsigned char* rec, int off) {
  const uint32_t bits = le32(rec + off);
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

apt_fields decode(const unsigned char* rec) {
  apt_fields a;
  // The length byte is outside data: hold it to the name field, and stop at
  // the padding should it claim more than the name has.
  const int ln = std::clamp(static_cast<int>(static_cast<signed char>(rec[0])), 0, apt_name_size);
  a.name.assign(reinterpret_cast<const char*>(rec + 1), static_cast<std::size_t>(ln));
  // Cuts at the first NUL, so a length byte of 35 over a 5-character name gives those 5
  // characters.
  a.name = a.name.substr(0, a.name.find('\0'));
  a.xlat = float_at(rec, 36);
  a.xlon = float_at(rec, 40);
  a.xele = float_at(rec, 44);
  a.dir = int_at(rec, 48);
  a.length = int_at(rec, 52);
  a.width = int_at(rec, 56);
  a.asph = int_at(rec, 60);
  a.fr1 = float_at(rec, 64);
  // Only bytes 68..70 are read; the spare byte at 71 is ignored.
  std::memcpy(a.flags, rec + 68, 3);
  return a;
}

// NaN fails as well as a magnitude beyond the limit.
bool invalid(float v, float limit) { return !(std::fabs(v) <= limit); }

// Formats a rejected coordinate with the Fortran F16.6 edit for the skip messages.
std::string f16_6(float v) {
  std::string text;
  int lb = 0;
  f2b(v, text, "(F16.6)", lb);
  return text;
}

// Degrees, hundredths kept.
float raw_direction(int32_t dir) {
  // Words up to 365, negative ones included, are whole degrees; larger words carry 100000 plus
  // hundredths, e.g. 127050 gives 270.5. The 64-bit subtraction keeps any int32 word from
  // overflowing.
  if (dir <= 365) return static_cast<float>(dir);
  return static_cast<float>(static_cast<int64_t>(dir) - 100000) * 0.01f;
}

void put_le32(unsigned char* b, uint32_t v) {
  for (int k = 0; k < 4; ++k) b[k] = static_cast<unsigned char>(v >> (8 * k));
}
void put_float(unsigned char* b, float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  put_le32(b, bits);
}
void put_int(unsigned char* b, int32_t v) { put_le32(b, static_cast<uint32_t>(v)); }

// The direction word: 100000 plus the rounded hundredths, held to the
// word's range (a NaN gives 0 degrees).
int32_t direction_word(float rwd) {
  // E.g. 270.5 gives 27050 hundredths and the word 127050, which raw_direction reads back as
  // 270.5; clamping in double keeps huge or infinite values from overflowing the int32 cast.
  const double hundredths = std::isnan(rwd) ? 0.0 : std::nearbyint(static_cast<double>(rwd) * 100.0);
  return static_cast<int32_t>(std::clamp(100000.0 + hundredths, double(INT32_MIN), double(INT32_MAX)));
}

void encode(const apt_raw_record& r, unsigned char* rec) {
  // Zeroing first supplies the name's NUL padding and the zero spare byte.
  std::memset(rec, 0, apt_record_size);
  const std::string_view name = trim_right(r.wp_name).substr(0, apt_name_size);
  // The view was already cut to apt_name_size, so the length byte is at most 35.
  rec[0] = static_cast<unsigned char>(name.size());
  // A blank name trims to a view with no data at all: copy only what is there.
  if (!name.empty()) std::memcpy(rec + 1, name.data(), name.size());
  put_float(rec + 36, r.lat);
  put_float(rec + 40, r.lon);
  put_float(rec + 44, r.elev);
  put_int(rec + 48, direction_word(r.rwd));
  put_int(rec + 52, r.rwl);
  put_int(rec + 56, r.rww);
  put_int(rec + 60, r.sty);
  put_float(rec + 64, r.frq);
  rec[68] = r.fl1;
  rec[69] = r.fl2;
  rec[70] = r.fl3;
}

float runway_direction(int32_t dir) {
  if (dir <= 365) return static_cast<float>(dir);
  // The read_apt form of the direction: hundredths taken to degrees and rounded to a whole number
  // by nint, so 127050 gives 270.5 before rounding.
  return static_cast<float>(nint(static_cast<float>(dir - 100000) * 0.01f));
}

} // namespace

void read_apt(std::string_view fnam, int maxapt, waypoint_arrays& wp, int& nb_apt, int& ios) {
  nb_apt = 0;
  ios = 0;
  std::FILE* f = std::fopen(platform::host_path(fnam).c_str(), "rb");
  if (!f) {
    // ios never stays 0 after a failed open: 1 is used when errno is 0.
    ios = errno ? errno : 1;
    log_plain_f(keep_slashes(trim_right(fnam)) + " cannot be opened");
    return;
  }
  // Indices 1..cap are written, one for each accepted record.
  const int cap = std::min(maxapt, wp.capacity());
  unsigned char rec[apt_record_size];
  while (std::fread(rec, 1, sizeof rec, f) == sizeof rec) {
    const apt_fields a = decode(rec);
    // Every full record is echoed to standard output, including ones then skipped.
    std::printf("%s %f %f %f\n", escape_controls(a.name).c_str(), a.xlat, a.xlon, a.xele);
    if (invalid(a.xlat, apt_lat_limit)) {
      log_plain_f(keep_slashes(a.name) + ": invalid latitude: " + f16_6(a.xlat) + " - SKIPPED");
      continue;
    }
    if (invalid(a.xlon, apt_lon_limit)) {
      log_plain_f(keep_slashes(a.name) + ": invalid longitude: " + f16_6(a.xlon) + " - SKIPPED");
      continue;
    }
    // The limit is tested after the coordinate checks, so only a valid record beyond the limit
    // stops the loop.
    if (nb_apt >= cap) {
      log_message_f("Max number of waypoints reached " + std::to_string(maxapt));
      break;
    }
    const int i = ++nb_apt;
    wp.lat[i] = a.xlat;
    wp.lon[i] = a.xlon;
    wp.elev[i] = nint(a.xele);
    wp.wp_name[i] = a.name.substr(0, wp.name_len);
    // Only surface word 1 maps to paved; every other value, 0 included, becomes grass.
    wp.sty[i] = a.asph == 1 ? apt_style_paved : apt_style_grass;
    wp.rwd[i] = runway_direction(a.dir);
    wp.rwl[i] = static_cast<float>(a.length);
    wp.frq[i] = a.fr1;
  }
  // A short final record ends the loop without an error; only a stream error sets ios, with 5 when
  // errno is 0.
  if (std::ferror(f)) ios = errno ? errno : 5;
  std::fclose(f);
}

void read_apt_raw(std::string_view fnam, int maxapt, std::vector<apt_raw_record>& apt, int& nb_apt, int& ios) {
  apt.clear();
  nb_apt = 0;
  ios = 0;
  std::FILE* f = std::fopen(platform::host_path(fnam).c_str(), "rb");
  if (!f) {
    ios = errno ? errno : 1;
    std::printf("%s cannot be opened\n", escape_controls(trim_right(fnam)).c_str());
    return;
  }
  unsigned char rec[apt_record_size];
  while (std::fread(rec, 1, sizeof rec, f) == sizeof rec) {
    // Tested before decoding, so at most maxapt records are kept; a maxapt of 0 or less keeps
    // none.
    if (static_cast<int>(apt.size()) >= maxapt) {
      std::printf("Max number of waypoints reached %d\n", maxapt);
      break;
    }
    const apt_fields a = decode(rec);
    apt_raw_record& r = apt.emplace_back();
    r.wp_name = a.name;
    r.lat = a.xlat;
    r.lon = a.xlon;
    r.elev = a.xele;
    // The surface word stays as stored, unlike read_apt's style mapping.
    r.sty = a.asph;
    r.rwd = raw_direction(a.dir);
    r.rwl = a.length;
    r.rww = a.width;
    r.frq = a.fr1;
    r.fl1 = a.flags[0];
    r.fl2 = a.flags[1];
    r.fl3 = a.flags[2];
  }
  if (std::ferror(f)) ios = errno ? errno : 5;
  std::fclose(f);
  // nb_apt counts what was stored, even when a read error has set ios.
  nb_apt = static_cast<int>(apt.size());
}

void write_apt(std::string_view fnam, const std::vector<apt_raw_record>& apt, int nb_apt, int& ios) {
  // A negative nb_apt writes an empty file; one larger than the vector writes only what the vector
  // holds.
  const std::size_t n = std::min(apt.size(), static_cast<std::size_t>(std::max(nb_apt, 0)));
  std::string bytes(n * apt_record_size, '\0');
  for (std::size_t i = 0; i < n; ++i)
    encode(apt[i], reinterpret_cast<unsigned char*>(bytes.data()) + i * apt_record_size);
  std::string error;
  ios = 0;
  if (!platform::replace_file_content(platform::host_path(fnam), bytes, &error)) {
    // ios takes errno after a failed replacement, 5 when errno is 0.
    ios = errno ? errno : 5;
    std::printf("%s : %s\n", escape_controls(trim_right(fnam)).c_str(), escape_controls(error).c_str());
  }
}
