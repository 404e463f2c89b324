/*
 * Reads the headers of the three terrain file kinds described in terrain_headers.h and returns
 * their values through reference parameters. The .dem and .asc readers derive the UTM zone and
 * hemisphere from the grid's limits with lat_lon_zone and lat_lon_hemisphere. get_trn_size chooses
 * a reader by the file name's extension, and each reader opens and closes its own stream. Status
 * codes come from the hdr_ and trn_size_ constants, and the .asc reader also passes on read_free's
 * results.
 */
#include "terrain/terrain_headers.h"
#include "support/log.h"

#include "support/bounded_line.h"
#include "support/fortran_format.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace {

// Reads n bytes; hdr_end_of_file when the file is shorter.
int read_bytes(std::ifstream& in, unsigned char* buf, int n) {
  in.read(reinterpret_cast<char*>(buf), n);
  // A short read gives hdr_end_of_file, even though part of the buffer may already be filled.
  return in.gcount() == n ? hdr_ok : hdr_end_of_file;
}

// Characters of a text header line that count; the rest is skipped unread.
constexpr std::size_t header_line_len = 256;

bool get_text_line(std::ifstream& in, std::string& line) { return read_bounded_line(in, line, header_line_len); }

} // namespace

int lat_lon_zone(double lonmin, double lonmax) {
  // The result is the zone of the middle longitude. For example, a middle longitude of 3 gives (3
  // + 177) / 6 = 30, which becomes zone 31, and a middle longitude of -177 gives 0, which becomes
  // zone 1.
  double q = ((lonmin + lonmax) / 2.0 + 177.0) / 6.0;
  // This keeps NaN, infinity and huge values away from lround, whose result would not fit a long.
  if (!std::isfinite(q) || std::fabs(q) > 1.0e6) return 0;
  return static_cast<int>(std::lround(q)) + 1; // halves away from zero
}

char lat_lon_hemisphere(double latmin, double latmax) {
  // A middle latitude of exactly 0 gives 'S'.
  return (latmin + latmax) / 2.0 > 0.0 ? 'N' : 'S';
}

int read_trn_hdr(const std::string& fich, float& xmax, float& ymax, float& orig_e, float& orig_n,
                 float& orien, int& nlon, char& zlat) {
  std::ifstream in(fich, std::ios::binary);
  if (!in) return hdr_open_failed;
  unsigned char h[trn_header_bytes];
  if (int st = read_bytes(in, h, trn_header_bytes); st != hdr_ok) return st;
  int columns = le_int32(h + 0);
  int rows = le_int32(h + 4);
  orien = le_real32(h + 8);
  // Cell sizes may be stored with a sign, so only the magnitude of columns times cell size is
  // kept.
  xmax = std::fabs(static_cast<float>(columns) * le_real32(h + 12));
  ymax = std::fabs(static_cast<float>(rows) * le_real32(h + 16));
  orig_e = le_real32(h + 20);
  orig_n = le_real32(h + 24);
  // Byte 28 is read as signed, and the bytes between the fields are never read.
  nlon = static_cast<std::int8_t>(h[28]);
  zlat = static_cast<char>(h[32]);
  return hdr_ok;
}

int read_dem_hdr(const std::string& fich, double& latmin, double& latmax, double& lonmin,
                 double& lonmax, int& long_, int& larg, int& nzon, char& zlat) {
  std::ifstream in(fich, std::ios::binary);
  if (!in) return hdr_open_failed;
  unsigned char h[dem_header_bytes];
  if (int st = read_bytes(in, h, dem_header_bytes); st != hdr_ok) return st;
  lonmin = le_real64(h + 0);
  lonmax = le_real64(h + 8);
  latmax = le_real64(h + 16);
  latmin = le_real64(h + 24);
  double cell = le_real64(h + 32);
  larg = le_int32(h + 40);
  long_ = le_int32(h + 44);
  nzon = lat_lon_zone(lonmin, lonmax);
  zlat = lat_lon_hemisphere(latmin, latmax);
  // Converts the cell size from degrees to arc-seconds for the log only.
  std::printf("read_dem_hdr cell %g arc-seconds\n", cell * 3600.0);
  return hdr_ok;
}

int read_ascdem_hdr(const std::string& fich, double& latmin, double& latmax, double& lonmin,
                    double& lonmax, int& long_, int& larg, int& nzon, char& zlat) {
  std::ifstream in(fich);
  if (!in) return hdr_open_failed;
  int values = 0;
  int status = hdr_ok;
  double cellsize = 0.0;
  // Each key counts once: a repeated key must not stand in for a missing one,
  // whose value would then never be read.
  bool seen[5] = {};
  bool repeated = false;
  std::string line;
  for (int n = 1; n <= asc_header_lines; ++n) {
    if (!get_text_line(in, line)) {
      status = hdr_end_of_file;
      break;
    }
    std::string_view l = line;
    int key;
    // The status is overwritten on every key line, so after the loop it holds the result of the
    // last key line or of the failed read.
    if (l.starts_with("ncols")) key = 0, status = read_free(l.substr(5), long_);
    else if (l.starts_with("nrows")) key = 1, status = read_free(l.substr(5), larg);
    else if (l.starts_with("xllcorner")) key = 2, status = read_free(l.substr(9), lonmin);
    else if (l.starts_with("yllcorner")) key = 3, status = read_free(l.substr(9), latmin);
    else if (l.starts_with("cellsize")) key = 4, status = read_free(l.substr(8), cellsize);
    else continue; // the no-data line or any other: never used
    repeated = repeated || seen[key];
    seen[key] = true;
    // Only key values that parse successfully are counted.
    if (status == io_ok) ++values;
  }
  // Five counted values with no repeat means all five keys were present and parsed.
  if (values != 5 || repeated) status = hdr_asc_keys;
  else {
    lonmax = lonmin + long_ * cellsize;
    latmax = latmin + larg * cellsize;
    // If the file ends on its sixth line, status is hdr_end_of_file here. The limits are then set,
    // but the zone and hemisphere are not.
    if (status == hdr_ok) {
      nzon = lat_lon_zone(lonmin, lonmax);
      zlat = lat_lon_hemisphere(latmin, latmax);
    }
  }
  if (status == hdr_ok) std::printf("read_ascdem_hdr %s NZON %d\n", escape_controls(fich).c_str(), nzon);
  std::printf("read_ascdem_hdr IOS %d\n", status);
  return status;
}

namespace {

int asc_size(const std::string& trnfile, int& ni, int& nj) {
  std::ifstream in(trnfile);
  if (!in) return trn_size_no_file;
  std::string line;
  for (int n = 1; n <= asc_header_lines; ++n) {
    if (!get_text_line(in, line)) return trn_size_read_failed;
    // Only the first 80 characters of each line are examined.
    std::string_view l = std::string_view(line).substr(0, 80);
    // A repeated key overwrites the earlier value, and an absent key leaves the zero that
    // get_trn_size set.
    if (l.starts_with("ncols") && read_free(l.substr(5), ni) != io_ok) return trn_size_read_failed;
    if (l.starts_with("nrows") && read_free(l.substr(5), nj) != io_ok) return trn_size_read_failed;
  }
  return trn_size_ok;
}

int binary_size(const std::string& trnfile, bool dem, int& ni, int& nj) {
  std::ifstream in(trnfile, std::ios::binary);
  if (!in) return trn_size_no_file;
  unsigned char h[dem_header_bytes];
  // A .trn needs only its first 8 bytes, columns and rows. The buffer is sized for the larger .dem
  // header.
  int n = dem ? dem_header_bytes : 8;
  if (read_bytes(in, h, n) != hdr_ok) return trn_size_read_failed;
  if (dem) {
    // In a .dem header, rows are at byte 40 and columns at byte 44, so ni and nj are filled in
    // swapped order.
    nj = le_int32(h + 40);
    ni = le_int32(h + 44);
  } else {
    ni = le_int32(h + 0);
    nj = le_int32(h + 4);
  }
  return trn_size_ok;
}

} // namespace

int get_trn_size(const std::string& trnfile, int& ni, int& nj) {
  std::printf("get_trn_size %s\n", escape_controls(trnfile).c_str());
  // The sizes are cleared first, so every failure leaves them at 0.
  ni = 0;
  nj = 0;
  std::error_code ec;
  // With the error_code overload, a filesystem error reports a missing file rather than throwing.
  if (!std::filesystem::exists(trnfile, ec)) return trn_size_no_file;
  // The extension may appear anywhere in the path, and .asc is checked first. A name with neither
  // .asc nor .dem is read with the .trn layout.
  bool asc = trnfile.find(".asc") != std::string::npos || trnfile.find(".ASC") != std::string::npos;
  bool dem = trnfile.find(".dem") != std::string::npos || trnfile.find(".DEM") != std::string::npos;
  int st = asc ? asc_size(trnfile, ni, nj) : binary_size(trnfile, dem, ni, nj);
  if (st == trn_size_ok) std::printf("get_trn_size %d %d\n", ni, nj);
  return st;
}
