/*
 * Tests the colour helpers: colour names and #RRGGBB texts read into packed 0xRRGGBB integers and
 * written back, channels split out and scaled to floats, RGB converted to and from a hue, value
 * and chroma space that can be fitted to the displayable range, and angles folded into one turn.
 * Each table pairs inputs with expected outputs. A round trip over a coarse grid of the RGB cube
 * bounds the conversion error.
 */
#include "support/colours.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(Colours, Texts) {
  struct Case {
    const char* text;
    int colour;
  } cases[] = {
      {"black", 0x000000}, {"White", 0xFFFFFF}, {"grey", 0x7F7F7F},   {"Gray", 0x7F7F7F},  {"GREY  ", 0x7F7F7F},
      {"red", 0xFF0000},   {"green", 0x00FF00}, {"blue", 0x0000FF},   {"cyan", 0x00FFFF},  {"magenta", 0xFF00FF},
      {"yellow", 0xFFFF00}, {"#ff8000", 0xFF8000}, {"#ff0000", 0xFF0000}, {"#FFF", 0x000FFF},
      {"Orange", grey_colour}, {"#GG0000", grey_colour}, {" red", grey_colour}, {"", grey_colour},
  };
  // Names match in any letter case and trailing blanks are ignored. A leading blank, an unknown
  // name, a non-hex digit or an empty text all give grey_colour.
  for (const Case& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(txt2rgb(text), c.colour) << c.text;
  }
  // txt2rgb takes its text by reference and writes it back upper-cased, so the caller's string
  // changes.
  std::string text = "#ff8000";
  txt2rgb(text);
  EXPECT_EQ(text, "#FF8000");  // upper-cased in place

  EXPECT_EQ(rgb2txt(0), "#000000");
  EXPECT_EQ(rgb2txt(0x00FF00), "#00FF00");
  EXPECT_EQ(rgb2txt(0x1234AB), "#1234AB");
  // A value past 24 bits does not fit six hex digits and comes back as asterisks.
  EXPECT_EQ(rgb2txt(0x1000000), "#******");

  int r, g, b;
  cunpack(0x1234AB, r, g, b);
  EXPECT_EQ(r, 0x12);
  EXPECT_EQ(g, 0x34);
  EXPECT_EQ(b, 0xAB);
  float f[3];
  // Each channel is divided by 255, so the middle byte 0x80 gives 128/255.
  ConvertColor(f, 0xFF8000);
  EXPECT_FLOAT_EQ(f[0], 1.0f);
  EXPECT_FLOAT_EQ(f[1], 128 / 255.0f);
  EXPECT_FLOAT_EQ(f[2], 0.0f);
}

TEST(Colours, HueValueChroma) {
  struct ToHvc {
    int r, g, b, h, v, c;
  } to_hvc[] = {
      {255, 0, 0, 104, 30, 63}, {255, 255, 255, 0, 100, 0}, {0, 0, 0, 0, 0, 0}, {128, 128, 128, 0, 50, 0},
  };
  for (const ToHvc& t : to_hvc) {
    int h, v, c;
    rgbhvc(t.r, t.g, t.b, h, v, c);
    EXPECT_EQ(h, t.h) << t.r << " " << t.g << " " << t.b;
    EXPECT_EQ(v, t.v);
    EXPECT_EQ(c, t.c);
  }

  struct ToRgb {
    int h, v, c, r, g, b, c_after;
  } to_rgb[] = {
      {0, 50, 25, 128, 103, 255, 25},  // blue passes 255 by the rounding of the chroma: clamped
      {0, 0, 40, 0, 0, 0, 0},          // value 0: black, chroma cleared
      {0, 100, 0, 255, 255, 255, 0},
  };
  // hvcrgb takes the chroma by reference: a value of 0 clears it, while in the first case it is
  // kept even though blue was clamped.
  for (const ToRgb& t : to_rgb) {
    int c = t.c, r, g, b;
    hvcrgb(t.h, t.v, c, r, g, b);
    EXPECT_EQ(r, t.r) << t.h << " " << t.v << " " << t.c;
    EXPECT_EQ(g, t.g);
    EXPECT_EQ(b, t.b);
    EXPECT_EQ(c, t.c_after);
  }

  struct Fit {
    int h, v, c, h_after, v_after, c_after;
  } fits[] = {
      {0, 50, 100, 0, 50, 25},      // the blue limit 0.2465
      {0, 0, 50, 0, 0, 0},
      {-30, 150, 50, 330, 100, 0},
      {400, 50, 10, 40, 50, 10},    // already displayable
  };
  // With true, tsthvc brings the hue into one turn, caps the value at 100 and lowers the chroma to
  // what that hue and value allow. For example, -30 becomes 330, and a value of 150 becomes 100
  // with chroma 0.
  for (const Fit& t : fits) {
    int h = t.h, v = t.v, c = t.c;
    tsthvc(h, v, c, true);
    EXPECT_EQ(h, t.h_after) << t.h << " " << t.v << " " << t.c;
    EXPECT_EQ(v, t.v_after);
    EXPECT_EQ(c, t.c_after);
  }
  int h = 0, v = 50, c = 100;
  tsthvc_c(h, v, c, 0);
  EXPECT_EQ(c, 100);  // without the fit the chroma stays

  // A round trip over the colour cube lands within a few levels.
  int worst = 0;
  // A step of 15 gives 18 levels per channel, 0 through 255, so 5832 colours make the round trip.
  for (int r = 0; r <= 255; r += 15)
    for (int g = 0; g <= 255; g += 15)
      for (int b = 0; b <= 255; b += 15) {
        int hh, vv, cc, r2, g2, b2;
        rgbhvc(r, g, b, hh, vv, cc);
        hvcrgb(hh, vv, cc, r2, g2, b2);
        worst = std::max({worst, std::abs(r2 - r), std::abs(g2 - g), std::abs(b2 - b)});
      }
  EXPECT_LE(worst, 4);
  EXPECT_GT(worst, 0);  // not exact
}

TEST(Colours, AngleIntoOneTurn) {
  struct Case {
    float in, out;
  } cases[] = {{360, 360}, {-30, 330}, {725, 5}, {0, 0}, {-720, 0}};
  // 360 is kept rather than folded to 0, while 725 folds to 5 and -720 to 0.
  for (const Case& c : cases) {
    float a = c.in;
    mod360(a);
    EXPECT_FLOAT_EQ(a, c.out) << c.in;
  }
}
