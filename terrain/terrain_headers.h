#pragma once
// Headers of the three terrain file kinds, and the little-endian decoding of
// the binary ones.
//
// .trn, the simulator's grid in UTM metres (36-byte header, then int16
//   heights column after column, column 1 the easternmost, each column from
//   south to north):
//     0 int32 columns   4 int32 rows   8 real32 orientation
//     12 real32 cell size east-west   16 real32 cell size north-south (m;
//     absolute values count)   20 real32 origin easting (east edge)
//     24 real32 origin northing (south edge, false northing included)
//     28 int8 zone   32 char hemisphere ('N' or 'S')
// .dem, a latitude/longitude grid (48-byte header, then int16 heights row
//   after row from north to south, each row from west to east):
//     0 real64 longitude min   8 longitude max   16 latitude max
//     24 latitude min   32 cell size (degrees)   40 int32 rows   44 int32 columns
// .asc, the same grid as text: six header lines ("ncols", "nrows",
//   "xllcorner", "yllcorner", "cellsize" and one other, in any order; keys
//   case-sensitive, in the first column), then the rows north to south.
//
// The readers open, read and close the file; 0 means success, other results
// are the status of the read that failed (negative: the file ended).

#include <bit>
#include <cstdint>
#include <string>

inline constexpr int hdr_ok = 0;
inline constexpr int hdr_end_of_file = -1;  // the file ends inside its header
inline constexpr int hdr_open_failed = 2;   // the file cannot be opened
inline constexpr int hdr_asc_keys = 9999;   // the six .asc lines do not give each of the five keys once

inline constexpr int trn_header_bytes = 36;
inline constexpr int dem_header_bytes = 48;
inline constexpr int asc_header_lines = 6;

// Values of a little-endian byte stream, whatever the host's byte order.
inline std::uint32_t le_uint32(const unsigned char* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}
inline std::int16_t le_int16(const unsigned char* p) {
  return static_cast<std::int16_t>(std::uint16_t(p[0] | p[1] << 8));
}
inline std::int32_t le_int32(const unsigned char* p) {
  return static_cast<std::int32_t>(le_uint32(p));
}
inline float le_real32(const unsigned char* p) { return std::bit_cast<float>(le_uint32(p)); }
inline double le_real64(const unsigned char* p) {
  return std::bit_cast<double>(std::uint64_t(le_uint32(p)) | std::uint64_t(le_uint32(p + 4)) << 32);
}

// .trn header: xmax, ymax the landscape size (m), orig_e, orig_n the origin,
// orien the orientation value, nlon the zone, zlat the hemisphere.
int read_trn_hdr(const std::string& fich, float& xmax, float& ymax, float& orig_e, float& orig_n,
                 float& orien, int& nlon, char& zlat);

// .dem header: the limits (degrees), long_ = columns, larg = rows, and the
// zone and hemisphere of the grid's middle.
int read_dem_hdr(const std::string& fich, double& latmin, double& latmax, double& lonmin,
                 double& lonmax, int& long_, int& larg, int& nzon, char& zlat);

// .asc header, the same outputs. hdr_asc_keys unless the six lines give each
// of the five key values once; a file that ends before its sixth line fails.
int read_ascdem_hdr(const std::string& fich, double& latmin, double& latmax, double& lonmin,
                    double& lonmax, int& long_, int& larg, int& nzon, char& zlat);

// The largest latitude/longitude box one zone's projection carries, degrees
// of latitude and of longitude (6 degrees beyond the zone's own width, the
// series still within a metre there); a larger box is no landscape.
inline constexpr double max_latlon_span = 12.0;
inline bool latlon_box_fits_zone(double latmin, double latmax, double lonmin, double lonmax) {
  return latmax - latmin <= max_latlon_span && lonmax - lonmin <= max_latlon_span;
}

// UTM zone and hemisphere of a latitude/longitude box: the zone of its middle
// longitude, 'N' when its middle latitude is above 0, else 'S'. Zone 0 when
// the longitudes are not finite.
int lat_lon_zone(double lonmin, double lonmax);
char lat_lon_hemisphere(double latmin, double latmax);

inline constexpr int trn_size_ok = 0;
inline constexpr int trn_size_read_failed = -1;
inline constexpr int trn_size_no_file = -2;

// Grid size of a terrain file of any kind: ni columns, nj rows (0 when
// unknown). A .asc header without a size key leaves that size 0.
int get_trn_size(const std::string& trnfile, int& ni, int& nj);
