// Tiny damaged image files (tests/fixtures/hostile_images.h): the window
// kit's loader refuses each before allocating for what it claims, and no
// file of a kind it does not take reaches a decoder.
// The largest single allocation during the load is watched through a hook
// on the allocator (the sanitizer's own where it runs, else a thin wrapper
// over the C library's malloc).

#include "platform/wkit/image.h"
#include "tests/fixtures/hostile_images.h"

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

TEST(WkitImageClaims, HostileFilesAreRefusedBeforeAllocatingForTheirClaims) {
  ASSERT_TRUE(wkit_claims::hooks_installed);
  const fs::path dir = fs::temp_directory_path() / ("wkit_claims_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (const testkit::hostile_image& c : testkit::hostile_images()) {
    const std::string path = (dir / c.name).string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(c.bytes.data()), c.bytes.size());
    platform::wkit::Image img;
    std::string error;
    wkit_claims::largest_allocation = 0;
    const bool loaded = platform::wkit::load_image(path, img, false, &error);
    const std::size_t largest = wkit_claims::largest_allocation;
    EXPECT_FALSE(loaded) << c.name << " (" << c.bytes.size() << " bytes)";
    EXPECT_TRUE(img.empty()) << c.name;
    EXPECT_LT(largest, std::size_t{1} << 20) << c.name << " (" << c.bytes.size() << " bytes) allocated for its claim";
    EXPECT_NE(error.find(c.name), std::string::npos) << error;
    EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
  }
  fs::remove_all(dir);
}

} // namespace
