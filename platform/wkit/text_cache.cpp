/*
 * Keeps, per face, size, kerning choice and text, the measured box and the textured quads that
 * draw the text from a set of atlas textures. entry finds or creates a record, measuring once;
 * cached_text_quads composes it on first draw: lay_out places glyphs, split groups them into
 * parts, and compose_part packs each part onto a page by shelf packing and uploads it. Texts are
 * trimmed by use stamp, pages are reused least recently used first, and emptying a page read in
 * the current round first calls the drawers' flush hook. next_text_use advances the use counter.
 */
#include "platform/wkit/text_cache.h"

#include "platform/wkit/codepage.h"
#include "platform/wkit/glyph_cache.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

namespace platform::wkit {

namespace detail {

namespace {

// A borrowed key, so a lookup needs no string copy; both functors below are transparent for this.
struct TextKeyView {
  const Font* font = nullptr;
  int size = 0;
  bool kerning = true;
  std::string_view text;
};

struct TextKey {
  const Font* font = nullptr;
  int size = 0;
  bool kerning = true;
  std::string text;
  TextKeyView view() const { return {font, size, kerning, text}; }
};

struct KeyHash {
  using is_transparent = void;
  std::size_t operator()(const TextKeyView& k) const {
    std::size_t h = std::hash<std::string_view>{}(k.text);
    // Mixes the font pointer into the text hash with the golden-ratio constant and shifts; size
    // and kerning are folded in as (size << 1 | kerning).
    h ^= std::hash<const void*>{}(k.font) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h ^ (static_cast<std::size_t>(k.size) << 1 | (k.kerning ? 1u : 0u)) * 0x100000001b3ULL;
  }
  std::size_t operator()(const TextKey& k) const { return (*this)(k.view()); }
};

struct KeyEqual {
  using is_transparent = void;
  static bool same(const TextKeyView& a, const TextKeyView& b) {
    return a.font == b.font && a.size == b.size && a.kerning == b.kerning && a.text == b.text;
  }
  bool operator()(const TextKeyView& a, const TextKey& b) const { return same(a, b.view()); }
  bool operator()(const TextKey& a, const TextKeyView& b) const { return same(a.view(), b); }
  bool operator()(const TextKey& a, const TextKey& b) const { return same(a.view(), b.view()); }
};

// composed false means the box is measured but the text has no atlas image; the quads are empty
// then.
struct CachedText {
  TextBox box;
  bool composed = false;
  std::vector<TextQuad> quads;
  std::uint64_t last_use = 0;
};

// A page is square and shared, or sized to one text part too big for a
// shared page (own_size); texture 0 marks a free slot.
struct AtlasPage {
  GLuint texture = 0;
  int width = 0, height = 0;
  // Pieces go left to right along a shelf; shelf is the tallest piece placed on the current shelf.
  int x = 0, y = 0, shelf = 0; // shelf packing cursor
  bool own_size = false;
  // Set while a text's parts are being placed, so oldest_page will not empty a page that already
  // holds an earlier part.
  bool in_build = false;       // holds a part of the text being composed
  std::uint64_t last_use = 0;
};

struct PlacedGlyph {
  const Glyph* g = nullptr;
  int x = 0, top = 0; // bitmap's left column and top row + 1, pixels from the pen's start
  int right() const { return x + g->bm_width; }
  int bottom() const { return top - g->bm_rows; }
  // Coverage rows run from the top, so row = top − 1 − py; for example, with top = 10, py = 9
  // gives row 0.
  unsigned char at(int px, int py) const { // py counts up from the baseline
    return g->coverage[static_cast<std::size_t>(top - 1 - py) * g->bm_width + (px - x)];
  }
};

struct TextCache {
  TextCacheLimits limits;
  std::unordered_map<TextKey, CachedText, KeyHash, KeyEqual> texts;
  std::vector<AtlasPage> pages;
  // The round counter that last_use stamps compare against; it starts at 1 so a fresh page's 0 is
  // never current.
  std::uint64_t use = 1;
  void (*flush)() = nullptr;
  long long composed = 0, reused = 0;
  // An empty vector, kept so cached_text_quads can return a reference when there is nothing to
  // draw.
  std::vector<TextQuad> none;
};

TextCache& cache() {
  static TextCache c;
  return c;
}

TextBox measure(Font* font, std::string_view text) {
  TextBox box;
  // Without a face, a text or a usable face size, the box is all zeros.
  if (!font || text.empty() || !set_face_size(font)) return box;
  long pen = 0;
  FT_UInt previous = 0;
  int xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  bool inked = false;
  for (char ch : text) {
    const Glyph& g = glyph(font, cp1252_to_unicode(static_cast<unsigned char>(ch)));
    pen += kerning(font, previous, g.index);
    previous = g.index;
    // Only glyphs with ink widen the box; blank glyphs such as spaces still move the pen.
    if (g.width > 0 && g.rows > 0) {
      const int x0 = floor_px(pen) + g.left;
      const int x1 = x0 + g.width, y1 = g.top, y0 = g.top - g.rows;
      if (!inked) {
        xmin = x0, xmax = x1, ymin = y0, ymax = y1;
        inked = true;
      } else {
        xmin = std::min(xmin, x0), xmax = std::max(xmax, x1);
        ymin = std::min(ymin, y0), ymax = std::max(ymax, y1);
      }
    }
    pen += g.advance;
  }
  // The width is the rounded-up pen advance, so trailing spaces count even though they add no ink.
  box.width = ceil_px(pen);
  if (inked) {
    box.height = ymax - ymin;
    box.x_offset = xmin;
    box.y_offset = ymin;
  }
  return box;
}

// Forgets the least recently used half of the texts.
void trim_texts(TextCache& c) {
  std::vector<std::uint64_t> uses;
  uses.reserve(c.texts.size());
  // For example, uses {1, 2, 3, 4} give middle index 2 and cut 3, so the texts used at 1 and 2 go.
  // Only texts strictly older than the median go, so texts sharing the median stamp all stay.
  for (const auto& [key, t] : c.texts) uses.push_back(t.last_use);
  auto middle = uses.begin() + static_cast<std::ptrdiff_t>(uses.size() / 2);
  std::nth_element(uses.begin(), middle, uses.end());
  const std::uint64_t cut = *middle;
  std::erase_if(c.texts, [cut](const auto& item) { return item.second.last_use < cut; });
}

CachedText& entry(Font* font, std::string_view text) {
  TextCache& c = cache();
  const TextKeyView key{font, text_state().size, text_state().kerning, text};
  auto it = c.texts.find(key);
  if (it == c.texts.end()) {
    // The text is trimmed before emplacing, so the new entry cannot be the one dropped; key.text
    // points into the caller's string, not the table.
    if (c.texts.size() >= c.limits.entries) trim_texts(c);
    it = c.texts.emplace(TextKey{font, key.size, key.kerning, std::string(text)}, CachedText{}).first;
    it->second.box = measure(font, text);
  }
  // Every lookup, measuring or drawing, refreshes the stamp that trim_texts compares.
  it->second.last_use = c.use;
  return it->second;
}

// The glyphs with ink, placed from the pen's start.
std::vector<PlacedGlyph> lay_out(Font* font, std::string_view text) {
  std::vector<PlacedGlyph> placed;
  if (!set_face_size(font)) return placed;
  long pen = 0;
  FT_UInt previous = 0;
  for (char ch : text) {
    Glyph& g = glyph(font, cp1252_to_unicode(static_cast<unsigned char>(ch)));
    pen += kerning(font, previous, g.index);
    previous = g.index;
    if (g.width > 0 && g.rows > 0 && render(font, g))
      placed.push_back({&g, floor_px(pen) + g.bm_left, g.bm_top});
    pen += g.advance;
  }
  return placed;
}

bool inks_meet(const PlacedGlyph& a, const PlacedGlyph& b) {
  const int x0 = std::max(a.x, b.x), x1 = std::min(a.right(), b.right());
  const int y0 = std::max(a.bottom(), b.bottom()), y1 = std::min(a.top, b.top);
  // Only the overlap of the two bitmaps' boxes is scanned; when there is no overlap the loops do
  // not run and the result is false.
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (a.at(x, y) != 0 && b.at(x, y) != 0) return true;
  return false;
}

struct Part {
  std::size_t first = 0, end = 0; // glyphs [first, end)
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Consecutive glyphs whose inks do not meet, each run no wider or taller
// than a shared page (a single glyph may be).
std::vector<Part> split(const std::vector<PlacedGlyph>& placed, int page_px) {
  std::vector<Part> parts;
  for (std::size_t k = 0; k < placed.size(); ++k) {
    const PlacedGlyph& g = placed[k];
    if (!parts.empty()) {
      Part& p = parts.back();
      const int x0 = std::min(p.x0, g.x), x1 = std::max(p.x1, g.right());
      const int y0 = std::min(p.y0, g.bottom()), y1 = std::max(p.y1, g.top);
      // page_px − 1 leaves room for the blank column and row that compose_part adds, so a part's
      // room never exceeds a shared page. For example, with page_px 256 a part may span at most
      // 255 pixels.
      bool fits = x1 - x0 <= page_px - 1 && y1 - y0 <= page_px - 1;
      // A glyph joins the last part only if its ink touches none of that part's glyphs; touching
      // glyphs go to separate parts and are drawn as separate quads rather than merged.
      for (std::size_t m = p.first; fits && m < k; ++m) fits = !inks_meet(placed[m], g);
      if (fits) {
        p.end = k + 1, p.x0 = x0, p.x1 = x1, p.y0 = y0, p.y1 = y1;
        continue;
      }
    }
    parts.push_back({k, k + 1, g.x, g.bottom(), g.right(), g.top});
  }
  return parts;
}

int live_pages(const TextCache& c) {
  // Free slots keep texture 0, so only live textures count against the page limit.
  return static_cast<int>(std::count_if(c.pages.begin(), c.pages.end(), [](const AtlasPage& p) { return p.texture; }));
}

void make_texture(AtlasPage& p) {
  GLint bound = 0;
  // The previous binding is restored afterwards, so the caller's bound texture is unchanged.
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glGenTextures(1, &p.texture);
  glBindTexture(GL_TEXTURE_2D, p.texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Allocates the page's storage with no pixels; compose_part fills in each piece.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, p.width, p.height, 0, GL_ALPHA, GL_UNSIGNED_BYTE, nullptr);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
}

// Empties a page: its texts lose their images; a page of its own size is
// given back.
void empty_page(TextCache& c, std::size_t index) {
  AtlasPage& p = c.pages[index];
  // If quads queued in this round read the page, they are drawn before its pixels are reused.
  if (p.last_use == c.use && c.flush) c.flush(); // queued quads still read it
  for (auto& [key, t] : c.texts)
    if (t.composed && std::any_of(t.quads.begin(), t.quads.end(), [&](const TextQuad& q) { return q.texture == p.texture; })) {
      t.composed = false;
      t.quads.clear();
    }
  if (p.own_size) {
    glDeleteTextures(1, &p.texture);
    p = AtlasPage{};
    return;
  }
  // A shared page keeps its texture; only the packing cursor goes back to the corner.
  p.x = p.y = p.shelf = 0;
}

bool take_room(AtlasPage& p, int w, int h, int& x, int& y) {
  // Own-size pages hold exactly one piece, and free slots have no texture.
  if (p.own_size || !p.texture) return false;
  // For example, on a 256-wide page with x = 200, a 60-wide piece starts a new shelf at y plus the
  // previous shelf's height.
  if (p.x + w > p.width) { // next shelf
    p.y += p.shelf;
    p.x = 0;
    p.shelf = 0;
  }
  if (p.y + h > p.height) return false;
  x = p.x, y = p.y;
  p.x += w;
  p.shelf = std::max(p.shelf, h);
  return true;
}

// A slot for a new page: a free one, or a new one at the end.
std::size_t new_slot(TextCache& c) {
  for (std::size_t i = 0; i < c.pages.size(); ++i)
    if (!c.pages[i].texture) return i;
  c.pages.emplace_back();
  return c.pages.size() - 1;
}

std::size_t open_page(TextCache& c, int w, int h, bool own_size) {
  const std::size_t i = new_slot(c);
  AtlasPage& p = c.pages[i];
  p = AtlasPage{};
  p.width = w, p.height = h, p.own_size = own_size;
  make_texture(p);
  return i;
}

// The least recently used page not holding the text being composed.
std::size_t oldest_page(const TextCache& c) {
  std::size_t best = c.pages.size();
  for (std::size_t i = 0; i < c.pages.size(); ++i) {
    const AtlasPage& p = c.pages[i];
    // Yields pages.size() when no page qualifies: none are live, or all hold parts of the text
    // being composed.
    if (p.texture && !p.in_build && (best == c.pages.size() || p.last_use < c.pages[best].last_use)) best = i;
  }
  return best;
}

// Room of w x h pixels: the page and the corner; false when none can be had.
bool find_room(TextCache& c, int w, int h, std::size_t& page, int& x, int& y) {
  const int side = c.limits.page_px;
  // A piece bigger than a shared page gets its own texture of exactly that size, if GL can make
  // one.
  if (w > side || h > side) {
    GLint max_size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
    if (w > max_size || h > max_size) return false;
    if (live_pages(c) >= c.limits.pages) {
      const std::size_t old = oldest_page(c);
      if (old < c.pages.size()) empty_page(c, old);
      // If the emptied page was shared, empty_page kept its texture, so it is deleted here to free
      // the slot for the own-size page.
      if (old < c.pages.size() && c.pages[old].texture) { // a shared page: give it back too
        glDeleteTextures(1, &c.pages[old].texture);
        c.pages[old] = AtlasPage{};
      }
    }
    page = open_page(c, w, h, true);
    x = y = 0;
    return true;
  }
  // First fit: the first page whose shelves have room takes the piece.
  for (std::size_t i = 0; i < c.pages.size(); ++i)
    if (take_room(c.pages[i], w, h, x, y)) return page = i, true;
  std::size_t i = c.pages.size();
  if (live_pages(c) >= c.limits.pages) {
    i = oldest_page(c);
    if (i < c.pages.size()) empty_page(c, i);
  }
  // A fresh page is opened when under the limit, when the emptied page was own-size and so freed,
  // or when every page holds part of this text, which can leave one page beyond the limit.
  if (i >= c.pages.size() || !c.pages[i].texture) i = open_page(c, side, side, false);
  page = i;
  // A fresh or emptied page is a whole shared page and the room is at most page_px square, so this
  // succeeds.
  return take_room(c.pages[i], w, h, x, y);
}

// Composes one part of the glyphs into the atlas as one quad.
bool compose_part(TextCache& c, const std::vector<PlacedGlyph>& placed, const Part& part, TextQuad& quad) {
  const int w = part.x1 - part.x0, h = part.y1 - part.y0;
  // One blank column and row beside the image keep neighbours apart.
  const int room_w = w + 1, room_h = h + 1;
  std::size_t page = 0;
  int x = 0, y = 0;
  if (!find_room(c, room_w, room_h, page, x, y)) return false;
  std::vector<unsigned char> image(static_cast<std::size_t>(room_w) * room_h, 0);
  for (std::size_t k = part.first; k < part.end; ++k) {
    const PlacedGlyph& g = placed[k];
    for (int r = 0; r < g.g->bm_rows; ++r) {
      const unsigned char* from = &g.g->coverage[static_cast<std::size_t>(r) * g.g->bm_width];
      // Image row 0 is the part's top, y1; glyph pixels are combined by maximum, since parts hold
      // only glyphs whose inks do not meet.
      unsigned char* to = &image[static_cast<std::size_t>(part.y1 - g.top + r) * room_w + (g.x - part.x0)];
      for (int col = 0; col < g.g->bm_width; ++col) to[col] = std::max(to[col], from[col]);
    }
  }
  AtlasPage& p = c.pages[page];
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  // Rows are bytes of arbitrary width, so alignment 1 is needed; the pixel store is pushed so the
  // caller's settings return afterwards.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glBindTexture(GL_TEXTURE_2D, p.texture);
  // The upload is clipped to the page's edge.
  const int send_w = std::min(room_w, p.width - x), send_h = std::min(room_h, p.height - y);
  // The row length stays room_w so that clipped rows still step through the image correctly.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, room_w);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, send_w, send_h, GL_ALPHA, GL_UNSIGNED_BYTE, image.data());
  glPopClientAttrib();
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
  p.last_use = c.use;
  p.in_build = true;
  const float pw = static_cast<float>(p.width), ph = static_cast<float>(p.height);
  // The quad's corners are pixels from the pen's start, with y up from the baseline; v0 is the top
  // row of the piece on the page.
  quad = {part.x0, part.y0, part.x1, part.y1, static_cast<float>(x) / pw, static_cast<float>(y) / ph,
          static_cast<float>(x + w) / pw, static_cast<float>(y + h) / ph, p.texture};
  return true;
}

void compose(TextCache& c, Font* font, std::string_view text, CachedText& t) {
  const std::vector<PlacedGlyph> placed = lay_out(font, text);
  t.quads.clear();
  for (const Part& part : split(placed, c.limits.page_px)) {
    TextQuad q;
    // A part for which no room can be had is left out of the quads, and the rest of the text is
    // still kept.
    if (compose_part(c, placed, part, q)) t.quads.push_back(q);
  }
  // The build marks are cleared once all parts are placed, so these pages can be chosen for
  // emptying again.
  for (AtlasPage& p : c.pages) p.in_build = false;
  t.composed = true;
  ++c.composed;
}

} // namespace

TextBox cached_text_box(Font* font, std::string_view text) {
  if (!font || text.empty()) return {};
  return entry(font, text).box;
}

const std::vector<TextQuad>& cached_text_quads(Font* font, std::string_view text) {
  TextCache& c = cache();
  if (!font || text.empty()) return c.none;
  CachedText& t = entry(font, text);
  // Composed only on first draw, or after a page holding the text was emptied.
  if (!t.composed) {
    // Composing may empty a page and flush; the entry stays (pages never
    // drop texts from the table, only their images).
    compose(c, font, text, t);
  } else {
    ++c.reused;
  }
  for (const TextQuad& q : t.quads)
    for (AtlasPage& p : c.pages)
      if (p.texture == q.texture) p.last_use = c.use;
  return t.quads;
}

void next_text_use() { ++cache().use; }
void set_text_atlas_flush(void (*flush)()) { cache().flush = flush; }

// The pages are dropped without glDeleteTextures because their textures died with the context;
// measured boxes stay, and texts compose again on their next draw.
void forget_text_atlas() {
  TextCache& c = cache();
  c.pages.clear();
  for (auto& [key, t] : c.texts) {
    t.composed = false;
    t.quads.clear();
  }
}

// Unlike forget_text_atlas, this deletes the textures, which needs the context that made them, and
// also forgets every text.
void set_text_cache_limits(const TextCacheLimits& limits) {
  TextCache& c = cache();
  for (AtlasPage& p : c.pages)
    if (p.texture) glDeleteTextures(1, &p.texture);
  c.pages.clear();
  c.texts.clear();
  c.limits = limits;
}

} // namespace detail

TextCacheCounts text_cache_counts() {
  const detail::TextCache& c = detail::cache();
  // composed and reused count since the start; pages and texts are what is held now.
  return {c.composed, c.reused, detail::live_pages(c), static_cast<int>(c.texts.size())};
}

} // namespace platform::wkit
