/*
 * Converts colours between setting texts, packed 0xRRGGBB integers, float triples 0..1 and a hue,
 * value, chroma form. Names and '#' hex texts become packed values, and cunpack splits a packed
 * value into bytes for ConvertColor and rgbhvc. rgbhvc and hvcrgb go through a luminance Y and the
 * scaled differences U and V. tsthvc wraps the hue and caps value and chroma so that hvcrgb can
 * reproduce them.
 */
#include "support/colours.h"
#include "support/log.h"

#include "support/fortran_format.h"
#include "support/text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace {

// One colour name, upper case as txt2rgb compares it after majusc, and its packed value.
struct named_colour {
  std::string_view name;
  int colour;
};

constexpr named_colour colour_names[] = {
    {"BLACK", 0x000000}, {"WHITE", 0xFFFFFF}, {"GREY", 0x7F7F7F},  {"GRAY", 0x7F7F7F},    {"RED", 0xFF0000},
    {"GREEN", 0x00FF00}, {"BLUE", 0x0000FF},  {"CYAN", 0x00FFFF},  {"MAGENTA", 0xFF00FF}, {"YELLOW", 0xFFFF00},
};

constexpr float u_scale = 0.493f;        // U = 0.493 (B - Y)
constexpr float v_scale = 0.87002933f;   // V = 0.87002933 (R - Y)
// Reciprocals of the two scales, used by hvcrgb to get B - Y and R - Y back from U and V.
constexpr float inv_u_scale = 2.0283976f;
constexpr float inv_v_scale = 1.1493865f;
constexpr float inv_green = 1.6949153f;  // 1 / 0.59

int nearest(float x) { return static_cast<int>(std::lround(x)); }

} // namespace

int txt2rgb(std::string& string) {
  // Upper-cases the caller's string in place, so names match in any case.
  majusc(string);
  for (const named_colour& c : colour_names)
    if (same_text(string, c.name)) return c.colour;
  // A '#' text is read as six hex digits. When it does not read, a message is printed and grey is
  // returned, as for any unknown name.
  if (!string.empty() && string[0] == '#') {
    int colour = 0;
    if (read_fmt(std::string_view(string).substr(1), "(Z6)", {colour}) == io_ok) return colour;
    std::printf("*** %s : Unrecognised colour ***\n", escape_controls(trim_right(string)).c_str());
  }
  return grey_colour;
}

// Zero-padded to six hex digits, e.g. 255 gives "#0000FF".
std::string rgb2txt(int icol) { return fmt_text("('#',Z6.6)", {icol}); }

void cunpack(int icol, int& red, int& green, int& blue) {
  // Example: 0x102030 gives blue 0x30 = 48, green 0x20 = 32 and red 0x10 = 16.
  blue = icol % 256;
  green = (icol / 256) % 256;
  red = icol / 65536;
}

void ConvertColor(float (&Fcol)[3], int Icol) {
  int red, green, blue;
  cunpack(Icol, red, green, blue);
  Fcol[0] = static_cast<float>(red) / 255.0f;
  Fcol[1] = static_cast<float>(green) / 255.0f;
  Fcol[2] = static_cast<float>(blue) / 255.0f;
  std::printf(" %x %d %d %d %f %f %f\n", static_cast<unsigned>(Icol), red, green, blue, Fcol[0], Fcol[1], Fcol[2]);
}

void rgbhvc(int red, int green, int blue, int& hue, int& value, int& chroma) {
  // 0.003921569 is 1/255, so each channel lies in 0..1.
  const float r = static_cast<float>(red) * 0.003921569f;
  const float g = static_cast<float>(green) * 0.003921569f;
  const float b = static_cast<float>(blue) * 0.003921569f;
  const float y = 0.3f * r + 0.59f * g + 0.11f * b;
  const float u = (b - y) * u_scale;
  const float v = (r - y) * v_scale;
  // Hue 0 whenever U or V is exactly zero; otherwise atan2 in degrees (57.295776 per radian),
  // wrapped to 0..360 next.
  float h = (u == 0 || v == 0) ? 0.0f : std::atan2(v, u) * 57.295776f;
  mod360(h);
  hue = nearest(h);
  // Value is luminance in percent and chroma is the length of (U, V) in percent; white gives value
  // 100, chroma 0.
  value = nearest(y * 100.0f);
  chroma = nearest(std::sqrt(u * u + v * v) * 100.0f);
}

void hvcrgb(int hue, int value, int& chroma, int& red, int& green, int& blue) {
  const float val = static_cast<float>(value) * 0.01f;
  const float chr = static_cast<float>(chroma) * 0.01f;
  // A zero value is black whatever the hue, and the chroma passed in is set to 0 to match.
  if (val == 0) {
    red = green = blue = 0;
    chroma = 0;
    return;
  }
  const float h = static_cast<float>(hue) * 0.017453292f;
  const float u = chr * std::cos(h), v = chr * std::sin(h);
  // Inverts rgbhvc: B and R come back from U and V, and G from Y = 0.3 R + 0.59 G + 0.11 B.
  // Results outside 0..1 are clamped to 0..255 below.
  const float b = val + u * inv_u_scale;
  const float r = val + v * inv_v_scale;
  const float g = (val - 0.3f * r - 0.11f * b) * inv_green;
  red = std::clamp(nearest(r * 255.0f), 0, 255);
  green = std::clamp(nearest(g * 255.0f), 0, 255);
  blue = std::clamp(nearest(b * 255.0f), 0, 255);
}

// Wraps the hue and clamps value and chroma to 0..100. With s set, the chroma is also cut to what
// hvcrgb can give at that hue and value without clamping.
void tsthvc(int& hue, int& value, int& chroma, bool s) {
  float h = static_cast<float>(hue);
  mod360(h);
  const float val = std::clamp(static_cast<float>(value) * 0.01f, 0.0f, 1.0f);
  float chr = std::clamp(static_cast<float>(chroma) * 0.01f, 0.0f, 1.0f);
  if (val == 0) {
    chr = 0;
  } else if (s) {
    // The largest chromas for which blue, red and green stay within 0..1.
    const float a = h * 3.1415927f / 180.0f;
    const float cs = std::cos(a), sn = std::sin(a);
    // Each limit is the chroma at which that channel reaches 1 or 0 along the hue; a zero cosine
    // or sine gives 1, the largest chroma allowed.
    const float blue_limit = cs > 0 ? (1 - val) * u_scale / cs : cs < 0 ? -(val * u_scale / cs) : 1.0f;
    const float red_limit = sn > 0 ? (1 - val) * v_scale / sn : sn < 0 ? -(val * v_scale / sn) : 1.0f;
    const float gt = cs * 0.37817582f + sn * 0.58443385f;  // how fast green falls below the value
    const float green_limit = gt > 0 ? val / gt : gt < 0 ? (val - 1) / gt : 1.0f;
    chr = std::min({chr, blue_limit, red_limit, green_limit});
  }
  hue = nearest(h);
  value = nearest(val * 100.0f);
  chroma = nearest(chr * 100.0f);
}

// The same, with the switch as an int where non-zero means true.
void tsthvc_c(int& hue, int& value, int& chroma, int s) { tsthvc(hue, value, chroma, s != 0); }

void mod360(float& angle) {
  // Infinite or NaN angles are left as they are.
  if (!std::isfinite(angle)) return;
  // Far-off values are brought near first: adding 360 one turn at a time
  // would never end once it no longer changes the value.
  if (std::fabs(angle) > 360.0f * 1000.0f) angle = static_cast<float>(std::fmod(static_cast<double>(angle), 360.0));
  while (angle > 360.0f) angle -= 360.0f;
  while (angle < 0.0f) angle += 360.0f;
}
