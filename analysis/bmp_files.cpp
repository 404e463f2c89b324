/*
 * Reads and writes uncompressed BMP files and gathers bit statistics on their pixels. read_pixels
 * checks the 54-byte header through read_header and bounds the pixel rows by the file's real
 * length. It then copies each padded row into a packed buffer of nw * bits/8 bytes per row, in
 * file order. write_bmp24 does the reverse into a FileReplacement that replaces the file only
 * after every row is written. The small binary readers and writers share bmp_mod::big_endian,
 * which the BMP entry points reset to false. The statistics count, for each colour byte and each
 * of its 8 bits, how often the bit is set.
 */
#include "analysis/bmp_files.h"

#include "platform/fs/file_replacement.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>
#include <sys/stat.h>

namespace {

struct file_closer {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using file_ptr = std::unique_ptr<std::FILE, file_closer>;

file_ptr open_regular(const std::string& file) {
  struct stat st{};
  // Only a regular file is opened, so a folder or device name gives bmp_cannot_open instead of a
  // read.
  if (stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
  return file_ptr(std::fopen(file.c_str(), "rb"));
}

std::int64_t file_length(std::FILE* f) {
  struct stat st{};
  if (fstat(fileno(f), &st) != 0) return -1;
  return static_cast<std::int64_t>(st.st_size);
}

std::uint32_t u32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::int32_t i32(const unsigned char* p) { return static_cast<std::int32_t>(u32(p)); }
int u16(const unsigned char* p) { return p[0] | p[1] << 8; }

// The fields of the 54-byte header.
struct bmp_header {
  std::int64_t file_size = 0;
  std::int64_t offset = 0;
  int nw = 0, nh = 0, planes = 0, bits = 0, npx = 0, npy = 0;
  std::int64_t colours_used = 0;
};

int read_header(std::FILE* f, bmp_header& h) {
  unsigned char b[bmp_header_bytes];
  const std::size_t n = std::fread(b, 1, sizeof b, f);
  // The checks go in stages: a short file without the signature is reported as not a BMP, and a
  // short BMP as ending too early.
  if (n < 2) return bmp_read_failed;
  if (b[0] != 'B' || b[1] != 'M') return bmp_not_bmp;
  if (n < 30) return bmp_read_failed;
  h.file_size = u32(b + 2);
  h.offset = u32(b + 10);
  // Width and height are signed 32-bit; read_pixels refuses a height below 1, which includes
  // top-down files.
  h.nw = i32(b + 18);
  h.nh = i32(b + 22);
  h.planes = u16(b + 26);
  h.bits = u16(b + 28);
  if (h.planes != 1) return bmp_bad_planes;
  if (n < sizeof b) return bmp_read_failed;
  h.npx = i32(b + 38);
  h.npy = i32(b + 42);
  // Offset 46 holds the number of palette colours; read_pixels refuses any nonzero value.
  h.colours_used = u32(b + 46);
  return bmp_ok;
}

// Header and pixels of a 24- or 32-bit file.
int read_pixels(const std::string& file, int bits, int& nw, int& nh, int& npx, int& npy,
                std::vector<unsigned char>& nrgb) {
  bmp_mod::big_endian = false;
  const file_ptr f = open_regular(file);
  if (!f) return bmp_cannot_open;
  bmp_header h;
  if (int st = read_header(f.get(), h); st != bmp_ok) return st;
  // A 24-bit file must have its pixels right after the header; a 32-bit file may have a longer
  // header, as long as the offset is at least 54.
  if (bits == 24 && h.offset != bmp_header_bytes) return bmp_bad_offset;
  if (h.bits != bits) return bmp_bad_depth;
  if (h.nw < 1 || h.nh < 1) return bmp_bad_dimensions;
  const std::int64_t length = file_length(f.get());
  const std::int64_t row = bmp_row_size(bits, h.nw); // below 2^34
  // The rows must lie within the file: the height is bounded by it before
  // the product is formed (2^31 rows of 2^33 bytes overflow 64 bits).
  if (length < h.offset || h.nh > (length - h.offset) / row) return bmp_bad_size;
  const std::int64_t data = row * h.nh;
  if (bits == 24) {
    // For 24 bits the size field must equal the header plus the rows exactly: for 3 x 2 pixels a
    // row takes (72 + 31) / 32 * 4 = 12 bytes and the size must be 54 + 24 = 78.
    if (h.file_size != bmp_header_bytes + data) return bmp_bad_size;
  } else if (h.offset < bmp_header_bytes || h.file_size < h.offset + data) {
    return bmp_bad_size;
  }
  if (h.colours_used != 0) return bmp_has_palette;

  const int bpp = bits / 8;
  const std::size_t line = static_cast<std::size_t>(h.nw) * static_cast<std::size_t>(bpp);
  std::vector<unsigned char> pixels;
  std::vector<unsigned char> buffer;
  try {
    // A buffer too large for memory is reported as a size error instead of throwing.
    pixels.resize(line * static_cast<std::size_t>(h.nh));
    buffer.resize(static_cast<std::size_t>(row));
  } catch (const std::bad_alloc&) {
    return bmp_bad_size;
  }
  if (std::fseek(f.get(), static_cast<long>(h.offset), SEEK_SET) != 0) return bmp_read_failed;
  for (int j = 0; j < h.nh; ++j) {
    if (std::fread(buffer.data(), 1, buffer.size(), f.get()) != buffer.size()) return bmp_read_failed;
    // Only the first nw * bpp bytes of each row are kept and the padding to a multiple of 4 is
    // dropped; with a positive height the file's first row is the image's bottom row.
    std::copy_n(buffer.data(), line, pixels.data() + static_cast<std::size_t>(j) * line);
  }
  nw = h.nw;
  nh = h.nh;
  npx = h.npx;
  npy = h.npy;
  // The outputs are set only on success, so a failed read leaves nw, nh, npx, npy and nrgb as they
  // were.
  nrgb = std::move(pixels);
  return bmp_ok;
}

void put32(unsigned char* p, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) p[k] = static_cast<unsigned char>(v >> (8 * k));
}
void put16(unsigned char* p, unsigned v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}

std::uint32_t swapped32(std::uint32_t v) {
  return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}
std::uint16_t swapped16(std::uint16_t v) { return static_cast<std::uint16_t>((v >> 8) | (v << 8)); }

int read_bytes(std::FILE* u, int n, int& v) {
  unsigned char b[4] = {};
  if (std::fread(b, 1, static_cast<std::size_t>(n), u) != static_cast<std::size_t>(n)) return 1;
  // One byte is sign-extended; 2 and 4 bytes are read little-endian, swapped when big_endian is
  // set, then taken as signed.
  if (n == 1) v = static_cast<signed char>(b[0]);
  else if (n == 2) {
    std::uint16_t w = static_cast<std::uint16_t>(u16(b));
    if (bmp_mod::big_endian) w = swapped16(w);
    v = static_cast<std::int16_t>(w);
  } else {
    std::uint32_t w = u32(b);
    if (bmp_mod::big_endian) w = swapped32(w);
    v = static_cast<std::int32_t>(w);
  }
  return 0;
}

int write_bytes(std::FILE* u, int n, int v) {
  unsigned char b[4];
  std::uint32_t w = static_cast<std::uint32_t>(v);
  // put32 lays the value out little-endian and only the first n bytes are written, so the low
  // bytes go out; for big_endian they are swapped first.
  if (n == 2 && bmp_mod::big_endian) w = swapped16(static_cast<std::uint16_t>(w));
  if (n == 4 && bmp_mod::big_endian) w = swapped32(w);
  put32(b, w);
  return std::fwrite(b, 1, static_cast<std::size_t>(n), u) == static_cast<std::size_t>(n) ? 0 : 1;
}

void plane_stats(int npix, std::span<const unsigned char> nrgb, const bool* flags, bool sel, bmp_plane_table& mean,
                 bmp_plane_table& dev) {
  long long count[3][8] = {};
  long long counted = 0;
  // Pixels are taken 3 bytes apart, so the data must be packed 24-bit; npix is capped to the
  // buffer's whole pixels, and a negative npix counts none.
  const std::size_t n = std::min(static_cast<std::size_t>(std::max(npix, 0)), nrgb.size() / 3);
  for (std::size_t p = 0; p < n; ++p) {
    // With flags, only pixels whose flag equals sel are counted.
    if (flags && flags[p] != sel) continue;
    ++counted;
    for (int c = 0; c < 3; ++c)
      for (int b = 0; b < 8; ++b)
        if (nrgb[3 * p + static_cast<std::size_t>(c)] >> b & 1) ++count[c][b];
  }
  for (int c = 0; c < 3; ++c)
    for (int b = 0; b < 8; ++b) {
      // share is the fraction of counted pixels with the bit set, and dev is the standard
      // deviation of that 0/1 value, sqrt(p - p^2), so p = 0.25 gives about 0.433; max keeps
      // rounding from putting a negative under the root.
      const double share = counted > 0 ? static_cast<double>(count[c][b]) / static_cast<double>(counted) : 0.0;
      mean[c][b] = share;
      dev[c][b] = std::sqrt(std::max(0.0, share - share * share));
    }
}

} // namespace

const char* bmp_status_text(int status) {
  switch (status) {
  case bmp_ok: return "OK";
  case bmp_cannot_open: return "cannot be opened";
  case bmp_read_failed: return "ends too early";
  case bmp_not_bmp: return "is not a BMP file";
  case bmp_bad_planes: return "# of bitplane must be 1";
  case bmp_bad_offset: return "pixel data not after the 54-byte header";
  case bmp_bad_depth: return "unexpected bits per pixel";
  case bmp_bad_size: return "size does not match its pixels";
  case bmp_has_palette: return "has a colour palette";
  case bmp_bad_dimensions: return "width or height below 1";
  case bmp_write_failed: return "cannot be written";
  default: return "unknown status";
  }
}

// Each row is padded to a multiple of 4 bytes: 24 bits and a width of 5 give (120 + 31) / 32 * 4 =
// 16 bytes.
std::int64_t bmp_row_size(int bits_per_pixel, std::int64_t nw) { return (bits_per_pixel * nw + 31) / 32 * 4; }

int read_bin_byte(std::FILE* u, int& v) { return read_bytes(u, 1, v); }
int read_bin_little_short(std::FILE* u, int& v) { return read_bytes(u, 2, v); }
int read_bin_little_int(std::FILE* u, int& v) { return read_bytes(u, 4, v); }
int write_bin_byte(std::FILE* u, int v) { return write_bytes(u, 1, v); }
int write_bin_little_short(std::FILE* u, int v) { return write_bytes(u, 2, v); }
int write_bin_little_int(std::FILE* u, int v) { return write_bytes(u, 4, v); }

// These always reverse the byte order, whatever the host is.
void to_l_4(std::int32_t& v) { v = static_cast<std::int32_t>(swapped32(static_cast<std::uint32_t>(v))); }
void to_l_2(std::int16_t& v) { v = static_cast<std::int16_t>(swapped16(static_cast<std::uint16_t>(v))); }
bool is_big_endian() { return std::endian::native == std::endian::big; }

// Reads only the first 30 bytes, enough for the dimensions, planes and bit depth; unlike
// read_pixels it checks neither the dimensions nor the size.
int read_bmp_hdr1(const std::string& file, int& nw, int& nh, int& nbits) {
  bmp_mod::big_endian = false;
  const file_ptr f = open_regular(file);
  if (!f) return bmp_cannot_open;
  unsigned char b[30];
  const std::size_t n = std::fread(b, 1, sizeof b, f.get());
  if (n < 2) return bmp_read_failed;
  if (b[0] != 'B' || b[1] != 'M') return bmp_not_bmp;
  if (n < sizeof b) return bmp_read_failed;
  if (u16(b + 26) != 1) return bmp_bad_planes;
  nw = i32(b + 18);
  nh = i32(b + 22);
  nbits = u16(b + 28);
  return bmp_ok;
}

int read_bmp_hdr(const std::string& file, int& nw, int& nh) {
  int bits = 0;
  return read_bmp_hdr1(file, nw, nh, bits);
}

int read_bmp24(const std::string& file, int& nw, int& nh, int& npx, int& npy, std::vector<unsigned char>& nrgb) {
  return read_pixels(file, 24, nw, nh, npx, npy, nrgb);
}

int read_bmp32(const std::string& file, int& nw, int& nh, int& npx, int& npy, std::vector<unsigned char>& nrgb) {
  return read_pixels(file, 32, nw, nh, npx, npy, nrgb);
}

int write_bmp24(const std::string& file, int nw, int nh, int npx, int npy, std::span<const unsigned char> nrgb) {
  bmp_mod::big_endian = false;
  if (nw < 1 || nh < 1) return bmp_bad_dimensions;
  const std::int64_t row = bmp_row_size(24, nw);
  // The file's size field holds 32 bits; the height is bounded before the product.
  if (nh > (0xFFFFFFFFLL - bmp_header_bytes) / row) return bmp_bad_size;
  const std::int64_t data = row * nh;
  const std::size_t line = static_cast<std::size_t>(nw) * 3;
  if (nrgb.size() < line * static_cast<std::size_t>(nh)) return bmp_bad_size;

  // The rest of the header stays zero: compression at offset 30 and the colour counts at 46 and 50
  // remain 0, while offset 14 gets the 40-byte info header length.
  unsigned char h[bmp_header_bytes] = {'B', 'M'};
  put32(h + 2, static_cast<std::uint32_t>(bmp_header_bytes + data));
  put32(h + 10, bmp_header_bytes);
  put32(h + 14, 40);
  put32(h + 18, static_cast<std::uint32_t>(nw));
  put32(h + 22, static_cast<std::uint32_t>(nh));
  put16(h + 26, 1);
  put16(h + 28, 24);
  put32(h + 34, static_cast<std::uint32_t>(data));
  put32(h + 38, static_cast<std::uint32_t>(npx));
  put32(h + 42, static_cast<std::uint32_t>(npy));

  platform::FileReplacement out;
  if (!out.open(file, nullptr) || !out.write(h, sizeof h)) return bmp_write_failed;
  // The padding bytes stay zero from construction, because each row overwrites only its first line
  // bytes.
  std::vector<unsigned char> buffer(static_cast<std::size_t>(row), 0);
  for (int j = 0; j < nh; ++j) {
    std::copy_n(nrgb.data() + static_cast<std::size_t>(j) * line, line, buffer.data());
    if (!out.write(buffer.data(), buffer.size())) return bmp_write_failed;
  }
  return out.commit(nullptr) ? bmp_ok : bmp_write_failed;
}

void bmp_stats(int npix, std::span<const unsigned char> nrgb, bmp_plane_table& mean, bmp_plane_table& dev) {
  plane_stats(npix, nrgb, nullptr, true, mean, dev);
}

void bmp_stats_f(int npix, std::span<const unsigned char> nrgb, std::span<const bool> flags, bool sel,
                 bmp_plane_table& mean, bmp_plane_table& dev) {
  // npix is capped to the number of flags so that every counted pixel has a flag; flags.size() is
  // first capped at 2^31 - 1 to fit an int.
  const int n = std::min(npix, static_cast<int>(std::min<std::size_t>(flags.size(), 0x7FFFFFFF)));
  plane_stats(n, nrgb, flags.data(), sel, mean, dev);
}
