// Tiny image files whose headers claim huge pictures: every format the
// window kit's loader takes refuses them before allocating for the claim.
// The largest single allocation during the load is watched through a hook
// on the allocator (the sanitizer's own where it runs, else a thin wrapper
// over the C library's malloc).

#include "platform/wkit/image.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// A sanitizer brings its own allocator: a malloc of ours would hand it
// blocks it never made.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define WKIT_CLAIMS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define WKIT_CLAIMS_SANITIZER 1
#endif
#endif

namespace wkit_claims {
std::atomic<std::size_t> largest_allocation{0};

inline void note_allocation(std::size_t n) {
  std::size_t seen = largest_allocation.load(std::memory_order_relaxed);
  while (n > seen && !largest_allocation.compare_exchange_weak(seen, n, std::memory_order_relaxed)) {
  }
}
} // namespace wkit_claims

#ifdef WKIT_CLAIMS_SANITIZER
// The sanitizer runtime's hook interface (GCC ships no header for it).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                         void (*)(const volatile void*));

namespace wkit_claims {
void on_malloc(const volatile void*, std::size_t n) { note_allocation(n); }
void on_free(const volatile void*) {}
const bool hooks_installed = __sanitizer_install_malloc_and_free_hooks(on_malloc, on_free) != 0;
} // namespace wkit_claims
#else
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);

// The decoders allocate through these; the C library's free stays valid.
void* malloc(std::size_t n) {
  wkit_claims::note_allocation(n);
  return __libc_malloc(n);
}
void* calloc(std::size_t count, std::size_t size) {
  wkit_claims::note_allocation(count * size);
  return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t n) {
  wkit_claims::note_allocation(n);
  return __libc_realloc(p, n);
}
}
namespace wkit_claims {
const bool hooks_installed = true;
}
#endif

namespace {

namespace fs = std::filesystem;
using bytes = std::vector<unsigned char>;

void le16(bytes& v, unsigned x) {
  v.push_back(x & 0xFF);
  v.push_back((x >> 8) & 0xFF);
}
void le32(bytes& v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back((x >> (8 * i)) & 0xFF);
}
void be16(bytes& v, unsigned x) {
  v.push_back((x >> 8) & 0xFF);
  v.push_back(x & 0xFF);
}
void be32(bytes& v, uint32_t x) {
  for (int i = 3; i >= 0; --i) v.push_back((x >> (8 * i)) & 0xFF);
}
void text(bytes& v, std::string_view s) { v.insert(v.end(), s.begin(), s.end()); }

constexpr unsigned kSide = 16384; // 268 million pixels: 0.8 GB at 3 bytes each

bytes bitmap(uint32_t info_size, std::size_t cut) {
  bytes v{'B', 'M'};
  le32(v, 54);
  le32(v, 0);
  le32(v, 54);
  le32(v, info_size);
  if (info_size == 12) {
    le16(v, kSide), le16(v, kSide), le16(v, 1), le16(v, 24);
  } else {
    le32(v, kSide), le32(v, kSide), le16(v, 1), le16(v, 24);
    for (int i = 0; i < 6; ++i) le32(v, 0);
  }
  v.resize(std::min(v.size(), cut));
  return v;
}

bytes tga(unsigned char type, unsigned char bits) {
  bytes v{0, 0, type, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  le16(v, kSide), le16(v, kSide);
  v.push_back(bits);
  v.push_back(0);
  return v;
}

void png_chunk(bytes& v, std::string_view type, const bytes& data) {
  be32(v, static_cast<uint32_t>(data.size()));
  text(v, type);
  v.insert(v.end(), data.begin(), data.end());
  be32(v, 0); // the decoder skips the check sums
}

bytes png() {
  bytes v{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  bytes ihdr;
  be32(ihdr, kSide), be32(ihdr, kSide);
  ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0}); // 8-bit RGB
  png_chunk(v, "IHDR", ihdr);
  png_chunk(v, "IDAT", {0x78, 0x01, 0x03, 0x00}); // one empty deflate block
  png_chunk(v, "IEND", {});
  return v;
}

bytes jpeg() {
  bytes v{0xFF, 0xD8, 0xFF, 0xC0};
  be16(v, 17);
  v.push_back(8);
  be16(v, kSide), be16(v, kSide);
  v.push_back(3);
  for (unsigned char c = 1; c <= 3; ++c) v.insert(v.end(), {c, 0x11, 0});
  v.insert(v.end(), {0xFF, 0xD9});
  return v;
}

bytes gif() {
  bytes v;
  text(v, "GIF89a");
  le16(v, kSide), le16(v, kSide);
  v.insert(v.end(), {0, 0, 0, ','});
  le16(v, 0), le16(v, 0), le16(v, 1), le16(v, 1);
  v.insert(v.end(), {0, 2, 0, ';'});
  return v;
}

bytes psd() {
  bytes v;
  text(v, "8BPS");
  be16(v, 1);
  v.insert(v.end(), 6, 0);
  be16(v, 3);
  be32(v, kSide), be32(v, kSide);
  be16(v, 8), be16(v, 3);
  be32(v, 0), be32(v, 0), be32(v, 0);
  be16(v, 1); // run-length coded
  return v;
}

bytes hdr() {
  bytes v;
  text(v, "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 16384 +X 16384\n");
  return v;
}

bytes pnm(std::string_view magic) {
  bytes v;
  text(v, std::string(magic) + "\n16384 16384\n255\n");
  return v;
}

// A Softimage picture: its header alone is 104 bytes, so no file of 64 holds one.
bytes pic() {
  bytes v{0x53, 0x80, 0xF6, 0x34};
  v.resize(88, 0);
  text(v, "PICT");
  be16(v, kSide), be16(v, kSide);
  v.insert(v.end(), 8, 0);
  v.insert(v.end(), {0, 8, 2, 0xE0}); // last packet: run-length, 8 bits, RGB
  v.insert(v.end(), {0x80, 0x80, 0x00, 0, 0, 0}); // one run
  return v;
}

TEST(WkitImageClaims, TinyFilesClaimingHugePicturesAreRefusedBeforeAllocating) {
  ASSERT_TRUE(wkit_claims::hooks_installed);
  const struct {
    const char* name;
    bytes file;
  } cases[] = {
      {"full.bmp", bitmap(40, 54)},
      {"cut.bmp", bitmap(40, 32)},       // once skipped the header check
      {"core.bmp", bitmap(12, 26)},      // the old 12-byte header
      {"raw.tga", tga(2, 24)},           // 18 bytes: once 1.8 GB and seconds
      {"rle.tga", tga(10, 24)},
      {"grey.tga", tga(3, 8)},
      {"grey_rle.tga", tga(11, 8)},
      {"map.png", png()},
      {"map.jpg", jpeg()},
      {"map.gif", gif()},
      {"map.psd", psd()},
      {"map.hdr", hdr()},
      {"map.ppm", pnm("P6")},
      {"map.pgm", pnm("P5")},
      {"map.pic", pic()},
  };
  const fs::path dir = fs::temp_directory_path() / ("wkit_claims_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (const auto& c : cases) {
    const std::string path = (dir / c.name).string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(c.file.data()), c.file.size());
    platform::wkit::Image img;
    std::string error;
    wkit_claims::largest_allocation = 0;
    const bool loaded = platform::wkit::load_image(path, img, false, &error);
    const std::size_t largest = wkit_claims::largest_allocation;
    EXPECT_FALSE(loaded) << c.name << " (" << c.file.size() << " bytes)";
    EXPECT_TRUE(img.empty()) << c.name;
    EXPECT_LT(largest, std::size_t{1} << 20) << c.name << " (" << c.file.size() << " bytes) allocated for its claim";
    EXPECT_NE(error.find(c.name), std::string::npos) << error;
    EXPECT_TRUE(error.find("claims 16384 x 16384 pixels") != std::string::npos ||
                error.find("header cut short") != std::string::npos)
        << error;
  }
  fs::remove_all(dir);
}

} // namespace
