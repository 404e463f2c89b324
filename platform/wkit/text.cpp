#include "platform/wkit/text.h"

#include "platform/proc/processes.h"
#include "platform/wkit/codepage.h"

#include <GL/gl.h>
#include <SDL.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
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
  bool uploaded = false;
  GLuint texture = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

struct Font {
  FT_Face face = nullptr;
  std::string path;
  std::unordered_map<uint64_t, Glyph> glyphs; // size << 32 | character
};

namespace {

namespace fs = std::filesystem;

struct Page {
  GLuint texture = 0;
  int width = 0, height = 0;
  int x = 0, y = 0, shelf = 0; // shelf packing cursor
};

struct TextState {
  FT_Library library = nullptr;
  std::vector<std::unique_ptr<Font>> fonts;
  std::vector<Page> pages;
  int size = 16;
  bool kerning = true;
};

TextState& state() {
  static TextState s;
  return s;
}

constexpr int kPageSize = 512;

void set_error(std::string* error, const std::string& text) {
  if (error) *error = text;
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

fs::path program_folder() {
  const std::string exe = platform::own_executable();
  return exe.empty() ? fs::path() : fs::path(exe).parent_path();
}

// A file of the folder whose name matches in any letter case.
std::string find_in_folder(const fs::path& folder, std::string_view name) {
  if (folder.empty()) return {};
  std::error_code ec;
  const fs::path exact = folder / std::string(name);
  if (fs::is_regular_file(exact, ec)) return exact.string();
  const std::string wanted = lower(name);
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (lower(it->path().filename().string()) == wanted && it->is_regular_file(ec))
      return it->path().string();
  return {};
}

FcConfig* fontconfig() {
  static FcConfig* config = [] {
    FcConfig* c = FcInitLoadConfigAndFonts();
    // Hands fontconfig's caches back at the end, so that leak checks see
    // only our own memory.
    std::atexit([] {
      FcConfigDestroy(config);
      FcFini();
    });
    return c;
  }();
  return config;
}

struct WindowsFace {
  const char* file;
  const char* family;
  int weight;
  int slant;
};

// The Windows font files the programs ask for, as fontconfig patterns;
// fontconfig's metric aliases take them to the Liberation families.
constexpr WindowsFace kWindowsFaces[] = {
    {"arial.ttf", "Arial", FC_WEIGHT_REGULAR, FC_SLANT_ROMAN},
    {"arialbd.ttf", "Arial", FC_WEIGHT_BOLD, FC_SLANT_ROMAN},
    {"ariali.ttf", "Arial", FC_WEIGHT_REGULAR, FC_SLANT_ITALIC},
    {"arialbi.ttf", "Arial", FC_WEIGHT_BOLD, FC_SLANT_ITALIC},
    {"cour.ttf", "Courier New", FC_WEIGHT_REGULAR, FC_SLANT_ROMAN},
    {"courbd.ttf", "Courier New", FC_WEIGHT_BOLD, FC_SLANT_ROMAN},
    {"couri.ttf", "Courier New", FC_WEIGHT_REGULAR, FC_SLANT_ITALIC},
    {"courbi.ttf", "Courier New", FC_WEIGHT_BOLD, FC_SLANT_ITALIC},
    {"times.ttf", "Times New Roman", FC_WEIGHT_REGULAR, FC_SLANT_ROMAN},
    {"timesbd.ttf", "Times New Roman", FC_WEIGHT_BOLD, FC_SLANT_ROMAN},
    {"timesi.ttf", "Times New Roman", FC_WEIGHT_REGULAR, FC_SLANT_ITALIC},
    {"timesbi.ttf", "Times New Roman", FC_WEIGHT_BOLD, FC_SLANT_ITALIC},
};

std::string fontconfig_match(const WindowsFace& wf) {
  FcConfig* config = fontconfig();
  if (!config) return {};
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(wf.family));
  FcPatternAddInteger(pattern, FC_WEIGHT, wf.weight);
  FcPatternAddInteger(pattern, FC_SLANT, wf.slant);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  std::string path;
  FcChar8* file = nullptr;
  if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
    path = reinterpret_cast<const char*>(file);
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return path;
}

// Any installed font file of that name, in any letter case.
std::string fontconfig_file(std::string_view name) {
  FcConfig* config = fontconfig();
  if (!config) return {};
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
  FcFontSet* set = FcFontList(config, pattern, objects);
  std::string found;
  const std::string wanted = lower(name);
  for (int i = 0; set && i < set->nfont && found.empty(); ++i) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch &&
        lower(fs::path(reinterpret_cast<const char*>(file)).filename().string()) == wanted)
      found = reinterpret_cast<const char*>(file);
  }
  if (set) FcFontSetDestroy(set);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return found;
}

int floor_px(long v26) { return static_cast<int>(std::floor(v26 / 64.0)); }
int ceil_px(long v26) { return static_cast<int>(std::ceil(v26 / 64.0)); }

bool set_size(Font* font) { return FT_Set_Pixel_Sizes(font->face, 0, state().size) == 0; }

// The glyph's metrics at the current size (the face must be set to it).
Glyph& glyph(Font* font, char32_t c) {
  const uint64_t key = (static_cast<uint64_t>(state().size) << 32) | c;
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
  if (!state().kerning || !left || !right || !FT_HAS_KERNING(font->face)) return 0;
  FT_Vector delta{};
  if (FT_Get_Kerning(font->face, left, right, FT_KERNING_DEFAULT, &delta) != 0) return 0;
  return delta.x;
}

// Puts the rendered glyph into a texture page; false when it cannot be drawn.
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
  auto& pages = state().pages;
  Page* page = nullptr;
  if (w > kPageSize || h > kPageSize) {
    pages.push_back(Page{0, w, h, 0, 0, 0});
    page = &pages.back();
  } else {
    for (auto& p : pages) {
      if (p.width != kPageSize) continue;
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
      pages.push_back(Page{0, kPageSize, kPageSize, 0, 0, 0});
      page = &pages.back();
    }
  }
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
  g.texture = page->texture;
  g.u0 = static_cast<float>(page->x) / page->width;
  g.v0 = static_cast<float>(page->y) / page->height;
  g.u1 = static_cast<float>(page->x + g.bm_width) / page->width;
  g.v1 = static_cast<float>(page->y + g.bm_rows) / page->height;
  page->x += w;
  page->shelf = std::max(page->shelf, h);
  return true;
}

} // namespace

std::string find_font_file(std::string_view file_name, std::string* error) {
  if (file_name.empty()) {
    set_error(error, "no font file name");
    return {};
  }
  // Face names come from settings and form files: a bare file name, which
  // cannot lead out of the folders searched.
  if (file_name.find_first_of("/\\") != std::string_view::npos || file_name == "." ||
      file_name == "..") {
    set_error(error, "font " + std::string(file_name) + " is not a plain file name");
    return {};
  }
  std::string path = find_in_folder(program_folder(), file_name);
  if (path.empty()) {
    const std::string wanted = lower(file_name);
    for (const auto& wf : kWindowsFaces)
      if (wanted == wf.file) path = fontconfig_match(wf);
  }
  if (path.empty()) path = fontconfig_file(file_name);
  if (path.empty())
    set_error(error, "font " + std::string(file_name) +
                         " found neither in the program folder nor through fontconfig");
  return path;
}

Font* load_font(std::string_view file_name, std::string* error) {
  const std::string path = find_font_file(file_name, error);
  if (path.empty()) return nullptr;
  TextState& s = state();
  for (const auto& f : s.fonts)
    if (f->path == path) return f.get();
  if (!s.library && FT_Init_FreeType(&s.library) != 0) {
    s.library = nullptr;
    set_error(error, "the font library cannot start");
    return nullptr;
  }
  auto font = std::make_unique<Font>();
  font->path = path;
  if (FT_New_Face(s.library, path.c_str(), 0, &font->face) != 0) {
    set_error(error, "font " + std::string(file_name) + " (" + path + ") cannot be read");
    return nullptr;
  }
  if (!FT_IS_SCALABLE(font->face)) {
    FT_Done_Face(font->face);
    set_error(error, "font " + std::string(file_name) + " (" + path + ") is not scalable");
    return nullptr;
  }
  FT_Select_Charmap(font->face, FT_ENCODING_UNICODE);
  s.fonts.push_back(std::move(font));
  return s.fonts.back().get();
}

void set_font_size(int points) { state().size = std::clamp(points, 1, 1000); }
int font_size() { return state().size; }
void set_font_kerning(bool on) { state().kerning = on; }

TextBox text_box(Font* font, std::string_view text) {
  TextBox box;
  if (!font || text.empty() || !set_size(font)) return box;
  long pen = 0;
  FT_UInt previous = 0;
  int xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  bool inked = false;
  for (char ch : text) {
    const Glyph& g = glyph(font, cp1252_to_unicode(static_cast<unsigned char>(ch)));
    pen += kerning(font, previous, g.index);
    previous = g.index;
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
  box.width = ceil_px(pen);
  if (inked) {
    box.height = ymax - ymin;
    box.x_offset = xmin;
    box.y_offset = ymin;
  }
  return box;
}

void draw_text(Font* font, std::string_view text) {
  if (!font || text.empty() || !SDL_GL_GetCurrentContext() || !set_size(font)) return;
  GLboolean valid = GL_FALSE;
  glGetBooleanv(GL_CURRENT_RASTER_POSITION_VALID, &valid);
  if (!valid) return;
  GLfloat raster[4];
  glGetFloatv(GL_CURRENT_RASTER_POSITION, raster);
  int fb_w = 0, fb_h = 0;
  SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &fb_w, &fb_h);
  if (fb_w <= 0 || fb_h <= 0) return;

  glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT | GL_VIEWPORT_BIT |
               GL_TRANSFORM_BIT | GL_POLYGON_BIT | GL_CURRENT_BIT);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glMatrixMode(GL_TEXTURE);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, fb_w, 0, fb_h, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glViewport(0, 0, fb_w, fb_h);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glDisable(GL_CULL_FACE);
  glDisable(GL_POLYGON_SMOOTH);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_TEXTURE_GEN_S);
  glDisable(GL_TEXTURE_GEN_T);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);

  const float x0 = std::round(raster[0]), y0 = std::round(raster[1]);
  long pen = 0;
  FT_UInt previous = 0;
  for (char ch : text) {
    const char32_t c = cp1252_to_unicode(static_cast<unsigned char>(ch));
    Glyph& g = glyph(font, c);
    pen += kerning(font, previous, g.index);
    previous = g.index;
    const long advance = g.advance;
    if (g.width > 0 && g.rows > 0 && upload(font, g)) {
      const float x = x0 + static_cast<float>(floor_px(pen) + g.bm_left);
      const float top = y0 + static_cast<float>(g.bm_top);
      const float bottom = top - static_cast<float>(g.bm_rows);
      const float right = x + static_cast<float>(g.bm_width);
      glBindTexture(GL_TEXTURE_2D, g.texture);
      glBegin(GL_QUADS);
      glTexCoord2f(g.u0, g.v1);
      glVertex2f(x, bottom);
      glTexCoord2f(g.u1, g.v1);
      glVertex2f(right, bottom);
      glTexCoord2f(g.u1, g.v0);
      glVertex2f(right, top);
      glTexCoord2f(g.u0, g.v0);
      glVertex2f(x, top);
      glEnd();
    }
    pen += advance;
  }

  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_TEXTURE);
  glPopMatrix();
  glPopClientAttrib();
  glPopAttrib();
}

namespace detail {
void forget_glyph_textures() {
  TextState& s = state();
  s.pages.clear();
  for (auto& f : s.fonts)
    for (auto& [key, g] : f->glyphs) {
      g.uploaded = false;
      g.texture = 0;
    }
}
} // namespace detail

} // namespace platform::wkit
