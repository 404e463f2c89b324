// BMP files: row sizes, the 24-bit writer and readers, and damaged headers
// refused with a status before anything is allocated.
#include "analysis/bmp_files.h"
#include "tests/fixtures/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Each byte is k*37+11 cut to 8 bits, so the first three are 11, 48 and 85; since 37 is odd,
// neighbouring bytes always differ and a shifted row or a padding byte read as a pixel shows up as
// a mismatch.
std::vector<unsigned char> pattern(int nw, int nh, int bpp) {
  std::vector<unsigned char> p(static_cast<std::size_t>(nw * nh * bpp));
  for (std::size_t k = 0; k < p.size(); ++k) p[k] = static_cast<unsigned char>(k * 37 + 11);
  return p;
}

// Writes v little-endian over four bytes starting at offset at; the string must already hold them,
// as it is not grown.
void put32(std::string& b, std::size_t at, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) b[at + static_cast<std::size_t>(k)] = static_cast<char>(v >> (8 * k));
}
void put16(std::string& b, std::size_t at, unsigned v) {
  b[at] = static_cast<char>(v);
  b[at + 1] = static_cast<char>(v >> 8);
}

// A row is rounded up to a multiple of four bytes: five 24-bit pixels take 15 bytes, padded to 16,
// while 32-bit rows are already aligned.
TEST(bmp_files, RowsArePaddedToFourBytes) {
  const struct {
    int nw;
    std::int64_t row24, row32;
  } cases[] = {{1, 4, 4}, {4, 12, 16}, {5, 16, 20}};
  for (const auto& c : cases) {
    EXPECT_EQ(bmp_row_size(24, c.nw), c.row24) << c.nw;
    EXPECT_EQ(bmp_row_size(32, c.nw), c.row32) << c.nw;
  }
}

TEST(bmp_files, WrittenFilesReadBack) {
  testkit::ScratchFolder f;
  // The file starts at 500 bytes, so the 70-byte size checked below proves the writer truncates.
  const std::string file = f.write("map.bmp", std::string(500, 'x')); // a longer file is replaced whole
  const auto px = pattern(2, 2, 3);
  ASSERT_EQ(write_bmp24(file, 2, 2, 3780, 3779, px), bmp_ok);
  const std::string bytes = testkit::ScratchFolder::read(file);
  // 70 is the 54-byte header plus two rows of 6 pixel bytes, each padded to 8; offset 34 holds the
  // image size, 2 x 8 = 16.
  ASSERT_EQ(bytes.size(), 70u);
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  EXPECT_EQ(static_cast<unsigned char>(bytes[2]), 70);
  EXPECT_EQ(static_cast<unsigned char>(bytes[34]), 16);
  // The first row's pixels take bytes 54 to 59, so 60 and 61 are its padding.
  EXPECT_EQ(bytes[54 + 6], 0); // the padding of the first row
  EXPECT_EQ(bytes[54 + 7], 0);

  // These widths need 1, 0, 1 and 3 padding bytes a row (3, 12, 15, 21 bytes rounded to 4, 12, 16,
  // 24); getting back the input exactly shows the reader drops the padding.
  for (int nw : {1, 4, 5, 7}) {
    const auto in = pattern(nw, 3, 3);
    ASSERT_EQ(write_bmp24(file, nw, 3, 100, 200, in), bmp_ok);
    int w = 0, h = 0, x = 0, y = 0, bits = 0;
    std::vector<unsigned char> out;
    ASSERT_EQ(read_bmp24(file, w, h, x, y, out), bmp_ok) << nw;
    EXPECT_EQ(w, nw);
    EXPECT_EQ(h, 3);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 200);
    EXPECT_EQ(out, in) << nw;
    ASSERT_EQ(read_bmp_hdr1(file, w, h, bits), bmp_ok);
    EXPECT_EQ(bits, 24);
  }
}

// The header points the pixels to offset 60, six zero bytes past the 54-byte header, and the file
// size field is 60 + 3 x 2 x 4 = 84.
TEST(bmp_files, ThirtyTwoBitPixelsFromTheirOffset) {
  testkit::ScratchFolder f;
  const auto px = pattern(3, 2, 4);
  std::string b(60, '\0'); // six bytes between the header and the pixels
  b[0] = 'B', b[1] = 'M';
  put32(b, 2, 60 + 24);
  put32(b, 10, 60);
  put32(b, 14, 40);
  put32(b, 18, 3);
  put32(b, 22, 2);
  put16(b, 26, 1);
  put16(b, 28, 32);
  b.append(px.begin(), px.end());
  int w = 0, h = 0, x = 0, y = 0;
  std::vector<unsigned char> out;
  ASSERT_EQ(read_bmp32(f.write("a.bmp", b), w, h, x, y, out), bmp_ok);
  EXPECT_EQ(out, px);
  // The file differs from a 24-bit one in both its offset and its depth, and the status is
  // bmp_bad_offset, so read_bmp24 tests the offset first.
  EXPECT_EQ(read_bmp24(f.at("a.bmp"), w, h, x, y, out), bmp_bad_offset);
}

TEST(bmp_files, DamagedHeadersGiveAStatus) {
  testkit::ScratchFolder f;
  const auto px = pattern(2, 2, 3);
  ASSERT_EQ(write_bmp24(f.at("good.bmp"), 2, 2, 0, 0, px), bmp_ok);
  const std::string good = testkit::ScratchFolder::read(f.at("good.bmp"));
  const struct {
    const char* what;
    std::size_t at;
    int size; // 2 or 4 bytes
    std::uint32_t value;
    int read24;
    int header; // read_bmp_hdr
  } cases[] = {
      {"signature", 0, 2, 'X' | 'M' << 8, bmp_not_bmp, bmp_not_bmp},
      {"two planes", 26, 2, 2, bmp_bad_planes, bmp_bad_planes},
      {"offset 60", 10, 4, 60, bmp_bad_offset, bmp_ok},
      {"32 bits", 28, 2, 32, bmp_bad_depth, bmp_ok},
      {"file size", 2, 4, 71, bmp_bad_size, bmp_ok},
      {"palette", 46, 4, 2, bmp_has_palette, bmp_ok},
      {"width -1", 18, 4, 0xFFFFFFFFu, bmp_bad_dimensions, bmp_ok},
      {"width 1e6", 18, 4, 1000000, bmp_bad_size, bmp_ok},
      {"height 1e6", 22, 4, 1000000, bmp_bad_size, bmp_ok},
  };
  // Each case patches one field of the good 70-byte file; read_bmp_hdr reports only the signature
  // and the planes, so every other case passes it.
  for (const auto& c : cases) {
    std::string b = good;
    if (c.size == 2) put16(b, c.at, c.value);
    else put32(b, c.at, c.value);
    const std::string file = f.write(std::string(c.what) + ".bmp", b);
    int w = -7, h = -7, x = 0, y = 0;
    std::vector<unsigned char> out;
    EXPECT_EQ(read_bmp24(file, w, h, x, y, out), c.read24) << c.what;
    EXPECT_TRUE(out.empty()) << c.what;
    EXPECT_EQ(read_bmp_hdr(file, w, h), c.header) << c.what;
  }
  // A 10^6 x 10^6 picture announced by its size field too: the file's real
  // length refuses it before any allocation.
  std::string huge = good;
  // The size field is raised to its maximum as well, so only the file's actual length can refuse
  // the picture.
  put32(huge, 18, 1000000);
  put32(huge, 22, 1000000);
  put32(huge, 2, 0xFFFFFFFFu);
  int w = 0, h = 0, x = 0, y = 0;
  std::vector<unsigned char> out;
  EXPECT_EQ(read_bmp24(f.write("huge.bmp", huge), w, h, x, y, out), bmp_bad_size);
  // The depth is still 24, so read_bmp32 stops there.
  EXPECT_EQ(read_bmp32(f.at("huge.bmp"), w, h, x, y, out), bmp_bad_depth);
  // 63 bytes claiming 2^31 - 1 pixels a side: the size product once
  // overflowed 64 bits and the file passed as large enough.
  for (int bits : {24, 32}) {
    std::string tiny = good.substr(0, 63);
    // At 32 bits a row of 2^31 - 1 pixels is nearly 2^33 bytes, and times 2^31 - 1 rows the size
    // reaches close to 2^64.
    put32(tiny, 18, 0x7FFFFFFFu);
    put32(tiny, 22, 0x7FFFFFFFu);
    put16(tiny, 28, static_cast<unsigned>(bits));
    const std::string file = f.write("tiny" + std::to_string(bits) + ".bmp", tiny);
    EXPECT_EQ((bits == 24 ? read_bmp24 : read_bmp32)(file, w, h, x, y, out), bmp_bad_size) << bits;
    EXPECT_TRUE(out.empty()) << bits;
  }
  // Huge dimensions with no pixels are refused before anything is written.
  EXPECT_EQ(write_bmp24(f.at("w.bmp"), 0x7FFFFFFF, 0x7FFFFFFF, 0, 0, {}), bmp_bad_size);
  // Two bytes that cannot hold a header give bmp_read_failed, unlike a missing path or a folder,
  // which cannot be opened.
  EXPECT_EQ(read_bmp24(f.write("short.bmp", "BM"), w, h, x, y, out), bmp_read_failed);
  EXPECT_EQ(read_bmp24(f.at("missing.bmp"), w, h, x, y, out), bmp_cannot_open);
  EXPECT_EQ(read_bmp24(f.path(), w, h, x, y, out), bmp_cannot_open); // a folder
}

// Means are taken per byte and bit: byte 0 is 0x01 and 0x03, so bit 0 averages 1.0 and bit 1
// averages 0.5 with a deviation of 0.5; byte 2 is 0xFF and 0x00, so bit 7 averages 0.5.
TEST(bmp_files, BitPlaneStatistics) {
  const std::vector<unsigned char> px{0x01, 0x00, 0xFF, 0x03, 0x00, 0x00}; // two pixels
  bmp_plane_table mean, dev;
  bmp_stats(2, px, mean, dev);
  EXPECT_DOUBLE_EQ(mean[0][0], 1.0);
  EXPECT_DOUBLE_EQ(mean[0][1], 0.5);
  EXPECT_DOUBLE_EQ(dev[0][1], 0.5);
  EXPECT_DOUBLE_EQ(mean[2][7], 0.5);
  const bool flags[] = {false, true};
  // Only the second pixel is flagged, so byte 0 is 0x03 alone and byte 2 is 0x00 alone.
  bmp_stats_f(2, px, flags, true, mean, dev);
  EXPECT_DOUBLE_EQ(mean[0][1], 1.0);
  EXPECT_DOUBLE_EQ(mean[2][7], 0.0);
  const bool none[] = {false, false};
  // With no pixel flagged, means and deviations come out zero rather than dividing by zero.
  bmp_stats_f(2, px, none, true, mean, dev);
  EXPECT_DOUBLE_EQ(mean[0][0], 0.0);
  EXPECT_DOUBLE_EQ(dev[0][0], 0.0);
}

TEST(bmp_files, ByteOrderRoutines) {
  std::int32_t v = 0x11223344;
  // The bytes are reversed in place.
  to_l_4(v);
  EXPECT_EQ(v, 0x44332211);
  std::int16_t s = 0x1122;
  to_l_2(s);
  EXPECT_EQ(s, 0x2211);
  testkit::ScratchFolder f;
  std::FILE* u = std::fopen(f.at("v.bin").c_str(), "w+b");
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(write_bin_little_int(u, -2), 0);
  EXPECT_EQ(write_bin_little_short(u, 0x1234), 0);
  EXPECT_EQ(write_bin_byte(u, -1), 0);
  std::rewind(u);
  int a = 0, b = 0, c = 0;
  EXPECT_EQ(read_bin_little_int(u, a), 0);
  EXPECT_EQ(read_bin_little_short(u, b), 0);
  EXPECT_EQ(read_bin_byte(u, c), 0);
  EXPECT_NE(read_bin_byte(u, c), 0); // the end
  std::fclose(u);
  EXPECT_EQ(a, -2);
  EXPECT_EQ(b, 0x1234);
  // The byte written as -1 reads back as -1, so read_bin_byte sign-extends.
  EXPECT_EQ(c, -1);
}

} // namespace
