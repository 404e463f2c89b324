/*
 * Caches FreeType glyph metrics and bitmaps per Font, keyed by the shared text_state size.
 * set_face_size must run first, because both glyph() and render() load from the face at whatever
 * size it is set to. glyph() measures with FT_LOAD_DEFAULT; render() loads the glyph again with
 * FT_LOAD_RENDER on its first draw and keeps the gray coverage.
 */
#include "platform/wkit/glyph_cache.h"

#include <algorithm>
#include <cmath>

namespace platform::wkit::detail {

TextState& text_state() {
  static TextState s;
  return s;
}

// Rounds outward to cover partly inked pixels, e.g. -65 floors to -2 and 65 ceils to 2.
int floor_px(long v26) { return static_cast<int>(std::floor(v26 / 64.0)); }
int ceil_px(long v26) { return static_cast<int>(std::ceil(v26 / 64.0)); }

bool set_face_size(Font* font) {
  const int size = text_state().size;
  if (font->face_size == size) return true;
  if (FT_Set_Pixel_Sizes(font->face, 0, static_cast<FT_UInt>(size)) != 0) return false;
  font->face_size = size;
  return true;
}

Glyph& glyph(Font* font, char32_t c) {
  // E.g. size 16 and 'A' give 0x0000001000000041.
  const uint64_t key = (static_cast<uint64_t>(text_state().size) << 32) | c;
  auto it = font->glyphs.find(key);
  if (it != font->glyphs.end()) return it->second;
  Glyph g;
  g.index = FT_Get_Char_Index(font->face, c);
  // A failed load leaves zero metrics, which are still cached, so the load is not retried.
  if (FT_Load_Glyph(font->face, g.index, FT_LOAD_DEFAULT) == 0) {
    const FT_GlyphSlot slot = font->face->glyph;
    g.advance = slot->advance.x;
    const FT_Glyph_Metrics& m = slot->metrics;
    g.left = floor_px(m.horiBearingX);
    g.top = ceil_px(m.horiBearingY);
    g.width = ceil_px(m.horiBearingX + m.width) - g.left;
    g.rows = g.top - floor_px(m.horiBearingY - m.height);
    // Glyphs without ink, such as a space, keep their advance but get an empty box.
    if (m.width == 0 || m.height == 0) g.width = g.rows = 0;
  }
  return font->glyphs.emplace(key, g).first->second;
}

long kerning(Font* font, FT_UInt left, FT_UInt right) {
  // Index 0 is the missing glyph, so there is no kerning to look up.
  if (!text_state().kerning || !left || !right || !FT_HAS_KERNING(font->face)) return 0;
  FT_Vector delta{};
  if (FT_Get_Kerning(font->face, left, right, FT_KERNING_DEFAULT, &delta) != 0) return 0;
  return delta.x;
}

bool render(Font* font, Glyph& g) {
  if (g.rendered) return !g.coverage.empty();
  // Marked before loading, so a failed render is not retried; later calls answer from whether
  // coverage was filled.
  g.rendered = true;
  if (FT_Load_Glyph(font->face, g.index, FT_LOAD_RENDER) != 0) return false;
  const FT_Bitmap& bm = font->face->glyph->bitmap;
  if (bm.width == 0 || bm.rows == 0 || bm.pixel_mode != FT_PIXEL_MODE_GRAY) return false;
  g.bm_left = font->face->glyph->bitmap_left;
  g.bm_top = font->face->glyph->bitmap_top;
  g.bm_width = static_cast<int>(bm.width);
  g.bm_rows = static_cast<int>(bm.rows);
  g.coverage.resize(static_cast<size_t>(g.bm_width) * g.bm_rows);
  // The pitch can exceed the width because of row padding, so rows are copied one by one.
  for (int r = 0; r < g.bm_rows; ++r)
    std::copy_n(bm.buffer + static_cast<ptrdiff_t>(r) * bm.pitch, g.bm_width,
                &g.coverage[static_cast<size_t>(r) * g.bm_width]);
  return true;
}

} // namespace platform::wkit::detail
