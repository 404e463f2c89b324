#include "platform/wkit/image_decoder.h"

// A copy of the decoder of our own, with its functions local to this file,
// so that only these two formats are compiled in: the shared library's
// decoder also takes PIC, TGA, PSD, GIF, HDR, JPEG and PNM files, and its
// PIC path reads through a null pointer on a damaged run packet.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace platform::wkit::decoder {

bool info(const std::string& path, int& width, int& height, int& components) {
  return stbi_info(path.c_str(), &width, &height, &components) != 0;
}

unsigned char* load(const std::string& path, int& width, int& height, int& components, int depth) {
  return stbi_load(path.c_str(), &width, &height, &components, depth);
}

void release(unsigned char* pixels) { stbi_image_free(pixels); }

const char* failure() {
  const char* reason = stbi_failure_reason();
  return reason ? reason : "unreadable";
}

} // namespace platform::wkit::decoder
