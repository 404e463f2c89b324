// Image files of the window kit: loading with rows south to north, texture
// fitting, RLE TGA, PNG, JPEG and BMP written and read back with stb.

#include "platform/wkit/image.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace platform::wkit;

// The folder is named by process id so concurrent test processes do not share files; it is removed
// with its contents on destruction.
struct Scratch {
  fs::path dir = fs::temp_directory_path() / ("wkit_image_" + std::to_string(::getpid()));
  Scratch() { fs::create_directories(dir); }
  ~Scratch() { fs::remove_all(dir); }
  std::string at(const char* name) const { return (dir / name).string(); }
};

// The 3 x 2 picture: south row red, green, blue; north row white, black, grey.
const unsigned char kSouth[9] = {255, 0, 0, 0, 255, 0, 0, 0, 255};
const unsigned char kNorth[9] = {255, 255, 255, 0, 0, 0, 128, 128, 128};

// Little-endian, low byte first, as BMP headers store numbers.
void put16(std::vector<unsigned char>& v, int x) {
  v.push_back(x & 0xFF);
  v.push_back((x >> 8) & 0xFF);
}
// The unsigned cast writes a negative height as two's complement: -2 becomes FE FF FF FF.
void put32(std::vector<unsigned char>& v, int32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back((static_cast<uint32_t>(x) >> (8 * i)) & 0xFF);
}

// A 24-bit BMP of the picture, stored bottom-up (the usual way) or top-down.
void write_bmp(const std::string& path, bool top_down) {
  // A 14-byte file header (magic, file size, reserved, pixel offset 54) followed by a 40-byte info
  // header.
  std::vector<unsigned char> v{'B', 'M'};
  // Each 3-pixel row is 9 bytes, padded up to 12 because rows align to 4 bytes; the file size is
  // 54 + 2*12 = 78.
  const int row = 12; // 9 bytes padded to 4
  put32(v, 54 + 2 * row);
  put32(v, 0);
  put32(v, 54);
  put32(v, 40);
  put32(v, 3);
  // A negative height marks top-down storage, which is why the north row is written first in that
  // case.
  put32(v, top_down ? -2 : 2);
  put16(v, 1);
  put16(v, 24);
  // Of the six remaining info fields, only the second, the pixel data size, is set (24);
  // compression 0 means uncompressed.
  for (int i = 0; i < 6; ++i) put32(v, i == 1 ? 2 * row : 0);
  for (const unsigned char* r : top_down ? std::vector{kNorth, kSouth} : std::vector{kSouth, kNorth}) {
    for (int x = 0; x < 3; ++x) {
      v.push_back(r[3 * x + 2]); // blue, green, red
      v.push_back(r[3 * x + 1]);
      v.push_back(r[3 * x]);
    }
    // Three zero bytes pad each 9-byte row to 12.
    v.insert(v.end(), 3, 0);
  }
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(v.data()), v.size());
}

TEST(WkitImage, BmpRowsComeSouthToNorthWhicheverWayTheFileStoresThem) {
  Scratch s;
  for (bool top_down : {false, true}) {
    write_bmp(s.at("map.bmp"), top_down);
    Image img;
    std::string error;
    ASSERT_TRUE(load_image(s.at("map.bmp"), img, true, &error)) << error;
    ASSERT_EQ(img.width, 3);
    ASSERT_EQ(img.height, 2);
    ASSERT_EQ(img.depth, 3);
    EXPECT_EQ(std::vector<unsigned char>(img.pixels.begin(), img.pixels.begin() + 9),
              std::vector<unsigned char>(kSouth, kSouth + 9)) << "top_down " << top_down;
    EXPECT_EQ(std::vector<unsigned char>(img.pixels.begin() + 9, img.pixels.end()),
              std::vector<unsigned char>(kNorth, kNorth + 9)) << "top_down " << top_down;
  }
}

TEST(WkitImage, UnreadableFilesLeaveNoImage) {
  Scratch s;
  std::ofstream(s.at("bad.bmp")) << "BM not really";
  for (const char* name : {"missing.bmp", "bad.bmp"}) {
    Image img;
    // A preset width shows that a failed load resets the whole image instead of leaving earlier
    // fields.
    img.width = 7;
    std::string error;
    EXPECT_FALSE(load_image(s.at(name), img, false, &error)) << name;
    EXPECT_TRUE(img.empty());
    EXPECT_EQ(img.width, 0);
    EXPECT_NE(error.find(name), std::string::npos) << error;
  }
}

// A bitmap header is checked against the file before any decoding: a
// 54-byte file claiming 16384 x 16384 pixels used to take gigabytes and
// seconds, and a width or height of 0 loaded as an image.
TEST(WkitImage, BitmapHeadersThatTheFileCannotHoldAreRefused) {
  // The header's stated size is 54 + 12*rows_given: 1 row gives 66 and 2 give 78. A 3 x 2 image
  // needs 24 pixel bytes beyond 54, and height -4 needs 48, so neither fits. Zero sizes get their
  // own message.
  Scratch s;
  const struct {
    int32_t width, height;
    int rows_given; // rows of pixel bytes actually in the file
    const char* said;
  } cases[] = {
      {16384, 16384, 0, "more than the file's 54 bytes hold"},
      {3, 2, 1, "more than the file's 66 bytes hold"},
      {3, -4, 2, "more than the file's 78 bytes hold"},
      {0, 2, 2, "bitmap of 0 x 2 pixels"},
      {3, 0, 2, "bitmap of 3 x 0 pixels"},
  };
  for (const auto& c : cases) {
    std::vector<unsigned char> v{'B', 'M'};
    put32(v, 54 + 12 * c.rows_given);
    put32(v, 0);
    put32(v, 54);
    put32(v, 40);
    put32(v, c.width);
    put32(v, c.height);
    put16(v, 1);
    put16(v, 24);
    for (int i = 0; i < 6; ++i) put32(v, 0);
    v.insert(v.end(), 12 * c.rows_given, 0x40);
    std::ofstream(s.at("claim.bmp"), std::ios::binary).write(reinterpret_cast<const char*>(v.data()), v.size());
    Image img;
    std::string error;
    EXPECT_FALSE(load_image(s.at("claim.bmp"), img, false, &error)) << c.said;
    EXPECT_TRUE(img.empty());
    EXPECT_NE(error.find(c.said), std::string::npos) << error;
  }
}

TEST(WkitImage, TextureFittingCutsOnlyWhatTheContextRefuses) {
  struct Case {
    int w, h, max;
    bool any;
    int fw, fh;
  };
  // With the second limit field false, each side drops to the largest power of two not above it:
  // 3000 x 2000 becomes 2048 x 1024. Otherwise only a side over the maximum is cut, as in 20000
  // becoming 16384.
  const Case cases[] = {
      {3000, 2000, 16384, true, 3000, 2000}, // fits
      {3000, 2000, 0, true, 3000, 2000},     // no context: nothing known, nothing cut
      {20000, 100, 16384, true, 16384, 100},
      {3000, 2000, 16384, false, 2048, 1024},
      {1024, 1024, 1024, false, 1024, 1024}, // the exact limit
      {1025, 1, 1024, true, 1024, 1},
  };
  for (const Case& c : cases) {
    int fw = 0, fh = 0;
    fitted_texture_size(c.w, c.h, TextureLimits{c.max, c.any}, fw, fh);
    EXPECT_EQ(fw, c.fw) << c.w << "x" << c.h;
    EXPECT_EQ(fh, c.fh) << c.w << "x" << c.h;
  }
}

// Rows 0 and 2 hold one value for the first 150 pixels and 200 after; TGA run packets hold at most
// 128 pixels, so that run needs two packets. Row 1 changes every pixel.
Image test_picture(int depth) {
  // Long runs, lone pixels and a run longer than one packet.
  Image img{200, 3, depth, {}};
  for (int j = 0; j < img.height; ++j)
    for (int i = 0; i < img.width; ++i)
      for (int c = 0; c < depth; ++c)
        img.pixels.push_back(static_cast<unsigned char>(j == 1 ? (i * 7 + c * 50) % 256 : (i < 150 ? 40 * j + c : 200)));
  return img;
}

// What stb reads back, turned to rows south to north.
std::vector<unsigned char> read_back(const std::string& path, int depth, int& w, int& h) {
  int comp = 0;
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &comp, depth);
  if (!data) return {};
  std::vector<unsigned char> out;
  for (int j = h - 1; j >= 0; --j) out.insert(out.end(), data + j * w * depth, data + (j + 1) * w * depth);
  stbi_image_free(data);
  return out;
}

TEST(WkitImage, RleTgaReadsBackEqual) {
  Scratch s;
  for (int depth : {3, 4}) {
    const Image img = test_picture(depth);
    std::string error;
    ASSERT_TRUE(save_tga_rle(s.at("shot.tga"), img, &error)) << error;
    std::ifstream in(s.at("shot.tga"), std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GT(bytes.size(), 18u);
    EXPECT_EQ(bytes[2], 10) << "run-length true colour";
    // The raw pixels are 200*3*depth bytes (1800 or 2400), so a smaller file means runs were
    // coded.
    EXPECT_LT(bytes.size(), img.pixels.size()) << "the runs were coded";
    int w = 0, h = 0;
    EXPECT_EQ(read_back(s.at("shot.tga"), depth, w, h), img.pixels) << "depth " << depth;
  }
}

// A smooth picture, which JPEG keeps within a few levels.
Image gradient() {
  // Red reaches 4*63 = 252 and green 8*31 = 248, so no channel overflows a byte.
  Image img{64, 32, 3, {}};
  for (int j = 0; j < img.height; ++j)
    for (int i = 0; i < img.width; ++i)
      img.pixels.insert(img.pixels.end(), {static_cast<unsigned char>(4 * i), static_cast<unsigned char>(8 * j), 128});
  return img;
}

TEST(WkitImage, PngJpegAndBmpReadBack) {
  Scratch s;
  std::string error;
  struct Case {
    const char* name;
    ImageFormat format;
    Image img;
    int worst, mean;
  };
  // PNG and BMP must read back exactly; JPEG may differ by 24 levels at worst and 3 on average per
  // byte.
  for (const Case& c : {Case{"a.png", ImageFormat::png, test_picture(3), 0, 0},
                        Case{"a.bmp", ImageFormat::bmp, test_picture(3), 0, 0},
                        Case{"a.jpg", ImageFormat::jpeg, gradient(), 24, 3}}) {
    ASSERT_TRUE(save_image(s.at(c.name), c.img, c.format, &error)) << error;
    int w = 0, h = 0;
    const std::vector<unsigned char> back = read_back(s.at(c.name), 3, w, h);
    ASSERT_EQ(w, c.img.width) << c.name;
    ASSERT_EQ(h, c.img.height) << c.name;
    int worst = 0;
    long total = 0;
    for (size_t i = 0; i < back.size(); ++i) {
      // The unsigned chars are promoted to int before subtracting, so abs sees the true
      // difference.
      const int d = std::abs(back[i] - c.img.pixels[i]);
      worst = std::max(worst, d);
      total += d;
    }
    EXPECT_LE(worst, c.worst) << c.name;
    EXPECT_LE(total / static_cast<long>(back.size()), c.mean) << c.name;
  }
}

TEST(WkitImage, FailedSavesLeaveNoFile) {
  Scratch s;
  std::string error;
  // Saving into a missing folder fails, as does an empty image for TGA and a pixel buffer one byte
  // short of width x height x depth. is_empty then checks that no partial file was left behind.
  EXPECT_FALSE(save_image(s.at("none/a.png"), test_picture(3), ImageFormat::png, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(save_tga_rle(s.at("empty.tga"), Image{}, &error));
  Image wrong = test_picture(3);
  wrong.pixels.pop_back();
  EXPECT_FALSE(save_image(s.at("wrong.png"), wrong, ImageFormat::png, &error));
  EXPECT_TRUE(fs::is_empty(s.dir));
}

} // namespace
