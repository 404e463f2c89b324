/*
 * Renders a landscape height grid, in landscape_grid's order, as a 24-bit BMP map. It tints
 * heights, shades them for light from the north-west, colours water where the height is 0 or less,
 * and draws straight red roads between named places from landscape_places_of. The image is first
 * built as per-pixel doubles, then packed bottom-up with padded rows. It is written to a temporary
 * file that is renamed onto the target.
 */
#include "tools/mkworld/map_image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>

namespace {

struct rgb {
  double r, g, b;
};

// Height tints from the plain to the summits; 0 m and below is water.
rgb tint(double h) {
  // Interpolates linearly between the two stops around h; 550 m lies halfway from 300 to 800 and
  // gives (170, 185, 105), and 2600 m and above is white.
  static const std::array<std::pair<double, rgb>, 6> stops = {{{0, {96, 160, 80}},
                                                               {300, {140, 180, 90}},
                                                               {800, {200, 190, 120}},
                                                               {1500, {160, 120, 80}},
                                                               {2100, {150, 140, 135}},
                                                               {2600, {245, 245, 245}}}};
  if (h <= stops.front().first) return stops.front().second;
  for (std::size_t k = 1; k < stops.size(); ++k)
    if (h < stops[k].first) {
      const double t = (h - stops[k - 1].first) / (stops[k].first - stops[k - 1].first);
      const rgb a = stops[k - 1].second, b = stops[k].second;
      return {a.r + t * (b.r - a.r), a.g + t * (b.g - a.g), a.b + t * (b.b - a.b)};
    }
  return stops.back().second;
}

void put_u16(std::string& b, unsigned v) {
  b += static_cast<char>(v & 0xff);
  b += static_cast<char>((v >> 8) & 0xff);
}
void put_u32(std::string& b, std::uint32_t v) {
  put_u16(b, v & 0xffff);
  put_u16(b, v >> 16);
}

} // namespace

bool write_map_bmp(const std::filesystem::path& file, const landscape_options& o,
                   const std::vector<std::int16_t>& grid, std::string& error) {
  const int w = o.columns, h = o.rows;
  if (w <= 0 || h <= 0 || grid.size() != std::size_t(w) * std::size_t(h)) {
    error = "the height grid does not match the landscape size";
    return false;
  }
  // Pixel (px from the west, py from the south) is cell column w - px (from the east), row py + 1.
  auto height = [&](int px, int py) {
    // Clamping repeats the edge cells, so gradients at the border stay defined.
    px = std::clamp(px, 0, w - 1);
    py = std::clamp(py, 0, h - 1);
    // Pixel columns count from the west and grid columns from the east, so px = 0 reads grid
    // column w - 1, the westernmost.
    return double(grid[std::size_t(w - 1 - px) * std::size_t(h) + std::size_t(py)]);
  };

  std::vector<rgb> image(std::size_t(w) * std::size_t(h));
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px) {
      const double z = height(px, py);
      rgb c{70, 110, 200};
      if (z > 0) {
        // Light from the north-west: slopes facing it brighter.
        const double east = (height(px + 1, py) - height(px - 1, py)) / (2 * o.cell);
        const double north = (height(px, py + 1) - height(px, py - 1)) / (2 * o.cell);
        // Slopes rising toward the south-east face the north-west light, and there east - north is
        // positive. Flat ground gives 1.0, and the factor stays within 0.45..1.35.
        const double shade = std::clamp(1.0 + 1.5 * (east - north) / std::sqrt(2.0), 0.45, 1.35);
        c = tint(z);
        c = {c.r * shade, c.g * shade, c.b * shade};
      }
      image[std::size_t(py) * std::size_t(w) + std::size_t(px)] = c;
    }

  // Roads from the home field to the lake and over the first saddle into the valley.
  const landscape_places p = landscape_places_of(o);
  const std::array<std::array<landscape_place, 2>, 3> roads = {
      {{p.home_field, p.lake_shore}, {p.home_field, p.saddle_low}, {p.saddle_low, p.valley}}};
  for (const auto& road : roads) {
    // Converts landscape metres to pixels; x runs westward, hence w minus x / cell.
    const double ax = w - road[0].x / o.cell, ay = road[0].y / o.cell;
    const double bx = w - road[1].x / o.cell, by = road[1].y / o.cell;
    // Two samples per pixel of length, so a road has no gaps.
    const int steps = static_cast<int>(std::ceil(std::hypot(bx - ax, by - ay) * 2)) + 1;
    for (int s = 0; s <= steps; ++s) {
      const double t = double(s) / steps;
      const int px = static_cast<int>(ax + t * (bx - ax)), py = static_cast<int>(ay + t * (by - ay));
      // Points off the image or over water stay unpainted.
      if (px < 0 || px >= w || py < 0 || py >= h || height(px, py) <= 0) continue;
      image[std::size_t(py) * std::size_t(w) + std::size_t(px)] = {200, 60, 50};
    }
  }

  // Rows are padded to a multiple of four bytes, so w = 1023 gives 3069 bytes, padded to 3072.
  const std::uint32_t row_bytes = (std::uint32_t(w) * 3 + 3) / 4 * 4;
  const std::uint32_t pixel_bytes = row_bytes * std::uint32_t(h);
  std::string b;
  b.reserve(54 + pixel_bytes);
  b += "BM";
  put_u32(b, 54 + pixel_bytes);
  put_u32(b, 0);
  put_u32(b, 54);
  put_u32(b, 40); // BITMAPINFOHEADER
  put_u32(b, std::uint32_t(w));
  put_u32(b, std::uint32_t(h)); // positive: bottom-up, the south row first
  put_u16(b, 1);
  put_u16(b, 24);
  put_u32(b, 0); // uncompressed
  put_u32(b, pixel_bytes);
  put_u32(b, 2835); // 72 dpi
  put_u32(b, 2835);
  put_u32(b, 0);
  put_u32(b, 0);
  for (int py = 0; py < h; ++py) {
    for (int px = 0; px < w; ++px) {
      const rgb c = image[std::size_t(py) * std::size_t(w) + std::size_t(px)];
      // BMP stores blue, green, red; each channel is clamped to 0..255 and rounded.
      b += static_cast<char>(std::lround(std::clamp(c.b, 0.0, 255.0)));
      b += static_cast<char>(std::lround(std::clamp(c.g, 0.0, 255.0)));
      b += static_cast<char>(std::lround(std::clamp(c.r, 0.0, 255.0)));
    }
    b.append(row_bytes - std::uint32_t(w) * 3, '\0');
  }

  std::filesystem::path tmp = file;
  tmp += ".tmp";
  std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
  out.write(b.data(), static_cast<std::streamsize>(b.size()));
  out.close();
  std::error_code ec;
  // The file is renamed only when the write succeeded; on any failure the temporary file is
  // removed and a fixed message is set.
  if (out) std::filesystem::rename(tmp, file, ec);
  if (!out || ec) {
    std::filesystem::remove(tmp, ec);
    error = "cannot be written";
    return false;
  }
  return true;
}
