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
// left as it was found.
void draw_text(Font* font, std::string_view text);

namespace detail {
// The glyph textures die with the GL context; the window kit calls this
// when it destroys the context.
void forget_glyph_textures();
} // namespace detail

} // namespace platform::wkit
