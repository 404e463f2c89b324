#include "platform/wkit/glyph_cache.h"

#include <algorithm>
#include <cmath>

namespace platform::wkit::detail {

namespace {
constexpr int page_size = 512; // px, square alpha pages shared by every face and size
} // namespace

TextState& text_state() {
  static TextState s;
  return s;
}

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
  const uint64_t key = (static_cast<uint64_t>(text_state().size) << 32) | c;
  auto it = font->glyphs.find(key);
  if (it != font->glyphs.end()) return it->second;
  Glyph g;
  g.index = FT_Get_Char_Index(font->face, c);
  if (FT_Load_Glyph(font->face, g.index, FT_LOAD_DEFAULT) == 0) {
    const FT_GlyphSlot slot = font->face->glyph;
    g.advance = slot->advance.x;
    const FT_Glyph_Metrics& m = slot->metrics;
    g.left = floor_px(m.horiBearingX);
    g.top = ceil_px(m.horiBearingY);
    g.width = ceil_px(m.horiBearingX + m.width) - g.left;
    g.rows = g.top - floor_px(m.horiBearingY - m.height);
    if (m.width == 0 || m.height == 0) g.width = g.rows = 0;
  }
  return font->glyphs.emplace(key, g).first->second;
}

long kerning(Font* font, FT_UInt left, FT_UInt right) {
  if (!text_state().kerning || !left || !right || !FT_HAS_KERNING(font->face)) return 0;
  FT_Vector delta{};
  if (FT_Get_Kerning(font->face, left, right, FT_KERNING_DEFAULT, &delta) != 0) return 0;
  return delta.x;
}

bool upload(Font* font, Glyph& g) {
  if (g.uploaded) return g.texture != 0;
  g.uploaded = true;
  if (FT_Load_Glyph(font->face, g.index, FT_LOAD_RENDER) != 0) return false;
  const FT_Bitmap& bm = font->face->glyph->bitmap;
  if (bm.width == 0 || bm.rows == 0 || bm.pixel_mode != FT_PIXEL_MODE_GRAY) return false;
  g.bm_left = font->face->glyph->bitmap_left;
  g.bm_top = font->face->glyph->bitmap_top;
  g.bm_width = static_cast<int>(bm.width);
  g.bm_rows = static_cast<int>(bm.rows);

  const int w = g.bm_width + 1, h = g.bm_rows + 1; // a blank pixel between glyphs
  auto& pages = text_state().pages;
  GlyphPage* page = nullptr;
  if (w > page_size || h > page_size) {
    pages.push_back(GlyphPage{0, w, h, 0, 0, 0});
    page = &pages.back();
  } else {
    for (auto& p : pages) {
      if (p.width != page_size) continue;
      if (p.x + w > p.width) { // next shelf
        p.y += p.shelf;
        p.x = 0;
        p.shelf = 0;
      }
      if (p.y + h <= p.height) {
        page = &p;
        break;
      }
    }
    if (!page) {
      pages.push_back(GlyphPage{0, page_size, page_size, 0, 0, 0});
      page = &pages.back();
    }
  }
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  if (!page->texture) {
    glGenTextures(1, &page->texture);
    glBindTexture(GL_TEXTURE_2D, page->texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    std::vector<unsigned char> zero(static_cast<size_t>(page->width) * page->height, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, page->width, page->height, 0, GL_ALPHA,
                 GL_UNSIGNED_BYTE, zero.data());
  }
  glBindTexture(GL_TEXTURE_2D, page->texture);
  std::vector<unsigned char> rows(static_cast<size_t>(g.bm_width) * g.bm_rows);
  for (int r = 0; r < g.bm_rows; ++r)
    std::copy_n(bm.buffer + static_cast<ptrdiff_t>(r) * bm.pitch, g.bm_width,
                &rows[static_cast<size_t>(r) * g.bm_width]);
  glTexSubImage2D(GL_TEXTURE_2D, 0, page->x, page->y, g.bm_width, g.bm_rows, GL_ALPHA,
                  GL_UNSIGNED_BYTE, rows.data());
  glPopClientAttrib();
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
  g.texture = page->texture;
  g.u0 = static_cast<float>(page->x) / page->width;
  g.v0 = static_cast<float>(page->y) / page->height;
  g.u1 = static_cast<float>(page->x + g.bm_width) / page->width;
  g.v1 = static_cast<float>(page->y + g.bm_rows) / page->height;
  page->x += w;
  page->shelf = std::max(page->shelf, h);
  return true;
}


} // namespace platform::wkit::detail
