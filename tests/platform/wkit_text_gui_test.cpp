// Text drawn at the raster position, alone or in batches, probed in the
// window's pixels.

#include "platform/wkit/text.h"
#include "platform/wkit/text_cache.h"
#include "wkit_gui_support.h"

#include <GL/gl.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace wkit_test;

struct Pixel {
  int r, g, b;
};
// Reads one RGB pixel from a tightly packed row-major image, three bytes each; for x = 2, y = 1 in
// a 400-wide shot the offset is (1 * 400 + 2) * 3 = 1206.
Pixel at(const wkit::Image& img, int x, int y) {
  const unsigned char* p = &img.pixels[(static_cast<size_t>(y) * img.width + x) * 3];
  return {p[0], p[1], p[2]};
}

TEST_F(WindowTest, AccentedWindowsTextIsDrawnInTheCurrentColour) {
  std::string error;
  wkit::Font* font = wkit::load_font("arial.ttf", &error);
  ASSERT_NE(font, nullptr) << error;
  const int id = open(400, 200);
  const int x0 = 20, y0 = 100;
  bool state_kept = true;
  wkit::Callbacks cb;
  cb.display = [&](int w) {
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 400, 0, 200, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glViewport(0, 0, 400, 200);
    glEnable(GL_POLYGON_SMOOTH); // as the map sets it for the whole run
    glColor3f(1, 0, 0);
    glRasterPos2i(x0, y0);
    wkit::set_font_size(40);
    // The bytes are in Windows-1252, which draw_text decodes for the glyphs.
    wkit::draw_text(font, "\xC9t\xE9 \x80"); // "Été €"
    GLint mode = 0, viewport[4];
    GLfloat colour[4];
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetFloatv(GL_CURRENT_COLOR, colour);
    // draw_text must hand back the GL state it found: modelview matrix mode, blending and
    // texturing off, polygon smoothing on, the 400-wide viewport and the red current colour.
    state_kept = mode == GL_MODELVIEW && !glIsEnabled(GL_BLEND) && !glIsEnabled(GL_TEXTURE_2D) &&
                 glIsEnabled(GL_POLYGON_SMOOTH) && viewport[2] == 400 && colour[0] == 1 && colour[1] == 0;
    // Smoothing is turned off again after the probe, since GL state stays in the context after
    // this frame.
    glDisable(GL_POLYGON_SMOOTH);
    wkit::swap_buffers(w);
  };
  wkit::set_callbacks(id, cb);
  wkit::Image shot;
  ASSERT_TRUE(wkit::screen_shot(id, shot, false, &error)) << error;
  EXPECT_TRUE(state_kept);

  const wkit::TextBox whole = wkit::text_box(font, "\xC9t\xE9 \x80");
  const wkit::TextBox capital = wkit::text_box(font, "E");
  // Top of the plain capital's box, in the same bottom-up rows the loop uses for the shot; ink
  // more than a row above it, within the capital's width, can only be the accent.
  const int cap_top = y0 + capital.y_offset + capital.height;
  int ink = 0, not_red = 0, accent = 0, outside = 0;
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) {
      const Pixel p = at(shot, x, y);
      // The white background and the red ink differ most in green, so a green above 128 marks a
      // pixel with no ink.
      if (p.g > 128) continue; // background or faint edge
      ++ink;
      not_red += p.r < 200;
      // Ink left of the raster x, right of the measured width, or more than a row below the box's
      // bottom counts as drawn outside the measure.
      if (x < x0 || x > x0 + whole.width || y < y0 + whole.y_offset - 1) ++outside;
      if (x < x0 + capital.width && y > cap_top + 1) ++accent;
    }
  EXPECT_GT(ink, 300);
  // Every inked pixel keeps a red of at least 200, so the text took the current colour.
  EXPECT_EQ(not_red, 0);
  EXPECT_EQ(outside, 0) << "drawn where it was measured, from the raster position";
  EXPECT_GT(accent, 10) << "the acute accent above the capital";
}

TEST_F(WindowTest, NothingIsDrawnWhereTheRasterPositionIsClipped) {
  std::string error;
  wkit::Font* font = wkit::load_font("arial.ttf", &error);
  ASSERT_NE(font, nullptr) << error;
  const int id = open(200, 100);
  wkit::Callbacks cb;
  cb.display = [&](int w) {
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 200, 0, 100, -1, 1);
    glColor3f(0, 0, 0);
    // With the raster position left of the view, GL marks it invalid, and the test expects no
    // pixel drawn at all.
    glRasterPos2i(-50, 50); // outside the view
    wkit::draw_text(font, "clipped");
    wkit::swap_buffers(w);
  };
  wkit::set_callbacks(id, cb);
  wkit::Image shot;
  ASSERT_TRUE(wkit::screen_shot(id, shot, false, &error)) << error;
  size_t not_white = 0;
  for (unsigned char v : shot.pixels) not_white += v != 255;
  EXPECT_EQ(not_white, 0u);
}

// Overlapping texts of two faces, sizes and colours, one of them half
// transparent, drawn one by one; one more lies outside the view.
struct SampleText {
  bool bold;
  int size;
  float x, y;
  wkit::TextColour colour;
  const char* text;
};
constexpr SampleText kSamples[] = {
    {false, 40, 10, 60, {1, 0, 0, 1}, "Batch \xC9t\xE9"},
    {true, 24, 30, 70, {0, 0.5f, 1, 0.5f}, "over it"},
    {false, 16, 5, 20, {0, 0, 0, 1}, "GR=12(13) 447m"},
    {true, 16, 250, 20, {0.2f, 0.6f, 0.2f, 1}, "WAV"},
    {false, 16, -80, 40, {0, 0, 0, 1}, "left of the view"},
};

// Draws into a 300 by 100 orthographic view, one unit per pixel, runs draw inside the display
// callback and returns the screenshot; the window must have been opened at that size.
wkit::Image draw_samples(int id, const std::function<void()>& draw) {
  wkit::Callbacks cb;
  cb.display = [&](int w) {
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(0, 0, 300, 100);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 300, 0, 100, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    draw();
    wkit::swap_buffers(w);
  };
  wkit::set_callbacks(id, cb);
  wkit::Image shot;
  std::string error;
  EXPECT_TRUE(wkit::screen_shot(id, shot, false, &error)) << error;
  return shot;
}

TEST_F(WindowTest, BatchedTextsLookAsTextsDrawnOneByOne) {
  std::string error;
  wkit::Font* regular = wkit::load_font("arial.ttf", &error);
  wkit::Font* bold = wkit::load_font("arialbd.ttf", &error);
  ASSERT_TRUE(regular && bold) << error;
  const int id = open(300, 100);

  const wkit::Image one_by_one = draw_samples(id, [&] {
    for (const SampleText& t : kSamples) {
      wkit::set_font_size(t.size);
      glColor4f(t.colour.r, t.colour.g, t.colour.b, t.colour.a);
      glRasterPos2f(t.x, t.y);
      wkit::draw_text(t.bold ? bold : regular, t.text);
    }
  });
  bool state_kept = false;
  // Regular texts are queued with their own colour, bold ones drawn with draw_text at the raster
  // position, and after each the current colour goes back to the one set before the batch, so the
  // check below sees whether the batch restored it.
  const wkit::Image batched = draw_samples(id, [&] {
    glColor4f(0.25f, 0.5f, 0.75f, 1);
    wkit::begin_text_batch();
    for (const SampleText& t : kSamples) {
      wkit::set_font_size(t.size);
      if (t.bold) { // draw_text queues inside a batch, at the raster position
        glColor4f(t.colour.r, t.colour.g, t.colour.b, t.colour.a);
        glRasterPos2f(t.x, t.y);
        wkit::draw_text(bold, t.text);
        glColor4f(0.25f, 0.5f, 0.75f, 1);
      } else {
        wkit::queue_text(regular, t.text, t.x, t.y, t.colour);
      }
    }
    wkit::end_text_batch();
    GLint mode = 0;
    GLfloat colour[4];
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    glGetFloatv(GL_CURRENT_COLOR, colour);
    // After end_text_batch no blending, texturing or vertex and colour arrays may stay on, and the
    // colour from before the batch must remain.
    state_kept = mode == GL_MODELVIEW && !glIsEnabled(GL_BLEND) && !glIsEnabled(GL_TEXTURE_2D) &&
                 !glIsEnabled(GL_VERTEX_ARRAY) && !glIsEnabled(GL_COLOR_ARRAY) && colour[0] == 0.25f &&
                 colour[2] == 0.75f;
  });
  EXPECT_TRUE(state_kept);
  ASSERT_EQ(one_by_one.pixels.size(), batched.pixels.size());
  size_t ink = 0, differ = 0;
  for (size_t i = 0; i < batched.pixels.size(); ++i) {
    ink += batched.pixels[i] != 255;
    // Bytes must match exactly, so batching may not even shift antialiasing.
    differ += batched.pixels[i] != one_by_one.pixels[i];
  }
  EXPECT_GT(ink, 1000u);
  EXPECT_EQ(differ, 0u);
}

// Counts differing bytes, three per pixel; when the sizes differ it returns both sizes added, e.g.
// 90000 and 0 gives 90000, so a comparison with zero fails.
size_t differing_pixels(const wkit::Image& a, const wkit::Image& b) {
  if (a.pixels.size() != b.pixels.size()) return a.pixels.size() + b.pixels.size();
  size_t n = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) n += a.pixels[i] != b.pixels[i];
  return n;
}

// Counts bytes that are not 255, so a black pixel adds 3 and a pure red one adds 2.
size_t ink(const wkit::Image& img) {
  size_t n = 0;
  for (unsigned char v : img.pixels) n += v != 255;
  return n;
}

TEST_F(WindowTest, ATextDrawnTwiceIsRasterisedOnceAndLooksTheSameInAnyColour) {
  std::string error;
  wkit::Font* font = wkit::load_font("arial.ttf", &error);
  ASSERT_NE(font, nullptr) << error;
  const int id = open(300, 100);
  const char* text = "Twice 1234m";
  auto draw_in = [&](float r, float g, float b) {
    return draw_samples(id, [&] {
      wkit::set_font_size(20);
      wkit::queue_text(font, text, 10, 40, {r, g, b, 1});
    });
  };
  // composed counts texts rasterised into the atlas and reused counts draws served from it; only
  // the differences between snapshots are tested.
  const wkit::TextCacheCounts before = wkit::text_cache_counts();
  const wkit::Image first = draw_in(0, 0, 0);
  const wkit::TextCacheCounts once = wkit::text_cache_counts();
  const wkit::Image second = draw_in(0, 0, 0);
  const wkit::Image blue = draw_in(0, 0, 1);
  const wkit::TextCacheCounts after = wkit::text_cache_counts();
  EXPECT_EQ(once.composed - before.composed, 1);
  EXPECT_EQ(after.composed, once.composed) << "drawn again from the atlas";
  // The black repeat and the blue draw both come from the one cached raster, so the colour is not
  // part of the cached image.
  EXPECT_EQ(after.reused - once.reused, 2);
  EXPECT_GT(ink(first), 200u);
  EXPECT_EQ(differing_pixels(first, second), 0u);
  size_t blue_ink = 0;
  // Steps over whole pixels; a pixel counts as blue when its blue byte is full and its red below
  // 128.
  for (size_t i = 0; i + 2 < blue.pixels.size(); i += 3)
    blue_ink += blue.pixels[i + 2] == 255 && blue.pixels[i] < 128;
  EXPECT_GT(blue_ink, 100u) << "the colour is applied when drawing";
}

// A text whose glyphs' inks meet (the joined f bars, the touching strokes)
// looks as its glyphs drawn one after another, also half transparent.
TEST_F(WindowTest, GlyphsWhoseInksMeetLookAsDrawnOneAfterAnother) {
  std::string error;
  wkit::Font* font = wkit::load_font("arial.ttf", &error);
  ASSERT_NE(font, nullptr) << error;
  const int id = open(300, 100);
  const std::string text = "ff__//\\\\VAW";
  // Without kerning the whole string advances by the sum of the single glyphs' widths, which the
  // second drawing uses to place each glyph.
  wkit::set_font_kerning(false); // the glyphs alone then advance alike
  wkit::set_font_size(40);
  const wkit::Image whole = draw_samples(id, [&] {
    glColor4f(0.8f, 0.1f, 0.1f, 0.5f);
    glRasterPos2i(8, 40);
    wkit::draw_text(font, text);
  });
  // Taken after the whole text was drawn; the test only requires that the cached text holds more
  // than one quad.
  const size_t quads = wkit::detail::cached_text_quads(font, text).size();
  const wkit::Image glyphs = draw_samples(id, [&] {
    glColor4f(0.8f, 0.1f, 0.1f, 0.5f);
    int x = 8;
    for (char c : text) {
      const std::string one(1, c);
      glRasterPos2i(x, 40);
      wkit::draw_text(font, one);
      // Moves the raster x by the single glyph's measured width, matching the unkerned advance
      // inside the whole string.
      x += wkit::text_box(font, one).width;
    }
  });
  // Font size and kerning are global, so kerning is turned back on before the expectations.
  wkit::set_font_kerning(true);
  EXPECT_GT(quads, 1u) << "some of these glyphs' inks meet";
  EXPECT_GT(ink(whole), 1000u);
  EXPECT_EQ(differing_pixels(whole, glyphs), 0u);
}

// With an atlas of two small pages, a batch of more texts than it holds
// reuses pages mid-batch and still looks as the texts drawn one by one; a
// text whose page was reused is rasterised again when next drawn.
TEST_F(WindowTest, ABoundedAtlasReusesItsOldestPagesWithoutChangingThePicture) {
  std::string error;
  wkit::Font* font = wkit::load_font("arial.ttf", &error);
  ASSERT_NE(font, nullptr) << error;
  const int id = open(300, 100);
  // Two pages is the bound that both page counts below are checked against; the limits are set
  // before anything is drawn.
  wkit::detail::set_text_cache_limits({128, 2, 16384});
  std::vector<std::string> texts;
  for (int i = 0; i < 40; ++i) texts.push_back("Label " + std::to_string(i));
  // Five columns 57 apart and rows 11 apart; for i = 12 that is column 2, row 2, so x = 5 + 114 =
  // 119 and y = 10 + 22 = 32.
  auto place = [](size_t i, float& x, float& y) {
    x = static_cast<float>(5 + (i % 5) * 57), y = static_cast<float>(10 + (i / 5) * 11);
  };
  wkit::set_font_size(16);
  const wkit::Image one_by_one = draw_samples(id, [&] {
    glColor4f(0, 0, 0, 1);
    for (size_t i = 0; i < texts.size(); ++i) {
      float x, y;
      place(i, x, y);
      glRasterPos2f(x, y);
      wkit::draw_text(font, texts[i]);
    }
  });
  const wkit::TextCacheCounts after_one_by_one = wkit::text_cache_counts();
  const wkit::Image batched = draw_samples(id, [&] {
    wkit::begin_text_batch();
    for (size_t i = 0; i < texts.size(); ++i) {
      float x, y;
      place(i, x, y);
      wkit::queue_text(font, texts[i], x, y, {0, 0, 0, 1});
    }
    wkit::end_text_batch();
  });
  const wkit::TextCacheCounts after_batch = wkit::text_cache_counts();
  // The limits are set again with an empty value before the expectations, so the small atlas is
  // not left for later tests.
  wkit::detail::set_text_cache_limits({});
  EXPECT_LE(after_one_by_one.pages, 2);
  EXPECT_LE(after_batch.pages, 2);
  // The batch had to rasterise again texts the one-by-one pass had cached, because their pages
  // were taken for newer texts.
  EXPECT_GT(after_batch.composed - after_one_by_one.composed, 0) << "the first texts' pages were reused";
  EXPECT_GT(ink(one_by_one), 3000u);
  EXPECT_EQ(differing_pixels(one_by_one, batched), 0u);
}

} // namespace

