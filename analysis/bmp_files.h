#pragma once
// Uncompressed Windows bitmaps with the 40-byte information header: the
// header, 24-bit and 32-bit pixels read, 24-bit pixels written, and the
// bit-plane statistics of a picture. Values are little-endian on disk.
//
// Files are outside input: every reader returns a status instead of ending
// the program, and checks the sizes (in 64 bits) against the file's real
// length before it allocates anything.

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace bmp_mod {
// When set, the single-value routines swap the bytes of every 16- and 32-bit
// value; every file routine clears it first, so files are little-endian.
inline bool big_endian = false;
} // namespace bmp_mod

inline constexpr int bmp_ok = 0;
inline constexpr int bmp_cannot_open = -1;
inline constexpr int bmp_read_failed = -2;  // the file ends inside its header
inline constexpr int bmp_not_bmp = -3;      // no "BM" signature
inline constexpr int bmp_bad_planes = -4;   // colour planes other than 1
inline constexpr int bmp_bad_offset = -5;   // 24 bit: pixel data not at byte 54
inline constexpr int bmp_bad_depth = -6;    // bits per pixel not those of the reader
inline constexpr int bmp_bad_size = -7;     // size field or file length does not match the pixels
inline constexpr int bmp_has_palette = -8;  // colours-used word not 0
inline constexpr int bmp_bad_dimensions = -9; // width or height below 1
inline constexpr int bmp_write_failed = -10;

inline constexpr int bmp_header_bytes = 54;

// A short text for a status, for messages and the log.
const char* bmp_status_text(int status);

// Bytes of one row: (bits x nw + 31) / 32 x 4.
std::int64_t bmp_row_size(int bits_per_pixel, std::int64_t nw);

// Single values on an open file: 0 on success, else non-zero.
int read_bin_byte(std::FILE* u, int& v);
int read_bin_little_short(std::FILE* u, int& v);
int read_bin_little_int(std::FILE* u, int& v);
int write_bin_byte(std::FILE* u, int v);
int write_bin_little_short(std::FILE* u, int v);
int write_bin_little_int(std::FILE* u, int v);

void to_l_4(std::int32_t& v);
void to_l_2(std::int16_t& v);
// Whether this machine stores numbers big-endian (it answers the truth).
bool is_big_endian();

// The header only: signature and planes checked. Outputs set only on bmp_ok.
int read_bmp_hdr1(const std::string& file, int& nw, int& nh, int& nbits);
int read_bmp_hdr(const std::string& file, int& nw, int& nh);

// Header and pixels; nrgb gets 3 (24 bit) or 4 (32 bit) bytes per pixel in
// file order, rows from the bottom one, bytes blue, green, red (, fourth).
int read_bmp24(const std::string& file, int& nw, int& nh, int& npx, int& npy, std::vector<unsigned char>& nrgb);
int read_bmp32(const std::string& file, int& nw, int& nh, int& npx, int& npy, std::vector<unsigned char>& nrgb);

// Writes a 24-bit file: a temporary file beside the target, renamed over it.
// nrgb holds 3 x nw x nh bytes in the order above.
int write_bmp24(const std::string& file, int nw, int nh, int npx, int npy, std::span<const unsigned char> nrgb);

// Per channel (0..2) and bit (0..7): the share of pixels with that bit set
// and its deviation sqrt(share - share^2).
using bmp_plane_table = double[3][8];
void bmp_stats(int npix, std::span<const unsigned char> nrgb, bmp_plane_table& mean, bmp_plane_table& dev);
// The same over the pixels whose flag equals sel. No pixel counted: all 0.
void bmp_stats_f(int npix, std::span<const unsigned char> nrgb, std::span<const bool> flags, bool sel,
                 bmp_plane_table& mean, bmp_plane_table& dev);
