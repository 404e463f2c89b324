#pragma once
// TrueType text for the window: faces loaded by file name ("arial.ttf"),
// measured and drawn at the OpenGL raster position. Texts are
// Windows-1252 bytes. Sizes are points at 72 dots per inch, so a size is
// the height of the em square in pixels.

#include <string>
#include <string_view>

namespace platform::wkit {

struct Font; // a loaded face; lives until the program ends

// Where a face file name leads: the program folder, else fontconfig (the
// usual Windows font files resolve to their metric-compatible families:
// "arial.ttf" to Liberation Sans, "arialbd.ttf" to Liberation Sans Bold,
// "cour.ttf" to Liberation Mono).
// Empty, with error set, when nothing is found or the name holds a folder.
std::string find_font_file(std::string_view file_name, std::string* error);

// The face of that file name, or null with error set; loading a name twice
// gives the same face.
Font* load_font(std::string_view file_name, std::string* error);

// Text options, shared by every face as the drawers expect.
void set_font_size(int points); // held within 1..1000
int font_size();
void set_font_kerning(bool on);

// Extent of a text at the current size, in pixels: width is the pen
// advance; height, x_offset and y_offset describe the inked box
// (y_offset is its lowest point against the baseline, negative below it).
struct TextBox {
  int width = 0;
  int height = 0;
  int x_offset = 0;
  int y_offset = 0;
};
TextBox text_box(Font* font, std::string_view text);

// Draws the text with its baseline starting at the current raster position,
// in the current colour. Nothing is drawn without a face, without a
// current context or when the raster position is clipped. GL state is
// left as it was found. Inside a text batch the text is queued instead,
// with the raster position and the colour current at the call.
void draw_text(Font* font, std::string_view text);

// Texts are rasterised once: each distinct text of a face, size and
// kerning choice is composed into a texture atlas the first time it is
// drawn and drawn from there afterwards, in any colour; the atlas is
// bounded and gives up its least recently used texts. Counts of what it
// did since the start, and what it holds now.
struct TextCacheCounts {
  long long composed = 0; // texts rasterised into the atlas
  long long reused = 0;   // texts drawn from it as they were
  int pages = 0;          // atlas pages held
  int texts = 0;          // texts remembered
};
TextCacheCounts text_cache_counts();

// Many texts at once: between begin_text_batch and end_text_batch texts
// are queued, and end_text_batch draws them in the order queued, one
// vertex array of textured quads per run of texts on the same atlas page, with
// the GL state set once and left as it was found. Anything drawn between
// the two lies under the texts. Batches do not nest: an inner pair only
// counts. Needs a current GL context at begin_text_batch.
void begin_text_batch();
void end_text_batch();

struct TextColour {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;
};

// Queues the text with its baseline starting at (x, y), a point taken as
// glRasterPos2f takes it, through the model-view and projection matrices
// and the viewport current at begin_text_batch; at the current size, in
// that colour. Dropped where that raster position would be clipped, and
// without a face. Outside a batch it is drawn at once.
void queue_text(Font* font, std::string_view text, float x, float y, const TextColour& colour);

namespace detail {
// The glyph textures die with the GL context; the window kit calls this
// when it destroys the context.
void forget_glyph_textures();
} // namespace detail

} // namespace platform::wkit
