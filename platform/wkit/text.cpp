/*
 * Finds face files by name and loads them as FreeType faces kept in the shared text state; size,
 * kerning and measuring are passed on to that state and the text cache. find_font_file looks in
 * the program's folder first, then sends the twelve listed Windows file names to a fontconfig
 * pattern match, then scans every font fontconfig lists for a file of that name. load_font
 * resolves the name and reuses any face already loaded from the resulting path. fontconfig is
 * started on first use and shut down at exit.
 */
#include "platform/wkit/text.h"

#include "platform/proc/processes.h"
#include "platform/wkit/codepage.h"
#include "platform/wkit/glyph_cache.h"
#include "platform/wkit/text_cache.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace platform::wkit {

namespace {

namespace fs = std::filesystem;
using namespace detail;

// The error pointer may be null when the caller does not want the message.
void set_error(std::string* error, const std::string& text) {
  if (error) *error = text;
}

std::string lower(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char keeps bytes above 127 from reaching std::tolower as negative values.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

fs::path program_folder() {
  const std::string exe = platform::own_executable();
  // An empty path here makes find_in_folder give up at once.
  return exe.empty() ? fs::path() : fs::path(exe).parent_path();
}

// A file of the folder whose name matches in any letter case.
std::string find_in_folder(const fs::path& folder, std::string_view name) {
  if (folder.empty()) return {};
  std::error_code ec;
  // The exact name is tried first, so the common case costs no folder scan.
  const fs::path exact = folder / std::string(name);
  if (fs::is_regular_file(exact, ec)) return exact.string();
  const std::string wanted = lower(name);
  // Any error from the folder or the iterator ends the scan, and the result is then empty rather
  // than an exception.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (lower(it->path().filename().string()) == wanted && it->is_regular_file(ec))
      return it->path().string();
  return {};
}

FcConfig* fontconfig() {
  // Created once, on the first call; it may be null if fontconfig fails to start, and both callers
  // check for that.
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

// Builds a scalable family, weight and slant pattern and returns the file of fontconfig's best
// match. Config substitution must run before default substitution and the match, because the alias
// rules that lead to the metric-compatible families apply at that step.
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
  // file points into match, so it is copied into path before match is destroyed.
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

} // namespace

// Search order: the program folder (case-insensitive), then the Windows-name table, then
// fontconfig's whole list. For example, "ARIAL.TTF" that is not in the folder lowers to
// "arial.ttf" and so takes the Arial regular pattern.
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
  TextState& s = text_state();
  // Lookup is by resolved path, so two names that lead to the same file share one face.
  for (const auto& f : s.fonts)
    if (f->path == path) return f.get();
  // The FreeType library starts lazily on the first load; on failure it is reset so a later call
  // tries again.
  if (!s.library && FT_Init_FreeType(&s.library) != 0) {
    s.library = nullptr;
    set_error(error, "the font library cannot start");
    return nullptr;
  }
  auto font = std::make_unique<Font>();
  font->path = path;
  if (FT_New_Face(s.library, path.c_str(), 0, &font->face) != 0) {
    set_error(error, "font " + std::string(file_name) + " (" + path + ") cannot be read");
    // The unique_ptr frees the Font; no face was created to release.
    return nullptr;
  }
  if (!FT_IS_SCALABLE(font->face)) {
    FT_Done_Face(font->face);
    set_error(error, "font " + std::string(file_name) + " (" + path + ") is not scalable");
    return nullptr;
  }
  // Texts are turned from Windows-1252 into Unicode code points before glyph lookup, so the
  // Unicode charmap is chosen.
  FT_Select_Charmap(font->face, FT_ENCODING_UNICODE);
  s.fonts.push_back(std::move(font));
  return s.fonts.back().get();
}

// For example, 0 becomes 1 and 5000 becomes 1000; this size is part of every text cache key.
void set_font_size(int points) { text_state().size = std::clamp(points, 1, 1000); }
int font_size() { return text_state().size; }
void set_font_kerning(bool on) { text_state().kerning = on; }

// The box is measured once per face, size, kerning choice and text, and then kept.
TextBox text_box(Font* font, std::string_view text) { return cached_text_box(font, text); }

namespace detail {
// Drops the atlas pages without deleting their textures, because those die with the context.
void forget_glyph_textures() { forget_text_atlas(); }
} // namespace detail

} // namespace platform::wkit
