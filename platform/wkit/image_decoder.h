#pragma once
// The picture decoder of the window kit: stb_image built for the two formats
// the program's own pictures come in, bitmaps and PNG, and nothing else. A
// file of another kind fails here as unknown, so no other format's decoder
// can be reached by a hostile file. Callers check a file's claims before
// they decode it (image.cpp).

#include <string>

namespace platform::wkit::decoder {

// Width, height and components of the file's header, without decoding.
bool info(const std::string& path, int& width, int& height, int& components);

// The pixels, rows top down, `depth` bytes each; null on failure. Free with
// release.
unsigned char* load(const std::string& path, int& width, int& height, int& components, int depth);
void release(unsigned char* pixels);

// Why the last call failed.
const char* failure();

} // namespace platform::wkit::decoder
