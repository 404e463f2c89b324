#pragma once
// Whole texts rasterised once. Each distinct text of a face, a size and a
// kerning choice is measured the first time it is asked for, and composed
// from its glyphs into an alpha atlas page the first time it is drawn;
// afterwards it is drawn as one textured quad (a few where its glyphs'
// inked pixels meet: those go to separate quads drawn in order, so the
// text looks exactly as its glyphs drawn one after another). The colour is
// applied when drawing, so one image serves every colour.
//
// Bounded: at most `entries` texts are remembered and `pages` atlas pages
// held; past the first bound the least recently used half of the texts is
// forgotten, and when the atlas is full its least recently used page is
// emptied and reused (its texts are composed again when next drawn). A text
// that alone fills every page may take one more. Internal to the kit's
// text; the public side is text.h.

#include "platform/wkit/text.h"

#include <GL/gl.h>

#include <cstddef>
#include <string_view>
#include <vector>

namespace platform::wkit::detail {

// Pixels from the pen's start on the baseline, y up; v0 is the top row.
struct TextQuad {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  GLuint texture = 0;
};

struct TextCacheLimits {
  int page_px = 1024;         // side of a square atlas page
  int pages = 8;              // 1 MB each
  std::size_t entries = 16384;
};

// The text's extent at the current size (text_box's answer).
TextBox cached_text_box(Font* font, std::string_view text);

// The text's quads at the current size, composed into the atlas when not
// there yet; empty when nothing of it can be drawn. Needs a current GL
// context. Valid until the next call into the cache.
const std::vector<TextQuad>& cached_text_quads(Font* font, std::string_view text);

// Starts a new period of use (a batch, a text drawn alone): pages used in
// the current period are only reused after the flush routine has drawn
// what is queued.
void next_text_use();
void set_text_atlas_flush(void (*flush)());

// The GL context is going: the pages die with it; measures are kept.
void forget_text_atlas();

// Empties the cache and sets its bounds (tests use small ones).
void set_text_cache_limits(const TextCacheLimits& limits);

} // namespace platform::wkit::detail
