#pragma once
// Colours: the settings file's colour texts, packed colours 0xRRGGBB (red in
// bits 16-23, green 8-15, blue 0-7), the display side's levels 0..1, and a
// hue/value/chroma model with a fit to the displayable range, from which the
// program derives related colours (a contrasting arrow colour, lighter and
// darker terrain, evenly spaced hues).
//
// The model splits RGB (0..1) into luma Y = 0.3 R + 0.59 G + 0.11 B and the
// colour differences U = 0.493 (B - Y), V = 0.87002933 (R - Y): value is Y,
// chroma the length of (U, V), hue its direction from the U axis toward the
// V axis, in degrees 0..360. Value and chroma are given in hundredths.

#include <string>

inline constexpr int grey_colour = 0x7F7F7F;  // what an unknown colour text gives

// A colour text: one of BLACK, WHITE, GREY, GRAY, RED, GREEN, BLUE, CYAN,
// MAGENTA, YELLOW (any case), or "#" and up to six hexadecimal digits
// ("#ff8000", "#FFF" is 0x000FFF). The text is turned to upper case in place.
// A "#" text that does not read prints a line and gives grey; any other text
// gives grey silently.
int txt2rgb(std::string& string);

// "#RRGGBB" with upper-case digits; a value above 0xFFFFFF gives "#******".
std::string rgb2txt(int icol);

// The three levels of a packed colour (red not masked).
void cunpack(int icol, int& red, int& green, int& blue);

// The display side's red, green and blue levels (0..1) of a packed colour;
// writes a trace to standard output.
void ConvertColor(float (&Fcol)[3], int Icol);

// Hue (degrees), value and chroma (hundredths) of levels 0..255; pure red
// gives 104, 30, 63; a grey gives hue 0 and chroma 0.
void rgbhvc(int red, int green, int blue, int& hue, int& value, int& chroma);

// Levels 0..255 of a hue/value/chroma colour, each clamped to 0..255. A value
// of 0 gives black and sets chroma to 0. Not an exact inverse of rgbhvc: whole
// degrees and hundredths lose a few levels.
void hvcrgb(int hue, int value, int& chroma, int& red, int& green, int& blue);

// Fits a colour to the displayable range: the hue is brought into 0..360,
// value and chroma into 0..100, and with s true the chroma is lowered until
// red, green and blue all stay within 0..1 at that hue and value. With s
// false the chroma is not lowered.
void tsthvc(int& hue, int& value, int& chroma, bool s);
void tsthvc_c(int& hue, int& value, int& chroma, int s);  // s non-zero for true

// An angle (degrees) brought into 0..360; 360 stays 360, -30 gives 330.
void mod360(float& angle);
