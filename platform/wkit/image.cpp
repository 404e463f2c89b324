#include "platform/wkit/image.h"

#include "platform/fs/file_replacement.h"
#include "platform/wkit/image_decoder.h"

#include <GL/gl.h>
#include <SDL.h>
#include <stb_image_resize.h>
#include <stb_image_write.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace platform::wkit {
namespace {

// Far beyond any map image; keeps a damaged header from asking for gigabytes.
constexpr int kMaxSide = 32768;

void set_error(std::string* error, const std::string& text) {
  if (error) *error = text;
}

bool valid(const Image& image) {
  return image.width > 0 && image.height > 0 && (image.depth == 3 || image.depth == 4) &&
         image.pixels.size() == static_cast<size_t>(image.width) * image.height * image.depth;
}

// Replaces the file whole, so that a failed write never leaves half a file
// under the user's name.
bool write_file_replacing(const std::string& path, const std::vector<unsigned char>& bytes,
                          std::string* error) {
  return platform::replace_file_content(
      path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
}

std::vector<unsigned char> flipped_rows(const Image& image) {
  const size_t row = static_cast<size_t>(image.width) * image.depth;
  std::vector<unsigned char> out(image.pixels.size());
  for (int j = 0; j < image.height; ++j)
    std::memcpy(&out[row * j], &image.pixels[row * (image.height - 1 - j)], row);
  return out;
}

void append_bytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<unsigned char>*>(context);
  const auto* p = static_cast<const unsigned char*>(data);
  out->insert(out->end(), p, p + size);
}

uint32_t le_word(const unsigned char* b, int bytes) {
  uint32_t v = 0;
  for (int k = bytes - 1; k >= 0; --k) v = v << 8 | b[k];
  return v;
}

// A bitmap's header against the file: an uncompressed bitmap holds all its
// rows, so a 54-byte file cannot claim 16384 x 16384 pixels (decoding it
// would take gigabytes and seconds before failing). A header cut short is a
// fault too: the decoder would read zeros past the end and carry on. Empty
// text: consistent.
std::string bitmap_header_fault(const std::string& path, uint64_t file_size) {
  std::ifstream in(path, std::ios::binary);
  unsigned char h[34] = {};
  in.read(reinterpret_cast<char*>(h), sizeof h);
  const auto got = static_cast<size_t>(in.gcount());
  if (got < 2 || h[0] != 'B' || h[1] != 'M') return {};
  const uint32_t info_size = got >= 18 ? le_word(h + 14, 4) : 0;
  const size_t header = info_size == 12 ? 26 : 34; // the old core header, else the fields up to the compression
  if (got < header) return "bitmap header cut short at " + std::to_string(got) + " bytes";
  const uint32_t offset = le_word(h + 10, 4);
  int64_t width = 0, height = 0;
  uint32_t bits = 0, compression = 0;
  if (info_size == 12) {
    width = le_word(h + 18, 2);
    height = le_word(h + 20, 2);
    bits = le_word(h + 24, 2);
  } else {
    width = static_cast<int32_t>(le_word(h + 18, 4));
    height = static_cast<int32_t>(le_word(h + 22, 4));
    bits = le_word(h + 28, 2);
    compression = le_word(h + 30, 4);
  }
  if (width <= 0 || height == 0) return "bitmap of " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
  if (compression != 0 && compression != 3) return {}; // run-length coded: its length says nothing
  const uint64_t row = (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
  const uint64_t needed = static_cast<uint64_t>(offset) + row * static_cast<uint64_t>(height < 0 ? -height : height);
  if (needed > file_size)
    return "bitmap header claims " + std::to_string(width) + " x " + std::to_string(height < 0 ? -height : height) +
           " pixels, more than the file's " + std::to_string(file_size) + " bytes hold";
  return {};
}

uint32_t be_word(const unsigned char* b) {
  return static_cast<uint32_t>(b[0]) << 24 | static_cast<uint32_t>(b[1]) << 16 | static_cast<uint32_t>(b[2]) << 8 | b[3];
}

constexpr unsigned char png_signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The kind of a file by its first bytes: only the kinds the decoder takes.
unsigned file_kind(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char h[sizeof png_signature] = {};
  in.read(reinterpret_cast<char*>(h), sizeof h);
  if (in.gcount() >= 2 && h[0] == 'B' && h[1] == 'M') return bitmap_files;
  if (in.gcount() == sizeof h && std::memcmp(h, png_signature, sizeof h) == 0) return png_files;
  return 0;
}

std::string kinds_text(unsigned kinds) {
  if (kinds == bitmap_files) return "a bitmap (BMP) file";
  if (kinds == png_files) return "a PNG file";
  return "a bitmap (BMP) or PNG file";
}

// A PNG chunk longer than what follows it in the file: the decoder would
// first allocate for the length the chunk claims (gigabytes from a file of a
// few dozen bytes), then fail on the missing data.
std::string png_chunk_fault(const std::string& path, uint64_t file_size) {
  std::ifstream in(path, std::ios::binary);
  uint64_t at = sizeof png_signature;
  unsigned char h[8];
  while (at + sizeof h <= file_size && in.seekg(static_cast<std::streamoff>(at)) &&
         in.read(reinterpret_cast<char*>(h), sizeof h)) {
    const uint64_t length = be_word(h);
    const uint64_t rest = file_size - at - sizeof h;
    const std::string type(reinterpret_cast<const char*>(h + 4), 4);
    if (length > rest)
      return "PNG chunk at byte " + std::to_string(at) + " claims " + std::to_string(length) +
             " bytes, more than the rest of the file (" + std::to_string(rest) + " bytes)";
    if (type == "IEND") break;
    at += sizeof h + length + 4; // the check sum follows the data
  }
  return {};
}

// The most pixels one byte of a file can stand for at the format's best
// compression: every decoder allocates for the header's claim first.
uint64_t pixels_per_byte(unsigned kind) {
  return kind == png_files ? 8 * 1032  // 1-bit pixels, deflate at most 1032 to 1
                           : 8;        // 1 bit a pixel (run-length bitmaps are not decoded)
}

int floor_power_of_two(int v) {
  int p = 1;
  while (p <= v / 2) p *= 2;
  return p;
}

} // namespace

void free_image(Image& image) {
  image.width = image.height = image.depth = 0;
  image.pixels.clear();
  image.pixels.shrink_to_fit();
}

TextureLimits current_texture_limits() {
  TextureLimits limits;
  if (!SDL_GL_GetCurrentContext()) return limits;
  GLint max_size = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
  limits.max_size = max_size;
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  limits.any_size = (version && version[0] >= '2') ||
                    SDL_GL_ExtensionSupported("GL_ARB_texture_non_power_of_two");
  return limits;
}

void fitted_texture_size(int w, int h, const TextureLimits& limits, int& fw, int& fh) {
  fw = w;
  fh = h;
  if (limits.max_size > 0) {
    fw = std::min(fw, limits.max_size);
    fh = std::min(fh, limits.max_size);
  }
  if (!limits.any_size) {
    fw = floor_power_of_two(fw);
    fh = floor_power_of_two(fh);
  }
}

namespace {

bool image_size(const std::string& path, int& w, int& h, int& comp, unsigned accepted, std::string* error) {
  w = h = comp = 0;
  std::error_code ec;
  const uint64_t file_size = std::filesystem::file_size(path, ec);
  if (ec) {
    set_error(error, path + ": " + ec.message());
    return false;
  }
  const unsigned kind = file_kind(path);
  if ((kind & accepted) == 0) {
    set_error(error, path + ": not " + kinds_text(accepted));
    return false;
  }
  const std::string fault =
      kind == bitmap_files ? bitmap_header_fault(path, file_size) : png_chunk_fault(path, file_size);
  if (!fault.empty()) {
    set_error(error, path + ": " + fault);
    return false;
  }
  if (!decoder::info(path, w, h, comp)) {
    set_error(error, path + ": " + decoder::failure());
    return false;
  }
  if (h < 0 && h > INT_MIN) h = -h; // a bitmap stored top-down gives its height negative
  if (w <= 0 || h <= 0) {
    set_error(error, path + ": image of " + std::to_string(w) + " x " + std::to_string(h) + " pixels");
    return false;
  }
  if (w > kMaxSide || h > kMaxSide) {
    set_error(error, path + ": image of " + std::to_string(w) + " x " + std::to_string(h) +
                         " pixels is larger than " + std::to_string(kMaxSide) + " on a side");
    return false;
  }
  if (static_cast<uint64_t>(w) * static_cast<uint64_t>(h) > pixels_per_byte(kind) * file_size) {
    set_error(error, path + ": " + (kind == png_files ? "PNG" : "bitmap") + " header claims " + std::to_string(w) +
                         " x " + std::to_string(h) + " pixels, more than the file's " + std::to_string(file_size) +
                         " bytes hold");
    return false;
  }
  return true;
}

} // namespace

bool image_size(const std::string& path, int& width, int& height, std::string* error, unsigned accepted) {
  int comp = 0;
  return image_size(path, width, height, comp, accepted, error);
}

bool load_image(const std::string& path, Image& image, bool fit_textures, std::string* error, unsigned accepted) {
  free_image(image);
  int w = 0, h = 0, comp = 0;
  if (!image_size(path, w, h, comp, accepted, error)) return false;
  const int depth = (comp == 2 || comp == 4) ? 4 : 3;
  unsigned char* data = decoder::load(path, w, h, comp, depth);
  if (!data) {
    set_error(error, path + ": " + decoder::failure());
    return false;
  }
  const size_t row = static_cast<size_t>(w) * depth;
  image.width = w;
  image.height = h;
  image.depth = depth;
  image.pixels.resize(row * h);
  for (int j = 0; j < h; ++j) // the file's top row becomes the last, northern one
    std::memcpy(&image.pixels[row * j], data + row * (h - 1 - j), row);
  decoder::release(data);

  if (fit_textures) {
    int fw = 0, fh = 0;
    fitted_texture_size(w, h, current_texture_limits(), fw, fh);
    if (fw != w || fh != h) {
      std::vector<unsigned char> scaled(static_cast<size_t>(fw) * fh * depth);
      if (!stbir_resize_uint8(image.pixels.data(), w, h, 0, scaled.data(), fw, fh, 0, depth)) {
        free_image(image);
        set_error(error, path + ": cannot fit the image to the texture size");
        return false;
      }
      image.width = fw;
      image.height = fh;
      image.pixels = std::move(scaled);
    }
  }
  return true;
}

bool save_tga_rle(const std::string& path, const Image& image, std::string* error) {
  if (!valid(image) || image.width > 65535 || image.height > 65535) {
    set_error(error, path + ": no image to save");
    return false;
  }
  const int d = image.depth;
  std::vector<unsigned char> out;
  out.reserve(18 + image.pixels.size() / 2);
  const unsigned char header[18] = {
      0, 0, 10, // no id, no colour map, run-length true colour
      0, 0, 0, 0, 0,
      0, 0, 0, 0, // origin
      static_cast<unsigned char>(image.width & 0xFF), static_cast<unsigned char>(image.width >> 8),
      static_cast<unsigned char>(image.height & 0xFF), static_cast<unsigned char>(image.height >> 8),
      static_cast<unsigned char>(d * 8),
      static_cast<unsigned char>(d == 4 ? 8 : 0)}; // alpha bits; rows bottom up
  out.insert(out.end(), header, header + 18);

  auto put_pixel = [&](const unsigned char* p) {
    out.push_back(p[2]);
    out.push_back(p[1]);
    out.push_back(p[0]);
    if (d == 4) out.push_back(p[3]);
  };
  // Packets stay within a row, as readers expect.
  for (int j = 0; j < image.height; ++j) {
    const unsigned char* row = &image.pixels[static_cast<size_t>(j) * image.width * d];
    int i = 0;
    while (i < image.width) {
      int run = 1;
      while (i + run < image.width && run < 128 &&
             std::memcmp(row + i * d, row + (i + run) * d, d) == 0)
        ++run;
      if (run > 1) {
        out.push_back(static_cast<unsigned char>(0x80 | (run - 1)));
        put_pixel(row + i * d);
        i += run;
        continue;
      }
      int raw = 1; // up to the next pair of equal pixels
      while (i + raw < image.width && raw < 128 &&
             !(i + raw + 1 < image.width &&
               std::memcmp(row + (i + raw) * d, row + (i + raw + 1) * d, d) == 0))
        ++raw;
      out.push_back(static_cast<unsigned char>(raw - 1));
      for (int k = 0; k < raw; ++k) put_pixel(row + (i + k) * d);
      i += raw;
    }
  }
  return write_file_replacing(path, out, error);
}

bool save_image(const std::string& path, const Image& image, ImageFormat format,
                std::string* error) {
  if (!valid(image)) {
    set_error(error, path + ": no image to save");
    return false;
  }
  const std::vector<unsigned char> top_down = flipped_rows(image);
  std::vector<unsigned char> out;
  int ok = 0;
  switch (format) {
  case ImageFormat::png:
    ok = stbi_write_png_to_func(append_bytes, &out, image.width, image.height, image.depth,
                                top_down.data(), image.width * image.depth);
    break;
  case ImageFormat::jpeg:
    ok = stbi_write_jpg_to_func(append_bytes, &out, image.width, image.height, image.depth,
                                top_down.data(), 90);
    break;
  case ImageFormat::bmp:
    ok = stbi_write_bmp_to_func(append_bytes, &out, image.width, image.height, image.depth,
                                top_down.data());
    break;
  }
  if (!ok) {
    set_error(error, path + ": cannot encode the image");
    return false;
  }
  return write_file_replacing(path, out, error);
}

} // namespace platform::wkit
