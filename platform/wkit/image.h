#pragma once
// Images of the map background and the screenshots: loading through
// stb_image, fitting to the texture sizes of the graphics library, and
// writing RLE TGA, PNG, JPEG and BMP files.

#include <string>
#include <vector>

namespace platform::wkit {

struct Image {
  int width = 0;
  int height = 0;
  int depth = 0;                     // bytes per pixel: 3 RGB, 4 RGBA
  std::vector<unsigned char> pixels; // rows from south to north, each west to east
  bool empty() const { return pixels.empty(); }
};

void free_image(Image& image);

// What the current OpenGL context accepts as a texture.
struct TextureLimits {
  int max_size = 0;         // 0: no limit known (no context)
  bool any_size = true;     // sizes need not be powers of two
};
TextureLimits current_texture_limits();

// The size an image of w x h takes as a texture: each side cut to the
// largest size allowed (the largest power of two not above it where only
// those are allowed). An image that fits keeps its size.
void fitted_texture_size(int w, int h, const TextureLimits& limits, int& fw, int& fh);

// The file kinds the loader decodes, those the program's own pictures come
// in: bitmaps (map images, splash screens) and PNG (the window icon). A
// caller names the kinds it takes; a file of any other kind is refused by
// its first bytes, before a decoder sees it.
enum ImageFileKind : unsigned { bitmap_files = 1u, png_files = 2u };
inline constexpr unsigned any_image_file = bitmap_files | png_files;

// Loads an image file with its rows south to north, 3 bytes per pixel, or 4
// when the file has alpha. Before decoding, the header's claims are checked
// against the file's length (pixels, a bitmap's rows, a PNG's chunks), so a
// small damaged file never makes the loader ask for gigabytes. With
// fit_textures the image is scaled down to what the current context
// accepts. On failure the image is left empty and error says why.
bool load_image(const std::string& path, Image& image, bool fit_textures, std::string* error,
                unsigned accepted = any_image_file);

// The size an image file's header gives, without decoding it: lets a caller
// refuse an image of the wrong size before it takes any memory. False, with
// error, for a file load_image would refuse on its header.
bool image_size(const std::string& path, int& width, int& height, std::string* error,
                unsigned accepted = any_image_file);

// Run-length-coded true-colour TGA, origin at the bottom left.
bool save_tga_rle(const std::string& path, const Image& image, std::string* error);

enum class ImageFormat { png, jpeg, bmp };
bool save_image(const std::string& path, const Image& image, ImageFormat format,
                std::string* error);

} // namespace platform::wkit
