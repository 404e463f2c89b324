#pragma once
// The window kit's glyphs: each face's glyphs measured per size and, when
// first drawn, rendered once into a bitmap kept here; the text cache
// (text_cache.h) composes whole texts from them. Internal to the kit's
// text; the public side is text.h.

#include "platform/wkit/text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform::wkit {

struct Glyph {
  FT_UInt index = 0;
  long advance = 0;                 // 26.6 pixels
  int left = 0, top = 0;            // inked box from the pen, as measured
  int width = 0, rows = 0;
  int bm_left = 0, bm_top = 0;      // the rendered bitmap, as drawn
  int bm_width = 0, bm_rows = 0;
  bool rendered = false;
  std::vector<unsigned char> coverage; // bm_rows rows of bm_width, top row first
};

struct Font {
  FT_Face face = nullptr;
  std::string path;
  int face_size = 0; // pixels the face is set to; 0 before the first use
  std::unordered_map<uint64_t, Glyph> glyphs; // size << 32 | character
};

namespace detail {

struct TextState {
  FT_Library library = nullptr;
  std::vector<std::unique_ptr<Font>> fonts;
  int size = 16;
  bool kerning = true;
};

TextState& text_state();

// 26.6 pixels to whole pixels.
int floor_px(long v26);
int ceil_px(long v26);

// Sets the face to the current size; false when FreeType refuses it.
bool set_face_size(Font* font);
// The glyph's metrics at the current size (the face must be set to it).
Glyph& glyph(Font* font, char32_t c);
// Pen adjustment between two glyph indices, 26.6 pixels.
long kerning(Font* font, FT_UInt left, FT_UInt right);
// Renders the glyph's bitmap once; false when it has no ink to draw.
bool render(Font* font, Glyph& g);

} // namespace detail
} // namespace platform::wkit
